// The component entry: selectors, parameters, listeners, notifications, musical time.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/au/AUTestHost.h"

namespace
{
// Sends a selector through the dispatcher with a hand-built parameter record. The zeroed longs
// give the variable-length record its storage, and the unit goes in as the first parameter.
ComponentResult CallSelector(AudioUnit unit, SInt16 what)
{
  long words[4] = {};
  auto* params = reinterpret_cast<ComponentParameters*>(words);
  params->what = what;
  params->params[0] = reinterpret_cast<long>(unit);
  return CallComponentDispatch(params);
}

// The function the FastDispatch property hands out for a selector.
template <class Fn> Fn FastDispatch(AudioUnit unit, SInt16 selector)
{
  Fn fn = nullptr;
  UInt32 size = sizeof(fn);
  // The property's element names the selector whose function is wanted.
  EXPECT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Global,
                                 static_cast<AudioUnitElement>(selector), &fn, &size),
            noErr);
  return fn;
}

// Selectors -1 to -4 are the Component Manager's own open, close, can-do and version requests, and
// they answer 0 here like the gaps 8, 12 and 13 and the neighbours 0 and 18.
TEST(AUEntry, CanDoAnswersOnlyTheListedSelectors)
{
  if (DefaultDoor() != TestDoor::ComponentManager)
    GTEST_SKIP() << "the Component Manager's own selectors; the factory's Lookup: AUFactory.*";
  TestUnit unit;
  const std::vector<int> yes = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 14, 15, 16, 17};
  for (int selector : {-4, -3, -2, -1, 0,  1,  2,  3,  4,  5,  6,     7,     8,
                       9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 0x101, 0x105, 0x301})
  {
    const bool expected = std::find(yes.begin(), yes.end(), selector) != yes.end();
    EXPECT_EQ(ComponentFunctionImplemented(unit, static_cast<SInt16>(selector)), expected ? 1 : 0)
        << "selector " << selector;
  }
}

TEST(AUEntry, UnknownSelectorsAnswerBadComponentSelector)
{
  if (DefaultDoor() != TestDoor::ComponentManager)
    GTEST_SKIP() << "the Component Manager's own selectors; the factory's Lookup: AUFactory.*";
  TestUnit unit;
  for (SInt16 selector : {0, 8, 12, 13, 19, 0x107, 0x301})
  {
    EXPECT_EQ(CallSelector(unit, selector), badComponentSelector) << "selector " << selector;
  }
  // The words after the unit are zero, so these two calls carry no real instrument; only the noErr
  // answer is checked.
  EXPECT_EQ(CallSelector(unit, kMusicDevicePrepareInstrumentSelect), noErr);
  EXPECT_EQ(CallSelector(unit, kMusicDeviceReleaseInstrumentSelect), noErr);
}

TEST(AUEntry, OpenStoresThePlugAndVersionIsTheVendorVersion)
{
  TestUnit unit;
  // The pointer is handed to the plug-in's own calls below, so a null has to end the test here.
  ASSERT_NE(unit.Plug(), nullptr);
  if (DefaultDoor() == TestDoor::ComponentManager)
  {
    EXPECT_EQ(GetComponentVersion(unit), 0x00010203);
  }
  // The uninitialized preset of the three was pruned at open.
  EXPECT_EQ(unit.Calls().nPresets(unit.Plug()), 2);
}

// One pair of channel counts and whether initialization accepts it.
struct InitCase
{
  UInt32 inChannels, outChannels; // 0: no format set; 3 is refused and leaves 0 channels
  bool succeeds;
};

// Each case opens a unit of its own, because a format set for one case would still be set for the
// next.
TEST(AUEntry, InitializeChecksTheChannelCountsThatAreSet)
{
  const InitCase cases[] = {
      {0, 0, true}, // no count set on either side: LegalIO(-1, -1)
      {1, 1, true},  {2, 2, true},
      {2, 1, false}, {3, 3, true}, // both sides refused: totals 0 and 0 need no configuration
      {3, 0, false},               // 0 inputs with any output count is no configuration
      {1, 0, true},
  };
  for (const InitCase& c : cases)
  {
    TestUnit unit;
    // A count of 0 skips the call, so that side stays unset. That differs from the refused count
    // 3, which leaves the side at 0 channels: {1, 0} succeeds with the output unset, while {3, 0}
    // fails.
    if (c.inChannels)
    {
      unit.SetFormat(kAudioUnitScope_Input, 0, c.inChannels);
    }
    if (c.outChannels)
    {
      unit.SetFormat(kAudioUnitScope_Output, 0, c.outChannels);
    }
    // Emptied here so that the check below sees only the hooks initialization runs.
    unit.Probe().log.clear();
    const OSStatus result = AudioUnitInitialize(unit);
    EXPECT_EQ(result, c.succeeds ? OSStatus{noErr} : OSStatus{badComponentSelector})
        << c.inChannels << " in, " << c.outChannels << " out";
    // A successful initialization runs the hook of both parameters and then logs A1; a refused one
    // must not reach any hook.
    EXPECT_EQ(unit.Probe().log, c.succeeds ? "P0P1A1" : "");
  }
}

