// n buttons spread evenly over the rectangle along the direction, each one frame of a two-frame
// strip: the selected button shows frame 2, the others frame 1. A click on button j selects
// the value j / (n - 1); reversed, button 0 lies at the bottom (or right) end.
#pragma once

#include "graphics/IControl.h"

#include <vector>

class IRadioButtonsControl : public IControl
{
public:
  IRadioButtonsControl(IEffectBase* plug, IRECT rect, int paramIdx, int nButtons, IBitmap* bitmap,
                       EDirection direction = kDirectionVertical, bool reverse = false);

  bool Draw(IGraphics* graphics) override;
  // A secondary click prompts for the value.
  void OnMouseDown(int x, int y, IMouseMod* mod) override;

private:
  std::vector<IRECT> mButtons; // button i at index i
  IBitmap mBitmap;
};
