#pragma once

// The format base of a plug-in built as an Audio Unit, and the macro that writes what its bundle
// exports; the LV2 build finds its own IEffectFormat.h instead (lv2/format/).
#include "au/IEffectAUPlugin.h"

using IEffectFormat = IEffectAU;

#define IEFFECT_FORMAT_PLUGIN(ClassName, description) IEFFECT_AU_PLUGIN(ClassName, description)
