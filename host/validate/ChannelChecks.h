#pragma once

#include "Report.h"
#include "Session.h"

namespace tovrix::host::validate
{

// Each supported channel configuration initializes and renders; three channels on a side, and
// one in with two out, are refused where the unit does not list them.
void checkChannelConfigurations(Check& check, const Session& session);

} // namespace tovrix::host::validate
