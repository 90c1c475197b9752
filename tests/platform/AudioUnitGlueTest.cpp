// The Audio Unit calls as a host makes them: every call reaches the probe's entry with its
// selector and its arguments packed one word each, in declaration order, after the instance.
#include "TestSupport.h"

#include "ProbeState.h"

#include <AudioToolbox/AudioToolbox.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace
{

// Builds the word expected for a float argument: its four bytes copied unchanged, the rest zero.
// On a little-endian machine -2.5f becomes 0xC0200000, neither converted to an integer nor
// sign-extended.
long floatWord(Float32 value)
{
  long word = 0;
  std::memcpy(&word, &value, sizeof value);
  return word;
}

// Relies on long being as wide as a pointer, as it is on 64-bit Linux and macOS.
template <class T> long address(T* pointer)
{
  return reinterpret_cast<long>(pointer);
}

// Only the address of this function matters to the tests, as an argument that must arrive
// unchanged.
void propertyListener(void*, AudioUnit, AudioUnitPropertyID, AudioUnitScope, AudioUnitElement) {}

OSStatus renderCallback(void*, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32,
                        AudioBufferList*)
{
  return noErr;
}

// Opens a fresh probe unit for each test and keeps a table of calls with the words each should
// deliver. Everything the calls point at is a member, so the addresses written into the table are
// the ones the calls pass.
class AudioUnitGlueTest : public testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_EQ(RegisterComponentBundle(PROBE_BUNDLE, nullptr), noErr);
    // A zero flags mask leaves the component flags out of the search; type, subtype and
    // manufacturer decide the match.
    ComponentDescription looking{kAudioUnitType_Effect, 0x50726231, 0x54767874, 0, 0};
    ASSERT_EQ(OpenAComponent(FindNextComponent(nullptr, &looking), &unit), noErr);
    // The instance storage is the probe's own record, which lets a test read what the entry
    // received.
    state = reinterpret_cast<ProbeState*>(GetComponentInstanceStorage(unit));
    ASSERT_NE(state, nullptr);
  }

  void TearDown() override
  {
    // A test that closes the unit itself clears this flag, otherwise the second close would be
    // reported as a failure.
    if (open)
    {
      EXPECT_EQ(CloseComponent(unit), noErr);
    }
  }

  // The expected words leave out the instance, which comes first in every call and is checked
  // separately.
  struct Call
  {
    const char* name;
    SInt16 selector;
    std::function<OSStatus()> make;
    std::vector<long> arguments;
  };

  // Full 64-bit values for the opaque pointers, which nobody dereferences.
  WindowRef window = reinterpret_cast<WindowRef>(0xFEDCBA9876543210UL);
  // Bits are set in both halves, so a pointer cut to 32 bits would arrive as 1 and fail the
  // comparison.
  ControlRef control = reinterpret_cast<ControlRef>(0x8000000000000001UL);

  // The lambdas read the unit when they run, but the expected words are fixed when the table is
  // built. A test that changes the unit must therefore ask for a new table. Values such as
  // 0xFFFFFFF0 have their top bit set and are expected as positive longs: unsigned 32-bit
  // arguments must be widened with zeros, not with their sign.
  std::vector<Call> calls()
  {
    return {
        {"AudioUnitInitialize",
         kAudioUnitInitializeSelect,
         [this] { return AudioUnitInitialize(unit); },
         {}},
        {"AudioUnitUninitialize",
         kAudioUnitUninitializeSelect,
         [this] { return AudioUnitUninitialize(unit); },
         {}},
        {"AudioUnitGetPropertyInfo",
         kAudioUnitGetPropertyInfoSelect,
         [this]
         { return AudioUnitGetPropertyInfo(unit, 0xFFFFFFF0, 2, 0xFFFFFFFF, &size, &writable); },
         {0xFFFFFFF0L, 2, 0xFFFFFFFFL, address(&size), address(&writable)}},
        {"AudioUnitGetProperty",
         kAudioUnitGetPropertySelect,
         [this] {
           // Scope 1 and element 7 differ, so two words in swapped order would not pass.
           return AudioUnitGetProperty(unit, kAudioUnitProperty_StreamFormat, 1, 7, &format, &size);
         },
         {kAudioUnitProperty_StreamFormat, 1, 7, address(&format), address(&size)}},
        {"AudioUnitSetProperty",
         kAudioUnitSetPropertySelect,
         [this]
         {
           // Here the size travels by value, not by address as in the getter: the last word is the
           // size of the structure itself.
           return AudioUnitSetProperty(unit, kAudioUnitProperty_SetRenderCallback, 1, 0, &callback,
                                       sizeof callback);
         },
         {kAudioUnitProperty_SetRenderCallback, 1, 0, address(&callback), sizeof callback}},
        {"AudioUnitGetParameter",
         kAudioUnitGetParameterSelect,
         [this] { return AudioUnitGetParameter(unit, kProbeParameter, 0, 4, &value); },
         {kProbeParameter, 0, 4, address(&value)}},
        {"AudioUnitSetParameter",
         kAudioUnitSetParameterSelect,
         [this] { return AudioUnitSetParameter(unit, kProbeParameter, 0, 5, -2.5f, 0xFFFFFFFF); },
         {kProbeParameter, 0, 5, floatWord(-2.5f), 0xFFFFFFFFL}},
        {"AudioUnitReset",
         kAudioUnitResetSelect,
         [this] { return AudioUnitReset(unit, 2, 9); },
         {2, 9}},
        {"AudioUnitAddPropertyListener",
         kAudioUnitAddPropertyListenerSelect,
         [this] { return AudioUnitAddPropertyListener(unit, 12, propertyListener, &cookie); },
         {12, reinterpret_cast<long>(&propertyListener), address(&cookie)}},
        {"AudioUnitRemovePropertyListener",
         kAudioUnitRemovePropertyListenerSelect,
         [this] { return AudioUnitRemovePropertyListener(unit, 12, propertyListener); },
         {12, reinterpret_cast<long>(&propertyListener)}},
        {"AudioUnitRemovePropertyListenerWithUserData",
         kAudioUnitRemovePropertyListenerWithUserDataSelect,
         [this] {
           // The user data must arrive as a third word, which the older call without it does not
           // have.
           return AudioUnitRemovePropertyListenerWithUserData(unit, 12, propertyListener, &cookie);
         },
         {12, reinterpret_cast<long>(&propertyListener), address(&cookie)}},
        {"AudioUnitRender",
         kAudioUnitRenderSelect,
         [this] { return AudioUnitRender(unit, &flags, &timeStamp, 1, 512, &buffers); },
         {address(&flags), address(&timeStamp), 1, 512, address(&buffers)}},
        {"AudioUnitAddRenderNotify",
         kAudioUnitAddRenderNotifySelect,
         [this] { return AudioUnitAddRenderNotify(unit, renderCallback, &cookie); },
         {reinterpret_cast<long>(&renderCallback), address(&cookie)}},
        {"AudioUnitRemoveRenderNotify",
         kAudioUnitRemoveRenderNotifySelect,
         [this] { return AudioUnitRemoveRenderNotify(unit, renderCallback, &cookie); },
         {reinterpret_cast<long>(&renderCallback), address(&cookie)}},
        {"AudioUnitScheduleParameters",
         kAudioUnitScheduleParametersSelect,
         [this] { return AudioUnitScheduleParameters(unit, events, 2); },
         {address(events), 2}},
        {"MusicDeviceMIDIEvent",
         kMusicDeviceMIDIEventSelect,
         [this] { return MusicDeviceMIDIEvent(unit, 0x90, 60, 127, 0xFFFFFFFF); },
         {0x90, 60, 127, 0xFFFFFFFFL}},
        {"MusicDeviceSysEx",
         kMusicDeviceSysExSelect,
         [this] { return MusicDeviceSysEx(unit, sysEx, sizeof sysEx); },
         {address(sysEx), sizeof sysEx}},
        {"MusicDevicePrepareInstrument",
         kMusicDevicePrepareInstrumentSelect,
         [this] { return MusicDevicePrepareInstrument(unit, 0xFFFFFFFF); },
         {0xFFFFFFFFL}},
        {"MusicDeviceReleaseInstrument",
         kMusicDeviceReleaseInstrumentSelect,
         [this] { return MusicDeviceReleaseInstrument(unit, 5); },
         {5}},
        {"MusicDeviceStartNote",
         kMusicDeviceStartNoteSelect,
         [this] { return MusicDeviceStartNote(unit, 1, 2, &note, 3, &noteParams); },
         {1, 2, address(&note), 3, address(&noteParams)}},
        {"MusicDeviceStopNote",
         kMusicDeviceStopNoteSelect,
         [this] { return MusicDeviceStopNote(unit, 2, 77, 4); },
         {2, 77, 4}},
        {"AudioUnitCarbonViewCreate",
         kAudioUnitCarbonViewCreateSelect,
         [this] {
           // The unit is passed twice, as the view instance and as the unit to be shown, so the
           // first two words are equal. Both points travel by address.
           return AudioUnitCarbonViewCreate(unit, unit, window, control, &location, &extent,
                                            &outControl);
         },
         {address(unit), address(window), address(control), address(&location), address(&extent),
          address(&outControl)}},
    };
  }

  AudioUnit unit = nullptr;
  ProbeState* state = nullptr;
  bool open = true;
  // From here on the members serve as call arguments. They belong to the fixture because the table
  // refers to them after calls() has returned.
  UInt32 size = 0;
  Boolean writable = false;
  AudioStreamBasicDescription format{};
  AURenderCallbackStruct callback{renderCallback, nullptr};
  AudioUnitParameterValue value = 0;
  // Its address is the user data of the listener calls, and also a pointer that never was a
  // component instance.
  int cookie = 0;
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp timeStamp{};
  AudioBufferList buffers{};
  AudioUnitParameterEvent events[2]{};
  UInt8 sysEx[3] = {0xF0, 0x7E, 0xF7};
  NoteInstanceID note = 0;
  // The count of 2 covers pitch and velocity, so no further controls follow.
  MusicDeviceNoteParams noteParams{2, 60.5f, 100.0f, {}};
  Float32Point location{1, 2};
  Float32Point extent{3, 4};
  ControlRef outControl = nullptr;
};

