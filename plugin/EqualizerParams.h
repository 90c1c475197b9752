#pragma once

#include "EqualizerSettings.h"
#include "ParameterTable.h"

// Stores the one setting that depends on parameter paramIdx, given its plain value. A stepped
// parameter takes the value truncated toward zero, so a host's 3.7 selects step 3, and a value
// that truncates outside its steps leaves the setting unchanged; the bypass and unknown indexes
// change nothing.
void applyParameter(SharedEqualizerSettings& settings, int paramIdx, double value);
