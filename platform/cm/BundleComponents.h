// The components a bundle declares in its Info.plist: the "AudioComponents" array, each entry
// naming a factory function (AudioUnit/AudioComponent.h), and the "Components" array of the
// Component Manager's own registration, each entry naming an entry point.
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
  enum class Door
  {
    Factory, // AudioComponents: "factoryFunction", an AudioComponentFactoryFunction
    Entry    // Components: "entryPoint", a ComponentRoutineProcPtr
  };
  Door door = Door::Factory;
  ComponentDescription description{};
  std::string name;
  std::string info;
  UInt32 version = 0;
  std::string symbol; // the entry point or the factory function, by door
};

// Both arrays, AudioComponents first. nullopt when the dictionary names no executable, has
// neither array, declares no component, or an entry is incomplete or malformed.
std::optional<std::vector<ComponentDeclaration>> componentsOf(CFDictionaryRef info);

} // namespace cm
