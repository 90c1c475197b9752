#pragma once

// The format base of a plug-in built as an LV2 plug-in, and the macro that writes its factory;
// the Audio Unit build finds its own IEffectFormat.h instead (au/format/).
#include "lv2/IEffectLV2Plugin.h"

using IEffectFormat = IEffectLV2;

#define IEFFECT_FORMAT_PLUGIN(ClassName, description) IEFFECT_LV2_PLUGIN(ClassName, description)
