// The components a bundle declares in the "AudioComponents" array of its Info.plist.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/Components.h>

#include <optional>
#include <string>
#include <vector>

namespace cm
{

struct ComponentDeclaration
{
  ComponentDescription description{};
  std::string name;
  std::string info;
  UInt32 version = 0;
  std::string entrySymbol;
};

// nullopt when the dictionary names no executable, has no "AudioComponents" array, or an entry
// is incomplete or malformed.
std::optional<std::vector<ComponentDeclaration>> componentsOf(CFDictionaryRef info);

} // namespace cm
