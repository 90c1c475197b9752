/*
 * Compares the bundle's information dictionary with kTOVRIXDescription, then with fixed literals,
 * then with what an open instance reports. The fixture opens the plug-in through mHost before
 * SetUp looks the bundle up, and SetUp leaves the dictionary and its one AudioComponents entry in
 * mInfo and mComponent. At fetches a value; Text and Number turn a missing key or a wrong type
 * into a marker, so it shows as a failed expectation.
 */
#include "tests/support/TovrixHost.h"

#include "au/AUComponentDescription.h"
#include "plugin/TOVRIXDescription.h"

#include <CoreFoundation/CoreFoundation.h>
#include <gtest/gtest.h>

#include <string>

// The Info.plist of the built TOVRIX.component, read through the stand-in's CFBundle as a host
// reads it: every key carries the plug-in's description and nothing else, the identity the
// description gives is the one TOVRIX has always shipped with, and the opened instance
// answers the same identity as the property list declares.
namespace
{
std::string Text(CFTypeRef value)
{
  if (!value || CFGetTypeID(value) != CFStringGetTypeID()) return "<not a string>";
  char text[256];
  if (!CFStringGetCString(static_cast<CFStringRef>(value), text, sizeof(text),
                          kCFStringEncodingUTF8))
    return "<unreadable>";
  return text;
}

long long Number(CFTypeRef value)
{
  long long number = -1;
  // A lossy conversion answers false but may still have written number, so the failure path
  // returns -1 itself.
  if (!value || CFGetTypeID(value) != CFNumberGetTypeID() ||
      !CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberLongLongType, &number))
    return -1;
  return number;
}

CFTypeRef At(CFDictionaryRef dict, const char* key)
{
  CFStringRef name = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
  // Borrowed from dict: null when the key is absent, not to be released, and valid only while dict
  // holds it.
  CFTypeRef value = CFDictionaryGetValue(dict, name);
  CFRelease(name);
  return value;
}

std::string CodeText(int code)
{
  // Unsigned, so the shifts bring in no sign bits. The highest byte comes first: 0x61756678 gives
  // 0x61, 0x75, 0x66, 0x78, which is "aufx".
  const auto c = static_cast<unsigned>(code);
  return {static_cast<char>(c >> 24), static_cast<char>(c >> 16 & 0xFF),
          static_cast<char>(c >> 8 & 0xFF), static_cast<char>(c & 0xFF)};
}

class TovrixInfoPlist : public ::testing::Test
{
protected:
  void SetUp() override
  {
    CFStringRef id = CFStringCreateWithCString(nullptr, kTOVRIXDescription.mAU.mBundleIdentifier,
                                               kCFStringEncodingUTF8);
    // The lookup finds a bundle the process has already opened, so it depends on mHost having been
    // constructed. The result is borrowed and is not released.
    CFBundleRef bundle = CFBundleGetBundleWithIdentifier(id);
    CFRelease(id);
    // A fatal failure in SetUp keeps the test body from running, so the tests use mInfo and
    // mComponent without null checks.
    ASSERT_NE(bundle, nullptr);
    mInfo = CFBundleGetInfoDictionary(bundle);
    ASSERT_NE(mInfo, nullptr);
    CFTypeRef components = At(mInfo, "AudioComponents");
    ASSERT_NE(components, nullptr);
    ASSERT_EQ(CFGetTypeID(components), CFArrayGetTypeID());
    ASSERT_EQ(CFArrayGetCount(static_cast<CFArrayRef>(components)), 1);
    mComponent = static_cast<CFDictionaryRef>(
        CFArrayGetValueAtIndex(static_cast<CFArrayRef>(components), 0));
    ASSERT_EQ(CFGetTypeID(mComponent), CFDictionaryGetTypeID());
  }

  TovrixHost mHost{TOVRIX_BUNDLE_PATH, 2, 48000.0};
  CFDictionaryRef mInfo = nullptr;
  CFDictionaryRef mComponent = nullptr;
};
} // namespace

