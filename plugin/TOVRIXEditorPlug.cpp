/*
 * Sets up the LV2 editor's plug-in object: the parameters are declared first, then the editor that
 * shows them is attached.
 */
#include "TOVRIXEditorPlug.h"

#include "TOVRIXDescription.h"
#include "TOVRIXEditor.h"
#include "TOVRIXParams.h"
#include "lv2/ui/IEffectLV2UIFactory.h"

#include <utility>

TOVRIXEditorPlug::TOVRIXEditorPlug(IEffectInstanceInfo instanceInfo)
    : IEffectLV2UI(std::move(instanceInfo), kTOVRIXDescription)
{
  InitTOVRIXParams(*this);
  AttachGraphics(MakeEditor(this));
}

IEFFECT_LV2UI_PLUGIN(TOVRIXEditorPlug, kTOVRIXDescription)
