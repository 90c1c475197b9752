#pragma once

// The input of the SetProperty fuzz target: a run of commands, each this header (host byte
// order) followed by `size` bytes of property data (fewer when the input ends first). The seed
// writer and the target share it.

#include <AudioUnit/AudioUnit.h>

struct PropertyCommand
{
  AudioUnitPropertyID id;
  AudioUnitScope scope;
  AudioUnitElement element;
  UInt32 size;
  // Frames rendered after the set (taken modulo 4097; 0 renders nothing).
  UInt32 renderFrames;
};
