#include "au/AUFormats.h"

void MakeDefaultASBD(AudioStreamBasicDescription* desc, double sampleRate, int channels,
                     bool interleaved)
{
  *desc = AudioStreamBasicDescription{};
  desc->mSampleRate = sampleRate;
  desc->mFormatID = kAudioFormatLinearPCM;
  desc->mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked;
  desc->mBitsPerChannel = 32;
  desc->mChannelsPerFrame = static_cast<UInt32>(channels);
  desc->mFramesPerPacket = 1;
  if (interleaved)
  {
    desc->mBytesPerPacket = desc->mBytesPerFrame = 4 * static_cast<UInt32>(channels);
  }
  else
  {
    desc->mFormatFlags |= kAudioFormatFlagIsNonInterleaved;
    desc->mBytesPerPacket = desc->mBytesPerFrame = 4;
  }
}

AudioChannelLayoutTag GetTagForNumChannels(int nChannels)
{
  switch (nChannels)
  {
  case 1:
    return kAudioChannelLayoutTag_Mono;
  case 2:
    return kAudioChannelLayoutTag_Stereo;
  default:
    return kAudioChannelLayoutTag_Unknown;
  }
}
