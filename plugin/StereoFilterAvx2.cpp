#include "Avx2Lanes.h"
#include "StereoFilterStacked.h"

// This file alone is compiled for AVX2: two stages of both channels per register, three
// registers for the six stages.
void filterStereoAvx2(StereoSections& sections, const double* const* inputs, double* const* outputs,
                      int nFrames)
{
  stacked::filterStereo<Avx2Lanes>(sections, inputs, outputs, nFrames);
}
