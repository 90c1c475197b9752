/*
 * Opens the test bundles as a host would and drives them through the public Audio Unit calls.
 * Opening a unit registers its bundle, finds the component by subtype and manufacturer, creates an
 * instance through the chosen door and then looks up the probe function in the executable now
 * loaded. That order matters, as each step relies on the one before it. The unit is later closed
 * through the same door. The remaining helpers build the formats, time stamps, buffers and input
 * callback that tests pass to a unit.
 */
#include "tests/au/AUTestHost.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
struct BundleInfo
{
  const char* path;
  const char* executable;
  OSType subtype;
};

BundleInfo Info(TestBundle bundle)
{
  switch (bundle)
  {
  case TestBundle::Synth:
    return {AU_TEST_SYNTH_BUNDLE, "AUTestSynth", FourCC("Tst2")};
  case TestBundle::Wide:
    return {AU_TEST_WIDE_BUNDLE, "AUTestWide", FourCC("Tst3")};
  case TestBundle::Source:
    return {AU_TEST_SOURCE_BUNDLE, "AUTestSource", FourCC("Src1")};
  // Covers TestBundle::Effect.
  default:
    return {AU_TEST_EFFECT_BUNDLE, "AUTestEffect", FourCC("Tst1")};
  }
}
} // namespace

TestDoor DefaultDoor()
{
  const char* door = std::getenv("AU_TEST_DOOR");
  // The null test must come first, as a std::string cannot be built from a null pointer. Any value
  // other than exactly "factory" selects the Component Manager.
  return door && std::string(door) == "factory" ? TestDoor::AudioComponent
                                                : TestDoor::ComponentManager;
}

// Failures are recorded with EXPECT because the fatal ASSERT macros return from the function,
// which a constructor does not allow.
TestUnit::TestUnit(TestBundle bundle, TestDoor door) : mDoor(door)
{
  const BundleInfo info = Info(bundle);
  EXPECT_EQ(RegisterComponentBundle(info.path, nullptr), noErr);
  if (door == TestDoor::ComponentManager)
  {
    // A zero type matches any type, so one description serves effects and instruments alike;
    // subtype and manufacturer pick the unit.
    ComponentDescription desc{0, info.subtype, FourCC("Tvxt"), 0, 0};
    Component component = FindNextComponent(nullptr, &desc);
    EXPECT_NE(component, nullptr);
    EXPECT_EQ(OpenAComponent(component, &mUnit), noErr);
  }
  else
  {
    const AudioComponentDescription desc{0, info.subtype, FourCC("Tvxt"), 0, 0};
    AudioComponent component = AudioComponentFindNext(nullptr, &desc);
    EXPECT_NE(component, nullptr);
    EXPECT_EQ(AudioComponentInstanceNew(component, &mUnit), noErr);
  }
  // The source unit exports no probe, so mProbe stays null for it and neither Probe nor Calls may
  // be used.
  if (bundle != TestBundle::Source)
  {
    const std::string executable = std::string(info.path) + "/Contents/MacOS/" + info.executable;
    // RTLD_NOLOAD yields a handle only if the image is already in the process, so the probe is
    // taken from the very code that runs the unit.
    void* handle = dlopen(executable.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr);
    mProbe = reinterpret_cast<TestEffectProbeFn>(dlsym(handle, "AUTest_Probe"));
    // Gives back just the reference taken above; the open unit keeps the image loaded, and with it
    // the function mProbe points to.
    dlclose(handle);
  }
}

TestUnit::~TestUnit()
{
  if (mUnit)
  {
    if (mDoor == TestDoor::ComponentManager)
      CloseComponent(mUnit);
    else
      AudioComponentInstanceDispose(mUnit);
  }
}

void* TestUnit::Plug() const
{
  return GetComponentInstanceStorage(mUnit);
}

TestEffectProbe& TestUnit::Probe() const
{
  // The record lives inside the plug-in object, so the reference is valid only while this unit is
  // open.
  return *mProbe(Plug());
}

OSStatus TestUnit::SetFormat(AudioUnitScope scope, AudioUnitElement element, UInt32 channels,
                             double sampleRate) const
{
  AudioStreamBasicDescription desc;
  // Native-endian 32-bit floats, non-interleaved: a frame takes 4 bytes per buffer whatever the
  // channel count, matching the layout of HostBuffers.
  FillOutASBDForLPCM(desc, sampleRate, channels, 32, 32, true, false, true);
  return AudioUnitSetProperty(mUnit, kAudioUnitProperty_StreamFormat, scope, element, &desc,
                              sizeof(desc));
}

OSStatus TestUnit::SetMaxFrames(UInt32 frames) const
{
  return AudioUnitSetProperty(mUnit, kAudioUnitProperty_MaximumFramesPerSlice,
                              kAudioUnitScope_Global, 0, &frames, sizeof(frames));
}

