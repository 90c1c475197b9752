// Film-strip switches: a click steps through the frames. The variants pop up the value prompt,
// pick a frame by where the click lands, spring back on release, or show only when on.
#pragma once

#include "graphics/IBitmapControl.h"

class ISwitchControl : public IBitmapControl
{
public:
  ISwitchControl(IEffectBase* plug, int x, int y, int paramIdx, IBitmap* bitmap,
                 IChannelBlend::EBlendMethod blendMethod = IChannelBlend::kBlendNone);

  // Advances by one frame step, 1 / (N - 1), wrapping to 0 past 1.
  void OnMouseDown(int x, int y, IMouseMod* mod) override;
  // A double click is one more click.
  void OnMouseDblClick(int x, int y, IMouseMod* mod) override;
};

// A click opens the parameter's prompt (a menu of its display texts, or a text entry).
class ISwitchPopUpControl : public ISwitchControl
{
public:
  using ISwitchControl::ISwitchControl;

  void OnMouseDown(int x, int y, IMouseMod* mod) override;
};

// The rectangle is split into N equal parts, one per frame, side by side or stacked; a click
// in part j selects frame j. A secondary click prompts for the value.
class ISwitchFramesControl : public ISwitchControl
{
public:
  ISwitchFramesControl(IEffectBase* plug, int x, int y, int paramIdx, IBitmap* bitmap,
                       bool imagesAreHorizontal = false,
                       IChannelBlend::EBlendMethod blendMethod = IChannelBlend::kBlendNone);

  void OnMouseDown(int x, int y, IMouseMod* mod) override;

private:
  bool mImagesAreHorizontal;
};

// A momentary button: a click advances like a switch, the release returns it to 0.
class IContactControl : public ISwitchControl
{
public:
  using ISwitchControl::ISwitchControl;

  void OnMouseUp(int x, int y, IMouseMod* mod) override;
};

// Below 0.5 it draws nothing and takes the mouse in the given target area; from 0.5 it draws
// like a bitmap control and takes the mouse in its own rectangle.
class IBitmapOverlayControl : public ISwitchControl
{
public:
  IBitmapOverlayControl(IEffectBase* plug, int x, int y, int paramIdx, IBitmap* bitmap,
                        IRECT targetArea,
                        IChannelBlend::EBlendMethod blendMethod = IChannelBlend::kBlendNone);

  bool Draw(IGraphics* graphics) override;
  bool IsHit(int x, int y) override;

private:
  IRECT mTargetArea;
};
