/* For the Apple-target check only: what libc++ built for macOS expects of Apple's C library
   beyond what glibc, which stands in for it here, declares. */
#ifndef TOVRIX_CHECK_XLOCALE_H
#define TOVRIX_CHECK_XLOCALE_H

#include <ctype.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>
#include <wctype.h>

/* glibc's macro forms read a locale's fields; macOS passes NULL for the C locale. */
#undef isdigit_l
#undef isxdigit_l

#ifdef __cplusplus
extern "C"
{
#endif
  int snprintf_l(char* str, size_t size, locale_t loc, const char* format, ...);
  int sscanf_l(const char* str, locale_t loc, const char* format, ...);
  int asprintf_l(char** ret, locale_t loc, const char* format, ...);
#ifdef __cplusplus
}
#endif

#endif
