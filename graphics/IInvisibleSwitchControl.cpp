/*
 * Paints nothing and flips its value on a click; a value of exactly 0.5 counts as on and becomes
 * 0.
 */
#include "graphics/IInvisibleSwitchControl.h"

IInvisibleSwitchControl::IInvisibleSwitchControl(IEffectBase* plug, IRECT rect, int paramIdx)
    : IControl(plug, rect, paramIdx, IChannelBlend::kBlendClobber)
{
}

bool IInvisibleSwitchControl::Draw(IGraphics*)
{
  return true;
}

void IInvisibleSwitchControl::OnMouseDown(int, int, IMouseMod*)
{
  mValue = mValue < 0.5 ? 1.0 : 0.0;
  SetDirty(true);
}