// A second initialize without an uninitialize between them runs the whole sequence again, so
// P0P1A1 stands twice in the log. The reset adds R, although it names the output scope and element
// 3, and the uninitialize adds A0.
TEST(AUEntry, ResetUninitializeAndRepeatedInitialize)
{
  TestUnit unit;
  unit.Probe().log.clear();
  EXPECT_EQ(AudioUnitInitialize(unit), noErr);
  EXPECT_EQ(AudioUnitInitialize(unit), noErr);
  EXPECT_EQ(AudioUnitReset(unit, kAudioUnitScope_Output, 3), noErr);
  EXPECT_EQ(AudioUnitUninitialize(unit), noErr);
  EXPECT_EQ(unit.Probe().log, "P0P1A1P0P1A1RA0");
}

// The two routes to the same setter: the selector call takes the unit, while the function from the
// FastDispatch property is called directly with the plug-in's storage.
enum class ParamPath
{
  Selector,
  FastDispatch
};

// One set call and the state it must leave. A fresh unit holds gain 1 and mode 0, so a refused
// case expects exactly these.
struct ParamCase
{
  AudioUnitParameterID id;
  AudioUnitScope scope;
  float value;
  OSStatus result;
  float gain, mode; // stored afterwards
  double shown;     // the normalized value the parameter's control receives
  // False where the call answers noErr and still changes nothing, as with the NaN.
  bool applied = true;
};

TEST(AUEntry, ParametersThroughTheSelectorsAndFastDispatch)
{
  // Gain runs from 0 to 2 and mode from 0 to 3, which gives the shown values: 1.5 of 2 is 0.75,
  // and 5 is clamped to 2 and shows as 1.0.
  const ParamCase cases[] = {
      {0, kAudioUnitScope_Global, 1.5f, noErr, 1.5f, 0.f, 0.75},
      {0, kAudioUnitScope_Global, 5.f, noErr, 2.f, 0.f, 1.0},          // clamped to the maximum
      {1, kAudioUnitScope_Global, 2.6f, noErr, 1.f, 2.6f, 2.6f / 3.0}, // not rounded to the step
      {0, kAudioUnitScope_Input, 0.5f, kAudioUnitErr_InvalidProperty, 1.f, 0.f, 0},
      {2, kAudioUnitScope_Global, 0.5f, kAudioUnitErr_InvalidParameter, 1.f, 0.f, 0},
      {0xFFFFFFFF, kAudioUnitScope_Global, 0.5f, kAudioUnitErr_InvalidParameter, 1.f, 0.f, 0},
      // A NaN is refused: nothing changes, nothing is shown, and the answer stays 0.
      {0, kAudioUnitScope_Global, std::numeric_limits<float>::quiet_NaN(), noErr, 1.f, 0.f, 0,
       false},
  };
  for (ParamPath path : {ParamPath::Selector, ParamPath::FastDispatch})
  {
    for (const ParamCase& c : cases)
    {
      // A new unit for each case and path, so every case starts from the default values.
      TestUnit unit;
      const auto getFn =
          FastDispatch<AudioUnitGetParameterProc>(unit, kAudioUnitGetParameterSelect);
      const auto setFn =
          FastDispatch<AudioUnitSetParameterProc>(unit, kAudioUnitSetParameterSelect);
      ASSERT_TRUE(getFn && setFn);
      // Opening the unit may leave entries in the probe, so both records are emptied before the
      // call under test.
      unit.Probe().log.clear();
      unit.Probe().guiValues.clear();
      void* storage = unit.Plug();
      // The fast call passes element 7, and the reads below pass 3 and 0: the element must make no
      // difference to a global parameter.
      const OSStatus setResult = path == ParamPath::Selector
                                     ? AudioUnitSetParameter(unit, c.id, c.scope, 0, c.value, 0)
                                     : setFn(storage, c.id, c.scope, 7, c.value, 0);
      EXPECT_EQ(setResult, c.result) << "param " << c.id;

      // -1 lies outside both parameters' ranges, so an out value that was not written can be told
      // from a real one.
      AudioUnitParameterValue gain = -1.f, mode = -1.f, other = -1.f;
      EXPECT_EQ(getFn(storage, 0, kAudioUnitScope_Global, 3, &gain), noErr);
      EXPECT_EQ(AudioUnitGetParameter(unit, 1, kAudioUnitScope_Global, 0, &mode), noErr);
      EXPECT_FLOAT_EQ(gain, c.gain);
      EXPECT_FLOAT_EQ(mode, c.mode);
      EXPECT_EQ(getFn(storage, c.id, c.scope, 0, &other),
                c.result == noErr ? OSStatus{noErr} : c.result);
      if (c.applied && c.result == noErr)
      {
        // The parameter's control is given the value, then the plug-in's hook runs.
        ASSERT_EQ(unit.Probe().guiValues.size(), 1u);
        EXPECT_EQ(unit.Probe().guiValues[0].paramIdx, static_cast<int>(c.id));
        EXPECT_NEAR(unit.Probe().guiValues[0].value, c.shown, 1e-7);
        // Only the first entry is compared, so anything logged after the parameter's own hook does
        // not matter here.
        EXPECT_EQ(unit.Probe().log.substr(0, 2), "P" + std::to_string(c.id));
      }
      else
      {
        EXPECT_TRUE(unit.Probe().guiValues.empty());
        EXPECT_EQ(unit.Probe().log, "");
        if (c.result != noErr)
        {
          // A refused read must leave the caller's variable as it was.
          EXPECT_FLOAT_EQ(other, -1.f);
        }
      }
    }
  }
}

