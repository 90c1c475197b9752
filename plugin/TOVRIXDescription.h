#pragma once

// Who TOVRIX is: the one place its names, codes, version and channel configurations are
// written. The constructor, MakePlug and the bundle's generated Info.plist all read this.

#include "ParameterTable.h"
#include "core/IEffectDescription.h"

// The factory preset's name, "-", reads as a separator in a host's preset menu.
inline constexpr const char* kTOVRIXPresetLabels[] = {"Default"};

inline constexpr IEffectDescription kTOVRIXDescription{
    .mEffectName = "TOVRIX",
    .mProductName = "",
    .mMfrName = "PalisadeSignals",
    .mDescriptionText = "Three-band stepped equalizer",
    .mVersion = 0x10000,
    .mUniqueID = FourCharCodeOf("Tvx1"),
    .mMfrID = FourCharCodeOf("Plsg"),
    .mChannelIOStr = "1-1 2-2",
    .mNParams = kNumParams,
    .mNPresets = 1,
    .mLatency = 0,
    .mStateAsChunk = false,
    .mIsInstrument = false,
    .mAU = {.mComponentType = FourCharCodeOf("aufx"),
            .mSidechainChannels = 0,
            // A build setting, so that a vendor's build can give the bundle its own.
            .mBundleIdentifier = TOVRIX_BUNDLE_ID,
            .mViewClassName = "TOVRIX_View"},
    .mLV2 = {.mBypassParam = kBypass,
             .mStepLabel = &stepLabelWithUnit,
             .mPortName = &humanName,
             .mPortUnit = &valueUnit,
             .mComment = "A three-band equalizer of stepped frequencies: low, mid and high bells "
                         "of up to 16 dB each way, each narrow or wide, between a low and a high "
                         "cut.",
             .mPresetLabels = kTOVRIXPresetLabels},
};
