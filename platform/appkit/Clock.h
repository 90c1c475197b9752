#pragma once
// The run loop's side of the process clock (NSDate.h).

#include "Foundation/NSObjCRuntime.h"

// Sets the clock to the time given when that is later than now, so that waiting until a fire
// date lands exactly on it.
void ClockAdvanceTo(NSTimeInterval time);
