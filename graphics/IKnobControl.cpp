/*
 * Turns mouse travel and wheel steps into changes of mValue, and mValue into a picture. The base
 * class handles the input and marks the control dirty; each derived class adds a Draw that works
 * out its frame or angle from the current mValue, so neither is stored between paints. The bitmap
 * variants size their rectangle from one frame of the bitmap, and that size also sets how far a
 * drag must travel.
 */
#include "graphics/IKnobControl.h"

#include "graphics/IBitmapControl.h"
#include "graphics/IGraphics.h"

namespace
{
// Either modifier is enough, and holding both is no finer than holding one.
bool FineAdjust(const IMouseMod* mod)
{
  return mod->S || mod->C;
}
} // namespace

IKnobControl::IKnobControl(IEffectBase* plug, IRECT rect, int paramIdx, EDirection direction,
                           double gearing)
    : IControl(plug, rect, paramIdx), mDirection(direction), mGearing(gearing)
{
}

void IKnobControl::OnMouseDrag(int, int, int dX, int dY, IMouseMod* mod)
{
  // With gearing 4 and a control 50 pixels high, dragging 20 pixels up adds -20 / -50 / 4 = 0.1;
  // with Shift the divisor is 40 and the step 0.01.
  const double gearing = FineAdjust(mod) ? 10.0 * mGearing : mGearing;
  // Screen y grows downwards, so upward travel (negative dY) over T - B turns the value up.
  const double change = mDirection == kDirectionVertical
                            ? static_cast<double>(dY) / (mRect.T - mRect.B)
                            : static_cast<double>(dX) / (mRect.R - mRect.L);
  mValue = mValue + change / gearing;
  SetDirty(true);
}

void IKnobControl::OnMouseWheel(int, int, IMouseMod* mod, int d)
{
  mValue = mValue + d * (FineAdjust(mod) ? 0.001 : 0.01);
  SetDirty(true);
}

// The handle is copied, so the caller's IBitmap may go away afterwards, but the shared pixels must
// stay alive in the bitmap cache.
IKnobMultiControl::IKnobMultiControl(IEffectBase* plug, int x, int y, int paramIdx, IBitmap* bitmap,
                                     EDirection direction, double gearing)
    : IKnobControl(plug, IRECT(x, y, bitmap), paramIdx, direction, gearing), mBitmap(*bitmap)
{
}

bool IKnobMultiControl::Draw(IGraphics* graphics)
{
  return graphics->DrawBitmap(&mBitmap, &mRect, FilmStripFrame(mBitmap.N, mValue), &mBlend);
}

// The fallback radius is worked out once from the rect argument: a control 60 pixels wide gets a
// line reaching 30 pixels from the centre.
IKnobLineControl::IKnobLineControl(IEffectBase* plug, IRECT rect, int paramIdx, const IColor* color,
                                   double minAngle, double maxAngle, double innerRadius,
                                   double outerRadius, EDirection direction, double gearing)
    : IKnobControl(plug, rect, paramIdx, direction, gearing), mColor(*color),
      mMinAngle(static_cast<float>(minAngle)), mMaxAngle(static_cast<float>(maxAngle)),
      mInnerRadius(static_cast<float>(innerRadius)),
      mOuterRadius(static_cast<float>(outerRadius != 0.0 ? outerRadius : 0.5 * rect.W()))
{
}

bool IKnobLineControl::Draw(IGraphics* graphics)
{
  // With the default range, value 0.5 gives -0.75 pi + 0.5 * 1.5 pi = 0, which is straight up.
  const float angle = mMinAngle + static_cast<float>(mValue) * (mMaxAngle - mMinAngle);
  return graphics->DrawRadialLine(&mColor, mRect.MW(), mRect.MH(), angle, mInnerRadius,
                                  mOuterRadius, &mBlend, true);
}

IKnobRotaterControl::IKnobRotaterControl(IEffectBase* plug, int x, int y, int paramIdx,
                                         IBitmap* bitmap, double minAngle, double maxAngle,
                                         int yOffset, EDirection direction, double gearing)
    : IKnobControl(plug, IRECT(x, y, bitmap), paramIdx, direction, gearing), mBitmap(*bitmap),
      mMinAngle(minAngle), mMaxAngle(maxAngle), mYOffset(yOffset)
{
}

bool IKnobRotaterControl::Draw(IGraphics* graphics)
{
  const double angle = mMinAngle + mValue * (mMaxAngle - mMinAngle);
  // The centre is cut to whole pixels: edges 10 and 41 have their middle at 25.5, which is passed
  // as 25.
  return graphics->DrawRotatedBitmap(&mBitmap, static_cast<int>(mRect.MW()),
                                     static_cast<int>(mRect.MH()), angle, mYOffset, &mBlend);
}

IKnobRotatingMaskControl::IKnobRotatingMaskControl(IEffectBase* plug, int x, int y, int paramIdx,
                                                   IBitmap* base, IBitmap* mask, IBitmap* top,
                                                   double minAngle, double maxAngle,
                                                   EDirection direction, double gearing)
    : IKnobControl(plug, IRECT(x, y, base), paramIdx, direction, gearing), mBase(*base),
      mMask(*mask), mTop(*top), mMinAngle(minAngle), mMaxAngle(maxAngle)
{
}

bool IKnobRotatingMaskControl::Draw(IGraphics* graphics)
{
  // With the default range, value 0.75 gives -135 + 0.75 * 270 = 67.5 degrees.
  const double angle = mMinAngle + mValue * (mMaxAngle - mMinAngle);
  return graphics->DrawRotatedMask(&mBase, &mMask, &mTop, mRect.L, mRect.T, angle, &mBlend);
}
