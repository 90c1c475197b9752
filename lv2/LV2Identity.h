#pragma once

#include <string>
#include <vector>

struct IEffectDescription;

// The names an LV2 host knows the plug-in by, all derived from the plug-in's description
// (manufacturer and effect name, channel configurations), so that the shared objects and the
// Turtle files agree without building an instance.
// They are URNs of the maker's own: urn:<maker>:<effect>:<width>, for example
// urn:palisadesignals:tovrix:stereo.
namespace LV2Identity
{
// The channel widths served as LV2 plug-ins: every configuration with as many outputs as
// inputs (at least one), in the order of the channel configurations, each width once.
std::vector<int> ChannelWidths(const IEffectDescription& description);

// The project the plug-ins of every width belong to: urn:<maker>:<effect>.
std::string ProjectURI(const IEffectDescription& description);

// The plug-in of one width: ":mono" for one channel, ":stereo" for two, ":<n>ch" otherwise.
std::string PluginURI(const IEffectDescription& description, int nChannels);

// The plug-in's editor (an X11 UI), one for every width: urn:<maker>:<effect>:ui.
std::string UIURI(const IEffectDescription& description);

// The key under which the state chunk is stored; one for every width, so a state moves
// between the mono and the stereo plug-in.
std::string StateKeyURI(const IEffectDescription& description);

// The factory preset of that index for the plug-in of that width.
std::string PresetURI(const IEffectDescription& description, int nChannels, int presetIdx);
} // namespace LV2Identity
