/*
 * Text moves between bytes and UTF-16 here, with a single code point as the step between UTF-8 and
 * UTF-16. Decoding is strict: one bad sequence rejects the whole input. Encoding to UTF-8 replaces
 * what it cannot express, so it yields text for any input. The single-byte encodings skip the code
 * point step and map each byte to one unit.
 */
#include "Encoding.h"

namespace cf
{
namespace
{

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
  return (byte & 0xC0) == 0x80;
}

void appendUtf16(std::u16string& out, char32_t codePoint)
{
  // Code points from 0x10000 up become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
  // upper bits 0x3D give 0xD83D and whose low ten bits 0x200 give 0xDE00.
  if (codePoint < 0x10000)
  {
    out.push_back(static_cast<char16_t>(codePoint));
    return;
  }
  codePoint -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

} // namespace

// Picks one to four bytes by the size of cp, six bits to a continuation byte: 0x20AC becomes E2 82
// AC. The value is not checked, so callers must pass no surrogate and nothing above 0x10FFFF.
void appendUtf8(std::string& out, char32_t cp)
{
  if (cp < 0x80)
    out.push_back(static_cast<char>(cp));
  else if (cp < 0x800)
  {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  else if (cp < 0x10000)
  {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  else
  {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::optional<std::u16string> utf16FromUtf8(std::string_view bytes)
{
  std::u16string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size())
  {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t extra;
    char32_t cp;
    char32_t minimum;
    if (lead < 0x80)
    {
      extra = 0;
      cp = lead;
      minimum = 0;
    }
    else if ((lead & 0xE0) == 0xC0)
    {
      extra = 1;
      cp = lead & 0x1F;
      minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
      extra = 2;
      cp = lead & 0x0F;
      minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
      extra = 3;
      cp = lead & 0x07;
      minimum = 0x10000;
    }
    else
      return std::nullopt;
    // i is below the size, so the subtraction cannot wrap. A sequence cut off by the end of the
    // input is refused before its bytes are read.
    if (bytes.size() - i <= extra) return std::nullopt;
    for (size_t k = 1; k <= extra; ++k)
    {
      const auto byte = static_cast<unsigned char>(bytes[i + k]);
      if (!isContinuation(byte)) return std::nullopt;
      cp = (cp << 6) | (byte & 0x3F);
    }
    // The minimum refuses overlong forms: C0 80 would decode to 0, below 0x80.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    appendUtf16(out, cp);
    i += extra + 1;
  }
  return out;
}

std::string utf8FromUtf16(std::u16string_view text)
{
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
  {
    char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
    {
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    }
    else if (unit >= 0xD800 && unit <= 0xDFFF)
      appendUtf8(out, kReplacement);
    else
      appendUtf8(out, unit);
  }
  return out;
}

std::optional<std::u16string> decode(std::string_view bytes, CFStringEncoding encoding)
{
  switch (encoding)
  {
  case kCFStringEncodingUTF8:
    return utf16FromUtf8(bytes);
  case kCFStringEncodingASCII:
  case kCFStringEncodingISOLatin1:
  {
    std::u16string out;
    out.reserve(bytes.size());
    for (char c : bytes)
    {
      // Without the unsigned step, a signed char holding 0xE9 would widen to 0xFFE9.
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x80 && encoding == kCFStringEncodingASCII) return std::nullopt;
      out.push_back(byte);
    }
    return out;
  }
  default:
    return std::nullopt;
  }
}

std::optional<std::string> encode(std::u16string_view text, CFStringEncoding encoding)
{
  switch (encoding)
  {
  case kCFStringEncodingUTF8:
    return utf8FromUtf16(text);
  case kCFStringEncodingASCII:
  case kCFStringEncodingISOLatin1:
  {
    // Below the limit a unit equals its byte. Surrogates lie above both limits, so a character
    // outside the encoding fails the whole call.
    const char16_t limit = encoding == kCFStringEncodingASCII ? 0x80 : 0x100;
    std::string out;
    out.reserve(text.size());
    for (char16_t unit : text)
    {
      if (unit >= limit) return std::nullopt;
      out.push_back(static_cast<char>(unit));
    }
    return out;
  }
  default:
    return std::nullopt;
  }
}

} // namespace cf
