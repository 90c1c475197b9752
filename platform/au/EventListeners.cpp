/*
 * Keeps the Audio Unit event listeners of the process and calls them when an event is announced. A
 * caller creates a listener, adds registrations that pair an object with an event, and notify then
 * finds the matching ones and calls their procedures on the notifying thread. One mutex guards
 * both the listener map and the registration list, and it is released before a callback runs. The
 * C functions at the end pass their arguments to the shared instance.
 */
#include "EventListeners.h"

#include "cf/ProcessLifetime.h"

#include <algorithm>
#include <ctime>

namespace au
{
namespace
{

// Tells which member of the event's mArgument union is in use: mParameter for these three types,
// mProperty for the rest.
bool isParameterEvent(AudioUnitEventType type)
{
  return type == kAudioUnitEvent_ParameterValueChange ||
         type == kAudioUnitEvent_BeginParameterChangeGesture ||
         type == kAudioUnitEvent_EndParameterChangeGesture;
}

// Monotonic time in nanoseconds: 2 s and 5 ns give 2000000005.
UInt64 hostTime()
{
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<UInt64>(now.tv_sec) * 1000000000ULL + static_cast<UInt64>(now.tv_nsec);
}

uintptr_t key(AUEventListenerRef listener)
{
  return reinterpret_cast<uintptr_t>(listener);
}

} // namespace

EventListeners& EventListeners::shared()
{
  return cf::processLifetime<EventListeners>();
}

// Compares field by field within the union member in use, since the other bytes of the struct may
// differ between equal events.
bool EventListeners::sameEvent(const AudioUnitEvent& a, const AudioUnitEvent& b)
{
  if (a.mEventType != b.mEventType) return false;
  if (isParameterEvent(a.mEventType))
  {
    const AudioUnitParameter& p = a.mArgument.mParameter;
    const AudioUnitParameter& q = b.mArgument.mParameter;
    return p.mAudioUnit == q.mAudioUnit && p.mParameterID == q.mParameterID &&
           p.mScope == q.mScope && p.mElement == q.mElement;
  }
  const AudioUnitProperty& p = a.mArgument.mProperty;
  const AudioUnitProperty& q = b.mArgument.mProperty;
  return p.mAudioUnit == q.mAudioUnit && p.mPropertyID == q.mPropertyID && p.mScope == q.mScope &&
         p.mElement == q.mElement;
}

// The wildcard replaces only the parameter ID. A registration for any parameter of a unit matches
// a sent ID of 7, provided event type, unit, scope and element are equal.
bool EventListeners::matches(const AudioUnitEvent& registered, const AudioUnitEvent& sent)
{
  if (isParameterEvent(registered.mEventType) &&
      registered.mArgument.mParameter.mParameterID == kAUParameterListener_AnyParameter)
  {
    AudioUnitEvent any = sent;
    any.mArgument.mParameter.mParameterID = kAUParameterListener_AnyParameter;
    return sameEvent(registered, any);
  }
  return sameEvent(registered, sent);
}

OSStatus EventListeners::create(AUEventListenerProc proc, void* userData, AUEventListenerRef* out)
{
  if (!proc || !out) return kAudio_ParamError;
  auto listener = std::make_shared<Listener>();
  listener->proc = proc;
  listener->userData = userData;
  std::lock_guard lock(mutex_);
  // Handles are counter values starting at 1, not addresses, so they must never be dereferenced. A
  // disposed handle is simply not found again.
  const uintptr_t id = ++lastHandle_;
  listeners_.emplace(id, std::move(listener));
  *out = reinterpret_cast<AUEventListenerRef>(id);
  return noErr;
}

OSStatus EventListeners::add(AUEventListenerRef listener, void* object, const AudioUnitEvent* event)
{
  if (!event) return kAudio_ParamError;
  std::lock_guard lock(mutex_);
  if (!listeners_.contains(key(listener))) return kAudio_ParamError;
  // Adding the same registration twice succeeds but stores it once, so one event gives one call.
  // The test uses sameEvent, so a wildcard and a specific parameter remain separate entries.
  const bool known = std::any_of(registrations_.begin(), registrations_.end(),
                                 [&](const Registration& r) {
                                   return r.listener == key(listener) && r.object == object &&
                                          sameEvent(r.event, *event);
                                 });
  if (!known) registrations_.push_back({key(listener), object, *event});
  return noErr;
}

OSStatus EventListeners::remove(AUEventListenerRef listener, void* object,
                                const AudioUnitEvent* event)
{
  if (!event) return kAudio_ParamError;
  std::lock_guard lock(mutex_);
  if (!listeners_.contains(key(listener))) return kAudio_ParamError;
  // Removing a registration that does not exist still returns noErr; only a null event or an
  // unknown listener is an error.
  std::erase_if(
      registrations_, [&](const Registration& r)
      { return r.listener == key(listener) && r.object == object && sameEvent(r.event, *event); });
  return noErr;
}

OSStatus EventListeners::dispose(AUEventListenerRef listener)
{
  std::lock_guard lock(mutex_);
  const auto it = listeners_.find(key(listener));
  if (it == listeners_.end()) return kAudio_ParamError;
  // A notify already under way may hold its own reference to the listener; the flag makes it skip
  // calls it has not yet started.
  it->second->disposed = true;
  listeners_.erase(it);
  std::erase_if(registrations_, [&](const Registration& r) { return r.listener == key(listener); });
  return noErr;
}

OSStatus EventListeners::notify(AUEventListenerRef sender, void* senderObject,
                                const AudioUnitEvent* event)
{
  if (!event) return kAudio_ParamError;
  std::vector<Delivery> deliveries;
  {
    std::lock_guard lock(mutex_);
    // The sender's own registrations are skipped, and so are other listeners' registrations for
    // the sending object. A null sender has key 0, which no listener owns, so it excludes nobody.
    // The at() lookup finds its entry because dispose erases a listener and its registrations
    // under one lock.
    for (const Registration& r : registrations_)
      if (r.listener != key(sender) && (!senderObject || r.object != senderObject) &&
          matches(r.event, *event))
        deliveries.push_back({listeners_.at(r.listener), r.object});
  }
  if (deliveries.empty()) return noErr;
  // Read once so that all recipients get the same value; it is 0 for other event types or when the
  // read fails.
  AudioUnitParameterValue value = 0;
  if (event->mEventType == kAudioUnitEvent_ParameterValueChange)
  {
    const AudioUnitParameter& p = event->mArgument.mParameter;
    if (AudioUnitGetParameter(p.mAudioUnit, p.mParameterID, p.mScope, p.mElement, &value) != noErr)
      value = 0;
  }
  const UInt64 time = hostTime();
  // Runs without the lock, so a callback may add, remove or dispose listeners without deadlocking.
  for (const Delivery& d : deliveries)
    if (!d.listener->disposed) d.listener->proc(d.listener->userData, d.object, event, time, value);
  return noErr;
}

} // namespace au

