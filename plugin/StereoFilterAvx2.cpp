// x86_64 code only: a universal macOS build compiles this file for its arm64 slice too.
#if defined(__x86_64__)

#include "Avx2Lanes.h"
#include "StereoFilterStacked.h"

// This file alone is compiled for AVX2: two stages of both channels per register, three
// registers for the six stages.
void filterStereoAvx2(StereoSections& sections, const double* const* inputs, double* const* outputs,
                      int nFrames)
{
  stacked::filterStereo<Avx2Lanes>(sections, inputs, outputs, nFrames);
}

#endif
