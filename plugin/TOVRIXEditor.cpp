/*
 * Builds the panel from the parameter table: the background first, then one control for each entry
 * of the attach order, a switch or a knob as the table says.
 */
#include "TOVRIXEditor.h"

#include "ParameterTable.h"
#include "graphics/IGraphics.h"
#include "graphics/IKnobControl.h"
#include "graphics/ISwitchControl.h"

void LayoutEditor(IGraphics* graphics, IEffectBase* plug)
{
  graphics->AttachBackground(kEditorBackground.bitmapID, kEditorBackground.file);
  // The controls are attached in this list's order; the parameter each one drives is passed
  // separately as idx.
  for (const int idx : kEditorAttachOrder)
  {
    const EditorPlace& place = kParameters[static_cast<std::size_t>(idx)].editor;
    IBitmap bitmap = graphics->LoadIBitmap(place.picture.bitmapID, place.picture.file,
                                           place.picture.frames, false);
    if (place.control == ControlKind::kSwitch)
      graphics->AttachControl(new ISwitchControl(plug, place.x, place.y, idx, &bitmap));
    else
      graphics->AttachControl(new IKnobMultiControl(plug, place.x, place.y, idx, &bitmap));
  }
}
