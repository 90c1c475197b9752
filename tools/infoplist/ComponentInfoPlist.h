#pragma once

// The Contents/Info.plist of a component bundle, made from the plug-in's description: the
// bundle keys, one AudioComponents entry (type, subtype, manufacturer, "Maker: Name",
// description text, packed version, factory function) for hosts since macOS 10.7, and the same
// component in the Components array for the Component Manager, naming its entry point, so a
// bundle's identity is written once.

#include "core/IEffectDescription.h"

#include <string>

// What the bundle's layout adds to the description: the executable under Contents/MacOS/ and
// the exported entries a host calls: the Component Manager's entry point and the
// AudioComponentFactoryFunction (none: no AudioComponents entry).
struct ComponentBundleNames
{
  std::string mExecutable;
  std::string mEntryPoint;
  std::string mFactoryFunction;
};

// "aufx" for 'aufx'.
std::string FourCharCodeText(int code);
// "1.2.3" for 0x10203.
std::string VersionText(int version);

// The first thing that keeps the description and names from making a loadable bundle (a code
// that is not four printable characters, an empty name or identifier), or "" when none does.
std::string ComponentInfoPlistProblem(const IEffectDescription& description,
                                      const ComponentBundleNames& names);

// The property list as XML.
std::string ComponentInfoPlistXML(const IEffectDescription& description,
                                  const ComponentBundleNames& names);

// Checks, then writes the XML to path through a temporary file beside it, so a failed run
// leaves no half-written Info.plist. On failure false, and error says why.
bool WriteComponentInfoPlist(const IEffectDescription& description,
                             const ComponentBundleNames& names, const std::string& path,
                             std::string& error);
