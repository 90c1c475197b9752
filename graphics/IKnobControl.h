// Knobs: dragging along the knob's direction, or the wheel, moves the value. The variants draw
// a film-strip frame, a radial line, a rotated bitmap or a rotated mask over a fixed base.
#pragma once

#include "graphics/IControl.h"

#include <numbers>

class IKnobControl : public IControl
{
public:
  static constexpr double kDefaultGearing = 4.0;

  // gearing: how many control heights (or widths) of mouse travel cover the whole range.
  IKnobControl(IEffectBase* plug, IRECT rect, int paramIdx,
               EDirection direction = kDirectionVertical, double gearing = kDefaultGearing);

  // Upward (or rightward) travel of one control height (or width) adds 1 / gearing; Shift or
  // Control gear ten times finer.
  void OnMouseDrag(int x, int y, int dX, int dY, IMouseMod* mod) override;
  // 0.01 per wheel step, 0.001 with Shift or Control.
  void OnMouseWheel(int x, int y, IMouseMod* mod, int d) override;

protected:
  EDirection mDirection;
  double mGearing;
};

// Shows one frame of a film strip for its value; the rectangle is one frame placed at (x, y).
class IKnobMultiControl : public IKnobControl
{
public:
  IKnobMultiControl(IEffectBase* plug, int x, int y, int paramIdx, IBitmap* bitmap,
                    EDirection direction = kDirectionVertical, double gearing = kDefaultGearing);

  bool Draw(IGraphics* graphics) override;

protected:
  IBitmap mBitmap;
};

// A line from the inner to the outer radius about the rectangle's centre, at the angle
// minAngle + value * (maxAngle - minAngle): radians, clockwise from straight up. An outer
// radius of 0 means half the rectangle's width.
class IKnobLineControl : public IKnobControl
{
public:
  IKnobLineControl(IEffectBase* plug, IRECT rect, int paramIdx, const IColor* color,
                   double minAngle = -0.75 * std::numbers::pi,
                   double maxAngle = 0.75 * std::numbers::pi, double innerRadius = 0.0,
                   double outerRadius = 0.0, EDirection direction = kDirectionVertical,
                   double gearing = kDefaultGearing);

  bool Draw(IGraphics* graphics) override;

private:
  IColor mColor;
  float mMinAngle, mMaxAngle, mInnerRadius, mOuterRadius;
};

// The whole bitmap rotated about the rectangle's centre by minAngle + value * (maxAngle -
// minAngle), in radians; yOffset moves the centre of rotation down.
class IKnobRotaterControl : public IKnobControl
{
public:
  IKnobRotaterControl(IEffectBase* plug, int x, int y, int paramIdx, IBitmap* bitmap,
                      double minAngle = -0.75 * std::numbers::pi,
                      double maxAngle = 0.75 * std::numbers::pi, int yOffset = 0,
                      EDirection direction = kDirectionVertical, double gearing = kDefaultGearing);

  bool Draw(IGraphics* graphics) override;

private:
  IBitmap mBitmap;
  double mMinAngle, mMaxAngle;
  int mYOffset;
};

// A fixed base with a mask and a top layer rotated by minAngle + value * (maxAngle - minAngle),
// in degrees (see IGraphics::DrawRotatedMask).
class IKnobRotatingMaskControl : public IKnobControl
{
public:
  IKnobRotatingMaskControl(IEffectBase* plug, int x, int y, int paramIdx, IBitmap* base,
                           IBitmap* mask, IBitmap* top, double minAngle = -135.0,
                           double maxAngle = 135.0, EDirection direction = kDirectionVertical,
                           double gearing = kDefaultGearing);

  bool Draw(IGraphics* graphics) override;

private:
  IBitmap mBase, mMask, mTop;
  double mMinAngle, mMaxAngle;
};
