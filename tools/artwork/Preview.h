#pragma once
// The whole panel as the editor paints it: the background, then each control's frame for the
// given parameter values, at the control's position, composed with the frame's alpha and
// clipped to the panel. It reads the film strips from files, so it shows what is committed.

#include "Layout.h"

#include <array>
#include <string>

namespace artwork
{

using PlainValues = std::array<double, kParameters.size()>;

PlainValues defaultValues();

// The frame, counted from 1, that an N-frame control shows for a normalized value.
int frameFor(int frames, double normalized);

// Writes the panel, scaled up zoom times with square pixels; false on failure.
bool composePreview(const std::string& imageDir, const PlainValues& values, int zoom,
                    const std::string& outFile);

} // namespace artwork