TEST_F(AudioUnitGlueTest, EveryCallArrivesWithItsArgumentsIntact)
{
  for (const Call& call : calls())
  {
    // Cleared before each call, so that a call which never reached the entry cannot pass on the
    // record of the one before.
    state->last = ProbeCall{};
    EXPECT_EQ(call.make(), noErr) << call.name;
    const ProbeCall& got = state->last;
    EXPECT_EQ(got.what, call.selector) << call.name;
    // The size counts argument words without the instance: five arguments to AudioUnitRender make
    // 40 bytes with 8-byte longs.
    EXPECT_EQ(got.paramSize, call.arguments.size() * sizeof(long)) << call.name;
    EXPECT_EQ(got.words[0], reinterpret_cast<long>(unit)) << call.name;
    for (size_t i = 0; i < call.arguments.size(); ++i)
      EXPECT_EQ(got.words[i + 1], call.arguments[i]) << call.name << " argument " << i;
    EXPECT_EQ(got.storage, state) << call.name;
  }
}

// Exact equality is right here because the bits are only carried, never calculated with. A trip
// through an integer would turn 0.75 and -1e-30 into 0.
TEST_F(AudioUnitGlueTest, FloatsTravelBothWays)
{
  for (Float32 sent : {0.75f, -1e-30f, 12345.678f})
  {
    ASSERT_EQ(AudioUnitSetParameter(unit, kProbeParameter, kAudioUnitScope_Global, 0, sent, 0),
              noErr);
    AudioUnitParameterValue back = 0;
    ASSERT_EQ(AudioUnitGetParameter(unit, kProbeParameter, kAudioUnitScope_Global, 0, &back),
              noErr);
    EXPECT_EQ(back, sent);
  }
}

