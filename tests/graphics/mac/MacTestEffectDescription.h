#pragma once

// The view layer's test plug-in (MacTestEffect.cpp). Its view layer is built under the name
// TvxMacTest, hence the view factory class; MAC_TEST_BUNDLE_ID comes from the build.

#include "core/IEffectDescription.h"
#include "tests/graphics/mac/MacTestEffect.h"

inline constexpr IEffectDescription kMacTestEffectDescription{
    .mEffectName = "MacTestEffect",
    .mProductName = "MacTest",
    .mMfrName = "TovrixTests",
    .mDescriptionText = "Editor with menus and text entries",
    .mVersion = 0x10000,
    .mUniqueID = FourCharCodeOf("Mac1"),
    .mMfrID = FourCharCodeOf("Tvxt"),
    .mChannelIOStr = "1-1 2-2",
    .mNParams = kMacTestNumParams,
    .mNPresets = 1,
    .mAU = {.mComponentType = FourCharCodeOf("aufx"),
            .mBundleIdentifier = MAC_TEST_BUNDLE_ID,
            .mViewClassName = "TvxMacTest_View"},
};
