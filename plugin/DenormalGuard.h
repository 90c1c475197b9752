#pragma once

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

// Sets flush-to-zero for one processing call and restores the caller's floating-point mode after
// it. Decaying filter states would otherwise sink into subnormal values after a signal stops, and
// each operation on them costs a hundred cycles or more. Values below the smallest normal number
// become zero, far below anything audible, as inputs and as results alike: on x86-64 MXCSR's
// flush-to-zero and denormals-are-zero, on 64-bit Arm FPCR's FZ, which does both.
class DenormalGuard
{
public:
  DenormalGuard() : mSaved(read()) { write(mSaved | kFlushBits); }
  ~DenormalGuard() { write(mSaved); }
  DenormalGuard(const DenormalGuard&) = delete;
  DenormalGuard& operator=(const DenormalGuard&) = delete;

private:
#if defined(__x86_64__)
  using Mode = unsigned;
  static constexpr Mode kFlushBits = 0x8000 | 0x0040;
  static Mode read()
  {
    return _mm_getcsr();
  }
  static void write(Mode mode)
  {
    _mm_setcsr(mode);
  }
#elif defined(__aarch64__)
  using Mode = unsigned long;
  static constexpr Mode kFlushBits = Mode{1} << 24;
  static Mode read()
  {
    Mode mode;
    asm volatile("mrs %0, fpcr" : "=r"(mode));
    return mode;
  }
  static void write(Mode mode)
  {
    asm volatile("msr fpcr, %0" : : "r"(mode) : "memory");
  }
#else
#error "DenormalGuard knows x86-64 and 64-bit Arm"
#endif
  Mode mSaved;
};
