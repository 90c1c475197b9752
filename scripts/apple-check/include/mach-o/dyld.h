/* For the Apple-target check only: the path of the running program. */
#ifndef TOVRIX_CHECK_MACH_O_DYLD_H
#define TOVRIX_CHECK_MACH_O_DYLD_H

#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif
  /* 0 with the path in buf; -1 with the size needed in *bufsize when buf is too small. */
  int _NSGetExecutablePath(char* buf, uint32_t* bufsize);
#ifdef __cplusplus
}
#endif

#endif