extern "C"
{

  // The run loop, its mode and both intervals are ignored, because notify calls listeners
  // directly.
  OSStatus AUEventListenerCreate(AUEventListenerProc inProc, void* inUserData, CFRunLoopRef,
                                 CFStringRef, Float32, Float32, AUEventListenerRef* outListener)
  {
    return au::EventListeners::shared().create(inProc, inUserData, outListener);
  }

  OSStatus AUEventListenerAddEventType(AUEventListenerRef inListener, void* inObject,
                                       const AudioUnitEvent* inEvent)
  {
    return au::EventListeners::shared().add(inListener, inObject, inEvent);
  }

  OSStatus AUEventListenerRemoveEventType(AUEventListenerRef inListener, void* inObject,
                                          const AudioUnitEvent* inEvent)
  {
    return au::EventListeners::shared().remove(inListener, inObject, inEvent);
  }

  OSStatus AUListenerDispose(AUParameterListenerRef inListener)
  {
    return au::EventListeners::shared().dispose(inListener);
  }

  OSStatus AUEventListenerNotify(AUEventListenerRef inSendingListener, void* inSendingObject,
                                 const AudioUnitEvent* inEvent)
  {
    return au::EventListeners::shared().notify(inSendingListener, inSendingObject, inEvent);
  }
}
