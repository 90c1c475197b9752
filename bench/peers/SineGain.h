// A plug-in's gain at one frequency, measured through its real processing: evidence that the
// plug-ins compared are set to comparable curves.
#pragma once

#include "StereoEffect.h"

#include <cstdint>

// The gain in dB of a sine at hz fed to both channels (amplitude 0.1), output RMS over input
// RMS across the last quarter of a second of one second of signal, when the filters have
// settled; whole cycles for any frequency that is a multiple of 4 Hz.
double SineGainDb(StereoEffect& effect, double hz, double sampleRate, std::uint32_t blockFrames);
