// arm64 code only: a universal macOS build compiles this file for its x86_64 slice too.
#if defined(__aarch64__)

#include "NeonLanes.h"
#include "StereoFilterTwoLanes.h"

void filterStereoNeon(StereoSections& sections, const double* const* inputs, double* const* outputs,
                      int nFrames)
{
  twolanes::filterStereo<NeonLanes>(sections, inputs, outputs, nFrames);
}

#endif
