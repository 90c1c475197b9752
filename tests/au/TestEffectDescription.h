#pragma once

// The adapter tests' pass-through unit (TestEffect.cpp) in its three builds: an effect; with
// AU_TEST_SYNTH an instrument with one side-chain channel (two output buses); with
// AU_TEST_WIDE an effect with more channels than a bus may pull. AU_TEST_BUNDLE_ID comes from
// the build.

#include "core/IEffectDescription.h"

consteval IEffectDescription TestEffectDescription()
{
  IEffectDescription d{
      .mEffectName = "AUTestEffect",
      .mProductName = "AUTest",
      .mMfrName = "TovrixTests",
      .mDescriptionText = "Pass-through unit for the adapter tests",
      .mVersion = 0x00010203,
      .mUniqueID = FourCharCodeOf("Tst1"),
      .mMfrID = FourCharCodeOf("Tvxt"),
      .mChannelIOStr = "1-1 2-2",
      .mNParams = 2,
      .mNPresets = 3,
      .mAU = {.mComponentType = FourCharCodeOf("aufx"),
              .mBundleIdentifier = AU_TEST_BUNDLE_ID,
              .mViewClassName = "AUTest_View"},
  };
#if defined(AU_TEST_SYNTH)
  d.mEffectName = "AUTestSynth";
  d.mUniqueID = FourCharCodeOf("Tst2");
  d.mChannelIOStr = "2-4";
  d.mIsInstrument = true;
  d.mAU.mComponentType = FourCharCodeOf("aumu");
  d.mAU.mSidechainChannels = 1;
#elif defined(AU_TEST_WIDE)
  d.mEffectName = "AUTestWide";
  d.mUniqueID = FourCharCodeOf("Tst3");
  d.mChannelIOStr = "130-130";
#endif
  return d;
}

inline constexpr IEffectDescription kTestEffectDescription = TestEffectDescription();
