#include "core/Base64.h"

#include <cstring>

namespace
{
int SextetOf(char c)
{
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
} // namespace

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
    bits = (bits << 6 | static_cast<unsigned>(sextet)) & 0xFFFu;
    nBits += 6;
    if (nBits >= 8)
    {
      nBits -= 8;
      out[written++] = static_cast<unsigned char>(bits >> nBits);
    }
  }
}
