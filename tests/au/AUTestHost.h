#pragma once

// A small host for the adapter's tests: it registers the test bundles, opens units through the
// Component Manager or the AudioComponent calls and drives them only through the Audio Unit API.

#include <AudioToolbox/AudioToolbox.h>
#include <AudioUnit/AudioUnit.h>
#include <CoreServices/CoreServices.h>

#include <vector>

#include "tests/au/TestEffectProbe.h"

constexpr OSType FourCC(const char (&code)[5])
{
  return (OSType(static_cast<unsigned char>(code[0])) << 24) |
         (OSType(static_cast<unsigned char>(code[1])) << 16) |
         (OSType(static_cast<unsigned char>(code[2])) << 8) |
         OSType(static_cast<unsigned char>(code[3]));
}

enum class TestBundle
{
  Effect, // "1-1 2-2", with an editor context
  Synth,  // instrument, "2-4" with one side-chain channel, two output buses
  Wide,   // "130-130": more channels than a bus may pull
  Source  // the upstream unit written without the adapter
};

enum class TestDoor
{
  ComponentManager, // OpenAComponent: the bundle's entry point
  AudioComponent    // AudioComponentInstanceNew: its factory function's plug-in interface
};

// The door units open through unless a test names one: the Component Manager, or the factory
// when AU_TEST_DOOR=factory (CTest runs the suite both ways).
TestDoor DefaultDoor();

// One open unit; closed when the object goes.
class TestUnit
{
public:
  explicit TestUnit(TestBundle bundle = TestBundle::Effect, TestDoor door = DefaultDoor());
  ~TestUnit();
  TestUnit(const TestUnit&) = delete;
  TestUnit& operator=(const TestUnit&) = delete;

  AudioUnit Get() const { return mUnit; }
  operator AudioUnit() const { return mUnit; }
  // The instance storage: the adapter object behind the unit, as fast dispatch is given it.
  void* Plug() const;
  // The plug-in's own calls on its adapter (Effect and Synth only).
  const TestEffectCalls& Calls() const { return Probe().calls; }
  // The test effect's record of the calls it received (Effect and Synth only).
  TestEffectProbe& Probe() const;

  OSStatus SetFormat(AudioUnitScope scope, AudioUnitElement element, UInt32 channels,
                     double sampleRate = 44100.0) const;
  OSStatus SetMaxFrames(UInt32 frames) const;
  OSStatus SetRenderCallback(AURenderCallback fn, void* refCon, AudioUnitElement element = 0) const;
  OSStatus SetParam(AudioUnitParameterID id, float value) const;
  float GetParam(AudioUnitParameterID id) const;
  // Through the render selector, or through the function FastDispatch hands out.
  OSStatus Render(double sampleTime, UInt32 frames, AudioBufferList* list, UInt32 bus = 0) const;
  OSStatus RenderFast(double sampleTime, UInt32 frames, AudioBufferList* list,
                      UInt32 bus = 0) const;

private:
  TestDoor mDoor;
  AudioUnit mUnit = nullptr;
  TestEffectProbeFn mProbe = nullptr;
};

// Non-interleaved float buffers owned by the test, one per channel, in an AudioBufferList.
class HostBuffers
{
public:
  // withData false leaves every data pointer null, for the unit to fill.
  HostBuffers(UInt32 channels, UInt32 frames, bool withData = true);
  AudioBufferList* List() { return reinterpret_cast<AudioBufferList*>(mList.data()); }
  float* Channel(UInt32 idx) { return static_cast<float*>(List()->mBuffers[idx].mData); }
  // Fills channel j, frame i with value(j, i).
  template <typename F> void Fill(F value)
  {
    for (UInt32 j = 0; j < List()->mNumberBuffers; ++j)
      for (UInt32 i = 0; i < mFrames; ++i)
        Channel(j)[i] = value(j, i);
  }

private:
  UInt32 mFrames;
  std::vector<float> mSamples;
  std::vector<unsigned char> mList;
};

AudioTimeStamp SampleTimeStamp(double sampleTime);

// A render callback that fills channel j, frame i with (j + 1) * 100 + i and counts its calls
// in the int its reference value points at.
OSStatus CountingInput(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32 bus,
                       UInt32 frames, AudioBufferList* list);

// A note on and off, a MIDI event and a SysEx message through the music-device calls reach the
// test effect's MIDI hooks with their arguments (note numbers and velocities truncated).
void ExpectMusicDeviceCallsReachTheMidiHooks(const TestUnit& unit);
