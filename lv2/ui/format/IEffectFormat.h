#pragma once

// The format base of a plug-in built as the plug-in object of its LV2 editor (the UI shared
// object); the plug-in's own shared object finds lv2/format/IEffectFormat.h instead.
#include "lv2/ui/IEffectLV2UIFactory.h"

using IEffectFormat = IEffectLV2UI;

#define IEFFECT_FORMAT_PLUGIN(ClassName, description) IEFFECT_LV2UI_PLUGIN(ClassName, description)
