#pragma once

#include "Biquad.h"
#include "EqualizerChain.h"
#include "EqualizerPath.h"

// [stage][channel]: the chain's twelve sections, which hold coefficients and state between
// blocks. A built-in array rather than std::array: the AVX2 file reaches it without calling an
// inline function that baseline code also calls, of which an unoptimized build could keep the
// AVX2 copy for both.
using StereoSections = Biquad[kNumStages][2];

// The engine's work once the coefficients are derived: nFrames frames of two channels through
// the six stages of each, plus the saturation term of the dry input. One function per path of
// EqualizerPath.h, each compiled only for its processor, each bit for bit the others; outputs may
// be the inputs. The caller sets flush-to-zero. No allocation, no lock.
void filterStereoSse2(StereoSections& sections, const double* const* inputs, double* const* outputs,
                      int nFrames);

// Only where isAvailable(EqualizerPath::kAvx2).
void filterStereoAvx2(StereoSections& sections, const double* const* inputs, double* const* outputs,
                      int nFrames);

// Only where isAvailable(EqualizerPath::kAvx512).
void filterStereoAvx512(StereoSections& sections, const double* const* inputs,
                        double* const* outputs, int nFrames);

void filterStereoNeon(StereoSections& sections, const double* const* inputs, double* const* outputs,
                      int nFrames);

using StereoFilterFunction = void (*)(StereoSections&, const double* const*, double* const*, int);

// The path's function, or null where this build or this processor lacks the path.
StereoFilterFunction stereoFilter(EqualizerPath path);
