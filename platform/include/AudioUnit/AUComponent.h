/* The Audio Unit component interface (version 2): types, selectors, error codes and the calls a
   host makes. Each call packs its arguments into a ComponentParameters block, in the order of
   its declaration after the unit (CoreServices/Components.h says how words are filled), and
   calls the unit's entry with the call's selector, as the platform's component glue does; a unit
   made with AudioComponentInstanceNew is called through its plug-in interface's methods instead
   (AudioUnit/AudioComponent.h). A call on a closed unit answers badComponentInstance. */
#ifndef TOVRIX_AUCOMPONENT_H
#define TOVRIX_AUCOMPONENT_H

#include <AudioUnit/AudioComponent.h>
#include <CoreAudio/CoreAudioTypes.h>
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/Components.h>

/* Gives host and Audio Unit one binary vocabulary for version 2 units: identifier types, fixed
   numeric codes, callback signatures and the host's calls. Control enters a unit through a call
   and its selector, and comes back out through the render callbacks and property listeners
   registered on it. Properties and parameters are both addressed by an ID, a scope and an element.
   A host normally configures a unit through properties, initializes it, renders slice by slice,
   then uninitializes it before disposal. */
CF_EXTERN_C_BEGIN

typedef AudioComponentInstance AudioUnit;

/* These four are all plain UInt32, so the compiler accepts swapped arguments. The calls take ID,
   scope, element, whereas AudioUnitParameterEvent stores scope, element, parameter. */
typedef UInt32 AudioUnitPropertyID;
typedef UInt32 AudioUnitScope;
typedef UInt32 AudioUnitElement;
typedef UInt32 AudioUnitParameterID;
/* C promotes a float to double in a variadic call, so a method obtained as AudioComponentMethod
   must be cast to its exact signature before a value of this type is passed. */
typedef Float32 AudioUnitParameterValue;
typedef UInt32 AudioUnitRenderActionFlags;

/* Component types (four-character codes). */
enum
{
  kAudioUnitType_Output = 0x61756F75,          /* 'auou' */
  kAudioUnitType_MusicDevice = 0x61756D75,     /* 'aumu' */
  kAudioUnitType_MusicEffect = 0x61756D66,     /* 'aumf' */
  kAudioUnitType_FormatConverter = 0x61756663, /* 'aufc' */
  kAudioUnitType_Effect = 0x61756678,          /* 'aufx' */
  kAudioUnitType_Mixer = 0x61756D78,           /* 'aumx' */
  kAudioUnitType_Panner = 0x6175706E,          /* 'aupn' */
  kAudioUnitType_Generator = 0x6175676E,       /* 'augn' */
  kAudioUnitType_OfflineEffect = 0x61756F6C    /* 'auol' */
};

enum
{
  /* Separate bits (4, 8 and 16), combined with | and tested with &, since one flags word can carry
     several at once. */
  kAudioUnitRenderAction_PreRender = (1U << 2),
  kAudioUnitRenderAction_PostRender = (1U << 3),
  kAudioUnitRenderAction_OutputIsSilence = (1U << 4)
};

enum
{
  /* Negative, so distinct from noErr (0). The values have gaps, so compare against the names
     rather than a range. */
  kAudioUnitErr_InvalidProperty = -10879,
  kAudioUnitErr_InvalidParameter = -10878,
  kAudioUnitErr_InvalidElement = -10877,
  kAudioUnitErr_NoConnection = -10876,
  kAudioUnitErr_FailedInitialization = -10875,
  kAudioUnitErr_TooManyFramesToProcess = -10874,
  kAudioUnitErr_InvalidFile = -10871,
  kAudioUnitErr_FormatNotSupported = -10868,
  kAudioUnitErr_Uninitialized = -10867,
  kAudioUnitErr_InvalidScope = -10866,
  kAudioUnitErr_PropertyNotWritable = -10865,
  kAudioUnitErr_CannotDoInCurrentContext = -10863,
  kAudioUnitErr_InvalidPropertyValue = -10851,
  kAudioUnitErr_PropertyNotInUse = -10850,
  kAudioUnitErr_Initialized = -10849,
  kAudioUnitErr_InvalidOfflineRender = -10848,
  kAudioUnitErr_Unauthorized = -10847
};

