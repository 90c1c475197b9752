/* Audio Unit scopes, property IDs and the records properties exchange. Sizes on this 64-bit
   platform: AudioUnitConnection 16, AudioUnitParameterInfo 104, AUChannelInfo 4,
   AURenderCallbackStruct 16, HostCallbackInfo 40, AUPreset 16, AudioUnitCocoaViewInfo 16,
   AudioUnitParameterStringFromValue 24, AudioUnitParameterNameInfo 16,
   AudioUnitParameterValueFromString 24, AUHostIdentifier 16. */
#ifndef TOVRIX_AUDIOUNITPROPERTIES_H
#define TOVRIX_AUDIOUNITPROPERTIES_H

#include <AudioUnit/AUComponent.h>

/* Defines the vocabulary for AudioUnitGetProperty and AudioUnitSetProperty: where a property
   lives, which one is meant and the layout of the data behind the untyped pointer. Nothing checks
   that a record fits its ID, so caller and unit must agree on both type and byte size. Some
   records only carry an answer, some are filled in partly by the caller and completed by the unit,
   and others hand over function pointers that are called later. The last two records serve the
   event listeners, not the property calls. */
CF_EXTERN_C_BEGIN

enum
{
  /* The scope chooses the address space in which the element is counted: element 0 of the input
     scope is the first input bus, element 0 of the output scope the first output bus. Global
     properties use element 0. */
  kAudioUnitScope_Global = 0,
  kAudioUnitScope_Input = 1,
  kAudioUnitScope_Output = 2,
  kAudioUnitScope_Group = 3,
  kAudioUnitScope_Part = 4
};

enum
{
  /* The numbers are part of the binary interface and have gaps, so an ID cannot serve as a dense
     array index. */
  kAudioUnitProperty_ClassInfo = 0,
  kAudioUnitProperty_MakeConnection = 1,
  kAudioUnitProperty_SampleRate = 2,
  kAudioUnitProperty_ParameterList = 3,
  kAudioUnitProperty_ParameterInfo = 4,
  kAudioUnitProperty_FastDispatch = 5,
  kAudioUnitProperty_CPULoad = 6,
  kAudioUnitProperty_StreamFormat = 8,
  kAudioUnitProperty_ElementCount = 11,
  kAudioUnitProperty_Latency = 12,
  kAudioUnitProperty_SupportedNumChannels = 13,
  kAudioUnitProperty_MaximumFramesPerSlice = 14,
  kAudioUnitProperty_ParameterValueStrings = 16,
  kAudioUnitProperty_GetUIComponentList = 18,
  kAudioUnitProperty_AudioChannelLayout = 19,
  kAudioUnitProperty_TailTime = 20,
  kAudioUnitProperty_BypassEffect = 21,
  kAudioUnitProperty_LastRenderError = 22,
  kAudioUnitProperty_SetRenderCallback = 23,
  kAudioUnitProperty_FactoryPresets = 24,
  kAudioUnitProperty_RenderQuality = 26,
  kAudioUnitProperty_HostCallbacks = 27,
  kAudioUnitProperty_CurrentPreset = 28,
  kAudioUnitProperty_InPlaceProcessing = 29,
  kAudioUnitProperty_ElementName = 30,
  kAudioUnitProperty_CocoaUI = 31,
  kAudioUnitProperty_SupportedChannelLayoutTags = 32,
  kAudioUnitProperty_ParameterStringFromValue = 33,
  kAudioUnitProperty_ParameterIDName = 34,
  kAudioUnitProperty_ParameterClumpName = 35,
  kAudioUnitProperty_PresentPreset = 36,
  kAudioUnitProperty_OfflineRender = 37,
  kAudioUnitProperty_ParameterValueFromString = 38,
  kAudioUnitProperty_AUHostIdentifier = 46
};

typedef struct AURenderCallbackStruct
{
  /* The procedure and its context are stored as a pair; inputProcRefCon comes back as inRefCon, so
     what it points to must outlive the registration. */
  AURenderCallback inputProc;
  void* inputProcRefCon;
} AURenderCallbackStruct;

typedef struct AudioUnitConnection
{
  /* The destination unit is not named, because it is the one on which the property is set. */
  AudioUnit sourceAudioUnit;
  UInt32 sourceOutputNumber;
  UInt32 destInputNumber;
} AudioUnitConnection;

typedef struct AUChannelInfo
{
  /* Signed because negative counts are wildcards by the Audio Unit convention: 1 and 2 mean mono
     in and stereo out, while -1 and -1 mean any count as long as both sides match. */
  SInt16 inChannels;
  SInt16 outChannels;
} AUChannelInfo;

