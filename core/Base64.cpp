/*
 * Turns bytes into Base64 text and back with one alphabet string: encoding indexes it by six-bit
 * value, decoding searches it for each character.
 */
#include "core/Base64.h"

#include <cstring>

namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';

int SextetOf(char c)
{
  // strchr also finds the terminator, so without this test a NUL would count as sextet 64.
  const char* found = c ? std::strchr(kAlphabet, c) : nullptr;
  return found ? static_cast<int>(found - kAlphabet) : -1;
}
} // namespace

std::string EncodeBase64(const unsigned char* data, int size)
{
  std::string text;
  if (size <= 0) return text;
  text.reserve(static_cast<std::size_t>((size + 2) / 3) * 4);
  for (int i = 0; i < size; i += 3)
  {
    const int n = size - i < 3 ? size - i : 3;
    // Bytes fill the 24 bits from the top: a lone 0x4D gives sextets 19 and 16, hence "TQ==".
    unsigned group = static_cast<unsigned>(data[i]) << 16;
    if (n > 1) group |= static_cast<unsigned>(data[i + 1]) << 8;
    if (n > 2) group |= data[i + 2];
    // n bytes carry n + 1 characters of information; padding fills the group to four.
    for (int k = 0; k < 4; ++k)
      text += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3Fu] : kPadding;
  }
  return text;
}

void DecodeBase64(const char* text, unsigned char* out, int outSize)
{
  if (outSize <= 0) return;
  std::memset(out, 0, static_cast<std::size_t>(outSize));
  unsigned bits = 0;
  int nBits = 0;
  int written = 0;
  for (const char* c = text; c && *c && written < outSize; ++c)
  {
    const int sextet = SextetOf(*c);
    if (sextet < 0) break;
    // At most 6 bits wait here before a new sextet joins them, so 12 bits hold all that is still
    // unwritten.
    bits = (bits << 6 | static_cast<unsigned>(sextet)) & 0xFFFu;
    nBits += 6;
    if (nBits >= 8)
    {
      nBits -= 8;
      out[written++] = static_cast<unsigned char>(bits >> nBits);
    }
  }
}
