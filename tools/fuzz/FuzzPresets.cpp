// UnserializePresets on arbitrary bytes: a preset bank as a bank file's chunk carries it. What
// it leaves must be playable, with every preset name a terminated text of its field.

#include "FuzzCheck.h"
#include "FuzzUnit.h"

#include "core/IEffectBase.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  FuzzUnit unit;
  IEffectBase& plug = unit.Plug();
  const int presets = plug.NPresets();
  ByteChunk chunk;
  chunk.AppendBytes(data, static_cast<int>(size));
  plug.UnserializePresets(&chunk, 0);
  unit.CheckPlayable();

  FuzzCheck(plug.NPresets() == presets, "a bank keeps the number of presets");
  for (int i = 0; i < presets; ++i)
    FuzzCheck(strnlen(plug.GetPresetName(i), 256) < 256, "preset names fit their field");
  ByteChunk saved;
  FuzzCheck(plug.SerializePresets(&saved), "the bank serializes");
  return 0;
}
