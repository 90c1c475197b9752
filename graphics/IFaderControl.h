// A handle bitmap that slides along a track of the given length: bottom (or left) is 0. A click
// or drag moves the handle's centre to the mouse; the wheel moves it as on a knob.
#pragma once

#include "graphics/IControl.h"

class IFaderControl : public IControl
{
public:
  // With onlyHandleHits the handle alone takes the mouse, not the whole track.
  IFaderControl(IEffectBase* plug, int x, int y, int length, int paramIdx, IBitmap* handle,
                EDirection direction = kDirectionVertical, bool onlyHandleHits = false);

  bool Draw(IGraphics* graphics) override;
  // A secondary click prompts for the value.
  void OnMouseDown(int x, int y, IMouseMod* mod) override;
  void OnMouseDrag(int x, int y, int dX, int dY, IMouseMod* mod) override;
  void OnMouseWheel(int x, int y, IMouseMod* mod, int d) override;
  bool IsHit(int x, int y) override;

  // Where the handle is drawn for a value.
  IRECT GetHandleRECT(double value) const;

private:
  void SnapToMouse(int x, int y);
  int HandleSize() const; // along the track

  int mLength;
  IBitmap mHandle;
  EDirection mDirection;
  bool mOnlyHandleHits;
};
