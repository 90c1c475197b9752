// The music-device calls, packed like every Audio Unit call.
#include "cm/ComponentCall.h"

#include <AudioUnit/MusicDevice.h>

// Gives the music-device API its C entry points, each handing its unit, selector and arguments to
// cm::call and returning the status unchanged. Nothing is stored between calls, so instrument and
// note IDs must be kept by the caller.
extern "C"
{

  OSStatus MusicDeviceMIDIEvent(MusicDeviceComponent inUnit, UInt32 inStatus, UInt32 inData1,
                                UInt32 inData2, UInt32 inOffsetSampleFrame)
  {
    return cm::call(inUnit, kMusicDeviceMIDIEventSelect, inStatus, inData1, inData2,
                    inOffsetSampleFrame);
  }

  // The message is passed as a pointer and a length, with no copy made here, so the bytes must
  // outlive the call.
  OSStatus MusicDeviceSysEx(MusicDeviceComponent inUnit, const UInt8* inData, UInt32 inLength)
  {
    return cm::call(inUnit, kMusicDeviceSysExSelect, inData, inLength);
  }

  OSStatus MusicDevicePrepareInstrument(MusicDeviceComponent inUnit,
                                        MusicDeviceInstrumentID inInstrument)
  {
    return cm::call(inUnit, kMusicDevicePrepareInstrumentSelect, inInstrument);
  }

  OSStatus MusicDeviceReleaseInstrument(MusicDeviceComponent inUnit,
                                        MusicDeviceInstrumentID inInstrument)
  {
    return cm::call(inUnit, kMusicDeviceReleaseInstrumentSelect, inInstrument);
  }

  // The ID written through outNoteInstanceID is what the caller later gives to
  // MusicDeviceStopNote, together with the same group, to end this note.
  OSStatus MusicDeviceStartNote(MusicDeviceComponent inUnit, MusicDeviceInstrumentID inInstrument,
                                MusicDeviceGroupID inGroupID, NoteInstanceID* outNoteInstanceID,
                                UInt32 inOffsetSampleFrame, const MusicDeviceNoteParams* inParams)
  {
    return cm::call(inUnit, kMusicDeviceStartNoteSelect, inInstrument, inGroupID, outNoteInstanceID,
                    inOffsetSampleFrame, inParams);
  }

  OSStatus MusicDeviceStopNote(MusicDeviceComponent inUnit, MusicDeviceGroupID inGroupID,
                               NoteInstanceID inNoteInstanceID, UInt32 inOffsetSampleFrame)
  {
    return cm::call(inUnit, kMusicDeviceStopNoteSelect, inGroupID, inNoteInstanceID,
                    inOffsetSampleFrame);
  }
}
