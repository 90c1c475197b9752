/*
 * Formats printf-style text straight into the string's own storage.
 */
#include "core/StrBuf.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

void StrBuf::SetFormatted(int maxLen, const char* format, ...)
{
  mString.assign(static_cast<std::size_t>(std::max(maxLen, 0)) + 1, '\0');
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(mString.data(), mString.size(), format, args);
  va_end(args);
  // vsnprintf answers the uncut length, or a negative number on failure: 12 with maxLen 5 becomes
  // 5, failure becomes "".
  mString.resize(static_cast<std::size_t>(std::clamp(written, 0, std::max(maxLen, 0))));
}
