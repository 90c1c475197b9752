#pragma once

// What a plug-in is, fixed when it is built: one record per plug-in, written once in the
// plug-in's own description header and read by its constructor, its factory and the build
// (the bundle's Info.plist is generated from it). The core reads the host-independent fields;
// each host-format adapter reads its own sub-record and leaves the others alone, so a new
// format adds a sub-record beside `mAU` without touching the rest.
//
//   inline constexpr IEffectDescription kMyPlugDescription{
//       .mEffectName = "MyPlug",
//       .mMfrName = "MyCompany",
//       .mDescriptionText = "What it does, in one line",
//       .mVersion = 0x10000,
//       .mUniqueID = FourCharCodeOf("Mpl1"),
//       .mMfrID = FourCharCodeOf("Myco"),
//       .mChannelIOStr = "1-1 2-2",
//       .mNParams = 3,
//       .mNPresets = 1,
//       .mAU = {.mComponentType = FourCharCodeOf("aufx"),
//               .mBundleIdentifier = MY_BUNDLE_ID,
//               .mViewClassName = "MyPlug_View"}};

#include <cstdint>
#include <span>
#include <string>

// A four-character code as the platforms store it: the first character in the high byte.
consteval int FourCharCodeOf(const char (&code)[5])
{
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(code[i]);
  return static_cast<int>(value);
}

// The Audio Unit's share of the description.
struct IAUDescription
{
  // The component type: 'aufx' for an effect, 'aumu' for an instrument.
  int mComponentType = 0;
  // With one or more, the inputs form a main and an auxiliary (side-chain) bus.
  int mSidechainChannels = 0;
  // CFBundleIdentifier of the bundle; the editor finds its pictures through it.
  const char* mBundleIdentifier = "";
  // The Cocoa view factory class the CocoaUI property names; empty without an editor.
  const char* mViewClassName = "";
};

// The LV2 plug-in's share of the description: how a host presents the controls.
struct ILV2Description
{
  // The parameter that is the plug-in's own bypass switch, shown as a toggle; -1 for none.
  int mBypassParam = -1;
  // The label of step `step` of a stepped parameter, for the host's list of choices; "" keeps
  // the parameter's own display text. Null when the plug-in names no steps.
  std::string (*mStepLabel)(int paramIdx, int step) = nullptr;
  // What a person reads for a parameter's control in a host's own controls: its name ("Low
  // Gain") and the unit of its value ("dB", "Hz"); "" keeps the parameter's name and label. The
  // symbol stays the parameter's name. Null when the plug-in gives none.
  const char* (*mPortName)(int paramIdx) = nullptr;
  const char* (*mPortUnit)(int paramIdx) = nullptr;
  // A sentence on what the plug-in does, for a host's plug-in list and its documentation.
  const char* mComment = "";
  // What a host's preset menu shows for each factory preset, in order, where the preset's own
  // name is no word a person can read (TOVRIX's one preset is "-"); empty keeps the names.
  std::span<const char* const> mPresetLabels;
};

struct IEffectDescription
{
  const char* mEffectName = "";
  const char* mProductName = "";
  const char* mMfrName = "";
  // One line for a host's plug-in list.
  const char* mDescriptionText = "";
  // Packed: major in the upper 16 bits, minor in bits 8 to 15, patch in bits 0 to 7.
  int mVersion = 0;
  // The plug-in's four-character code (the Audio Unit's component subtype).
  int mUniqueID = 0;
  int mMfrID = 0;
  // The legal channel configurations, "in-out" tokens separated by spaces, e.g. "1-1 2-2".
  const char* mChannelIOStr = nullptr;
  int mNParams = 0;
  int mNPresets = 0;
  // In samples.
  int mLatency = 0;
  bool mStateAsChunk = false;
  bool mIsInstrument = false;
  IAUDescription mAU;
  ILV2Description mLV2;
};
