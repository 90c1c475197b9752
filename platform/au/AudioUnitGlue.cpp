// The Audio Unit calls: each packs its arguments and calls the unit's entry with its selector.
#include "cm/ComponentCall.h"

#include <AudioUnit/AudioUnit.h>

// Gives the Audio Unit API its C entry points by forwarding each to cm::call. The unit comes
// first, then the selector constant that names the operation, then the remaining arguments in the
// order of the prototype. No function here keeps state, checks an argument or alters the result,
// so the status a caller sees is the one cm::call returns. C linkage keeps the exported names
// unmangled, as callers of the API expect.
extern "C"
{

  OSStatus AudioUnitInitialize(AudioUnit inUnit)
  {
    return cm::call(inUnit, kAudioUnitInitializeSelect);
  }

  OSStatus AudioUnitUninitialize(AudioUnit inUnit)
  {
    return cm::call(inUnit, kAudioUnitUninitializeSelect);
  }

  // Both results come back through the caller's pointers, which are forwarded untouched.
  OSStatus AudioUnitGetPropertyInfo(AudioUnit inUnit, AudioUnitPropertyID inID,
                                    AudioUnitScope inScope, AudioUnitElement inElement,
                                    UInt32* outDataSize, Boolean* outWritable)
  {
    return cm::call(inUnit, kAudioUnitGetPropertyInfoSelect, inID, inScope, inElement, outDataSize,
                    outWritable);
  }

  // The size is passed by pointer so that it can be updated along with the data;
  // AudioUnitSetProperty passes it by value because its data only travels inwards.
  OSStatus AudioUnitGetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                AudioUnitElement inElement, void* outData, UInt32* ioDataSize)
  {
    return cm::call(inUnit, kAudioUnitGetPropertySelect, inID, inScope, inElement, outData,
                    ioDataSize);
  }

  OSStatus AudioUnitSetProperty(AudioUnit inUnit, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                AudioUnitElement inElement, const void* inData, UInt32 inDataSize)
  {
    return cm::call(inUnit, kAudioUnitSetPropertySelect, inID, inScope, inElement, inData,
                    inDataSize);
  }

  OSStatus AudioUnitAddPropertyListener(AudioUnit inUnit, AudioUnitPropertyID inID,
                                        AudioUnitPropertyListenerProc inProc, void* inProcUserData)
  {
    return cm::call(inUnit, kAudioUnitAddPropertyListenerSelect, inID, inProc, inProcUserData);
  }

  // Carries only the property and the procedure, so it cannot tell apart two registrations that
  // differ in user data; the WithUserData variant below can.
  OSStatus AudioUnitRemovePropertyListener(AudioUnit inUnit, AudioUnitPropertyID inID,
                                           AudioUnitPropertyListenerProc inProc)
  {
    return cm::call(inUnit, kAudioUnitRemovePropertyListenerSelect, inID, inProc);
  }

  OSStatus AudioUnitRemovePropertyListenerWithUserData(AudioUnit inUnit, AudioUnitPropertyID inID,
                                                       AudioUnitPropertyListenerProc inProc,
                                                       void* inProcUserData)
  {
    return cm::call(inUnit, kAudioUnitRemovePropertyListenerWithUserDataSelect, inID, inProc,
                    inProcUserData);
  }

  OSStatus AudioUnitAddRenderNotify(AudioUnit inUnit, AURenderCallback inProc, void* inProcUserData)
  {
    return cm::call(inUnit, kAudioUnitAddRenderNotifySelect, inProc, inProcUserData);
  }

  // The user data is sent along with the procedure, so the pair given to AudioUnitAddRenderNotify
  // must be repeated here.
  OSStatus AudioUnitRemoveRenderNotify(AudioUnit inUnit, AURenderCallback inProc,
                                       void* inProcUserData)
  {
    return cm::call(inUnit, kAudioUnitRemoveRenderNotifySelect, inProc, inProcUserData);
  }

  // EventListeners::notify also uses this call, to read the value it reports for a changed
  // parameter.
  OSStatus AudioUnitGetParameter(AudioUnit inUnit, AudioUnitParameterID inID,
                                 AudioUnitScope inScope, AudioUnitElement inElement,
                                 AudioUnitParameterValue* outValue)
  {
    return cm::call(inUnit, kAudioUnitGetParameterSelect, inID, inScope, inElement, outValue);
  }

  OSStatus AudioUnitSetParameter(AudioUnit inUnit, AudioUnitParameterID inID,
                                 AudioUnitScope inScope, AudioUnitElement inElement,
                                 AudioUnitParameterValue inValue, UInt32 inBufferOffsetInFrames)
  {
    return cm::call(inUnit, kAudioUnitSetParameterSelect, inID, inScope, inElement, inValue,
                    inBufferOffsetInFrames);
  }

  // The event array is passed as a pointer and a count, without a copy, so it must stay valid for
  // the whole call.
  OSStatus AudioUnitScheduleParameters(AudioUnit inUnit,
                                       const AudioUnitParameterEvent* inParameterEvent,
                                       UInt32 inNumParamEvents)
  {
    return cm::call(inUnit, kAudioUnitScheduleParametersSelect, inParameterEvent, inNumParamEvents);
  }

  // Rendering usually happens on a real-time audio thread, so keep locks, allocation and logging
  // out of this forwarder.
  OSStatus AudioUnitRender(AudioUnit inUnit, AudioUnitRenderActionFlags* ioActionFlags,
                           const AudioTimeStamp* inTimeStamp, UInt32 inOutputBusNumber,
                           UInt32 inNumberFrames, AudioBufferList* ioData)
  {
    return cm::call(inUnit, kAudioUnitRenderSelect, ioActionFlags, inTimeStamp, inOutputBusNumber,
                    inNumberFrames, ioData);
  }

  OSStatus AudioUnitReset(AudioUnit inUnit, AudioUnitScope inScope, AudioUnitElement inElement)
  {
    return cm::call(inUnit, kAudioUnitResetSelect, inScope, inElement);
  }
}