TEST(AUEntry, FastDispatchAnswersThreeSelectors)
{
  TestUnit unit;
  void* fn = nullptr;
  UInt32 size = 0;
  Boolean writable = true;
  EXPECT_EQ(AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Global,
                                     kAudioUnitRenderSelect, &size, &writable),
            noErr);
  // The size of a function pointer on a 64-bit host.
  EXPECT_EQ(size, 8u);
  EXPECT_FALSE(writable);
  size = sizeof(fn);
  // The function is handed out on the output scope as well as on the global one.
  EXPECT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Output,
                                 kAudioUnitRenderSelect, &fn, &size),
            noErr);
  EXPECT_NE(fn, nullptr);
  // Selector 9 is one the component implements, as the CanDo test shows, but there is no fast
  // function for it. The selector is passed as the element, hence the invalid element answer.
  EXPECT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Global, 9,
                                 &fn, &size),
            kAudioUnitErr_InvalidElement);
}

// Runs two lists: one that mixes a ramp with an immediate event, and one with an unknown parameter
// in the middle.
TEST(AUEntry, ScheduledParametersApplyImmediateEventsUntilTheFirstFailure)
{
  TestUnit unit;
  AudioUnitParameterEvent events[4] = {};
  events[0] = {kAudioUnitScope_Global, 0, 0, kParameterEvent_Ramped, {}};
  events[0].eventValues.ramp = {0, 64, 0.1f, 0.3f};
  events[1] = {kAudioUnitScope_Global, 0, 0, kParameterEvent_Immediate, {}};
  events[1].eventValues.immediate = {16, 0.7f};
  // The ramped event neither fails the call nor ends the list. The immediate event has a buffer
  // offset of 16, yet its 0.7 can be read back at once, without a render.
  EXPECT_EQ(AudioUnitScheduleParameters(unit, events, 2), noErr);
  EXPECT_FLOAT_EQ(unit.GetParam(0), 0.7f);

  // The copy turns the first event from a ramp into an immediate one. The list now sets parameter
  // 0 to 1.25, then the unknown parameter 9, then parameter 1 to 3.
  events[0] = events[1];
  events[0].eventValues.immediate.value = 1.25f;
  events[1].parameter = 9;
  events[2] = {kAudioUnitScope_Global, 0, 1, kParameterEvent_Immediate, {}};
  events[2].eventValues.immediate = {0, 3.f};
  // The list stops at the unknown parameter. What came before it stays applied, so gain reads
  // 1.25, and what follows is not reached, so mode keeps its 0.
  EXPECT_EQ(AudioUnitScheduleParameters(unit, events, 3), kAudioUnitErr_InvalidParameter);
  EXPECT_FLOAT_EQ(unit.GetParam(0), 1.25f);
  EXPECT_FLOAT_EQ(unit.GetParam(1), 0.f);
}

