#pragma once
// The host's side of a gesture: the begin, value and end events the unit sends for one
// parameter, recorded as a host's automation listener receives them.

#include <AudioToolbox/AudioToolbox.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

class ParameterEvents
{
public:
  struct Event
  {
    AudioUnitEventType type;
    float value;
  };

  ParameterEvents(AudioUnit unit, AudioUnitParameterID param);
  ~ParameterEvents();
  ParameterEvents(const ParameterEvents&) = delete;
  ParameterEvents& operator=(const ParameterEvents&) = delete;

  // A begin, at least minEvents - 2 value changes, an end, and nothing else.
  ::testing::AssertionResult AreOneGesture(std::size_t minEvents) const;
  // The value of the last change before the end.
  float LastValue() const;

private:
  static void Record(void* self, void*, const AudioUnitEvent* event, UInt64, Float32 value);

  AUEventListenerRef mListener = nullptr;
  std::vector<Event> mEvents;
};
