#pragma once

#include "lv2/ui/IEffectLV2UI.h"

// The plug-in object of TOVRIX's LV2 editor (TOVRIX_ui.so): TOVRIX's parameters and its editor,
// without its sound. The editor's side shows the parameters and writes what the user changes to
// the host, which hands it to the plug-in; so it holds no engine, and a parameter change (the
// base's OnParamChange) stores nothing here.
class TOVRIXEditorPlug : public IEffectLV2UI
{
public:
  explicit TOVRIXEditorPlug(IEffectInstanceInfo instanceInfo);
};
