/*
 * Converts blocks of samples between float and double, using vector registers where the processor
 * has them. Widen and Narrow take a width from the caller and check it, while WidenToDouble and
 * NarrowToFloat use the cached answer of Widest. Both routes meet in WidenOn and NarrowOn, which
 * pick a loop for the width. Each vector loop handles whole groups of 4 or 8 samples, then passes
 * its stopping index to WidenFrom or NarrowFrom for the rest.
 */
#include "core/SampleConversion.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <initializer_list>

namespace sampleconversion
{
namespace
{
// The samples from i on, one at a time: the remainder of a wide loop, or all of them.
void WidenFrom(int i, const float* in, double* out, int nFrames)
{
  // A start at or past nFrames writes nothing, which covers blocks that divide evenly and empty
  // blocks.
  for (; i < nFrames; ++i)
    out[i] = in[i];
}

void NarrowFrom(int i, const double* in, float* out, int nFrames, bool accumulate)
{
  // The cast comes before the addition, as in the vector loops, so a sample's result does not
  // depend on whether it falls in a group or in the remainder.
  for (; i < nFrames; ++i)
    out[i] = accumulate ? out[i] + static_cast<float>(in[i]) : static_cast<float>(in[i]);
}

#if defined(__x86_64__)
void WidenSse2(const float* in, double* out, int nFrames)
{
  int i = 0;
  // The bound admits full groups only: 10 frames run at 0 and 4, leaving i at 8 and two samples
  // for WidenFrom. Loads and stores are the unaligned forms, so the buffers need no special
  // alignment.
  for (; i + 4 <= nFrames; i += 4)
  {
    const __m128 f = _mm_loadu_ps(in + i);
    _mm_storeu_pd(out + i, _mm_cvtps_pd(f));
    // The conversion reads just the low two floats of its register, so the upper pair is moved
    // down first.
    _mm_storeu_pd(out + i + 2, _mm_cvtps_pd(_mm_movehl_ps(f, f)));
  }
  WidenFrom(i, in, out, nFrames);
}

void NarrowSse2(const double* in, float* out, int nFrames, bool accumulate)
{
  int i = 0;
  for (; i + 4 <= nFrames; i += 4)
  {
    // Each conversion leaves two floats in the low half of a register; movelh joins the halves in
    // sample order.
    __m128 f =
        _mm_movelh_ps(_mm_cvtpd_ps(_mm_loadu_pd(in + i)), _mm_cvtpd_ps(_mm_loadu_pd(in + i + 2)));
    // Accumulating reads out before writing it, so out must already hold valid samples; otherwise
    // its old contents are ignored.
    if (accumulate) f = _mm_add_ps(_mm_loadu_ps(out + i), f);
    _mm_storeu_ps(out + i, f);
  }
  NarrowFrom(i, in, out, nFrames, accumulate);
}

// The target attribute enables AVX for this function alone. Running it on a processor without AVX
// would fault, so callers must have established the width first.
__attribute__((target("avx"))) void WidenAvx(const float* in, double* out, int nFrames)
{
  int i = 0;
  for (; i + 4 <= nFrames; i += 4)
    _mm256_storeu_pd(out + i, _mm256_cvtps_pd(_mm_loadu_ps(in + i)));
  WidenFrom(i, in, out, nFrames);
}

__attribute__((target("avx"))) void NarrowAvx(const double* in, float* out, int nFrames,
                                              bool accumulate)
{
  int i = 0;
  for (; i + 4 <= nFrames; i += 4)
  {
    __m128 f = _mm256_cvtpd_ps(_mm256_loadu_pd(in + i));
    if (accumulate) f = _mm_add_ps(_mm_loadu_ps(out + i), f);
    _mm_storeu_ps(out + i, f);
  }
  NarrowFrom(i, in, out, nFrames, accumulate);
}

// The zero-masking forms with every lane selected: the plain ones start from an undefined register,
// which GCC 12 takes for an uninitialized read in a function compiled for its own target.
constexpr __mmask8 kAllLanes = 0xFF;

__attribute__((target("avx512f"))) void WidenAvx512(const float* in, double* out, int nFrames)
{
  int i = 0;
  // Eight doubles fill one 512-bit register, while their floats need only 256 bits. With 20
  // frames, two groups cover 16 and the last four go one at a time.
  for (; i + 8 <= nFrames; i += 8)
    _mm512_storeu_pd(out + i, _mm512_maskz_cvtps_pd(kAllLanes, _mm256_loadu_ps(in + i)));
  WidenFrom(i, in, out, nFrames);
}

__attribute__((target("avx512f"))) void NarrowAvx512(const double* in, float* out, int nFrames,
                                                     bool accumulate)
{
  int i = 0;
  for (; i + 8 <= nFrames; i += 8)
  {
    __m256 f = _mm512_maskz_cvtpd_ps(kAllLanes, _mm512_loadu_pd(in + i));
    if (accumulate) f = _mm256_add_ps(_mm256_loadu_ps(out + i), f);
    _mm256_storeu_ps(out + i, f);
  }
  NarrowFrom(i, in, out, nFrames, accumulate);
}
#endif

// The conversions on a width this processor has.
void WidenOn(Width width, const float* in, double* out, int nFrames)
{
#if defined(__x86_64__)
  // Nothing here tests the processor; the caller guarantees the width. kScalar, like a value
  // outside the enum, leaves the switch and reaches the plain loop below.
  switch (width)
  {
  case Width::kSse2:
    return WidenSse2(in, out, nFrames);
  case Width::kAvx:
    return WidenAvx(in, out, nFrames);
  case Width::kAvx512:
    return WidenAvx512(in, out, nFrames);
  case Width::kScalar:
    break;
  }
#else
  (void)width;
#endif
  WidenFrom(0, in, out, nFrames);
}

void NarrowOn(Width width, const double* in, float* out, int nFrames, bool accumulate)
{
#if defined(__x86_64__)
  switch (width)
  {
  case Width::kSse2:
    return NarrowSse2(in, out, nFrames, accumulate);
  case Width::kAvx:
    return NarrowAvx(in, out, nFrames, accumulate);
  case Width::kAvx512:
    return NarrowAvx512(in, out, nFrames, accumulate);
  case Width::kScalar:
    break;
  }
#else
  (void)width;
#endif
  NarrowFrom(0, in, out, nFrames, accumulate);
}
} // namespace

const char* WidthName(Width width)
{
  switch (width)
  {
  case Width::kScalar:
    return "scalar";
  case Width::kSse2:
    return "sse2";
  case Width::kAvx:
    return "avx";
  case Width::kAvx512:
    return "avx512";
  }
  return "unknown";
}

bool IsAvailable(Width width)
{
  switch (width)
  {
  case Width::kScalar:
    return true;
#if defined(__x86_64__)
  // SSE2 belongs to the x86-64 baseline, so it needs no query. In builds for other processors
  // these cases are absent and everything but kScalar answers false.
  case Width::kSse2:
    return true;
  // The compiler's checks cover the operating system's saving of the wide registers too.
  case Width::kAvx:
    return __builtin_cpu_supports("avx");
  case Width::kAvx512:
    return __builtin_cpu_supports("avx512f");
#endif
  default:
    return false;
  }
}

Width Widest()
{
  // A local static is initialized once even when several threads arrive together, so the processor
  // is queried on the first call only.
  static const Width widest = []
  {
    // Ordered widest first because the first hit wins: a processor with AVX but without AVX-512F
    // yields kAvx.
    for (Width width : {Width::kAvx512, Width::kAvx, Width::kSse2})
      if (IsAvailable(width)) return width;
    return Width::kScalar;
  }();
  return widest;
}

// The buffers must not overlap: a double takes the room of two floats, so widening in place would
// overwrite input not yet read.
void Widen(Width width, const float* in, double* out, int nFrames)
{
  WidenOn(IsAvailable(width) ? width : Width::kScalar, in, out, nFrames);
}

void Narrow(Width width, const double* in, float* out, int nFrames, bool accumulate)
{
  // The check makes any requested width usable on any processor, at the price of a query per call
  // that NarrowToFloat does without.
  NarrowOn(IsAvailable(width) ? width : Width::kScalar, in, out, nFrames, accumulate);
}
} // namespace sampleconversion

// Widest() is available by its making, so the block's conversions ask the processor nothing.
void WidenToDouble(const float* in, double* out, int nFrames)
{
  sampleconversion::WidenOn(sampleconversion::Widest(), in, out, nFrames);
}

void NarrowToFloat(const double* in, float* out, int nFrames, bool accumulate)
{
  sampleconversion::NarrowOn(sampleconversion::Widest(), in, out, nFrames, accumulate);
}
