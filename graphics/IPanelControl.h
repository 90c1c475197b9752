// A rectangle filled with one colour.
#pragma once

#include "graphics/IControl.h"

class IPanelControl : public IControl
{
public:
  IPanelControl(IEffectBase* plug, IRECT rect, const IColor* color);

  bool Draw(IGraphics* graphics) override;

private:
  IColor mColor;
};
