/*
 * A slider whose handle bitmap moves along a track. GetHandleRECT turns the value into a handle
 * position for drawing and hit testing, and SnapToMouse does the reverse for presses and drags.
 * Both use the track length less the handle size as the travel, so they must change together. New
 * values may leave the range briefly, as SetDirty clamps them before sending.
 */
#include "graphics/IFaderControl.h"

#include "graphics/IGraphics.h"

namespace
{
// The track is as wide across as one handle frame; frames are stacked vertically, hence H / N.
IRECT TrackRect(int x, int y, int length, const IBitmap* handle, EDirection direction)
{
  if (direction == kDirectionVertical) return IRECT(x, y, x + handle->W, y + length);
  return IRECT(x, y, x + length, y + handle->H / handle->N);
}
} // namespace

IFaderControl::IFaderControl(IEffectBase* plug, int x, int y, int length, int paramIdx,
                             IBitmap* handle, EDirection direction, bool onlyHandleHits)
    : IControl(plug, TrackRect(x, y, length, handle, direction), paramIdx), mLength(length),
      mHandle(*handle), mDirection(direction), mOnlyHandleHits(onlyHandleHits)
{
}

int IFaderControl::HandleSize() const
{
  return mDirection == kDirectionVertical ? mHandle.H / mHandle.N : mHandle.W;
}

IRECT IFaderControl::GetHandleRECT(double value) const
{
  const int w = mHandle.W;
  const int h = mHandle.H / mHandle.N;
  // A track of 100 with a handle of 20 leaves 80 to travel, so value 0.5 moves the handle 40
  // pixels.
  const int travel = static_cast<int>(value * (mLength - HandleSize()));
  if (mDirection == kDirectionVertical)
  {
    // Vertical faders count up from the bottom edge, so 0 rests there and 1 reaches the top.
    const int top = mRect.B - h - travel;
    return IRECT(mRect.L, top, mRect.L + w, top + h);
  }
  const int left = mRect.L + travel;
  return IRECT(left, mRect.T, left + w, mRect.T + h);
}

bool IFaderControl::Draw(IGraphics* graphics)
{
  const IRECT handle = GetHandleRECT(mValue);
  return graphics->DrawBitmap(&mHandle, &handle, 1, &mBlend);
}

void IFaderControl::OnMouseDown(int x, int y, IMouseMod* mod)
{
  if (mod->R)
  {
    PromptUserInput();
    return;
  }
  SnapToMouse(x, y);
}

void IFaderControl::OnMouseDrag(int x, int y, int, int, IMouseMod*)
{
  SnapToMouse(x, y);
}

void IFaderControl::OnMouseWheel(int, int, IMouseMod* mod, int d)
{
  mValue = mValue + d * (mod->S || mod->C ? 0.001 : 0.01);
  SetDirty(true);
}

bool IFaderControl::IsHit(int x, int y)
{
  // In handle-only mode the hit area moves with the value, and the target area is ignored.
  return mOnlyHandleHits ? GetHandleRECT(mValue).Contains(x, y) : IControl::IsHit(x, y);
}

void IFaderControl::SnapToMouse(int x, int y)
{
  const int size = HandleSize();
  const double travel = mLength - size;
  // A track no longer than its handle has nowhere to move the handle to.
  if (travel > 0.0)
  {
    const double centre = mDirection == kDirectionVertical ? mRect.B - y : x - mRect.L;
    // Half the handle is taken off to centre it on the mouse: 60 pixels along that same track
    // gives (60 - 10) / 80 = 0.625.
    mValue = (centre - 0.5 * size) / travel;
  }
  SetDirty(true);
}