// The arguments of one listener call, kept for comparison after the call has returned.
struct ListenerCall
{
  void* userData;
  AudioUnitPropertyID id;
  AudioUnitScope scope;
  AudioUnitElement element;
};
// Shared by the tests that register a recording listener, so each one has to empty it before it
// counts calls.
std::vector<ListenerCall> gListenerCalls;

void RecordListener(void* userData, AudioUnit, AudioUnitPropertyID id, AudioUnitScope scope,
                    AudioUnitElement element)
{
  gListenerCalls.push_back({userData, id, scope, element});
}

// Does the same as RecordListener under another address, since the unit tells registrations apart
// by property and function.
void OtherListener(void* userData, AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                   AudioUnitElement element)
{
  RecordListener(userData, unit, id, scope, element);
}

// Follows one property through adding and removing listeners. After each step the property is set
// once, and the number of calls shows which registrations are left.
TEST(AUEntry, PropertyListenersAreKeptOncePerPropertyAndFunction)
{
  TestUnit unit;
  int a = 0, b = 0;
  const UInt32 value = 1;
  // Sets the property once and returns the calls this caused. The list is cleared first, and the
  // lambda returns a copy, so a later round does not change a result already taken.
  auto setOffline = [&]
  {
    gListenerCalls.clear();
    AudioUnitSetProperty(unit, kAudioUnitProperty_OfflineRender, kAudioUnitScope_Output, 4, &value,
                         sizeof(value));
    return gListenerCalls;
  };
  EXPECT_EQ(
      AudioUnitAddPropertyListener(unit, kAudioUnitProperty_OfflineRender, RecordListener, &a),
      noErr);
  // The same property and function with other user data is accepted but adds no second entry, so
  // the change below makes one call.
  EXPECT_EQ(
      AudioUnitAddPropertyListener(unit, kAudioUnitProperty_OfflineRender, RecordListener, &b),
      noErr);
  // Registered for another property, this entry must stay silent when the offline property is set.
  AudioUnitAddPropertyListener(unit, kAudioUnitProperty_Latency, RecordListener, &b);
  std::vector<ListenerCall> calls = setOffline();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].userData, &a); // the first registration's user data
  EXPECT_EQ(calls[0].id, kAudioUnitProperty_OfflineRender);
  EXPECT_EQ(calls[0].scope, kAudioUnitScope_Output);
  // The property was set on element 4, but the listener is told element 0.
  EXPECT_EQ(calls[0].element, 0u);

  AudioUnitAddPropertyListener(unit, kAudioUnitProperty_OfflineRender, OtherListener, &b);
  EXPECT_EQ(AudioUnitRemovePropertyListenerWithUserData(unit, kAudioUnitProperty_OfflineRender,
                                                        RecordListener, &b),
            noErr);
  EXPECT_EQ(setOffline().size(), 2u); // user data did not match: nothing removed
  // Without user data the function alone decides, so the entry holding &a goes and OtherListener's
  // stays.
  EXPECT_EQ(AudioUnitRemovePropertyListener(unit, kAudioUnitProperty_OfflineRender, RecordListener),
            noErr);
  calls = setOffline();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].userData, &b);
  EXPECT_EQ(AudioUnitRemovePropertyListenerWithUserData(unit, kAudioUnitProperty_OfflineRender,
                                                        OtherListener, &b),
            noErr);
  EXPECT_TRUE(setOffline().empty());
  // Nothing is left to remove at this point, and the answer is still noErr.
  EXPECT_EQ(AudioUnitRemovePropertyListener(unit, kAudioUnitProperty_OfflineRender, OtherListener),
            noErr);
}

UInt32 gLatencySeen = 0;
// Reads the latency from inside the notification, which is what shows its order against the
// update. Seconds are turned back into samples at 44100 Hz, and the added 0.5 rounds, so that 128
// / 44100 s comes out as 128 and not 127.
void ReadLatency(void*, AudioUnit unit, AudioUnitPropertyID, AudioUnitScope, AudioUnitElement)
{
  Float64 seconds = -1.0;
  UInt32 size = sizeof(seconds);
  AudioUnitGetProperty(unit, kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0, &seconds,
                       &size);
  gLatencySeen = static_cast<UInt32>(seconds * 44100.0 + 0.5);
}

