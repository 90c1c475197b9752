#include "Avx512Lanes.h"
#include "StereoFilterStacked.h"

// This file alone is compiled for AVX-512: three stages of both channels per register, two
// registers for the six stages.
void filterStereoAvx512(StereoSections& sections, const double* const* inputs,
                        double* const* outputs, int nFrames)
{
  stacked::filterStereo<Avx512Lanes>(sections, inputs, outputs, nFrames);
}