/* Selectors of the calls below. */
enum
{
  /* Units built separately switch on these numbers, so they cannot be renumbered. 8, 12 and 13
     have no name here, so the values don't serve as a dense table index. */
  kAudioUnitInitializeSelect = 1,
  kAudioUnitUninitializeSelect = 2,
  kAudioUnitGetPropertyInfoSelect = 3,
  kAudioUnitGetPropertySelect = 4,
  kAudioUnitSetPropertySelect = 5,
  kAudioUnitGetParameterSelect = 6,
  kAudioUnitSetParameterSelect = 7,
  kAudioUnitResetSelect = 9,
  kAudioUnitAddPropertyListenerSelect = 10,
  kAudioUnitRemovePropertyListenerSelect = 11,
  kAudioUnitRenderSelect = 14,
  kAudioUnitAddRenderNotifySelect = 15,
  kAudioUnitRemoveRenderNotifySelect = 16,
  kAudioUnitScheduleParametersSelect = 17,
  kAudioUnitRemovePropertyListenerWithUserDataSelect = 18
};

/* One signature serves both as a source of input samples and as a render notification. It runs
   inside the render call, usually on a real-time thread, so it should not block or allocate. */
typedef OSStatus (*AURenderCallback)(void* inRefCon, AudioUnitRenderActionFlags* ioActionFlags,
                                     const AudioTimeStamp* inTimeStamp, UInt32 inBusNumber,
                                     UInt32 inNumberFrames, AudioBufferList* ioData);

/* Tells which property changed but not its new value; a listener that needs it reads it with
   AudioUnitGetProperty. */
typedef void (*AudioUnitPropertyListenerProc)(void* inRefCon, AudioUnit inUnit,
                                              AudioUnitPropertyID inID, AudioUnitScope inScope,
                                              AudioUnitElement inElement);

/* The functions a unit hands out through kAudioUnitProperty_FastDispatch; the first argument is
   the unit's instance storage (GetComponentInstanceStorage). */
typedef OSStatus (*AudioUnitGetParameterProc)(void* inComponentStorage, AudioUnitParameterID inID,
                                              AudioUnitScope inScope, AudioUnitElement inElement,
                                              AudioUnitParameterValue* outValue);
typedef OSStatus (*AudioUnitSetParameterProc)(void* inComponentStorage, AudioUnitParameterID inID,
                                              AudioUnitScope inScope, AudioUnitElement inElement,
                                              AudioUnitParameterValue inValue,
                                              UInt32 inBufferOffsetInFrames);
/* Has the arguments of AudioUnitRender with the storage in place of the unit, so a host calling it
   directly skips packing a parameter block for every slice. */
typedef OSStatus (*AudioUnitRenderProc)(void* inComponentStorage,
                                        AudioUnitRenderActionFlags* ioActionFlags,
                                        const AudioTimeStamp* inTimeStamp, UInt32 inOutputBusNumber,
                                        UInt32 inNumberFrames, AudioBufferList* ioData);

typedef UInt32 AUParameterEventType;
enum
{
  kParameterEvent_Immediate = 1,
  kParameterEvent_Ramped = 2
};

/* eventType decides which union member is valid. Both start at the same address, so reading the
   wrong one takes the bits of ramp.durationInFrames for immediate.value. */
typedef struct AudioUnitParameterEvent
{
  AudioUnitScope scope;
  AudioUnitElement element;
  AudioUnitParameterID parameter;
  AUParameterEventType eventType;
  union
  {
    struct
    {
      /* Signed because a ramp can begin before the current slice. With 512-frame slices, a
         1000-frame ramp starting at frame 100 has offset 100 in the first slice, then 100 - 512 =
         -412 in the next, with the duration still 1000. */
      SInt32 startBufferOffset;
      UInt32 durationInFrames;
      AudioUnitParameterValue startValue;
      AudioUnitParameterValue endValue;
    } ramp;
    struct
    {
      UInt32 bufferOffset;
      AudioUnitParameterValue value;
    } immediate;
  } eventValues;
} AudioUnitParameterEvent;

