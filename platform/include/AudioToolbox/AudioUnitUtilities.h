/* Audio Unit events: parameter changes, gestures and property changes that a unit or a host
   announces with AUEventListenerNotify, and the listeners hosts register for them.

   Delivery is synchronous: AUEventListenerNotify calls, on the caller's thread and before it
   returns, every listener that registered a matching event (same type, and the same unit and
   parameter or property ID, scope and element), in the order of registration, skipping the
   sending listener and the registrations made with the sending object. The run loop, mode,
   notification interval and value granularity given at creation are accepted and not used:
   nothing is coalesced. A registration whose mParameterID is kAUParameterListener_AnyParameter
   matches every parameter of its unit, scope and element. For
   kAudioUnitEvent_ParameterValueChange the listener receives the parameter's current value,
   read from the unit with AudioUnitGetParameter; other events pass 0. The host time is the
   monotonic clock in nanoseconds. */
#ifndef TOVRIX_AUDIOUNITUTILITIES_H
#define TOVRIX_AUDIOUNITUTILITIES_H

#include <AudioUnit/AudioUnit.h>

CF_EXTERN_C_BEGIN

typedef UInt32 AudioUnitEventType;
enum
{
  kAudioUnitEvent_ParameterValueChange = 0,
  kAudioUnitEvent_BeginParameterChangeGesture = 1,
  kAudioUnitEvent_EndParameterChangeGesture = 2,
  kAudioUnitEvent_PropertyChange = 3
};

typedef struct AudioUnitEvent
{
  AudioUnitEventType mEventType;
  union
  {
    AudioUnitParameter mParameter;
    AudioUnitProperty mProperty;
  } mArgument;
} AudioUnitEvent;

/* Outside the range of an int, so not an enumerator in C. */
#define kAUParameterListener_AnyParameter ((AudioUnitParameterID)0xFFFFFFFFU)

typedef struct AUListenerBase* AUParameterListenerRef;
typedef AUParameterListenerRef AUEventListenerRef;

typedef void (*AUEventListenerProc)(void* inCallbackRefCon, void* inObject,
                                    const AudioUnitEvent* inEvent, UInt64 inEventHostTime,
                                    AudioUnitParameterValue inParameterValue);

/* kAudio_ParamError for a NULL procedure or out pointer. */
CF_EXPORT OSStatus AUEventListenerCreate(AUEventListenerProc inProc, void* inUserData,
                                         CFRunLoopRef inRunLoop, CFStringRef inRunLoopMode,
                                         Float32 inNotificationInterval,
                                         Float32 inValueChangeGranularity,
                                         AUEventListenerRef* outListener);
/* Registers interest in one event for inObject (handed back to the procedure). Registering the
   same object and event twice keeps one registration. */
CF_EXPORT OSStatus AUEventListenerAddEventType(AUEventListenerRef inListener, void* inObject,
                                               const AudioUnitEvent* inEvent);
CF_EXPORT OSStatus AUEventListenerRemoveEventType(AUEventListenerRef inListener, void* inObject,
                                                  const AudioUnitEvent* inEvent);
/* Once it returns, no new call of the listener starts; a listener already disposed of answers
   kAudio_ParamError. */
CF_EXPORT OSStatus AUListenerDispose(AUParameterListenerRef inListener);
/* Either sender may be NULL. */
CF_EXPORT OSStatus AUEventListenerNotify(AUEventListenerRef inSendingListener,
                                         void* inSendingObject, const AudioUnitEvent* inEvent);

CF_EXTERN_C_END

#endif