typedef UInt32 AudioUnitParameterUnit;
enum
{
  kAudioUnitParameterUnit_Generic = 0,
  kAudioUnitParameterUnit_Indexed = 1,
  kAudioUnitParameterUnit_Boolean = 2,
  kAudioUnitParameterUnit_Percent = 3,
  kAudioUnitParameterUnit_Seconds = 4,
  kAudioUnitParameterUnit_SampleFrames = 5,
  kAudioUnitParameterUnit_Phase = 6,
  kAudioUnitParameterUnit_Rate = 7,
  kAudioUnitParameterUnit_Hertz = 8,
  kAudioUnitParameterUnit_Cents = 9,
  kAudioUnitParameterUnit_RelativeSemiTones = 10,
  kAudioUnitParameterUnit_MIDINoteNumber = 11,
  kAudioUnitParameterUnit_MIDIController = 12,
  kAudioUnitParameterUnit_Decibels = 13,
  kAudioUnitParameterUnit_LinearGain = 14,
  kAudioUnitParameterUnit_Degrees = 15,
  kAudioUnitParameterUnit_EqualPowerCrossfade = 16,
  kAudioUnitParameterUnit_MixerFaderCurve1 = 17,
  kAudioUnitParameterUnit_Pan = 18,
  kAudioUnitParameterUnit_Meters = 19,
  kAudioUnitParameterUnit_AbsoluteCents = 20,
  kAudioUnitParameterUnit_Octaves = 21,
  kAudioUnitParameterUnit_BPM = 22,
  kAudioUnitParameterUnit_Beats = 23,
  kAudioUnitParameterUnit_Milliseconds = 24,
  kAudioUnitParameterUnit_Ratio = 25,
  kAudioUnitParameterUnit_CustomUnit = 26
};

typedef UInt32 AudioUnitParameterOptions;
enum
{
  /* Goes with HasCFNameString: it tells the reader to release cfNameString after use. Both
     together are 0x08000010. Ignoring it leaks a string on each query; releasing without it drops
     a reference the reader does not own. */
  kAudioUnitParameterFlag_CFNameRelease = (1U << 4),
  kAudioUnitParameterFlag_HasClump = (1U << 20),
  kAudioUnitParameterFlag_ValuesHaveStrings = (1U << 21),
  kAudioUnitParameterFlag_DisplayLogarithmic = (1U << 22),
  kAudioUnitParameterFlag_IsHighResolution = (1U << 23),
  kAudioUnitParameterFlag_NonRealTime = (1U << 24),
  kAudioUnitParameterFlag_CanRamp = (1U << 25),
  kAudioUnitParameterFlag_ExpertMode = (1U << 26),
  kAudioUnitParameterFlag_HasCFNameString = (1U << 27),
  kAudioUnitParameterFlag_IsGlobalMeta = (1U << 28),
  kAudioUnitParameterFlag_IsElementMeta = (1U << 29),
  kAudioUnitParameterFlag_IsReadable = (1U << 30)
};
/* Outside the range of an int, so not an enumerator in C. */
#define kAudioUnitParameterFlag_IsWritable ((AudioUnitParameterOptions)(1U << 31))

typedef struct AudioUnitParameterInfo
{
  /* Holds at most 51 bytes and the terminator. Four bytes of padding follow, which puts unitName
     at offset 56; further padding after clumpID and after flags brings the record to 104 bytes. */
  char name[52];
  CFStringRef unitName;
  /* Meaningful only when flags contains HasClump. */
  UInt32 clumpID;
  /* Valid only when flags contains HasCFNameString; otherwise the name is in the character array. */
  CFStringRef cfNameString;
  AudioUnitParameterUnit unit;
  AudioUnitParameterValue minValue;
  AudioUnitParameterValue maxValue;
  AudioUnitParameterValue defaultValue;
  AudioUnitParameterOptions flags;
} AudioUnitParameterInfo;

enum
{
  /* Goes into inDesiredLength of AudioUnitParameterNameInfo to ask for the name without
     shortening, which is why that field is signed. */
  kAudioUnitParameterName_Full = -1
};

typedef OSStatus (*HostCallback_GetBeatAndTempo)(void* inHostUserData, Float64* outCurrentBeat,
                                                 Float64* outCurrentTempo);
/* The numerator is a Float32 but the denominator a UInt32: 7/8 is answered as 7.0 and 8. Passing a
   pointer of the wrong type through a cast would read nonsense. */
