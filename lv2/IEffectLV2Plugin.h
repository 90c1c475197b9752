#pragma once

// The factory of an LV2 plug-in, from its class and its description:
//
//   IEFFECT_LV2_PLUGIN(MyPlug, kMyPlugDescription)
//
// written once, at namespace scope and without a semicolon, in the plug-in's source file. It
// defines MakePlug, which instantiate and the Turtle generator call, and PlugDescription, which
// the descriptors read; the shared object's one export, lv2_descriptor, comes with the adapter
// (LV2Entry.cpp).

#include "core/IEffectDescription.h"
#include "lv2/IEffectLV2.h"

#include <memory>

// Hosts instantiate from several threads; MakePlug's static mutex builds one at a time.
#define IEFFECT_LV2_PLUGIN(ClassName, description)                                                 \
  const IEffectDescription& PlugDescription()                                                      \
  {                                                                                                \
    return description;                                                                            \
  }                                                                                                \
  std::unique_ptr<IEffectLV2> MakePlug()                                                           \
  {                                                                                                \
    static Mutex sMutex;                                                                           \
    const Mutex::Lock lock(sMutex);                                                                \
    return std::make_unique<ClassName>(IEffectInstanceInfo());                                     \
  }
