// LoadProgramFromFXP on arbitrary file contents. A load leaves the unit playable, and the
// program file the unit then writes loads back.

#include "FuzzCheck.h"
#include "FuzzUnit.h"
#include "ScratchFile.h"

#include "core/IEffectBase.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  FuzzUnit unit;
  IEffectBase& plug = unit.Plug();
  const ScratchFile file(data, size);
  StrBuf path(file.Path().c_str());
  plug.LoadProgramFromFXP(&path);
  unit.CheckPlayable();

  const ScratchFile written(nullptr, 0);
  path.Set(written.Path().c_str());
  FuzzCheck(plug.SaveProgramAsFXP(&path), "the program saves");
  FuzzCheck(plug.LoadProgramFromFXP(&path), "a saved program loads back");
  return 0;
}