// The listener is called before the new latency can be read. At mode 2 it still finds 0, at mode 3
// it finds 64 × 2 = 128, and only a read after the call returns 64 × 3 = 192.
TEST(AUEntry, LatencyListenersSeeTheOldLatency)
{
  TestUnit unit;
  AudioUnitAddPropertyListener(unit, kAudioUnitProperty_Latency, ReadLatency, nullptr);
  unit.SetParam(1, 2.f); // the test effect's latency is 64 × mode
  EXPECT_EQ(gLatencySeen, 0u);
  unit.SetParam(1, 3.f);
  EXPECT_EQ(gLatencySeen, 128u);
  Float64 seconds = 0;
  UInt32 size = sizeof(seconds);
  AudioUnitGetProperty(unit, kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0, &seconds,
                       &size);
  EXPECT_EQ(seconds, 192 / 44100.0);
}

// One event as the host's listener received it, with the value delivered beside it.
struct HostEvent
{
  AudioUnitEventType type;
  AudioUnitParameterID id;
  float value;
};
std::vector<HostEvent> gHostEvents;

// Reads the parameter member of the event's union, which is the valid one for the three event
// types the test registers.
void RecordEvent(void*, void*, const AudioUnitEvent* event, UInt64, AudioUnitParameterValue value)
{
  gHostEvents.push_back({event->mEventType, event->mArgument.mParameter.mParameterID, value});
}

// Checks the direction from the editor to the host: a gesture must arrive as begin, change and end
// in this order, and a program change as a preset notification.
TEST(AUEntry, EditorChangesReachTheHostAsEvents)
{
  TestUnit unit;
  AUEventListenerRef listener = nullptr;
  ASSERT_EQ(AUEventListenerCreate(RecordEvent, nullptr, nullptr, nullptr, 0.f, 0.f, &listener),
            noErr);
  for (AudioUnitEventType type :
       {kAudioUnitEvent_ParameterValueChange, kAudioUnitEvent_BeginParameterChangeGesture,
        kAudioUnitEvent_EndParameterChangeGesture})
  {
    AudioUnitEvent event{};
    event.mEventType = type;
    event.mArgument.mParameter = {unit, 0, kAudioUnitScope_Global, 0};
    AUEventListenerAddEventType(listener, nullptr, &event);
  }
  gHostEvents.clear();
  void* plug = unit.Plug();
  const TestEffectCalls& calls = unit.Calls();
  // The three calls stand for one movement of a control in the editor. No run loop is turned
  // before the checks, so the events have to be delivered within these calls.
  calls.beginGesture(plug, 0);
  calls.editorChange(plug, 0, 0.25);
  calls.endGesture(plug, 0);
  AUListenerDispose(listener);

  ASSERT_EQ(gHostEvents.size(), 3u);
  EXPECT_EQ(gHostEvents[0].type, kAudioUnitEvent_BeginParameterChangeGesture);
  EXPECT_EQ(gHostEvents[1].type, kAudioUnitEvent_ParameterValueChange);
  EXPECT_FLOAT_EQ(gHostEvents[1].value, 0.5f); // read back from the unit: 0.25 of 0..2
  EXPECT_EQ(gHostEvents[2].type, kAudioUnitEvent_EndParameterChangeGesture);

  // Other tests use this list too, so it is emptied before the call that is counted.
  gListenerCalls.clear();
  AudioUnitAddPropertyListener(unit, kAudioUnitProperty_PresentPreset, RecordListener, nullptr);
  calls.programChanged(plug);
  ASSERT_EQ(gListenerCalls.size(), 1u);
  EXPECT_EQ(gListenerCalls[0].id, kAudioUnitProperty_PresentPreset);
}

// The state of a made-up host. The callbacks get its address as their user data, so a test changes
// a field and the next query sees the new value.
struct Transport
{
  Float64 beat = 0, tempo = 0, sample = 0, cycleStart = 0, cycleEnd = 0, downBeat = 0;
  Boolean playing = false, cycling = false;
  Float32 numerator = 0;
  UInt32 denominator = 0;
};

OSStatus BeatAndTempo(void* user, Float64* beat, Float64* tempo)
{
  auto* t = static_cast<Transport*>(user);
  *beat = t->beat;
  *tempo = t->tempo;
  return noErr;
}

// The unnamed parameter, the sample offset to the next beat, is left unwritten.
OSStatus MusicalTime(void* user, UInt32*, Float32* numerator, UInt32* denominator,
                     Float64* downBeat)
{
  auto* t = static_cast<Transport*>(user);
  *numerator = t->numerator;
  *denominator = t->denominator;
  *downBeat = t->downBeat;
  return noErr;
}

