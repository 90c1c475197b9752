// Audio Unit events: listeners a host registers receive, synchronously, the events a unit sends
// from inside its bundle and those sent by others, as registered, with the parameter's value.
#include "TestSupport.h"

#include "ProbeState.h"

#include <AudioToolbox/AudioToolbox.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{

// One delivery, copied out of the callback's arguments so that it can be checked after the event
// is gone.
struct Received
{
  void* object;
  AudioUnitEventType type;
  AudioUnitParameterID parameter;
  AudioUnitParameterValue value;
};

// The callback given to the listeners under test; refCon is the vector to append to. It reads the
// parameter part of the argument whatever the event type, so the parameter field means nothing for
// a property event.
void collect(void* refCon, void* object, const AudioUnitEvent* event, UInt64,
             AudioUnitParameterValue value)
{
  static_cast<std::vector<Received>*>(refCon)->push_back(
      {object, event->mEventType, event->mArgument.mParameter.mParameterID, value});
}

// Gives each test an open probe unit and one listener that records into received. TearDown expects
// both to be still valid, so a test that disposes of the listener must put a new one in its place.
class EventListenerTest : public testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_EQ(RegisterComponentBundle(PROBE_BUNDLE, nullptr), noErr);
    ComponentDescription looking{kAudioUnitType_Effect, 0x50726231, 0x54767874, 0, 0};
    ASSERT_EQ(OpenAComponent(FindNextComponent(nullptr, &looking), &unit), noErr);
    // No test runs a run loop, and results are checked straight after sending, so delivery must
    // happen inside the sending call despite the run loop mode and intervals given here.
    ASSERT_EQ(AUEventListenerCreate(collect, &received, nullptr, kCFRunLoopDefaultMode, 0.05f,
                                    0.05f, &listener),
              noErr);
  }

  void TearDown() override
  {
    // The listener goes first because its registrations refer to the unit.
    EXPECT_EQ(AUListenerDispose(listener), noErr);
    EXPECT_EQ(CloseComponent(unit), noErr);
  }

  // Builds an event about one parameter of the unit in global scope, element 0. The scope and
  // element are part of what a registration matches on.
  AudioUnitEvent event(AudioUnitEventType type, AudioUnitParameterID parameter) const
  {
    AudioUnitEvent e{};
    e.mEventType = type;
    e.mArgument.mParameter = {unit, parameter, kAudioUnitScope_Global, 0};
    return e;
  }

  AudioUnit unit = nullptr;
  AUEventListenerRef listener = nullptr;
  std::vector<Received> received;
  // Only the address is used, to tell registrations and senders apart. The value is never read.
  int object = 0;
};

TEST_F(EventListenerTest, AValueChangeSentByTheUnitArrivesWithTheValueReadFromIt)
{
  const AudioUnitEvent change = event(kAudioUnitEvent_ParameterValueChange, kProbeParameter);
  ASSERT_EQ(AUEventListenerAddEventType(listener, &object, &change), noErr);
  // The test sends nothing itself: the unit raises the event while its parameter is being set.
  // 0.625 is exact in binary, so the value can be compared for equality.
  ASSERT_EQ(AudioUnitSetParameter(unit, kProbeParameter, kAudioUnitScope_Global, 0, 0.625f, 0),
            noErr);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].object, &object);
  EXPECT_EQ(received[0].type, kAudioUnitEvent_ParameterValueChange);
  EXPECT_EQ(received[0].parameter, kProbeParameter);
  EXPECT_EQ(received[0].value, 0.625f);

  // Another element of the same parameter is another event.
  ASSERT_EQ(AudioUnitSetParameter(unit, kProbeParameter, kAudioUnitScope_Global, 1, 0.5f, 0),
            noErr);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(EventListenerTest, OnlyMatchingRegistrationsReceiveAndEachOnce)
{
  const AudioUnitEvent begin = event(kAudioUnitEvent_BeginParameterChangeGesture, 7);
  const AudioUnitEvent end = event(kAudioUnitEvent_EndParameterChangeGesture, 7);
  ASSERT_EQ(AUEventListenerAddEventType(listener, &object, &begin), noErr);
  // Adding the same registration twice must not cause two deliveries.
  ASSERT_EQ(AUEventListenerAddEventType(listener, &object, &begin), noErr);
  AudioUnitEvent anyEnd = end;
  anyEnd.mArgument.mParameter.mParameterID = kAUParameterListener_AnyParameter;
  ASSERT_EQ(AUEventListenerAddEventType(listener, nullptr, &anyEnd), noErr);

  AUEventListenerNotify(nullptr, nullptr, &begin);
  AUEventListenerNotify(nullptr, nullptr, &end);
  const AudioUnitEvent otherBegin = event(kAudioUnitEvent_BeginParameterChangeGesture, 8);
  const AudioUnitEvent otherEnd = event(kAudioUnitEvent_EndParameterChangeGesture, 8);
  AUEventListenerNotify(nullptr, nullptr, &otherBegin);
  AUEventListenerNotify(nullptr, nullptr, &otherEnd);

  // Four events are sent and three arrive. Begin 7 comes once despite its two registrations, the
  // wildcard catches end 7 and end 8, and begin 8 matches nothing.
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].type, kAudioUnitEvent_BeginParameterChangeGesture);
  EXPECT_EQ(received[0].value, 0.0f);
  EXPECT_EQ(received[1].type, kAudioUnitEvent_EndParameterChangeGesture);
  EXPECT_EQ(received[1].object, nullptr);
  // A wildcard registration still reports the parameter that changed, not the wildcard value.
  EXPECT_EQ(received[2].parameter, 8u);

  // One removal is enough to undo both additions.
  ASSERT_EQ(AUEventListenerRemoveEventType(listener, &object, &begin), noErr);
  AUEventListenerNotify(nullptr, nullptr, &begin);
  EXPECT_EQ(received.size(), 3u);
}

