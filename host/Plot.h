#pragma once

#include "Response.h"

#include <string>
#include <vector>

namespace tovrix::host
{

// Draws a magnitude response on a log frequency axis from 10 Hz to half the sample rate with a
// labelled dB grid, using the imaging kit and its fonts, and writes it as a PNG into an
// AtomicFile's path (the caller commits it). `caption` names the settings under the title.
void writeResponsePlot(const AtomicFile& out, const std::vector<ResponsePoint>& points,
                       double sampleRate, const std::string& title, const std::string& caption);

} // namespace tovrix::host
