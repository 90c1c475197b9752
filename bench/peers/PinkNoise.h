// The test signal: pink noise, equal energy in every octave as music has on average, so every
// band is exercised.
#pragma once

#include "StereoSignal.h"

#include <cstddef>
#include <cstdint>

// Independent pink noise (-3 dB per octave) in each channel, scaled to the given RMS level; the
// same seed gives the same samples.
StereoSignal PinkNoise(std::size_t frames, double rms, std::uint32_t seed);
