/* The legacy Carbon view component of an Audio Unit. Windows and controls are opaque here:
   the stand-in has no Carbon toolbox, the call only reaches the view component's entry. */
#ifndef TOVRIX_AUDIOUNITCARBONVIEW_H
#define TOVRIX_AUDIOUNITCARBONVIEW_H

#include <AudioUnit/AUComponent.h>

CF_EXTERN_C_BEGIN

typedef ComponentInstance AudioUnitCarbonView;
typedef struct OpaqueWindowPtr* WindowRef;
typedef struct OpaqueControlRef* ControlRef;

typedef struct Float32Point
{
  Float32 x;
  Float32 y;
} Float32Point;

enum
{
  kAudioUnitCarbonViewComponentType = 0x61757677 /* 'auvw' */
};

enum
{
  kAudioUnitCarbonViewRange = 0x0300,
  kAudioUnitCarbonViewCreateSelect = 0x0301
};

CF_EXPORT OSStatus AudioUnitCarbonViewCreate(AudioUnitCarbonView inView, AudioUnit inAudioUnit,
                                             WindowRef inWindow, ControlRef inParentControl,
                                             const Float32Point* inLocation,
                                             const Float32Point* inSize, ControlRef* outControl);

CF_EXTERN_C_END

#endif
