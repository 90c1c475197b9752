// The factory function and its plug-in interface: what Lookup hands out, units made through the
// AudioComponent calls, and hosts that misuse the interface.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/au/AUTestHost.h"
#include "tests/support/TempDir.h"

namespace
{
// Exercises the test effect's plug-in interface directly, through the AudioComponent calls, and
// through the component lists built from Info.plist files. The first two tests take the raw
// factory from Factory, which has to make a unit before it can find the symbol in the loaded
// module. The later ones create units as a host does and check which error each misuse gives.
// kEffect links them: it is what the searches ask for, and the only description shown here that
// the factory accepts.
const AudioComponentDescription kEffect{kAudioUnitType_Effect, FourCC("Tst1"), FourCC("Tvxt"), 0,
                                        0};

// The test effect's factory, as the bundle exports it.
AudioComponentFactoryFunction Factory()
{
  // The checks in this helper are EXPECT, not ASSERT, because gtest's fatal macros return without
  // a value and this function has to return one. A failed step is recorded and the next still
  // runs.
  EXPECT_EQ(RegisterComponentBundle(AU_TEST_EFFECT_BUNDLE, nullptr), noErr);
  AudioComponentInstance unit = nullptr;
  // Loading happens at the first instance; the symbol is then found in the loaded module.
  EXPECT_EQ(AudioComponentInstanceNew(AudioComponentFindNext(nullptr, &kEffect), &unit), noErr);
  // The module has to stay loaded after this unit is gone, or the dlopen below finds nothing.
  AudioComponentInstanceDispose(unit);
  // RTLD_NOLOAD gives a handle only if the module is already in the process, so a null here means
  // that making the instance did not load this very file.
  void* handle =
      dlopen(AU_TEST_EFFECT_BUNDLE "/Contents/MacOS/AUTestEffect", RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(handle, nullptr);
  auto factory =
      reinterpret_cast<AudioComponentFactoryFunction>(dlsym(handle, "AUTestEffect_Factory"));
  // Gives back only the reference dlopen took. The returned pointer stays usable as long as
  // another reference keeps the module loaded.
  dlclose(handle);
  return factory;
}

using InitializeMethod = OSStatus (*)(void*);
} // namespace

// Compares Lookup with a written-out list of the answered selectors, in both directions: a missing
// method fails, and so does a method for a selector that should have none.
TEST(AUFactory, LookupHandsOutAMethodForEverySelectorTheEntryAnswers)
{
  AudioComponentPlugInInterface* plugin = Factory()(&kEffect);
  ASSERT_NE(plugin, nullptr);
  // The range starts below zero and runs past the last music device selector, so both edges of
  // each block and the gap between the blocks are tried.
  for (int selector = -8; selector <= 0x120; ++selector)
  {
    // Two blocks, the first with three holes. Selector 8, for instance, lies inside the first
    // block but must give null.
    const bool answered =
        (selector >= kAudioUnitInitializeSelect &&
         selector <= kAudioUnitRemovePropertyListenerWithUserDataSelect && selector != 8 &&
         selector != 12 && selector != 13) ||
        (selector >= kMusicDeviceMIDIEventSelect && selector <= kMusicDeviceStopNoteSelect);
    EXPECT_EQ(plugin->Lookup(static_cast<SInt16>(selector)) != nullptr, answered) << selector;
  }
  // The largest value an SInt16 selector can hold, far outside both blocks.
  EXPECT_EQ(plugin->Lookup(0x7FFF), nullptr);
  EXPECT_EQ(plugin->Close(plugin), noErr) << "closing an interface that never opened";
}

TEST(AUFactory, HostileCallsOnTheInterfaceAnswerErrors)
{
  const AudioComponentFactoryFunction factory = Factory();
  ASSERT_NE(factory, nullptr);
  // A description of another component, or none, gets no interface.
  EXPECT_EQ(factory(nullptr), nullptr);
  // Walks the three identifying fields through a pointer to member, so one loop body spoils each
  // of them in turn.
  for (OSType AudioComponentDescription::*field :
       {&AudioComponentDescription::componentType, &AudioComponentDescription::componentSubType,
        &AudioComponentDescription::componentManufacturer})
  {
    // A new copy for each round keeps the other two fields right, so the one flipped bit alone
    // must make the factory refuse.
    AudioComponentDescription other = kEffect;
    other.*field ^= 1;
    EXPECT_EQ(factory(&other), nullptr);
  }

  AudioComponentPlugInInterface* plugin = factory(&kEffect);
  ASSERT_NE(plugin, nullptr);
  // Lookup returns a general method pointer. The cast gives it the signature of a method whose
  // only argument is the interface itself.
  const auto initialize =
      reinterpret_cast<InitializeMethod>(plugin->Lookup(kAudioUnitInitializeSelect));
  // The two errors differ on purpose: no interface at all is a bad parameter, while a real
  // interface with no unit behind it is a bad instance.
  EXPECT_EQ(initialize(nullptr), kAudio_ParamError) << "a method without its interface";
  EXPECT_EQ(initialize(plugin), badComponentInstance) << "a method before Open";
  // The instance value 1 is never a real unit. It is only non-null, which leaves the missing
  // interface as the single reason to refuse.
  EXPECT_EQ(plugin->Open(nullptr, reinterpret_cast<AudioComponentInstance>(1)), kAudio_ParamError);
  EXPECT_EQ(plugin->Open(plugin, nullptr), kAudio_ParamError);
  EXPECT_EQ(plugin->Close(nullptr), kAudio_ParamError);
  // Both Open calls above were refused, so this again closes an interface that never opened.
  EXPECT_EQ(plugin->Close(plugin), noErr);
}

TEST(AUFactory, UnitsMadeThroughItAnswerEveryCallThroughLookup)
{
  TestUnit unit(TestBundle::Effect, TestDoor::AudioComponent);
  ASSERT_NE(unit.Get(), nullptr);
  EXPECT_EQ(AudioComponentInstanceGetComponent(unit), AudioComponentFindNext(nullptr, &kEffect));
  EXPECT_TRUE(AudioComponentInstanceCanDo(unit, kAudioUnitRenderSelect));
  // Selector 8 is one of the holes in the Lookup test, and CanDo must agree with it.
  EXPECT_FALSE(AudioComponentInstanceCanDo(unit, 8));
  // The Component Manager's own selectors have no method.
  EXPECT_EQ(GetComponentVersion(unit), badComponentSelector);
  EXPECT_EQ(ComponentFunctionImplemented(unit, kAudioUnitRenderSelect), badComponentSelector);

  // The same hooks as through the entry, with the same arguments.
  ExpectMusicDeviceCallsReachTheMidiHooks(unit);

  EXPECT_EQ(unit.SetParam(1, 0.25f), noErr);
  EXPECT_FLOAT_EQ(unit.GetParam(1), 0.25f);
  // Parameter 1 exists in the global scope, as the two lines above show, so it is the input scope
  // that is refused here.
  EXPECT_EQ(AudioUnitSetParameter(unit, 1, kAudioUnitScope_Input, 0, 0.5f, 0),
            kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(unit.SetFormat(kAudioUnitScope_Input, 0, 2), noErr);
  EXPECT_EQ(unit.SetFormat(kAudioUnitScope_Output, 0, 2), noErr);
  EXPECT_EQ(AudioUnitInitialize(unit), noErr);
  // Only the end of the log is compared, because earlier calls may have written to it too. The log
  // must hold at least two characters, or the start position wraps around and substr throws.
  EXPECT_EQ(unit.Probe().log.substr(unit.Probe().log.size() - 2), "A1");
}

TEST(AUFactory, AnExceptionInTheUnitReachesTheHostAsAnError)
{
  TestUnit unit(TestBundle::Effect, TestDoor::AudioComponent);
  // The test never clears this flag, yet the second reset below must succeed, so it has to work
  // for one reset only.
  unit.Probe().throwOnReset = true;
  EXPECT_EQ(AudioUnitReset(unit, kAudioUnitScope_Global, 0), kAudio_MemFullError);
  // The lock was released on the way out: the unit goes on answering.
  EXPECT_EQ(unit.SetParam(0, 1.5f), noErr);
  EXPECT_EQ(AudioUnitReset(unit, kAudioUnitScope_Global, 0), noErr);
}

TEST(AUFactory, ADisposedUnitAnswersErrors)
{
  ASSERT_EQ(RegisterComponentBundle(AU_TEST_EFFECT_BUNDLE, nullptr), noErr);
  const AudioComponent component = AudioComponentFindNext(nullptr, &kEffect);
  AudioComponentInstance unit = nullptr;
  ASSERT_EQ(AudioComponentInstanceNew(component, &unit), noErr);
  // The variable keeps its old value after this, and the calls below pass that stale handle on to
  // see it recognised as no longer a unit.
  ASSERT_EQ(AudioComponentInstanceDispose(unit), noErr);
  EXPECT_EQ(AudioUnitInitialize(unit), badComponentInstance);
  Float64 rate = 0;
  UInt32 size = sizeof(rate);
  EXPECT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_SampleRate, kAudioUnitScope_Global, 0,
                                 &rate, &size),
            badComponentInstance);
  EXPECT_EQ(AudioComponentInstanceGetComponent(unit), nullptr);
  // Disposing twice answers a different error from using the unit: invalidComponentID, not
  // badComponentInstance.
  EXPECT_EQ(AudioComponentInstanceDispose(unit), invalidComponentID);
  EXPECT_EQ(AudioComponentInstanceNew(component, nullptr), kAudio_ParamError);
  EXPECT_EQ(AudioComponentInstanceNew(nullptr, &unit), invalidComponentID);
  // Until the call above, unit still held the stale handle, so null here shows that a failed New
  // clears the out pointer.
  EXPECT_EQ(unit, nullptr);
}

