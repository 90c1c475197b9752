// An invisible on/off area: a click sets 1 when the value was below 0.5, otherwise 0.
#pragma once

#include "graphics/IControl.h"

class IInvisibleSwitchControl : public IControl
{
public:
  IInvisibleSwitchControl(IEffectBase* plug, IRECT rect, int paramIdx);

  bool Draw(IGraphics* graphics) override;
  void OnMouseDown(int x, int y, IMouseMod* mod) override;
};
