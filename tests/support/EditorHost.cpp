/*
 * Plays the part of a host: it registers a component bundle, opens one effect unit from it, and
 * passes parameter and Cocoa view queries to that unit. The constructor must succeed before the
 * other calls mean anything, since they all go to the unit it opened. Failures there and in the
 * parameter calls become test failures without stopping the test, while the view query hands its
 * status back to the caller.
 */
#include "tests/support/EditorHost.h"

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>

#include <gtest/gtest.h>

namespace
{

// Packs four characters with the first in the highest byte, so "aufx" gives 0x61756678. The code
// needs at least four characters. Going through unsigned char keeps a byte above 0x7F from
// sign-extending over the others.
OSType FourCC(const char* code)
{
  return (OSType(static_cast<unsigned char>(code[0])) << 24) |
         (OSType(static_cast<unsigned char>(code[1])) << 16) |
         (OSType(static_cast<unsigned char>(code[2])) << 8) |
         OSType(static_cast<unsigned char>(code[3]));
}

std::string Text(CFStringRef string)
{
  char buffer[1024] = "";
  if (string != nullptr) CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingUTF8);
  return buffer;
}

} // namespace

EditorHost::EditorHost(const char* bundlePath, const char* subtype, const char* manufacturer)
{
  EXPECT_EQ(RegisterComponentBundle(bundlePath, nullptr), noErr);
  // The two zeros are the flags and their mask, so flags play no part in the match.
  ComponentDescription description{FourCC("aufx"), FourCC(subtype), FourCC(manufacturer), 0, 0};
  Component component = FindNextComponent(nullptr, &description);
  EXPECT_NE(component, nullptr);
  EXPECT_EQ(OpenAComponent(component, &mUnit), noErr);
}

EditorHost::~EditorHost()
{
  CloseUnit();
}

void EditorHost::CloseUnit()
{
  if (mUnit != nullptr) CloseComponent(mUnit);
  // Clearing the handle lets the destructor run after an explicit close without closing the unit
  // twice.
  mUnit = nullptr;
}

OSStatus EditorHost::GetViewInfo(CocoaViewInfo* info) const
{
  AudioUnitCocoaViewInfo answer{};
  UInt32 size = sizeof answer;
  const OSStatus status = AudioUnitGetProperty(mUnit, kAudioUnitProperty_CocoaUI,
                                               kAudioUnitScope_Global, 0, &answer, &size);
  if (status != noErr) return status;
  CFStringRef path =
      CFURLCopyFileSystemPath(answer.mCocoaAUViewBundleLocation, kCFURLPOSIXPathStyle);
  info->bundlePath = Text(path);
  info->className = Text(answer.mCocoaAUViewClass[0]);
  // The property hands its URL and class name to the caller, and the path is a copy, so all three
  // are released here, after their text has been taken.
  CFRelease(path);
  CFRelease(answer.mCocoaAUViewBundleLocation);
  CFRelease(answer.mCocoaAUViewClass[0]);
  return noErr;
}

float EditorHost::Param(AudioUnitParameterID id) const
{
  AudioUnitParameterValue value = -1;
  EXPECT_EQ(AudioUnitGetParameter(mUnit, id, kAudioUnitScope_Global, 0, &value), noErr);
  return value;
}

void EditorHost::SetParam(AudioUnitParameterID id, float value) const
{
  EXPECT_EQ(AudioUnitSetParameter(mUnit, id, kAudioUnitScope_Global, 0, value, 0), noErr);
}
