#pragma once

// The host tests' editor probe (EditorProbe.cpp), written without the adapter: only its
// bundle reads this.

#include "core/IEffectDescription.h"

inline constexpr IEffectDescription kEditorProbeDescription{
    .mEffectName = "HostEditorProbe",
    .mMfrName = "TovrixTests",
    .mDescriptionText = "Editor probe for the host tests",
    .mVersion = 0x10000,
    .mUniqueID = FourCharCodeOf("Edp1"),
    .mMfrID = FourCharCodeOf("Tvxt"),
    .mAU = {.mComponentType = FourCharCodeOf("aufx"),
            .mBundleIdentifier = "com.tovrix.tests.HostEditorProbe"},
};
