// The test signal: pink noise, the spectrum music has on average, so every band is exercised.
#pragma once

#include "StereoSignal.h"

#include <cstddef>
#include <cstdint>

// Independent pink noise (-3 dB per octave) in each channel, scaled to the given RMS level; the
// same seed gives the same samples.
StereoSignal PinkNoise(std::size_t frames, double rms, std::uint32_t seed);
