/*
 * Click handling for controls that show a bitmap strip of mBitmap.N frames. Each handler works out
 * a new mValue, from 0 for the first frame to 1 for the last, and then calls SetDirty(true). The
 * subclasses replace only the step they need: how a click picks the value, what the release does,
 * or, for the overlay, how mValue decides drawing and hit testing.
 */
#include "graphics/ISwitchControl.h"

#include "graphics/IGraphics.h"

#include <algorithm>

ISwitchControl::ISwitchControl(IEffectBase* plug, int x, int y, int paramIdx, IBitmap* bitmap,
                               IChannelBlend::EBlendMethod blendMethod)
    : IBitmapControl(plug, x, y, paramIdx, bitmap, blendMethod)
{
}

void ISwitchControl::OnMouseDown(int, int, IMouseMod*)
{
  // With N = 4 the step is 1/3: clicks give 1/3, 2/3, 1, and then 4/3, which wraps to 0. Below two
  // frames a step of 1 toggles between 0 and 1 and avoids dividing by zero.
  const double step = mBitmap.N >= 2 ? 1.0 / (mBitmap.N - 1) : 1.0;
  const double value = mValue + step;
  // The tolerance keeps the last step reachable when the steps do not add up to exactly 1.
  mValue = value > 1.001 ? 0.0 : value;
  SetDirty(true);
}

void ISwitchControl::OnMouseDblClick(int x, int y, IMouseMod* mod)
{
  OnMouseDown(x, y, mod);
}

void ISwitchPopUpControl::OnMouseDown(int, int, IMouseMod*)
{
  GetGUI()->PromptUserInput(this, GetParam(), &mRect);
  SetDirty(true);
}

ISwitchFramesControl::ISwitchFramesControl(IEffectBase* plug, int x, int y, int paramIdx,
                                           IBitmap* bitmap, bool imagesAreHorizontal,
                                           IChannelBlend::EBlendMethod blendMethod)
    : ISwitchControl(plug, x, y, paramIdx, bitmap, blendMethod),
      mImagesAreHorizontal(imagesAreHorizontal)
{
  mDisablePrompt = false;
}

void ISwitchFramesControl::OnMouseDown(int x, int y, IMouseMod* mod)
{
  if (mod->R)
  {
    PromptUserInput();
    return;
  }
  const int n = mBitmap.N;
  if (n < 2)
  {
    mValue = 0.0;
  }
  else
  {
    const int offset = mImagesAreHorizontal ? x - mRect.L : y - mRect.T;
    const int extent = mImagesAreHorizontal ? mRect.W() : mRect.H();
    // Multiplying first keeps the integer division exact enough: N = 4, extent 100 and offset 60
    // give 240 / 100 = part 2, value 2/3. An offset equal to the extent would give part N, hence
    // the clamp.
    const int part = std::clamp(offset * n / extent, 0, n - 1);
    mValue = static_cast<double>(part) / (n - 1);
  }
  SetDirty(true);
}

void IContactControl::OnMouseUp(int, int, IMouseMod*)
{
  mValue = 0.0;
  SetDirty(true);
}

IBitmapOverlayControl::IBitmapOverlayControl(IEffectBase* plug, int x, int y, int paramIdx,
                                             IBitmap* bitmap, IRECT targetArea,
                                             IChannelBlend::EBlendMethod blendMethod)
    : ISwitchControl(plug, x, y, paramIdx, bitmap, blendMethod), mTargetArea(targetArea)
{
}

bool IBitmapOverlayControl::Draw(IGraphics* graphics)
{
  return mValue < 0.5 ? true : IBitmapControl::Draw(graphics);
}

bool IBitmapOverlayControl::IsHit(int x, int y)
{
  // Uses the same 0.5 threshold as Draw, so the area that takes clicks changes together with what
  // is visible.
  return (mValue < 0.5 ? mTargetArea : mRect).Contains(x, y);
}
