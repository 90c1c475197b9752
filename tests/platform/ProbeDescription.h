#pragma once

// The platform tests' probe component (ProbeComponent.cpp): what its bundle declares and the
// version its entry answers.

#include "core/IEffectDescription.h"

inline constexpr IEffectDescription kProbeDescription{
    .mEffectName = "Probe",
    .mMfrName = "Tovrix Tests",
    .mDescriptionText = "Records every call it receives",
    .mVersion = 0x20304,
    .mUniqueID = FourCharCodeOf("Prb1"),
    .mMfrID = FourCharCodeOf("Tvxt"),
    .mAU = {.mComponentType = FourCharCodeOf("aufx"),
            .mBundleIdentifier = "com.tovrix.tests.PlatformProbe"},
};
