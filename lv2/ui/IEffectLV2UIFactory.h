#pragma once

// The editor's plug-in factory of an LV2 UI, from the class of the editor's plug-in object and
// the plug-in's description:
//
//   IEFFECT_LV2UI_PLUGIN(MyPlugEditor, kMyPlugDescription)
//
// written once in that class's source file; it defines MakeEditorPlug and PlugDescription. The
// UI shared object's one export, lv2ui_descriptor, comes with the adapter (LV2UIEntry.cpp).

#include "core/IEffectDescription.h"
#include "lv2/ui/IEffectLV2UI.h"

#include <memory>

#define IEFFECT_LV2UI_PLUGIN(ClassName, description)                                               \
  const IEffectDescription& PlugDescription()                                                      \
  {                                                                                                \
    return description;                                                                            \
  }                                                                                                \
  std::unique_ptr<IEffectLV2UI> MakeEditorPlug()                                                   \
  {                                                                                                \
    static Mutex sMutex;                                                                           \
    const Mutex::Lock lock(sMutex);                                                                \
    return std::make_unique<ClassName>(IEffectInstanceInfo());                                     \
  }
