#pragma once

#include "Report.h"
#include "Session.h"

namespace tovrix::host::validate
{

// Random settings saved through ClassInfo and restored into fresh instances: the same values,
// and output bit for bit the same as the instance they were saved from.
void checkStateRoundTrip(Check& check, const Session& session);

// Dictionaries of another component, with a key missing, with values of the wrong type or damaged
// data, and things that are no dictionary at all: each is refused and changes nothing.
void checkStateRefusals(Check& check, const Session& session);

// The factory presets are listed, and each can be selected through CurrentPreset and
// PresentPreset: it reads back, names the saved state, and sets the same values from any
// settings.
void checkFactoryPresets(Check& check, const Session& session);

} // namespace tovrix::host::validate
