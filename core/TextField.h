#pragma once

#include <cstddef>
#include <cstring>

// Fixed NUL-terminated text fields (names, labels, display texts) always take a bounded
// copy: the text is cut to fit and the terminator is always written. A null source gives "".
inline void CopyText(char* dest, std::size_t destSize, const char* src)
{
  if (destSize == 0) return;
  const std::size_t n = src ? strnlen(src, destSize - 1) : 0;
  std::memcpy(dest, src ? src : "", n);
  dest[n] = '\0';
}

template <std::size_t N> void CopyText(char (&dest)[N], const char* src)
{
  CopyText(dest, N, src);
}
