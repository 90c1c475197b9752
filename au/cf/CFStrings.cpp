/*
 * Converts between CoreFoundation strings and UTF-8; a failed conversion gives "" one way and a
 * null reference the other.
 */
#include "au/cf/CFStrings.h"

namespace tovrix
{

std::string toString(CFStringRef text)
{
  if (!text) return "";
  const CFIndex size =
      CFStringGetMaximumSizeForEncoding(CFStringGetLength(text), kCFStringEncodingUTF8) + 1;
  std::string out(static_cast<std::size_t>(size), '\0');
  if (!CFStringGetCString(text, out.data(), size, kCFStringEncodingUTF8)) return "";
  // The buffer holds the worst case, so the unused tail is cut off.
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out;
}

CFRef<CFStringRef> makeCFString(const char* text)
{
  return CFRef<CFStringRef>(
      CFStringCreateWithCString(kCFAllocatorDefault, text ? text : "", kCFStringEncodingUTF8));
}

} // namespace tovrix
