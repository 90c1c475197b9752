#include "TOVRIX.h"

#include "EqualizerParams.h"
#include "TOVRIXDescription.h"
#include "au/IEffectAUPlugin.h"
#include "graphics/IKnobControl.h"
#include "graphics/ISwitchControl.h"
#include "graphics/mac/IGraphicsMac.h"

#include <memory>
#include <utility>

namespace
{
// The editor: a fixed panel of film strips, frames stacked top to bottom. Every control is one
// strip placed with its top-left corner at (x, y) and bound to one parameter.
constexpr int kEditorWidth = 140;
constexpr int kEditorHeight = 617;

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

// The graphics context with the background and the twelve controls; the bitmaps come from the
// bundle's resources, so the bundle identifier is set before the first is loaded.
IGraphics* MakeEditor(IEffectBase* plug)
{
  auto* graphics = new IGraphicsMac(plug, kEditorWidth, kEditorHeight, 0);
  graphics->SetBundleID(kTOVRIXDescription.mAU.mBundleIdentifier);
  graphics->AttachBackground(103, "resources/img/bg.png");
  for (const EditorControl& c : kEditorControls)
  {
    IBitmap bitmap = graphics->LoadIBitmap(c.bitmapID, c.file, c.frames, false);
    if (c.isSwitch)
      graphics->AttachControl(new ISwitchControl(plug, c.x, c.y, c.paramIdx, &bitmap));
    else
      graphics->AttachControl(new IKnobMultiControl(plug, c.x, c.y, c.paramIdx, &bitmap));
  }
  return graphics;
}
} // namespace

TOVRIX::TOVRIX(IEffectInstanceInfo instanceInfo)
    : IEffectAU(std::move(instanceInfo), kTOVRIXDescription)
{
  GetParam(kGainL)->InitDouble("GainL", 0.0, -16.0, 16.0, 0.01, "", "", 1.0);
  GetParam(kFreqL)->InitInt("FreqL", 0, 0, 11);
  GetParam(kGainM)->InitDouble("GainM", 0.0, -16.0, 16.0, 0.01, "", "", 1.0);
  GetParam(kFreqM)->InitInt("FreqM", 0, 0, 11);
  GetParam(kGainH)->InitDouble("GainH", 0.0, -16.0, 16.0, 0.01, "", "", 1.0);
  GetParam(kFreqH)->InitInt("FreqH", 0, 0, 11);
  GetParam(kLCut)->InitInt("LCut", 5, 0, 5);
  GetParam(kHCut)->InitInt("HCut", 0, 0, 5);
  GetParam(kBypass)->InitInt("Bypass", 0, 0, 1);
  GetParam(kHiq)->InitInt("Hiq", 1, 0, 1);
  GetParam(kMiq)->InitInt("Miq", 1, 0, 1);
  GetParam(kLiq)->InitInt("Liq", 1, 0, 1);
  AttachGraphics(MakeEditor(this));
  MakeDefaultPreset("-", kTOVRIXDescription.mNPresets);
}

void TOVRIX::Reset()
{
  const Mutex::Lock lock(mMutex);
}

void TOVRIX::OnParamChange(int paramIdx)
{
  const Mutex::Lock lock(mMutex);
  if (const IParam* param = GetParam(paramIdx))
    applyParameter(mSettings, paramIdx, param->GetValue());
}

void TOVRIX::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames)
{
  mEngine.process(mSettings, GetSampleRate(), GetParam(kBypass)->GetValue(), inputs, outputs,
                  nFrames);
}

IEFFECT_AU_PLUGIN(TOVRIX, kTOVRIXDescription)
