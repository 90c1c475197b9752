#pragma once

#include <ostream>
#include <string>

class IEffectLV2;

// The Turtle files of an LV2 bundle, written from a plug-in instance: its identity, its
// channel configurations, its parameters (names, ranges, defaults, units, display texts) and
// its factory presets. Nothing in them is written by hand.
namespace LV2Turtle
{
// manifest.ttl: every plug-in (one per channel width) with its binary and description file,
// every factory preset with the presets file, and the editor's UI shared object when a name is
// given for it.
void WriteManifest(std::ostream& out, const IEffectLV2& plug, const std::string& binaryName,
                   const std::string& pluginsFile, const std::string& presetsFile,
                   const std::string& uiBinaryName = "");

// The plug-ins and their ports (LV2PortLayout). Stepped parameters are integer enumerations
// whose scale points carry the step labels of the plug-in's description, or else the
// parameter's display strings; the description's bypass parameter is a toggle. With withUI,
// every plug-in names the editor (an X11 UI) as its UI, described here too.
void WritePlugins(std::ostream& out, const IEffectLV2& plug, bool withUI = false);

// One preset per factory preset and width, with the value of every parameter. Selects each
// preset on the instance to read its values; false when one does not restore. A preset is
// labelled as the description's mPresetLabels say, or else by its name.
bool WritePresets(std::ostream& out, IEffectLV2& plug);

// Turtle's decimal form of a value (always with a point or an exponent, so it reads as a
// number, not as an integer).
std::string Number(double value);
} // namespace LV2Turtle
