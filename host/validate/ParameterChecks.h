#pragma once

#include "Report.h"
#include "Session.h"

namespace tovrix::host::validate
{

// Every parameter set to its minimum, maximum and default, to random values inside its range and
// to values outside it, NaN and the infinities, through the set-parameter selector and through
// fast dispatch; read back through both, clamped, finite and stable. Other scopes and unknown
// IDs are refused.
void checkParameterValues(Check& check, const Session& session);

// Display strings for each parameter's values (and texts back to values), its names and value
// strings, as ParameterInfo describes it.
void checkParameterTexts(Check& check, const Session& session);

// Immediate parameter events through ScheduleParameters: applied in order, ramped ones skipped,
// a refused one stopping the rest.
void checkScheduledParameters(Check& check, const Session& session);

} // namespace tovrix::host::validate