TEST_F(AudioUnitGlueTest, CanDoVersionAndUnknownSelectorsAreTheComponentsAnswers)
{
  EXPECT_EQ(ComponentFunctionImplemented(unit, kAudioUnitRenderSelect), 1);
  EXPECT_EQ(ComponentFunctionImplemented(unit, 0x107), 0);
  // A negative selector is sign-extended into its word.
  EXPECT_EQ(ComponentFunctionImplemented(unit, kComponentCloseSelect), 1);
  // The selector asked about is the first argument word. Widened without its sign, the 16-bit -2
  // would read 65534.
  EXPECT_EQ(state->last.words[1], -2);
  EXPECT_EQ(GetComponentVersion(unit), kProbeVersion);

  // A parameter block filled by hand reaches the dispatcher without a glue function, with the
  // instance in word 0. The unknown selector must still be delivered to the entry, whose refusal
  // comes back as the result.
  ComponentParameters params{};
  params.what = 0x107;
  params.params[0] = reinterpret_cast<long>(unit);
  EXPECT_EQ(CallComponentDispatch(&params), badComponentSelector);
  EXPECT_EQ(state->last.what, 0x107);
  EXPECT_EQ(CallComponentDispatch(nullptr), paramErr);
}

TEST_F(AudioUnitGlueTest, EveryCallOnAClosedUnitAnswersBadComponentInstance)
{
  ASSERT_EQ(CloseComponent(unit), noErr);
  // Keeps TearDown from closing the unit again.
  open = false;
  for (const Call& call : calls())
    EXPECT_EQ(call.make(), badComponentInstance) << call.name;
  EXPECT_EQ(ComponentFunctionImplemented(unit, kAudioUnitRenderSelect), badComponentInstance);
  // The unit now points at a plain int. The calls must recognise that it is no instance, and the
  // table is built again for the new value.
  unit = reinterpret_cast<AudioUnit>(&cookie);
  for (const Call& call : calls())
    EXPECT_EQ(call.make(), badComponentInstance) << call.name << " on a foreign pointer";
}

} // namespace