TEST_F(EventListenerTest, TheSenderIsNotToldOfItsOwnEvent)
{
  const AudioUnitEvent begin = event(kAudioUnitEvent_BeginParameterChangeGesture, 1);
  ASSERT_EQ(AUEventListenerAddEventType(listener, &object, &begin), noErr);
  // A sender can be named by its listener or by its object. Either one matching the registration
  // suppresses the delivery, so neither of these two calls may record anything.
  AUEventListenerNotify(listener, nullptr, &begin);
  AUEventListenerNotify(nullptr, &object, &begin);
  EXPECT_TRUE(received.empty());
  int otherObject = 0;
  // An object with a different address is a different sender, so this one is delivered.
  AUEventListenerNotify(nullptr, &otherObject, &begin);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(EventListenerTest, PropertyEventsMatchOnTheirProperty)
{
  AudioUnitEvent latency{};
  latency.mEventType = kAudioUnitEvent_PropertyChange;
  latency.mArgument.mProperty = {unit, kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0};
  ASSERT_EQ(AUEventListenerAddEventType(listener, nullptr, &latency), noErr);
  // Differs from the registered event only in its property, so exactly one of the two sent below
  // may arrive.
  AudioUnitEvent other = latency;
  other.mArgument.mProperty.mPropertyID = kAudioUnitProperty_TailTime;
  AUEventListenerNotify(nullptr, nullptr, &other);
  AUEventListenerNotify(nullptr, nullptr, &latency);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].type, kAudioUnitEvent_PropertyChange);
}

// A listener that disposes of another as it is called; the other must not be called after.
struct Disposer
{
  AUEventListenerRef victim = nullptr;
  int calls = 0;
};

// Runs in the middle of a delivery, so disposing must be possible from inside a callback. It would
// hang if the sender held a non-recursive lock while calling listeners.
void disposeVictim(void* refCon, void*, const AudioUnitEvent*, UInt64, AudioUnitParameterValue)
{
  auto* disposer = static_cast<Disposer*>(refCon);
  ++disposer->calls;
  AUListenerDispose(disposer->victim);
}

TEST_F(EventListenerTest, AListenerDisposedDuringADeliveryIsNotCalledInIt)
{
  Disposer disposer;
  AUEventListenerRef first = nullptr;
  ASSERT_EQ(AUEventListenerCreate(disposeVictim, &disposer, nullptr, nullptr, 0, 0, &first), noErr);
  const AudioUnitEvent begin = event(kAudioUnitEvent_BeginParameterChangeGesture, 4);
  // Registered before the fixture's listener so that it is called first. In the opposite order the
  // victim would already have recorded the event when it was disposed of.
  ASSERT_EQ(AUEventListenerAddEventType(first, nullptr, &begin), noErr);
  disposer.victim = listener;
  ASSERT_EQ(AUEventListenerAddEventType(listener, nullptr, &begin), noErr);

  AUEventListenerNotify(nullptr, nullptr, &begin);
  EXPECT_EQ(disposer.calls, 1);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(AUListenerDispose(first), noErr);
  // The fixture's listener is gone; give TearDown a fresh one to dispose of.
  ASSERT_EQ(AUEventListenerCreate(collect, &received, nullptr, nullptr, 0, 0, &listener), noErr);
}

TEST_F(EventListenerTest, DisposedListenersHearNothingAndBadArgumentsAreRefused)
{
  AUEventListenerRef second = nullptr;
  // Kept apart from the fixture's vector, so anything in it can only have come through the second
  // listener.
  std::vector<Received> secondReceived;
  ASSERT_EQ(AUEventListenerCreate(collect, &secondReceived, nullptr, nullptr, 0, 0, &second),
            noErr);
  const AudioUnitEvent begin = event(kAudioUnitEvent_BeginParameterChangeGesture, 2);
  ASSERT_EQ(AUEventListenerAddEventType(second, nullptr, &begin), noErr);
  ASSERT_EQ(AUListenerDispose(second), noErr);
  AUEventListenerNotify(nullptr, nullptr, &begin);
  EXPECT_TRUE(secondReceived.empty());

  // The reference is stale by now, so it must be recognised as unknown and refused, not followed.
  EXPECT_EQ(AUListenerDispose(second), kAudio_ParamError);
  EXPECT_EQ(AUEventListenerAddEventType(second, nullptr, &begin), kAudio_ParamError);
  EXPECT_EQ(AUEventListenerAddEventType(listener, nullptr, nullptr), kAudio_ParamError);
  EXPECT_EQ(AUEventListenerNotify(nullptr, nullptr, nullptr), kAudio_ParamError);
  // A listener can't be created without a callback, nor, in the next call, without somewhere to
  // put the result.
  EXPECT_EQ(AUEventListenerCreate(nullptr, nullptr, nullptr, nullptr, 0, 0, &second),
            kAudio_ParamError);
  EXPECT_EQ(AUEventListenerCreate(collect, nullptr, nullptr, nullptr, 0, 0, nullptr),
            kAudio_ParamError);
}

} // namespace