// The unnamed parameter, the flag for a changed transport state, is left unwritten.
OSStatus TransportState(void* user, Boolean* playing, Boolean*, Float64* sample, Boolean* cycling,
                        Float64* cycleStart, Float64* cycleEnd)
{
  auto* t = static_cast<Transport*>(user);
  *playing = t->playing;
  *sample = t->sample;
  *cycling = t->cycling;
  *cycleStart = t->cycleStart;
  *cycleEnd = t->cycleEnd;
  return noErr;
}

// Goes from a unit without callbacks to one with a full record, first through the single queries
// and then through the combined time record.
TEST(AUEntry, MusicalTimeComesFromTheHostCallbacks)
{
  TestUnit unit;
  void* plug = unit.Plug();
  const TestEffectCalls& calls = unit.Calls();
  int num = -1, den = -1;
  // Without callbacks the tempo is 120 and the position 0, while the time signature call leaves
  // the caller's variables alone, so num keeps its -1.
  EXPECT_EQ(calls.getTempo(plug), 120.0);
  EXPECT_EQ(calls.getSamplePos(plug), 0);
  calls.getTimeSig(plug, &num, &den);
  EXPECT_EQ(num, -1);

  Transport t;
  HostCallbackInfo callbacks{&t, BeatAndTempo, MusicalTime, TransportState, nullptr};
  ASSERT_EQ(AudioUnitSetProperty(unit, kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0,
                                 &callbacks, sizeof(callbacks)),
            noErr);
  t.tempo = 96.0;
  EXPECT_EQ(calls.getTempo(plug), 96.0);
  t.tempo = 0.0;
  EXPECT_EQ(calls.getTempo(plug), 96.0); // the last positive tempo
  // The position is rounded to the nearest sample: 99.5 gives 100 and 99.4 gives 99.
  t.sample = 99.5;
  EXPECT_EQ(calls.getSamplePos(plug), 100);
  t.sample = 99.4;
  EXPECT_EQ(calls.getSamplePos(plug), 99);
  // The numerator is cut off rather than rounded, so 7.9 gives 7.
  t.numerator = 7.9f;
  t.denominator = 8;
  calls.getTimeSig(plug, &num, &den);
  EXPECT_EQ(num, 7);
  EXPECT_EQ(den, 8);

  // Only what the host reports as positive is written; the flags and signature always are.
  t = Transport{};
  t.beat = 3.5;
  t.playing = true;
  t.cycleEnd = 16.0;
  t.numerator = 3.f;
  t.denominator = 4;
  ITimeInfo info;
  // The negative marks show which fields are left alone. The host reports 0 for tempo, sample
  // position, bar start and loop start, so these keep their marks, while beat 3.5 and loop end 16
  // are written. Looping starts as true, so the false read back must have been written.
  info.mTempoBpm = -1.0;
  info.mSamplePosition = -2.0;
  info.mBarStartBeat = -3.0;
  info.mLoopStartBeat = -4.0;
  info.mIsLooping = true;
  calls.getTime(plug, &info);
  EXPECT_EQ(info.mTempoBpm, -1.0);
  EXPECT_EQ(info.mBeatPosition, 3.5);
  EXPECT_EQ(info.mSamplePosition, -2.0);
  EXPECT_EQ(info.mBarStartBeat, -3.0);
  EXPECT_EQ(info.mLoopStartBeat, -4.0);
  EXPECT_EQ(info.mLoopEndBeat, 16.0);
  EXPECT_TRUE(info.mIsPlaying);
  EXPECT_FALSE(info.mIsLooping);
  EXPECT_EQ(info.mTimeSigNumerator, 3);
  EXPECT_EQ(info.mTimeSigDenominator, 4);
}

TEST(AUEntry, HostCallbacksAreCopiedOnlyAsFarAsGiven)
{
  TestUnit unit;
  Transport t;
  t.tempo = 140.0;
  t.sample = 10.0;
  // An older host's record without the second transport callback, and a short one.
  HostCallbackInfo callbacks{&t, BeatAndTempo, MusicalTime, TransportState, nullptr};
  // On a 64-bit host 24 bytes hold the user pointer and the first two callbacks, 8 bytes each. The
  // transport callback begins at byte 24, so the tempo of 140 is reached while the sample position
  // of 10 is not.
  ASSERT_EQ(AudioUnitSetProperty(unit, kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0,
                                 &callbacks, 24),
            noErr);
  EXPECT_EQ(unit.Calls().getTempo(unit.Plug()), 140.0);
  EXPECT_EQ(unit.Calls().getSamplePos(unit.Plug()),
            0); // the transport callback lay beyond the size
  // A complete record is refused on the input scope; the property belongs to the global one.
  EXPECT_EQ(AudioUnitSetProperty(unit, kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Input, 0,
                                 &callbacks, sizeof(callbacks)),
            kAudioUnitErr_InvalidProperty);
}