OSStatus TestUnit::SetRenderCallback(AURenderCallback fn, void* refCon,
                                     AudioUnitElement element) const
{
  AURenderCallbackStruct callback{fn, refCon};
  return AudioUnitSetProperty(mUnit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input,
                              element, &callback, sizeof(callback));
}

OSStatus TestUnit::SetParam(AudioUnitParameterID id, float value) const
{
  return AudioUnitSetParameter(mUnit, id, kAudioUnitScope_Global, 0, value, 0);
}

float TestUnit::GetParam(AudioUnitParameterID id) const
{
  // Lies outside both test parameters' ranges, so a failed read cannot pass for a real value.
  AudioUnitParameterValue value = -1.f;
  EXPECT_EQ(AudioUnitGetParameter(mUnit, id, kAudioUnitScope_Global, 0, &value), noErr);
  return value;
}

OSStatus TestUnit::Render(double sampleTime, UInt32 frames, AudioBufferList* list, UInt32 bus) const
{
  AudioUnitRenderActionFlags flags = 0;
  const AudioTimeStamp stamp = SampleTimeStamp(sampleTime);
  return AudioUnitRender(mUnit, &flags, &stamp, bus, frames, list);
}

OSStatus TestUnit::RenderFast(double sampleTime, UInt32 frames, AudioBufferList* list,
                              UInt32 bus) const
{
  AudioUnitRenderProc render = nullptr;
  UInt32 size = sizeof(render);
  // For this property the element argument carries the selector whose function is wanted, not a
  // bus.
  EXPECT_EQ(AudioUnitGetProperty(mUnit, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Global,
                                 kAudioUnitRenderSelect, &render, &size),
            noErr);
  AudioUnitRenderActionFlags flags = 0;
  const AudioTimeStamp stamp = SampleTimeStamp(sampleTime);
  // The function is called directly, so it takes the instance storage where AudioUnitRender takes
  // the unit.
  return render(Plug(), &flags, &stamp, bus, frames, list);
}

HostBuffers::HostBuffers(UInt32 channels, UInt32 frames, bool withData)
    : mFrames(frames), mSamples(static_cast<std::size_t>(channels) * frames),
      mList(sizeof(AudioBufferList) + sizeof(AudioBuffer) * (channels ? channels - 1 : 0))
{
  AudioBufferList* list = List();
  list->mNumberBuffers = channels;
  for (UInt32 j = 0; j < channels; ++j)
  {
    list->mBuffers[j] =
        AudioBuffer{1, frames * 4, withData ? mSamples.data() + j * frames : nullptr};
  }
}

AudioTimeStamp SampleTimeStamp(double sampleTime)
{
  AudioTimeStamp stamp{};
  stamp.mSampleTime = sampleTime;
  // Marks the sample time as the only valid field, so the zeroed host time is not taken for a real
  // one.
  stamp.mFlags = kAudioTimeStampSampleTimeValid;
  return stamp;
}

OSStatus CountingInput(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32,
                       UInt32 frames, AudioBufferList* list)
{
  ++*static_cast<int*>(refCon);
  for (UInt32 j = 0; j < list->mNumberBuffers; ++j)
  {
    auto* data = static_cast<float*>(list->mBuffers[j].mData);
    for (UInt32 i = 0; i < frames; ++i)
    {
      // Channel 1, frame 5 gets 205. Values repeat across channels from frame 100 on: channel 0,
      // frame 100 equals channel 1, frame 0.
      data[i] = static_cast<float>((j + 1) * 100 + i);
    }
  }
  return noErr;
}

void ExpectMusicDeviceCallsReachTheMidiHooks(const TestUnit& unit)
{
  // Drops what opening the unit and earlier calls logged, since the whole log is compared below.
  unit.Probe().log.clear();
  EXPECT_EQ(MusicDeviceMIDIEvent(unit, 0x90, 60, 100, 7), noErr);
  NoteInstanceID note = 0;
  MusicDeviceNoteParams params{2, 61.7f, 90.9f, {}};
  EXPECT_EQ(MusicDeviceStartNote(unit, 0, 0, &note, 3, &params), noErr);
  EXPECT_EQ(note, 61u);
  EXPECT_EQ(MusicDeviceStopNote(unit, 0, note, 5), noErr);
  const UInt8 sysex[3] = {0xF0, 0x01, 0xF7};
  EXPECT_EQ(MusicDeviceSysEx(unit, sysex, 3), noErr);
  // Each M entry is status, two data bytes and the frame offset. 0x90 prints as 144, the started
  // note arrives as 61,90 at frame 3, and the stop as status 128 with velocity 0 at frame 5; X3 is
  // the SysEx length.
  EXPECT_EQ(unit.Probe().log, "M144,60,100@7M144,61,90@3M128,61,0@5X3");
}
