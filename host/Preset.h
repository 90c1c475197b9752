#pragma once

#include "au/cf/CFRef.h"

#include <AudioUnit/AudioUnit.h>

#include <cstddef>
#include <string>

namespace tovrix::host
{

// .aupreset files: the unit's ClassInfo dictionary kept as an XML property list, as Audio Unit
// hosts keep them.

// The unit's current state, from the ClassInfo property.
CFRef<CFPropertyListRef> copyClassInfo(AudioUnit unit);

// Writes the state as an XML property list, through a temporary file renamed into place.
void savePreset(const std::string& path, CFPropertyListRef classInfo);

// Reads a preset file and checks that it is a class-info dictionary meant for a component of
// this description; anything else is an error naming the file and what is wrong with it.
CFRef<CFPropertyListRef> loadPreset(const std::string& path, const ComponentDescription& expected);

// Restores a state through the ClassInfo property.
void restorePreset(AudioUnit unit, CFPropertyListRef classInfo, const std::string& path);

// The name stored under "name", or "" when there is none.
std::string presetName(CFPropertyListRef classInfo);

// The longest name, in UTF-8 bytes, that the unit reads back from a state whole.
constexpr std::size_t kMaxPresetNameBytes = 63;

// A copy of the state with `name` under "name". The unit restores a factory preset of that name
// before the state's values, so any other name leaves its settings to the values alone. A name
// that is empty, longer than kMaxPresetNameBytes or not UTF-8 is a usage error.
CFRef<CFPropertyListRef> withPresetName(CFPropertyListRef classInfo, const std::string& name);

} // namespace tovrix::host
