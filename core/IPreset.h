#pragma once

#include "core/ByteChunk.h"
#include "core/PtrList.h"

// Room of a preset name, terminator included; longer names are cut to fit.
constexpr int MAX_PRESET_NAME_LEN = 256;

// A named state chunk, as SerializeState writes it.
struct IPreset
{
  bool mInitialized = false;
  char mName[MAX_PRESET_NAME_LEN] = "empty";
  ByteChunk mChunk;
};

// The first preset not yet holding a state, or null.
IPreset* GetNextUninitializedPreset(PtrList<IPreset>* presets);
// "user preset N", N one more than the number of presets whose name contains "user preset";
// out holds MAX_PRESET_NAME_LEN bytes.
void MakeDefaultUserPresetName(PtrList<IPreset>* presets, char* out);
