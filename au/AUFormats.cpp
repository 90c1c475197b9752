/*
 * Describes the adapter's sample format and channel layouts to Core Audio, with two helpers that
 * keep no state.
 */
#include "au/AUFormats.h"

void MakeDefaultASBD(AudioStreamBasicDescription* desc, double sampleRate, int channels,
                     bool interleaved)
{
  // FillOutASBDForLPCM asks whether the data is non-interleaved, hence the negation.
  FillOutASBDForLPCM(*desc, sampleRate, static_cast<UInt32>(channels), 32, 32, true, false,
                     !interleaved);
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
