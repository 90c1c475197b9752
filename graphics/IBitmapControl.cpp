/*
 * Turns a control's value into a film strip frame and draws that frame in the control's rectangle.
 */
#include "graphics/IBitmapControl.h"

#include "graphics/IGraphics.h"

int FilmStripFrame(int nFrames, double value)
{
  // Adding 0.5 before truncation rounds to the nearest step: 5 frames at 0.5 give 2.5, so i is 2
  // and the frame is 3.
  const int i = static_cast<int>((nFrames - 1) * value + 0.5);
  if (i < 0) return 1;
  if (i >= nFrames) return nFrames;
  return i + 1;
}

IBitmapControl::IBitmapControl(IEffectBase* plug, int x, int y, int paramIdx, IBitmap* bitmap,
                               IChannelBlend::EBlendMethod blendMethod)
    : IControl(plug, IRECT(x, y, bitmap), paramIdx, blendMethod), mBitmap(*bitmap)
{
}

bool IBitmapControl::Draw(IGraphics* graphics)
{
  const int frame = mBitmap.N < 2 ? 1 : FilmStripFrame(mBitmap.N, mValue);
  return graphics->DrawBitmap(&mBitmap, &mRect, frame, &mBlend);
}
