// x86_64 code only: a universal macOS build compiles this file for its arm64 slice too.
#if defined(__x86_64__)

#include "Sse2Lanes.h"
#include "StereoFilterTwoLanes.h"

void filterStereoSse2(StereoSections& sections, const double* const* inputs, double* const* outputs,
                      int nFrames)
{
  twolanes::filterStereo<Sse2Lanes>(sections, inputs, outputs, nFrames);
}

#endif
