// UnserializeState on arbitrary bytes, as a host's saved "data" block reaches the plug-in. What
// it accepts must leave the unit playable, and the state it then writes must read back whole.

#include "FuzzCheck.h"
#include "FuzzUnit.h"

#include "core/IEffectBase.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  FuzzUnit unit;
  IEffectBase& plug = unit.Plug();
  ByteChunk chunk;
  chunk.AppendBytes(data, static_cast<int>(size));
  plug.UnserializeState(&chunk, 0);
  unit.CheckPlayable();

  ByteChunk saved;
  FuzzCheck(plug.SerializeState(&saved), "the state serializes");
  FuzzCheck(plug.UnserializeState(&saved, 0) == saved.Size(), "a written state reads back whole");
  ByteChunk again;
  plug.SerializeState(&again);
  FuzzCheck(again.Size() == saved.Size() &&
                std::memcmp(again.Data(), saved.Data(), static_cast<std::size_t>(saved.Size())) ==
                    0,
            "a state read back is written the same");
  return 0;
}
