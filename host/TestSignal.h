#pragma once

#include "AudioFile.h"

namespace tovrix::host
{

// The demo's built-in input: stereo white noise, then a logarithmic sine sweep across the
// audible range, with short fades; the same samples on every run.
Audio makeTestSignal(double sampleRate, double noiseSeconds, double sweepSeconds);

} // namespace tovrix::host
