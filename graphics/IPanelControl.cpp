/*
 * Fills its rectangle with a colour copied from the caller's IColor when constructed.
 */
#include "graphics/IPanelControl.h"

#include "graphics/IGraphics.h"

IPanelControl::IPanelControl(IEffectBase* plug, IRECT rect, const IColor* color)
    : IControl(plug, rect), mColor(*color)
{
}

bool IPanelControl::Draw(IGraphics* graphics)
{
  return graphics->FillIRect(&mColor, &mRect, &mBlend);
}