typedef OSStatus (*HostCallback_GetMusicalTimeLocation)(void* inHostUserData,
                                                        UInt32* outDeltaSampleOffsetToNextBeat,
                                                        Float32* outTimeSig_Numerator,
                                                        UInt32* outTimeSig_Denominator,
                                                        Float64* outCurrentMeasureDownBeat);
typedef OSStatus (*HostCallback_GetTransportState)(void* inHostUserData, Boolean* outIsPlaying,
                                                   Boolean* outTransportStateChanged,
                                                   Float64* outCurrentSampleInTimeLine,
                                                   Boolean* outIsCycling,
                                                   Float64* outCycleStartBeat,
                                                   Float64* outCycleEndBeat);
/* Not a plain extension of the earlier signature: outIsRecording comes third, which shifts every
   later argument, so the two procedures cannot stand in for each other. */
typedef OSStatus (*HostCallback_GetTransportState2)(
    void* inHostUserData, Boolean* outIsPlaying, Boolean* outIsRecording,
    Boolean* outTransportStateChanged, Float64* outCurrentSampleInTimeLine, Boolean* outIsCycling,
    Float64* outCycleStartBeat, Float64* outCycleEndBeat);

typedef struct HostCallbackInfo
{
  /* Passed as the first argument of each procedure below. A host may leave procedures it does not
     support null, so check each one before calling it. */
  void* hostUserData;
  HostCallback_GetBeatAndTempo beatAndTempoProc;
  HostCallback_GetMusicalTimeLocation musicalTimeLocationProc;
  HostCallback_GetTransportState transportStateProc;
  /* Sits at the end, so the first 32 bytes keep the layout of a record without it, and the 40-byte
     size shows that it is there. */
  HostCallback_GetTransportState2 transportStateProc2;
} HostCallbackInfo;

typedef struct AUPreset
{
  /* By convention factory presets count from 0 and a negative number marks a user preset, for
     which the name is what identifies it. */
  SInt32 presetNumber;
  CFStringRef presetName;
} AUPreset;

typedef struct AudioUnitCocoaViewInfo
{
  CFURLRef mCocoaAUViewBundleLocation;
  /* The first of possibly several class names: a record for n classes takes 8 + 8n bytes, so two
     need 24. The count follows from the property's size, and sizeof covers just one class. */
  CFStringRef mCocoaAUViewClass[1];
} AudioUnitCocoaViewInfo;

typedef struct AudioUnitParameterStringFromValue
{
  AudioUnitParameterID inParamID;
  /* The caller fills in the ID and this pointer before the get call, and the unit writes outString
     into the same record. */
  const AudioUnitParameterValue* inValue;
  CFStringRef outString;
} AudioUnitParameterStringFromValue;

typedef struct AudioUnitParameterNameInfo
{
  AudioUnitParameterID inID;
  SInt32 inDesiredLength;
  CFStringRef outName;
} AudioUnitParameterNameInfo;

typedef struct AudioUnitParameterValueFromString
{
  AudioUnitParameterID inParamID;
  CFStringRef inString;
  /* Filled in by the unit from inString, the reverse of the record for strings from values. */
  AudioUnitParameterValue outValue;
} AudioUnitParameterValueFromString;

/* Version 1.2.3 is majorRev 1, minorAndBugRev 0x23; in memory the four bytes read, as one
   little-endian UInt32, 0x01230000 | stage << 8 | nonRelRev. */
typedef struct AUNumVersion
{
  /* Lowest byte first, so that on a little-endian machine the whole word orders like the version:
     1.2.3 gives 0x01230000, below 0x01300000 for 1.3.0. The minor and bug digits have four bits
     each. */
  UInt8 nonRelRev;
  UInt8 stage;
  UInt8 minorAndBugRev;
  UInt8 majorRev;
} AUNumVersion;

typedef struct AUHostIdentifier
{
  CFStringRef hostName;
  AUNumVersion hostVersion;
} AUHostIdentifier;

/* A parameter or a property of one unit, as Audio Unit events name them. */
typedef struct AudioUnitParameter
{
  AudioUnit mAudioUnit;
  /* In a listener registration this may be kAUParameterListener_AnyParameter; scope and element
     must still match. */
  AudioUnitParameterID mParameterID;
  AudioUnitScope mScope;
  AudioUnitElement mElement;
} AudioUnitParameter;

typedef struct AudioUnitProperty
{
  AudioUnit mAudioUnit;
  /* Has the same layout as mParameterID in the record above, so the event type alone tells which
     member of an AudioUnitEvent's union is meant. */
  AudioUnitPropertyID mPropertyID;
  AudioUnitScope mScope;
  AudioUnitElement mElement;
} AudioUnitProperty;

CF_EXTERN_C_END

#endif
