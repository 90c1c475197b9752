#pragma once

#include "Report.h"
#include "Session.h"

namespace tovrix::host::validate
{

// Random parameter changes every 32 frames while rendering, through the set-parameter selector,
// fast dispatch and scheduled events in turn, now and then outside the range or NaN: the output
// stays clean, and the same changes on another instance give the same output bit for bit.
void checkAutomation(Check& check, const Session& session);

// The BypassEffect property, and the bypass parameter where the unit has one, switched on and off
// between blocks: every bypassed block is the input bit for bit, the others render clean.
void checkBypass(Check& check, const Session& session);

} // namespace tovrix::host::validate
