#pragma once

#include "Report.h"
#include "Session.h"

namespace tovrix::host::validate
{

// Every swept property ID on every scope and element through get-info (with and without its out
// pointers) and get (with and without a data pointer), against the documented answers, on a
// fresh unit.
void checkPropertyGets(Check& check, const Session& session);

// Every swept property set with a zero-filled record of its documented size: the documented
// answer, the property's listeners told first; afterwards the unit still renders.
void checkPropertySets(Check& check, const Session& session);

// Property listeners: added once per property and function (the first user data kept), removed
// by function or by function and user data, called by a set with the unit, scope and element 0.
void checkPropertyListeners(Check& check, const Session& session);

} // namespace tovrix::host::validate