TEST(AUEntry, MusicDeviceSelectorsReachTheMidiHooks)
{
  TestUnit unit;
  ExpectMusicDeviceCallsReachTheMidiHooks(unit);
}

// Runs a table of calls, each on a new unit, and checks after each one that the unit still holds
// its default gain and renders.
TEST(AUEntry, NullPointersFromTheHostAnswerParamError)
{
  struct Case
  {
    const char* what;
    // A std::function, so that lambdas which capture the two helpers above and lambdas which
    // capture nothing fit the same table.
    std::function<OSStatus(const TestUnit&)> call;
    OSStatus result;
  };
  // The entry points a host reaches without the selectors.
  const auto fastRender = [](const TestUnit& unit)
  {
    AudioUnitRenderProc fn = nullptr;
    UInt32 size = sizeof(fn);
    AudioUnitGetProperty(unit, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Global,
                         kAudioUnitRenderSelect, &fn, &size);
    return fn;
  };
  const auto fastGet = [](const TestUnit& unit)
  {
    AudioUnitGetParameterProc fn = nullptr;
    UInt32 size = sizeof(fn);
    AudioUnitGetProperty(unit, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Global,
                         kAudioUnitGetParameterSelect, &fn, &size);
    return fn;
  };
  // These are static so that the table's lambdas without a capture can use them and pass their
  // addresses.
  static const AudioTimeStamp stamp = SampleTimeStamp(0.0);
  static HostBuffers out(2, 64);
  // The 2 counts the arguments that follow, pitch and velocity; there are no further controls.
  static MusicDeviceNoteParams note{2, 60.f, 90.f, {}};
  static NoteInstanceID noteID = 0;
  static AudioUnitRenderActionFlags flags = 0;
  // A null is judged by whether the call needs the pointer: a missing event list fails with a
  // count of 2 and passes with a count of 0, and missing action flags do not matter to a render.
  const Case cases[] = {
      {"render without a buffer list",
       [](const TestUnit& u) { return AudioUnitRender(u, &flags, &stamp, 0, 64, nullptr); },
       kAudio_ParamError},
      {"render without a time stamp",
       [](const TestUnit& u) { return AudioUnitRender(u, &flags, nullptr, 0, 64, out.List()); },
       kAudio_ParamError},
      {"fast render without a buffer list",
       [&](const TestUnit& u) { return fastRender(u)(u.Plug(), &flags, &stamp, 0, 64, nullptr); },
       kAudio_ParamError},
      {"fast render without a time stamp",
       [&](const TestUnit& u)
       { return fastRender(u)(u.Plug(), &flags, nullptr, 0, 64, out.List()); },
       kAudio_ParamError},
      {"render without action flags, which it does not use",
       [](const TestUnit& u) { return AudioUnitRender(u, nullptr, &stamp, 0, 64, out.List()); },
       noErr},
      {"get parameter without an out pointer",
       [](const TestUnit& u)
       { return AudioUnitGetParameter(u, 0, kAudioUnitScope_Global, 0, nullptr); },
       kAudio_ParamError},
      {"fast get parameter without an out pointer",
       [&](const TestUnit& u)
       { return fastGet(u)(u.Plug(), 0, kAudioUnitScope_Global, 0, nullptr); },
       kAudio_ParamError},
      {"scheduled parameters without a list",
       [](const TestUnit& u) { return AudioUnitScheduleParameters(u, nullptr, 2); },
       kAudio_ParamError},
      {"no scheduled parameters",
       [](const TestUnit& u) { return AudioUnitScheduleParameters(u, nullptr, 0); }, noErr},
      {"start note without note parameters",
       [](const TestUnit& u) { return MusicDeviceStartNote(u, 0, 0, &noteID, 0, nullptr); },
       kAudio_ParamError},
      {"start note without an out note ID",
       [](const TestUnit& u) { return MusicDeviceStartNote(u, 0, 0, nullptr, 0, &note); },
       kAudio_ParamError},
      {"system exclusive bytes without the bytes",
       [](const TestUnit& u) { return MusicDeviceSysEx(u, nullptr, 3); }, kAudio_ParamError},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    TestUnit unit;
    // Emptied so that a hook reached by the refused call would show up in the log.
    unit.Probe().log.clear();
    EXPECT_EQ(c.call(unit), c.result);
    // A refused call reaches no hook of the plug-in, and the unit goes on working.
    if (c.result != noErr)
    {
      EXPECT_EQ(unit.Probe().log, "");
      EXPECT_EQ(unit.Probe().processCalls, 0);
    }
    EXPECT_FLOAT_EQ(unit.GetParam(0), 1.f);
    EXPECT_EQ(unit.Render(64, 64, out.List()), noErr);
  }
}

