#pragma once

#include "Report.h"
#include "Session.h"

namespace tovrix::host::validate
{

// Noise through random settings at 22050 to 192000 Hz in blocks of 1 to 4096 frames, the maximum
// frames per slice set to the block: no NaN, infinity or subnormal comes out.
void checkRenderSweep(Check& check, const Session& session);

// Noise and then seconds of silence at each rate: the filters' tails never turn subnormal.
void checkRenderIntoSilence(Check& check, const Session& session);

// Renders above the maximum frames, without a valid sample time or for a bus that does not exist
// are refused before any render notification; accepted ones notify before and after.
void checkRenderRefusals(Check& check, const Session& session);

// The same input through a render callback, through fast dispatch, from an upstream unit and into
// null output buffers gives the same output bit for bit.
void checkRenderInputs(Check& check, const Session& session);

} // namespace tovrix::host::validate
