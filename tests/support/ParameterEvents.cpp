/*
 * Subscribes to the gesture begin, value change and gesture end events of one global-scope
 * parameter and keeps them in order of arrival. The callback appends to a list, which the query
 * methods examine afterwards without changing it. The listener holds this object's address, so the
 * object must stay in place while it is registered.
 */
#include "tests/support/ParameterEvents.h"

ParameterEvents::ParameterEvents(AudioUnit unit, AudioUnitParameterID param)
{
  EXPECT_EQ(AUEventListenerCreate(Record, this, nullptr, nullptr, 0, 0, &mListener), noErr);
  for (AudioUnitEventType type :
       {kAudioUnitEvent_BeginParameterChangeGesture, kAudioUnitEvent_ParameterValueChange,
        kAudioUnitEvent_EndParameterChangeGesture})
  {
    AudioUnitEvent event{};
    event.mEventType = type;
    event.mArgument.mParameter = {unit, param, kAudioUnitScope_Global, 0};
    EXPECT_EQ(AUEventListenerAddEventType(mListener, nullptr, &event), noErr);
  }
}

ParameterEvents::~ParameterEvents()
{
  // Disposed of before the members are destroyed, so no callback can be left pointing at a dead
  // list.
  if (mListener != nullptr) AUListenerDispose(mListener);
}

void ParameterEvents::Record(void* self, void*, const AudioUnitEvent* event, UInt64, Float32 value)
{
  static_cast<ParameterEvents*>(self)->mEvents.push_back({event->mEventType, value});
}

::testing::AssertionResult ParameterEvents::AreOneGesture(std::size_t minEvents) const
{
  // minEvents must be at least 1, because this check is what guards front() and back() against an
  // empty list.
  if (mEvents.size() < minEvents)
    return ::testing::AssertionFailure()
           << mEvents.size() << " events, expected at least " << minEvents;
  if (mEvents.front().type != kAudioUnitEvent_BeginParameterChangeGesture)
    return ::testing::AssertionFailure() << "the first event is not the gesture's begin";
  if (mEvents.back().type != kAudioUnitEvent_EndParameterChangeGesture)
    return ::testing::AssertionFailure() << "the last event is not the gesture's end";
  // The bounds skip both ends: with four events, only 1 and 2 are checked.
  for (std::size_t i = 1; i + 1 < mEvents.size(); ++i)
    if (mEvents[i].type != kAudioUnitEvent_ParameterValueChange)
      return ::testing::AssertionFailure()
             << "event " << i << " inside the gesture is of type " << mEvents[i].type;
  return ::testing::AssertionSuccess();
}

// Takes the next to last event, trusting the last to be the end: for begin, 0.2, 0.7, end it gives
// 0.7. Check AreOneGesture() first, as a bare begin and end would yield the begin's value. Fewer
// than two events give 0.
float ParameterEvents::LastValue() const
{
  return mEvents.size() >= 2 ? mEvents[mEvents.size() - 2].value : 0.0f;
}
