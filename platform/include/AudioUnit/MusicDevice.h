/* The music-device calls an instrument unit answers, packed like every Audio Unit call. */
#ifndef TOVRIX_MUSICDEVICE_H
#define TOVRIX_MUSICDEVICE_H

#include <AudioUnit/AUComponent.h>

/* Lets a host drive an instrument unit with MIDI messages or with notes that carry a pitch,
   velocity and control values of their own. Every function here has a matching selector, the
   number a unit uses to tell the calls apart. The note path returns an identifier at the start
   that the stop call needs later. */
CF_EXTERN_C_BEGIN

typedef AudioComponentInstance MusicDeviceComponent;
typedef UInt32 MusicDeviceInstrumentID;
typedef UInt32 MusicDeviceGroupID;
typedef UInt32 NoteInstanceID;

typedef struct NoteParamsControlValue
{
  AudioUnitParameterID mID;
  AudioUnitParameterValue mValue;
} NoteParamsControlValue;

/* Variable length: argCount − 2 control values follow pitch and velocity. */
typedef struct MusicDeviceNoteParams
{
  /* Counts pitch and velocity too: 2 means no controls, so mControls[0] holds nothing to read, and
     3 means one. With n controls the record takes 12 + 8n bytes. */
  UInt32 argCount;
  Float32 mPitch;
  Float32 mVelocity;
  NoteParamsControlValue mControls[1];
} MusicDeviceNoteParams;

enum
{
  kMusicDeviceProperty_InstrumentCount = 1000
};

/* Host and unit are built separately and agree only on these numbers, so existing values must not
   change. */
enum
{
  kMusicDeviceRange = 0x0100,
  kMusicDeviceMIDIEventSelect = 0x0101,
  kMusicDeviceSysExSelect = 0x0102,
  kMusicDevicePrepareInstrumentSelect = 0x0103,
  kMusicDeviceReleaseInstrumentSelect = 0x0104,
  kMusicDeviceStartNoteSelect = 0x0105,
  kMusicDeviceStopNoteSelect = 0x0106
};

CF_EXPORT OSStatus MusicDeviceMIDIEvent(MusicDeviceComponent inUnit, UInt32 inStatus,
                                        UInt32 inData1, UInt32 inData2, UInt32 inOffsetSampleFrame);
CF_EXPORT OSStatus MusicDeviceSysEx(MusicDeviceComponent inUnit, const UInt8* inData,
                                    UInt32 inLength);
CF_EXPORT OSStatus MusicDevicePrepareInstrument(MusicDeviceComponent inUnit,
                                                MusicDeviceInstrumentID inInstrument);
CF_EXPORT OSStatus MusicDeviceReleaseInstrument(MusicDeviceComponent inUnit,
                                                MusicDeviceInstrumentID inInstrument);
/* Keep the identifier written to outNoteInstanceID, and the group: MusicDeviceStopNote takes both. */
CF_EXPORT OSStatus MusicDeviceStartNote(MusicDeviceComponent inUnit,
                                        MusicDeviceInstrumentID inInstrument,
                                        MusicDeviceGroupID inGroupID,
                                        NoteInstanceID* outNoteInstanceID,
                                        UInt32 inOffsetSampleFrame,
                                        const MusicDeviceNoteParams* inParams);
CF_EXPORT OSStatus MusicDeviceStopNote(MusicDeviceComponent inUnit, MusicDeviceGroupID inGroupID,
                                       NoteInstanceID inNoteInstanceID, UInt32 inOffsetSampleFrame);

CF_EXTERN_C_END

#endif
