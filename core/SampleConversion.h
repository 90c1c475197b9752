#pragma once

// The host's single-precision samples into the double-precision buffers a plug-in's hooks see,
// and back. Widening is exact and narrowing rounds to nearest, as a scalar cast does, so every
// instruction set gives the same samples. A processor converts about one register a cycle
// whatever its width, so the calls take the widest registers the processor has: with SSE2 alone
// the two passes of a block cost a stereo equalizer several percent of its time.
namespace sampleconversion
{
enum class Width
{
  kScalar, // the plain loops, vectorized by the compiler where it can
  kSse2,
  kAvx,
  kAvx512
};

const char* WidthName(Width width);

// Whether this build and this processor have the width.
bool IsAvailable(Width width);

// The widest available, chosen once.
Width Widest();

// A width that is not available converts as kScalar does.
void Widen(Width width, const float* in, double* out, int nFrames);
// Accumulating adds each narrowed sample to the one in out, in single precision.
void Narrow(Width width, const double* in, float* out, int nFrames, bool accumulate);
} // namespace sampleconversion

// Both on the widest width.
void WidenToDouble(const float* in, double* out, int nFrames);
void NarrowToFloat(const double* in, float* out, int nFrames, bool accumulate);
