#pragma once

#include "Report.h"
#include "Session.h"

namespace tovrix::host::validate
{

// Ten opens and closes in a process that has not loaded the bundle yet: the first (cold) and
// the others (warm) timed, the heap back where it was after the warm ones.
void checkOpenClose(Check& check, const Session& session);

// The component selectors: can-do for each, the version, unknown selectors refused, initialize
// and uninitialize in every order, reset.
void checkSelectors(Check& check, const Session& session);

} // namespace tovrix::host::validate
