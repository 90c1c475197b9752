#pragma once

// The format base of a plug-in built as an Audio Unit; the LV2 build finds its own
// IEffectFormat.h instead (lv2/format/).
#include "au/IEffectAU.h"

using IEffectFormat = IEffectAU;
