#pragma once

// TOVRIX's parameters declared on a plug-in object, from the parameter table: the plug-in's
// constructor and that of its LV2 editor's plug-in object both call it.

#include "ParameterTable.h"
#include "core/IEffectBase.h"

// Every parameter in index order: the gains with InitDouble (shape 1), the others with InitInt;
// labels and groups are empty.
inline void InitTOVRIXParams(IEffectBase& plug)
{
  for (int idx = 0; idx < kNumParams; ++idx)
  {
    const ParameterInfo& p = kParameters[static_cast<std::size_t>(idx)];
    if (p.kind == ParamKind::kDouble)
      plug.GetParam(idx)->InitDouble(p.name, p.defaultValue, p.minValue, p.maxValue, p.step, "", "",
                                     1.0);
    else
      plug.GetParam(idx)->InitInt(p.name, static_cast<int>(p.defaultValue),
                                  static_cast<int>(p.minValue), static_cast<int>(p.maxValue));
  }
}
