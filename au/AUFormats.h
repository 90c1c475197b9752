#pragma once

#include <AudioUnit/AudioUnit.h>

// The stream format the adapter reports: 32-bit float linear PCM, `channels` per frame.
void MakeDefaultASBD(AudioStreamBasicDescription* desc, double sampleRate, int channels,
                     bool interleaved);

// Mono and stereo have tags of their own; every other count is unknown.
AudioChannelLayoutTag GetTagForNumChannels(int nChannels);
