// The per-process registry of Audio Unit event listeners, delivering each event synchronously.
#pragma once

#include <AudioToolbox/AudioUnitUtilities.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace au
{

// Ties listener handles to the objects and events they watch. Each Registration refers to its
// Listener by handle, and add accepts only handles present in listeners_, while dispose removes
// both sides together. A notification turns matching registrations into Delivery records, which
// can be used once mutex_ is released.
class EventListeners
{
public:
  static EventListeners& shared();

  OSStatus create(AUEventListenerProc proc, void* userData, AUEventListenerRef* out);
  OSStatus add(AUEventListenerRef listener, void* object, const AudioUnitEvent* event);
  OSStatus remove(AUEventListenerRef listener, void* object, const AudioUnitEvent* event);
  OSStatus dispose(AUEventListenerRef listener);
  OSStatus notify(AUEventListenerRef sender, void* senderObject, const AudioUnitEvent* event);

private:
  struct Listener
  {
    AUEventListenerProc proc;
    void* userData;
    // Atomic because notify reads it without holding mutex_.
    std::atomic<bool> disposed{false};
  };
  struct Registration
  {
    uintptr_t listener;
    void* object;
    AudioUnitEvent event;
  };
  struct Delivery
  {
    // Shared ownership keeps the listener alive until its delivery is done, even if dispose has
    // erased it from the map.
    std::shared_ptr<Listener> listener;
    void* object;
  };

  static bool sameEvent(const AudioUnitEvent& a, const AudioUnitEvent& b);
  static bool matches(const AudioUnitEvent& registered, const AudioUnitEvent& sent);

  std::mutex mutex_;
  uintptr_t lastHandle_ = 0;
  std::unordered_map<uintptr_t, std::shared_ptr<Listener>> listeners_;
  std::vector<Registration> registrations_;
};

} // namespace au
