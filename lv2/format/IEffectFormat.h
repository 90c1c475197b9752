#pragma once

// The format base of a plug-in built as an LV2 plug-in; the Audio Unit build finds its own
// IEffectFormat.h instead (au/format/).
#include "lv2/IEffectLV2.h"

using IEffectFormat = IEffectLV2;
