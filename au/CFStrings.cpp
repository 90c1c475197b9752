/*
 * Converts through a buffer sized for the worst case; a failed conversion gives the same empty
 * string as null.
 */
#include "au/CFStrings.h"

#include <cstring>
#include <vector>

std::string UTF8FromCFString(CFStringRef str)
{
  if (!str)
  {
    return {};
  }
  // The extra byte holds the NUL.
  const CFIndex size =
      CFStringGetMaximumSizeForEncoding(CFStringGetLength(str), kCFStringEncodingUTF8) + 1;
  std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
  if (!CFStringGetCString(str, buffer.data(), size, kCFStringEncodingUTF8))
  {
    return {};
  }
  return std::string(buffer.data());
}
