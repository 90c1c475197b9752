#pragma once

#include <xmmintrin.h>

// Sets flush-to-zero and denormals-are-zero for one processing call and restores the caller's
// floating-point mode after it. Decaying filter states would otherwise sink into subnormal values
// after a signal stops, and each operation on them costs a hundred cycles or more. Values below
// the smallest normal number become zero, far below anything audible.
class DenormalGuard
{
public:
  DenormalGuard() : mSaved(_mm_getcsr()) { _mm_setcsr(mSaved | kFlushToZero | kDenormalsAreZero); }
  ~DenormalGuard() { _mm_setcsr(mSaved); }
  DenormalGuard(const DenormalGuard&) = delete;
  DenormalGuard& operator=(const DenormalGuard&) = delete;

private:
  static constexpr unsigned kFlushToZero = 0x8000;
  static constexpr unsigned kDenormalsAreZero = 0x0040;
  unsigned mSaved;
};
