#pragma once

// The upstream generator unit of the adapter tests (TestSource.cpp), written without the
// adapter: only its bundle reads this.

#include "core/IEffectDescription.h"

inline constexpr IEffectDescription kTestSourceDescription{
    .mEffectName = "AUTestSource",
    .mMfrName = "TovrixTests",
    .mDescriptionText = "Upstream unit without the adapter",
    .mVersion = 0x10000,
    .mUniqueID = FourCharCodeOf("Src1"),
    .mMfrID = FourCharCodeOf("Tvxt"),
    .mAU = {.mComponentType = FourCharCodeOf("augn"),
            .mBundleIdentifier = "com.tovrix.tests.AUTestSource"},
};
