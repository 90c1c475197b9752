#include "NeonLanes.h"
#include "StereoFilterTwoLanes.h"

void filterStereoNeon(StereoSections& sections, const double* const* inputs, double* const* outputs,
                      int nFrames)
{
  twolanes::filterStereo<NeonLanes>(sections, inputs, outputs, nFrames);
}
