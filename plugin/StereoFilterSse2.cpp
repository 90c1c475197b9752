#include "Sse2Lanes.h"
#include "StereoFilterTwoLanes.h"

void filterStereoSse2(StereoSections& sections, const double* const* inputs, double* const* outputs,
                      int nFrames)
{
  twolanes::filterStereo<Sse2Lanes>(sections, inputs, outputs, nFrames);
}
