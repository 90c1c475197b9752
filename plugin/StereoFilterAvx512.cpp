// x86_64 code only: a universal macOS build compiles this file for its arm64 slice too.
#if defined(__x86_64__)

#include "Avx512Lanes.h"
#include "StereoFilterStacked.h"

// This file alone is compiled for AVX-512: three stages of both channels per register, two
// registers for the six stages.
void filterStereoAvx512(StereoSections& sections, const double* const* inputs,
                        double* const* outputs, int nFrames)
{
  stacked::filterStereo<Avx512Lanes>(sections, inputs, outputs, nFrames);
}

#endif
