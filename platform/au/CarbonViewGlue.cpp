// The Carbon view call, packed like every component call.
#include "cm/ComponentCall.h"

#include <AudioUnit/AudioUnitCarbonView.h>

// Forwards view creation to the view component's own entry: inView is the target of the call,
// while the audio unit it is to show travels as an ordinary argument, and the new control returns
// through outControl.
extern "C" OSStatus AudioUnitCarbonViewCreate(AudioUnitCarbonView inView, AudioUnit inAudioUnit,
                                              WindowRef inWindow, ControlRef inParentControl,
                                              const Float32Point* inLocation,
                                              const Float32Point* inSize, ControlRef* outControl)
{
  return cm::call(inView, kAudioUnitCarbonViewCreateSelect, inAudioUnit, inWindow, inParentControl,
                  inLocation, inSize, outControl);
}
