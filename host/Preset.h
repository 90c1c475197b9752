#pragma once

#include "CFRef.h"

#include <AudioUnit/AudioUnit.h>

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

} // namespace tovrix::host