TEST_F(TovrixInfoPlist, CarriesExactlyTheDescription)
{
  const IEffectDescription& d = kTOVRIXDescription;
  EXPECT_EQ(CFDictionaryGetCount(mInfo), 11);
  EXPECT_EQ(Text(At(mInfo, "CFBundleIdentifier")), d.mAU.mBundleIdentifier);
  EXPECT_EQ(Text(At(mInfo, "CFBundleIdentifier")), TOVRIX_BUNDLE_ID);
  EXPECT_EQ(Text(At(mInfo, "CFBundleExecutable")), "TOVRIX");
  EXPECT_EQ(Text(At(mInfo, "CFBundleName")), "TOVRIX");
  EXPECT_EQ(Text(At(mInfo, "CFBundlePackageType")), "BNDL");
  EXPECT_EQ(Text(At(mInfo, "CFBundleShortVersionString")), "1.0.0");
  EXPECT_EQ(Text(At(mInfo, "CFBundleVersion")), "1.0.0");

  // Seven distinct keys are checked below, so this count leaves no room for an eighth.
  EXPECT_EQ(CFDictionaryGetCount(mComponent), 7);
  EXPECT_EQ(Text(At(mComponent, "type")), CodeText(d.mAU.mComponentType));
  EXPECT_EQ(Text(At(mComponent, "subtype")), CodeText(d.mUniqueID));
  EXPECT_EQ(Text(At(mComponent, "manufacturer")), CodeText(d.mMfrID));
  EXPECT_EQ(Text(At(mComponent, "name")), std::string(d.mMfrName) + ": " + d.mEffectName);
  EXPECT_EQ(Text(At(mComponent, "description")), d.mDescriptionText);
  EXPECT_EQ(Number(At(mComponent, "version")), d.mVersion);
  EXPECT_EQ(Text(At(mComponent, "factoryFunction")), "TOVRIX_Factory");

  // The Component Manager's registration: the same component, through the entry.
  CFTypeRef registered = At(mInfo, "Components");
  ASSERT_NE(registered, nullptr);
  ASSERT_EQ(CFGetTypeID(registered), CFArrayGetTypeID());
  ASSERT_EQ(CFArrayGetCount(static_cast<CFArrayRef>(registered)), 1);
  const auto entry =
      static_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(static_cast<CFArrayRef>(registered), 0));
  // A key missing from both entries would compare equal as the same marker; the expectations on
  // mComponent above catch that.
  for (const char* key : {"type", "subtype", "manufacturer", "name", "description"})
    EXPECT_EQ(Text(At(entry, key)), Text(At(mComponent, key))) << key;
  EXPECT_EQ(Number(At(entry, "version")), d.mVersion);
  EXPECT_EQ(Text(At(entry, "entryPoint")), "TOVRIX_Entry");
}

TEST_F(TovrixInfoPlist, IdentityIsTheOneTovrixShipsWith)
{
  // Literals, not kTOVRIXDescription: a changed description that also reached the property list
  // would pass the comparison above but fails here.
  EXPECT_EQ(Text(At(mComponent, "type")), "aufx");
  EXPECT_EQ(Text(At(mComponent, "subtype")), "Tvx1");
  EXPECT_EQ(Text(At(mComponent, "manufacturer")), "Plsg");
  EXPECT_EQ(Text(At(mComponent, "name")), "PalisadeSignals: TOVRIX");
  EXPECT_EQ(Text(At(mComponent, "description")), "Three-band stepped equalizer");
  EXPECT_EQ(Number(At(mComponent, "version")), 0x10000);
  EXPECT_STREQ(kTOVRIXDescription.mAU.mViewClassName, "TOVRIX_View");
}

TEST_F(TovrixInfoPlist, TheOpenInstanceAnswersTheSameIdentity)
{
  const ComponentDescription declared = AUComponentDescription(kTOVRIXDescription);
  ComponentDescription found{};
  // The open instance is passed in place of a Component, and the three nulls ask for no name,
  // information or icon.
  ASSERT_EQ(GetComponentInfo(reinterpret_cast<Component>(mHost.unit()), &found, nullptr, nullptr,
                             nullptr),
            noErr);
  EXPECT_EQ(found.componentType, declared.componentType);
  EXPECT_EQ(found.componentSubType, declared.componentSubType);
  EXPECT_EQ(found.componentManufacturer, declared.componentManufacturer);
  EXPECT_EQ(GetComponentVersion(mHost.unit()), Number(At(mComponent, "version")));

  // The saved state names the component as registered and carries the object's own version.
  CFPropertyListRef state = nullptr;
  UInt32 size = sizeof(state);
  ASSERT_EQ(AudioUnitGetProperty(mHost.unit(), kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global,
                                 0, &state, &size),
            noErr);
  const auto dict = static_cast<CFDictionaryRef>(state);
  // The codes are compared as signed 32-bit numbers: one with its top bit set, such as 0x80000000,
  // would have to read back as -2147483648.
  EXPECT_EQ(Number(At(dict, "type")), static_cast<SInt32>(declared.componentType));
  EXPECT_EQ(Number(At(dict, "subtype")), static_cast<SInt32>(declared.componentSubType));
  EXPECT_EQ(Number(At(dict, "manufacturer")), static_cast<SInt32>(declared.componentManufacturer));
  EXPECT_EQ(Number(At(dict, "version")), Number(At(mComponent, "version")));
  // The property hands over a reference the caller owns; it is released after the last lookup,
  // since At only borrows from it.
  CFRelease(state);

  // The editor's factory class, as the CocoaUI property names it; a build without the Cocoa
  // view offers none.
  AudioUnitCocoaViewInfo view{};
  // The size is read as the buffer's capacity and written by the call, so it is set again for the
  // larger structure.
  size = sizeof(view);
  if (!TOVRIX_COCOA_VIEW)
  {
    EXPECT_EQ(AudioUnitGetProperty(mHost.unit(), kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global,
                                   0, &view, &size),
              kAudioUnitErr_InvalidProperty);
    return;
  }
  ASSERT_EQ(AudioUnitGetProperty(mHost.unit(), kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global,
                                 0, &view, &size),
            noErr);
  EXPECT_EQ(Text(view.mCocoaAUViewClass[0]), kTOVRIXDescription.mAU.mViewClassName);
  // Both references in the structure belong to the caller once the call succeeds.
  CFRelease(view.mCocoaAUViewClass[0]);
  CFRelease(view.mCocoaAUViewBundleLocation);
}