TEST(AUFactory, AFactoryThatAnswersNoInterfaceFailsTheNewInstance)
{
  // A bundle whose AudioComponents entry names the test effect's factory for codes it does not
  // make: the factory answers null and the host gets an error, not a unit.
  TempDir dir;
  const std::filesystem::path bundle = dir.path() / "Mismatch.component";
  std::filesystem::create_directories(bundle / "Contents" / "MacOS");
  // The copy takes the name given as CFBundleExecutable in the plist below, so the bundle can load
  // its code.
  std::filesystem::copy_file(AU_TEST_EFFECT_BUNDLE "/Contents/MacOS/AUTestEffect",
                             bundle / "Contents" / "MacOS" / "Mismatch");
  // The stream is a temporary, destroyed at the end of this statement. That flushes and closes the
  // file before RegisterComponentBundle reads it.
  std::ofstream(bundle / "Contents" / "Info.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
         "<key>CFBundleIdentifier</key><string>com.tovrix.tests.Mismatch</string>"
         "<key>CFBundleExecutable</key><string>Mismatch</string>"
         "<key>AudioComponents</key><array><dict><key>type</key><string>aufx</string>"
         "<key>subtype</key><string>Nope</string><key>manufacturer</key><string>Tvxt</string>"
         "<key>name</key><string>Tests: Nope</string><key>version</key><integer>1</integer>"
         "<key>factoryFunction</key><string>AUTestEffect_Factory</string></dict></array>"
         "</dict></plist>";
  ASSERT_EQ(RegisterComponentBundle(bundle.c_str(), nullptr), noErr);
  // Zero fields match anything in a component search, so the subtype alone selects the entry.
  const AudioComponentDescription nope{0, FourCC("Nope"), 0, 0, 0};
  const AudioComponent component = AudioComponentFindNext(nullptr, &nope);
  ASSERT_NE(component, nullptr);
  ComponentDescription cmNope{0, FourCC("Nope"), 0, 0, 0};
  EXPECT_EQ(FindNextComponent(nullptr, &cmNope), nullptr) << "not registered for the entry";
  // Starts as a non-null address that is no unit, so the null check at the end proves the failed
  // call wrote it.
  AudioComponentInstance unit = reinterpret_cast<AudioComponentInstance>(&dir);
  EXPECT_EQ(AudioComponentInstanceNew(component, &unit), kAudioUnitErr_FailedInitialization);
  EXPECT_EQ(unit, nullptr);
}

TEST(AUFactory, ComponentsAreFoundAndDescribedAsTheirInfoPlistsSay)
{
  for (const char* bundle : {AU_TEST_EFFECT_BUNDLE, AU_TEST_SOURCE_BUNDLE})
    ASSERT_EQ(RegisterComponentBundle(bundle, nullptr), noErr);
  // The test effect through its factory, found once although the Component Manager has it too.
  const AudioComponent effect = AudioComponentFindNext(nullptr, &kEffect);
  ASSERT_NE(effect, nullptr);
  // Searching on from the first match must find nothing, or the effect would be listed twice.
  EXPECT_EQ(AudioComponentFindNext(effect, &kEffect), nullptr);
  EXPECT_EQ(AudioComponentCount(&kEffect), 1U);
  AudioComponentDescription described{};
  EXPECT_EQ(AudioComponentGetDescription(effect, &described), noErr);
  // The record is five 32-bit fields without padding, so comparing raw bytes is exact and covers
  // the flags as well.
  EXPECT_EQ(std::memcmp(&described, &kEffect, sizeof described), 0);
  CFStringRef name = nullptr;
  ASSERT_EQ(AudioComponentCopyName(effect, &name), noErr);
  char text[64] = {};
  CFStringGetCString(name, text, sizeof text, kCFStringEncodingUTF8);
  CFRelease(name);
  ComponentDescription cm{kAudioUnitType_Effect, FourCC("Tst1"), FourCC("Tvxt"), 0, 0};
  // An empty handle is enough, because GetComponentInfo resizes it to fit the name.
  Handle cmName = NewHandle(0);
  ASSERT_EQ(GetComponentInfo(FindNextComponent(nullptr, &cm), nullptr, cmName, nullptr, nullptr),
            noErr);
  // The Component Manager name is a Pascal string: its first byte is the length and the text
  // follows. The unsigned cast keeps a length above 127 from turning negative.
  EXPECT_EQ(std::string(text), std::string(*cmName + 1, static_cast<unsigned char>(**cmName)));
  DisposeHandle(cmName);
  UInt32 version = 0;
  EXPECT_EQ(AudioComponentGetVersion(effect, &version), noErr);
  const TestUnit throughEntry(TestBundle::Effect, TestDoor::ComponentManager);
  EXPECT_EQ(static_cast<long>(version), GetComponentVersion(throughEntry));

  // A component registered for the Component Manager alone opens through its entry.
  const AudioComponentDescription source{0, FourCC("Src1"), FourCC("Tvxt"), 0, 0};
  const AudioComponent upstream = AudioComponentFindNext(nullptr, &source);
  ASSERT_NE(upstream, nullptr);
  AudioComponentInstance unit = nullptr;
  ASSERT_EQ(AudioComponentInstanceNew(upstream, &unit), noErr);
  EXPECT_EQ(AudioComponentInstanceGetComponent(unit), upstream);
  EXPECT_NE(GetComponentInstanceStorage(unit), nullptr) << "its entry's open ran";
  EXPECT_EQ(AudioUnitInitialize(unit), noErr);
  EXPECT_EQ(AudioComponentInstanceDispose(unit), noErr);

  // Instances and null are not components; a null out pointer is refused.
  for (const AudioComponent notOne :
       {static_cast<AudioComponent>(nullptr), reinterpret_cast<AudioComponent>(unit)})
  {
    EXPECT_EQ(AudioComponentGetDescription(notOne, &described), invalidComponentID);
    EXPECT_EQ(AudioComponentGetVersion(notOne, &version), invalidComponentID);
    EXPECT_EQ(AudioComponentCopyName(notOne, &name), invalidComponentID);
    // In the first round name still holds the string released earlier, so null shows that the
    // refused copy cleared it.
    EXPECT_EQ(name, nullptr);
  }
  EXPECT_EQ(AudioComponentGetDescription(effect, nullptr), kAudio_ParamError);
  EXPECT_EQ(AudioComponentCopyName(effect, nullptr), kAudio_ParamError);
}
