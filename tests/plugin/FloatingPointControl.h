#pragma once

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

// The processor's floating-point control bits (rounding, flushing, exception masks) without its
// flags, which record what the caller's own arithmetic raised: MXCSR on x86-64, FPCR on 64-bit
// Arm (which keeps its flags elsewhere).
inline unsigned long floatingPointControl()
{
#if defined(__x86_64__)
  return _mm_getcsr() & ~0x3Fu;
#elif defined(__aarch64__)
  unsigned long fpcr;
  asm volatile("mrs %0, fpcr" : "=r"(fpcr));
  return fpcr;
#endif
}
