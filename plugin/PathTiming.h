#pragma once

#include "EqualizerPath.h"

#include <span>

// Of the given paths, the one whose engine filters fastest on this processor, timed over a few
// blocks of noise, the paths taking turns. The widest path is not always the fastest: a
// processor may run 512-bit operations in two halves, and the wider path leaves a quarter of
// its lanes idle. Every path gives the same bits, so the choice decides only the speed. Given
// one path, returns it untimed; given none, the baseline. Takes about a millisecond.
EqualizerPath fastestPath(std::span<const EqualizerPath> paths);
