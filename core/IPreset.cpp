/*
 * Finds a free preset slot and makes up numbered names for user presets.
 */
#include "core/IPreset.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kUserPresetName = "user preset";
}

IPreset* GetNextUninitializedPreset(PtrList<IPreset>* presets)
{
  for (int i = 0; i < presets->GetSize(); ++i)
  {
    if (!presets->Get(i)->mInitialized) return presets->Get(i);
  }
  return nullptr;
}

void MakeDefaultUserPresetName(PtrList<IPreset>* presets, char* out)
{
  // Counting ends before out is written, so out may be a listed preset's own name.
  int nUser = 0;
  for (int i = 0; i < presets->GetSize(); ++i)
  {
    if (std::strstr(presets->Get(i)->mName, kUserPresetName)) ++nUser;
  }
  std::snprintf(out, MAX_PRESET_NAME_LEN, "%s %d", kUserPresetName, nUser + 1);
}