TEST(AUEntry, CarbonViewIsNotCreatedOnA64BitHost)
{
  // The view's entry point is looked up in the bundle's binary and called directly, without
  // opening a component.
  void* handle = dlopen(AU_TEST_EFFECT_BUNDLE "/Contents/MacOS/AUTestEffect", RTLD_NOW);
  ASSERT_NE(handle, nullptr);
  auto viewEntry =
      reinterpret_cast<ComponentRoutineProcPtr>(dlsym(handle, "AUTestEffect_ViewEntry"));
  ASSERT_NE(viewEntry, nullptr);
  // Zeroed storage for the parameter record; only the selector is filled in before each call.
  long words[8] = {};
  auto* params = reinterpret_cast<ComponentParameters*>(words);
  params->what = kAudioUnitCarbonViewCreateSelect;
  EXPECT_EQ(viewEntry(params, nullptr), badComponentSelector);
  params->what = 0x302;
  EXPECT_EQ(viewEntry(params, nullptr), badComponentSelector);
  params->what = kComponentCloseSelect;
  // Closing succeeds even though no view was created and the storage is null.
  EXPECT_EQ(viewEntry(params, nullptr), noErr);
  dlclose(handle);
}
// Calls the entry point and the fast functions with null storage, as if no instance had been
// opened.
TEST(AUEntry, ACallWithoutInstanceStorageAnswersAnError)
{
  void* handle = dlopen(AU_TEST_EFFECT_BUNDLE "/Contents/MacOS/AUTestEffect", RTLD_NOW);
  ASSERT_NE(handle, nullptr);
  auto entry = reinterpret_cast<ComponentRoutineProcPtr>(dlsym(handle, "AUTestEffect_Entry"));
  ASSERT_NE(entry, nullptr);
  long words[8] = {};
  auto* params = reinterpret_cast<ComponentParameters*>(words);
  const int selectors[] = {kAudioUnitInitializeSelect, kAudioUnitGetPropertySelect,
                           kAudioUnitSetParameterSelect, kAudioUnitRenderSelect,
                           kComponentVersionSelect};
  // Apart from the selector the record is all zeros, and the answer is the same for each request,
  // the version included: the missing instance is what gets reported.
  for (int selector : selectors)
  {
    params->what = static_cast<SInt16>(selector);
    EXPECT_EQ(entry(params, nullptr), badComponentInstance) << "selector " << selector;
  }

  // A real unit is needed only to obtain the three function pointers; the calls below do not pass
  // its storage.
  TestUnit unit;
  const auto getFn = FastDispatch<AudioUnitGetParameterProc>(unit, kAudioUnitGetParameterSelect);
  const auto setFn = FastDispatch<AudioUnitSetParameterProc>(unit, kAudioUnitSetParameterSelect);
  const auto renderFn = FastDispatch<AudioUnitRenderProc>(unit, kAudioUnitRenderSelect);
  ASSERT_TRUE(getFn && setFn && renderFn);
  // Valid objects for the other arguments, so that the null storage is what gets refused. The null
  // action flags of the render call are accepted in themselves, as the test of null pointers
  // shows.
  AudioUnitParameterValue value = 0.f;
  AudioTimeStamp time{};
  AudioBufferList list{};
  // The fast functions answer a parameter error where the entry point answers a bad instance.
  EXPECT_EQ(getFn(nullptr, 0, kAudioUnitScope_Global, 0, &value), kAudio_ParamError);
  EXPECT_EQ(setFn(nullptr, 0, kAudioUnitScope_Global, 0, 1.f, 0), kAudio_ParamError);
  EXPECT_EQ(renderFn(nullptr, nullptr, &time, 0, 64, &list), kAudio_ParamError);
  dlclose(handle);
}
} // namespace
