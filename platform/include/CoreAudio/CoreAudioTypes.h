/* The audio records Audio Units exchange: stream formats, buffers, time stamps, channel layout
   tags. Layouts as on a 64-bit host: AudioStreamBasicDescription 40 bytes, AudioBuffer 16,
   AudioTimeStamp 64. */
#ifndef TOVRIX_COREAUDIOTYPES_H
#define TOVRIX_COREAUDIOTYPES_H

#include <MacTypes.h>

#if defined(__cplusplus)
/* Describes audio passed between a host and its units: the format says how to read samples, the
   buffer list says where they are, and the time stamp says when they apply. Separately built
   binaries share these records, so field order and widths must stay as they are. For C++ callers,
   FillOutASBDForLPCM builds a whole linear PCM format, taking its flags from CalculateLPCMFlags. */
extern "C"
{
#endif

  enum
  {
    kAudio_UnimplementedError = -4,
    kAudio_FileNotFoundError = -43,
    kAudio_ParamError = -50,
    kAudio_MemFullError = -108
  };

  typedef UInt32 AudioFormatID;
  typedef UInt32 AudioFormatFlags;

  typedef struct AudioStreamBasicDescription
  {
    Float64 mSampleRate;
    AudioFormatID mFormatID;
    AudioFormatFlags mFormatFlags;
    UInt32 mBytesPerPacket;
    UInt32 mFramesPerPacket;
    UInt32 mBytesPerFrame;
    UInt32 mChannelsPerFrame;
    UInt32 mBitsPerChannel;
    UInt32 mReserved;
  } AudioStreamBasicDescription;

  enum
  {
    kAudioFormatLinearPCM = 0x6C70636D /* 'lpcm' */
  };

  enum
  {
    kAudioFormatFlagIsFloat = (1U << 0),
    kAudioFormatFlagIsBigEndian = (1U << 1),
    kAudioFormatFlagIsSignedInteger = (1U << 2),
    kAudioFormatFlagIsPacked = (1U << 3),
    kAudioFormatFlagIsAlignedHigh = (1U << 4),
    kAudioFormatFlagIsNonInterleaved = (1U << 5),
    kAudioFormatFlagIsNonMixable = (1U << 6),
    kAudioFormatFlagsNativeFloatPacked = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked
  };

  /* With interleaved samples one buffer holds all channels: 512 frames of stereo 32-bit float take
     4096 bytes. Non-interleaved audio uses one buffer per channel, 2048 bytes each. */
  typedef struct AudioBuffer
  {
    UInt32 mNumberChannels;
    UInt32 mDataByteSize;
    void* mData;
  } AudioBuffer;

  /* Variable length: mNumberBuffers entries follow from mBuffers on. */
  typedef struct AudioBufferList
  {
    /* Four bytes of padding follow on a 64-bit host, so a list of n buffers needs 8 + 16n bytes,
       40 for two; sizeof covers only one. */
    UInt32 mNumberBuffers;
    AudioBuffer mBuffers[1];
  } AudioBufferList;

  typedef struct SMPTETime
  {
    SInt16 mSubframes;
    SInt16 mSubframeDivisor;
    UInt32 mCounter;
    UInt32 mType;
    UInt32 mFlags;
    SInt16 mHours;
    SInt16 mMinutes;
    SInt16 mSeconds;
    SInt16 mFrames;
  } SMPTETime;

  typedef struct AudioTimeStamp
  {
    Float64 mSampleTime;
    UInt64 mHostTime;
    Float64 mRateScalar;
    UInt64 mWordClockTime;
    SMPTETime mSMPTETime;
    /* Tells which of the fields above hold a value; test the bit before reading a field. */
    UInt32 mFlags;
    UInt32 mReserved;
  } AudioTimeStamp;

  enum
  {
    kAudioTimeStampSampleTimeValid = (1U << 0),
    kAudioTimeStampHostTimeValid = (1U << 1),
    kAudioTimeStampRateScalarValid = (1U << 2),
    kAudioTimeStampWordClockTimeValid = (1U << 3),
    kAudioTimeStampSMPTETimeValid = (1U << 4),
    kAudioTimeStampSampleHostTimeValid =
        kAudioTimeStampSampleTimeValid | kAudioTimeStampHostTimeValid
  };

  typedef UInt32 AudioChannelLayoutTag;
  enum
  {
    /* The low 16 bits hold the channel count, so Stereo is 0x00650002 and masking with 0xFFFF
       gives 2. */
    kAudioChannelLayoutTag_Mono = (100U << 16) | 1,
    kAudioChannelLayoutTag_Stereo = (101U << 16) | 2
  };
/* Outside the range of an int, so not an enumerator in C. */
#define kAudioChannelLayoutTag_Unknown ((AudioChannelLayoutTag)0xFFFF0000U)

#if defined(__cplusplus)
}

/* The flags of a linear PCM format; packed when the valid bits fill the sample. */
constexpr AudioFormatFlags CalculateLPCMFlags(UInt32 inValidBitsPerChannel,
                                              UInt32 inTotalBitsPerChannel, bool inIsFloat,
                                              bool inIsBigEndian, bool inIsNonInterleaved = false)
{
  /* Two examples: packed non-interleaved 32-bit float gives 1 + 8 + 32 = 41, and 24 valid bits in
     a 32-bit integer sample give 4 + 16 = 20. */
  AudioFormatFlags flags = inIsFloat ? kAudioFormatFlagIsFloat : kAudioFormatFlagIsSignedInteger;
  flags |= inValidBitsPerChannel == inTotalBitsPerChannel ? kAudioFormatFlagIsPacked
                                                          : kAudioFormatFlagIsAlignedHigh;
  if (inIsBigEndian) flags |= kAudioFormatFlagIsBigEndian;
  if (inIsNonInterleaved) flags |= kAudioFormatFlagIsNonInterleaved;
  return flags;
}

/* A linear PCM format of one frame per packet; a non-interleaved frame is one channel's sample. */
inline void FillOutASBDForLPCM(AudioStreamBasicDescription& outASBD, Float64 inSampleRate,
                               UInt32 inChannelsPerFrame, UInt32 inValidBitsPerChannel,
                               UInt32 inTotalBitsPerChannel, bool inIsFloat, bool inIsBigEndian,
                               bool inIsNonInterleaved = false)
{
  /* Clears whatever the caller's record held, including mReserved, which is not set below. */
  outASBD = AudioStreamBasicDescription{};
  outASBD.mSampleRate = inSampleRate;
  outASBD.mFormatID = kAudioFormatLinearPCM;
  outASBD.mFormatFlags = CalculateLPCMFlags(inValidBitsPerChannel, inTotalBitsPerChannel, inIsFloat,
                                            inIsBigEndian, inIsNonInterleaved);
  /* Stereo 32-bit samples give 8 bytes interleaved and 4 non-interleaved. The division drops a
     remainder, so the total bits must be a multiple of 8. */
  outASBD.mBytesPerPacket =
      (inIsNonInterleaved ? 1 : inChannelsPerFrame) * (inTotalBitsPerChannel / 8);
  outASBD.mFramesPerPacket = 1;
  outASBD.mBytesPerFrame = outASBD.mBytesPerPacket;
  /* Stays the full channel count even when non-interleaved, so check that flag before dividing
     mBytesPerFrame by it. */
  outASBD.mChannelsPerFrame = inChannelsPerFrame;
  /* Holds the valid bits, not the sample's width: 24 in 32 stores 24 here while the byte counts
     use 32. */
  outASBD.mBitsPerChannel = inValidBitsPerChannel;
}
#endif

#endif
