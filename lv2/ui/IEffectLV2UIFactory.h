#pragma once

// The editor's plug-in factory of an LV2 UI, from the plug-in's class and description:
//
//   IEFFECT_LV2UI_PLUGIN(MyPlug, kMyPlugDescription)
//
// written (through IEFFECT_FORMAT_PLUGIN) once in the plug-in's source file. The UI shared
// object's one export, lv2ui_descriptor, comes with the adapter (LV2UIEntry.cpp).

#include "core/IEffectDescription.h"
#include "lv2/ui/IEffectLV2UI.h"

#include <memory>

#define IEFFECT_LV2UI_PLUGIN(ClassName, description)                                               \
  std::unique_ptr<IEffectLV2UI> MakeEditorPlug()                                                   \
  {                                                                                                \
    static Mutex sMutex;                                                                           \
    const Mutex::Lock lock(sMutex);                                                                \
    return std::make_unique<ClassName>(IEffectInstanceInfo());                                     \
  }
