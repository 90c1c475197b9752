// IGraphics: input dispatch. Mouse and key events from the view reach the control under the
// point, or the one holding the capture; gestures on bound controls are announced to the host.
#include "graphics/IGraphics.h"

#include "core/IEffectBase.h"
#include "graphics/IControl.h"

// --- Input dispatch ------------------------------------------------------------------------------

int IGraphics::GetMouseControlIdx(int x, int y, bool mouseOver)
{
  // A capture overrides the hit test, so a dragged control keeps receiving events after the
  // pointer has left it.
  if (mCaptureIdx >= 0) return mCaptureIdx;
  // Searching from the end makes the last added of several overlapping controls win. A grayed
  // control is found only for hover, and only if it asks for that.
  for (int i = mControls.GetSize() - 1; i >= 0; --i)
  {
    IControl* control = mControls.Get(i);
    const bool eligible = !control->IsGrayed() || (mouseOver && control->GetMOWhenGrayed());
    if (!control->IsHidden() && eligible && control->IsHit(x, y)) return i;
  }
  return -1;
}

void IGraphics::ReleaseMouseCapture()
{
  mCaptureIdx = -1;
  mLastMouseX = -1;
  mLastMouseY = -1;
}

void IGraphics::OnMouseDown(int x, int y, IMouseMod* mod)
{
  // An old capture must go first, or the lookup below would return that control instead of the one
  // under the pointer.
  ReleaseMouseCapture();
  const int idx = GetMouseControlIdx(x, y);
  if (idx < 0) return;
  mCaptureIdx = idx;
  mLastMouseX = x;
  mLastMouseY = y;
  IControl* control = mControls.Get(idx);
  // The host hears of the gesture before the control can change its value; OnMouseUp closes it
  // only after the control has handled the release.
  if (control->ParamIdx() >= 0) mPlug->BeginInformHostOfParamChange(control->ParamIdx());
  control->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(int x, int y, IMouseMod* mod)
{
  // Look up before releasing, because the release clears the index that leads back to the captured
  // control.
  const int idx = GetMouseControlIdx(x, y);
  ReleaseMouseCapture();
  if (idx < 0) return;
  IControl* control = mControls.Get(idx);
  control->OnMouseUp(x, y, mod);
  if (control->ParamIdx() >= 0) mPlug->EndInformHostOfParamChange(control->ParamIdx());
}

void IGraphics::OnMouseDrag(int x, int y, IMouseMod* mod)
{
  if (mCaptureIdx < 0) return;
  // Deltas are relative to the last event that moved: going from x = 100 to 103 and then 107
  // reports 3 and 4.
  const int dX = x - mLastMouseX;
  const int dY = y - mLastMouseY;
  if (dX == 0 && dY == 0) return;
  mLastMouseX = x;
  mLastMouseY = y;
  mControls.Get(mCaptureIdx)->OnMouseDrag(x, y, dX, dY, mod);
}

bool IGraphics::OnMouseDblClick(int x, int y, IMouseMod* mod)
{
  ReleaseMouseCapture();
  const int idx = GetMouseControlIdx(x, y);
  if (idx < 0) return false;
  IControl* control = mControls.Get(idx);
  if (control->MouseDblAsSingleClick())
  {
    // The second press takes the capture like a first one, so drags that follow reach this
    // control.
    mCaptureIdx = idx;
    mLastMouseX = x;
    mLastMouseY = y;
    control->OnMouseDown(x, y, mod);
    return true;
  }
  control->OnMouseDblClick(x, y, mod);
  return false;
}

void IGraphics::OnMouseWheel(int x, int y, IMouseMod* mod, int delta)
{
  const int idx = GetMouseControlIdx(x, y);
  if (idx >= 0) mControls.Get(idx)->OnMouseWheel(x, y, mod, delta);
}

bool IGraphics::OnMouseOver(int x, int y, IMouseMod* mod)
{
  if (!mHoverEnabled) return false;
  const int idx = GetMouseControlIdx(x, y, true);
  if (idx >= 0)
  {
    mLastMouseX = x;
    mLastMouseY = y;
    mControls.Get(idx)->OnMouseOver(x, y, mod);
    // The control being left is told after the new one has been entered.
    if (mHoverIdx >= 0 && mHoverIdx != idx) mControls.Get(mHoverIdx)->OnMouseOut();
    mHoverIdx = idx;
  }
  return true;
}

void IGraphics::OnMouseOut()
{
  for (int i = 0; i < mControls.GetSize(); ++i)
    mControls.Get(i)->OnMouseOut();
  mHoverIdx = -1;
}

bool IGraphics::OnKeyDown(int x, int y, int key)
{
  const int idx = GetMouseControlIdx(x, y);
  // Index 0 is handled like a miss here, so its keys go to mKeyCatcher if one is set.
  if (idx > 0) return mControls.Get(idx)->OnKeyDown(x, y, key);
  return mKeyCatcher ? mKeyCatcher->OnKeyDown(x, y, key) : false;
}

int IGraphics::GetParamIdxForPTAutomation(int x, int y)
{
  const int idx = GetMouseControlIdx(x, y);
  mLastClickedParam = idx > 0 ? mControls.Get(idx)->ParamIdx() : -1;
  return mLastClickedParam;
}

int IGraphics::GetLastClickedParamForPTAutomation()
{
  // Reading consumes the value: a second call returns -1 until another lookup stores a parameter.
  const int param = mLastClickedParam;
  mLastClickedParam = -1;
  return param;
}
