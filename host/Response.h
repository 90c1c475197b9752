#pragma once

#include "AtomicFile.h"
#include "Fourier.h"

#include <AudioUnit/AudioUnit.h>

#include <string>
#include <vector>

namespace tovrix::host
{

// The impulse is small so that the unit's soft saturation stays in its linear range: the
// measured response is then the filters' plus the small dry term the saturation adds.
constexpr double kImpulseAmplitude = 1.0 / 4096.0;

// Measures a freshly opened, already configured unit's magnitude response through the real
// render path: one mono impulse, followed by enough silence for every filter to ring out,
// rendered in host-sized blocks and analysed with one FFT.
Spectrum measureResponse(AudioUnit unit, double sampleRate);

// One measured point: a bin's exact frequency and its level.
struct ResponsePoint
{
  double frequency;
  double db;
};

// The bins nearest a log-spaced grid from `lo` to `hi`, perOctave to an octave, each bin once.
std::vector<ResponsePoint> responsePoints(const Spectrum& spectrum, double lo, double hi,
                                          int perOctave);

// "frequency_hz,magnitude_db" and one line per point, written into an AtomicFile's path (the
// caller commits it once every output of its command is complete).
void writeResponseCsv(const AtomicFile& out, const std::vector<ResponsePoint>& points);

} // namespace tovrix::host