CF_EXPORT OSStatus AudioUnitInitialize(AudioUnit inUnit);
CF_EXPORT OSStatus AudioUnitUninitialize(AudioUnit inUnit);
/* Call this before AudioUnitGetProperty when a property's size varies, to learn how large a buffer
   to provide. */
CF_EXPORT OSStatus AudioUnitGetPropertyInfo(AudioUnit inUnit, AudioUnitPropertyID inID,
                                            AudioUnitScope inScope, AudioUnitElement inElement,
                                            UInt32* outDataSize, Boolean* outWritable);
/* ioDataSize works both ways: the capacity of outData going in, the number of bytes written coming
   out. Set it again before each call. */
CF_EXPORT OSStatus AudioUnitGetProperty(AudioUnit inUnit, AudioUnitPropertyID inID,
                                        AudioUnitScope inScope, AudioUnitElement inElement,
                                        void* outData, UInt32* ioDataSize);
CF_EXPORT OSStatus AudioUnitSetProperty(AudioUnit inUnit, AudioUnitPropertyID inID,
                                        AudioUnitScope inScope, AudioUnitElement inElement,
                                        const void* inData, UInt32 inDataSize);
CF_EXPORT OSStatus AudioUnitAddPropertyListener(AudioUnit inUnit, AudioUnitPropertyID inID,
                                                AudioUnitPropertyListenerProc inProc,
                                                void* inProcUserData);
/* Takes no user data, so it cannot tell apart two registrations of one procedure; the variant
   below can. */
CF_EXPORT OSStatus AudioUnitRemovePropertyListener(AudioUnit inUnit, AudioUnitPropertyID inID,
                                                   AudioUnitPropertyListenerProc inProc);
CF_EXPORT OSStatus AudioUnitRemovePropertyListenerWithUserData(AudioUnit inUnit,
                                                               AudioUnitPropertyID inID,
                                                               AudioUnitPropertyListenerProc inProc,
                                                               void* inProcUserData);
CF_EXPORT OSStatus AudioUnitAddRenderNotify(AudioUnit inUnit, AURenderCallback inProc,
                                            void* inProcUserData);
/* Pass the same procedure and user data as when adding, since the pair identifies the
   registration. */
CF_EXPORT OSStatus AudioUnitRemoveRenderNotify(AudioUnit inUnit, AURenderCallback inProc,
                                               void* inProcUserData);
CF_EXPORT OSStatus AudioUnitGetParameter(AudioUnit inUnit, AudioUnitParameterID inID,
                                         AudioUnitScope inScope, AudioUnitElement inElement,
                                         AudioUnitParameterValue* outValue);
/* The offset counts frames from the start of the next slice to render; 0 applies the value from
   its first frame. */
CF_EXPORT OSStatus AudioUnitSetParameter(AudioUnit inUnit, AudioUnitParameterID inID,
                                         AudioUnitScope inScope, AudioUnitElement inElement,
                                         AudioUnitParameterValue inValue,
                                         UInt32 inBufferOffsetInFrames);
/* inParameterEvent points to an array of inNumParamEvents events, which apply to the next slice
   only, so a longer ramp is scheduled again for each slice. */
CF_EXPORT OSStatus AudioUnitScheduleParameters(AudioUnit inUnit,
                                               const AudioUnitParameterEvent* inParameterEvent,
                                               UInt32 inNumParamEvents);
CF_EXPORT OSStatus AudioUnitRender(AudioUnit inUnit, AudioUnitRenderActionFlags* ioActionFlags,
                                   const AudioTimeStamp* inTimeStamp, UInt32 inOutputBusNumber,
                                   UInt32 inNumberFrames, AudioBufferList* ioData);
/* Clears processing history such as delay lines and filter memory; parameter values stay as they
   are. */
CF_EXPORT OSStatus AudioUnitReset(AudioUnit inUnit, AudioUnitScope inScope,
                                  AudioUnitElement inElement);

CF_EXTERN_C_END

#endif
