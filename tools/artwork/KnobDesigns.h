#pragma once
// The eight knobs: the frequency tables the stepped knobs read out, the decibel scale of the
// gain knobs, and where each pointer stands in each frame.

#include "KnobPainter.h"

#include <vector>

namespace artwork
{

// The gain a gain knob's frame points at. The editor shows frame round(11 (g + 16) / 32) + 1,
// so 0 dB, the default, falls on the lower edge of frame 7; frames 1 to 7 therefore point at
// -16 to 0 dB in equal steps and frames 7 to 12 at 0 to +16 dB, which keeps every pointer inside
// the range of gains its frame stands for.
float gainOfFrame(int frame);

std::vector<KnobDesign> knobDesigns();

} // namespace artwork
