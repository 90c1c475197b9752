// The one timing harness every plug-in goes through: whole passes of the signal, timed, in
// rounds in which the plug-ins take turns.
#pragma once

#include "StereoEffect.h"
#include "StereoSignal.h"

#include <cstdint>
#include <span>
#include <vector>

// Nanoseconds per stereo frame of each pass, by plug-in.
using PassTimes = std::vector<std::vector<double>>;

// rounds rounds, each timing one pass of the whole signal through every effect in turn, so
// that the machine's slow drifts touch every plug-in alike.
PassTimes TimeRounds(std::span<StereoEffect* const> effects, const StereoSignal& signal,
                     std::uint32_t blockFrames, int rounds);

double Median(std::vector<double> values);
