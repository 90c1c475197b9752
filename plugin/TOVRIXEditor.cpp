#include "TOVRIXEditor.h"

#include "EqualizerParams.h"
#include "graphics/IGraphics.h"
#include "graphics/IKnobControl.h"
#include "graphics/ISwitchControl.h"

namespace
{
// Every control is one strip placed with its top-left corner at (x, y) and bound to one
// parameter.
struct EditorControl
{
  int bitmapID;
  const char* file;
  int frames;
  bool isSwitch;
  int x, y;
  int paramIdx;
};

// In attaching order, which is the drawing order; the background goes first.
constexpr EditorControl kEditorControls[] = {
    {108, "resources/img/by.png", 2, true, -2, 14, kBypass},
    {101, "resources/img/FreqL.png", 12, false, 57, 454, kFreqL},
    {102, "resources/img/GainL.png", 12, false, -1, 387, kGainL},
    {105, "resources/img/FreqM.png", 12, false, 57, 300, kFreqM},
    {106, "resources/img/GainM.png", 12, false, -1, 233, kGainM},
    {109, "resources/img/FreqH.png", 12, false, 57, 146, kFreqH},
    {104, "resources/img/GainH.png", 12, false, -1, 79, kGainH},
    {107, "resources/img/LCut.png", 6, false, -1, 524, kLCut},
    {110, "resources/img/HCut.png", 6, false, 57, -6, kHCut},
    {111, "resources/img/hiq.png", 2, true, 77, 90, kHiq},
    {112, "resources/img/miq.png", 2, true, 77, 244, kMiq},
    {113, "resources/img/liq.png", 2, true, 77, 398, kLiq},
};
} // namespace

void LayoutEditor(IGraphics* graphics, IEffectBase* plug)
{
  graphics->AttachBackground(103, "resources/img/bg.png");
  for (const EditorControl& c : kEditorControls)
  {
    IBitmap bitmap = graphics->LoadIBitmap(c.bitmapID, c.file, c.frames, false);
    if (c.isSwitch)
      graphics->AttachControl(new ISwitchControl(plug, c.x, c.y, c.paramIdx, &bitmap));
    else
      graphics->AttachControl(new IKnobMultiControl(plug, c.x, c.y, c.paramIdx, &bitmap));
  }
}
