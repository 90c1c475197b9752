// The view layer's test plug-in: a pass-through effect whose editor has what the equalizer's
// lacks, an enumerated and a double parameter (and an integer one) behind caption controls that
// open menus and text entries, and a line knob to turn. Its view layer is built under the name
// TvxMacTest, so its classes register as IGraphicsCocoa_vTvxMacTest_au and TvxMacTest_View.
//
// Editor, 120 by 100, over a background of four coloured quadrants (bg.png):
//   knob "Level"          (0, 0, 50, 50)
//   caption "Level"       (70, 0, 120, 15)    double 0..10, text entry
//   caption "Shape"       (70, 15, 120, 30)   enum "Sine", "Square", "Saw", menu
//   caption "Steps"       (70, 30, 120, 45)   int 0..100, text entry

#include "tests/graphics/mac/MacTestEffect.h"
#include "au/IEffectAU.h"
#include "au/IEffectAUPlugin.h"
#include "graphics/IKnobControl.h"
#include "graphics/ITextControl.h"
#include "graphics/mac/IGraphicsMac.h"
#include "tests/graphics/mac/MacTestEffectDescription.h"

#include <memory>

namespace
{

class MacTestEffect : public IEffectAU
{
public:
  explicit MacTestEffect(IEffectInstanceInfo info)
      : IEffectAU(std::move(info), kMacTestEffectDescription)
  {
    GetParam(kMacTestLevel)->InitDouble("Level", 5.0, 0.0, 10.0, 0.01, "dB");
    GetParam(kMacTestShape)->InitEnum("Shape", 0, 3);
    GetParam(kMacTestShape)->SetDisplayText(0, "Sine");
    GetParam(kMacTestShape)->SetDisplayText(1, "Square");
    GetParam(kMacTestShape)->SetDisplayText(2, "Saw");
    GetParam(kMacTestSteps)->InitInt("Steps", 3, 0, 100);

    auto* graphics = new IGraphicsMac(this, kMacTestWidth, kMacTestHeight);
    graphics->SetBundleID(kMacTestEffectDescription.mAU.mBundleIdentifier);
    graphics->AttachBackground(1, "resources/img/bg.png");
    const IColor white = COLOR_WHITE;
    graphics->AttachControl(
        new IKnobLineControl(this, IRECT(0, 0, 50, 50), kMacTestLevel, &white, -2.0, 2.0, 0, 24));
    const IText text(10);
    graphics->AttachControl(new ICaptionControl(this, kMacTestLevelCaption, kMacTestLevel, &text));
    graphics->AttachControl(new ICaptionControl(this, kMacTestShapeCaption, kMacTestShape, &text));
    graphics->AttachControl(new ICaptionControl(this, kMacTestStepsCaption, kMacTestSteps, &text));
    AttachGraphics(graphics);
    MakeDefaultPreset("-", 1);
  }
};

} // namespace

IEFFECT_AU_PLUGIN(MacTestEffect, kMacTestEffectDescription)
