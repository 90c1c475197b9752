#pragma once
// A picture drawn four times larger than it is shown and then reduced by averaging, so that every
// shape the kit fills, polygons included, gets smooth edges. The pixels are premultiplied by
// their alpha: the kit's copy mode composes exactly that way over transparent black, and
// averaging premultiplied pixels mixes colour and coverage correctly. Coordinates are picture
// pixels as floats, (0, 0) the top-left corner of the top-left pixel.

#include "Layout.h"

#include "ImagingKit/KitMemBitmap.h"
#include "ImagingKit/KitPixel.h"

#include <functional>
#include <memory>
#include <span>

namespace artwork
{

struct Rect
{
  float left;
  float top;
  float right;
  float bottom;
};

class Canvas
{
public:
  Canvas(int width, int height);

  int width() const { return mWidth; }
  int height() const { return mHeight; }

  // Shapes of one opaque colour, laid over what is there with the given opacity.
  void fillRect(Rect r, KitPixel colour, float alpha = 1.0f);
  void fillRoundRect(Rect r, float radius, KitPixel colour, float alpha = 1.0f);
  void fillCircle(Point centre, float radius, KitPixel colour, float alpha = 1.0f);
  void fillPolygon(std::span<const Point> points, KitPixel colour, float alpha = 1.0f);
  // A straight stroke with round ends.
  void stroke(Point from, Point to, float width, KitPixel colour, float alpha = 1.0f);
  // The band between two radii from angle a0 to a1 (radians, 0 up, clockwise).
  void fillArcBand(Point centre, float inner, float outer, float a0, float a1, KitPixel colour,
                   float alpha = 1.0f);

  // A rounded rectangle whose colour runs from top to bottom.
  void fillRoundRectGradient(Rect r, float radius, KitPixel top, KitPixel bottom);
  // A disc whose every point takes the colour the function gives for its offset from the centre.
  void shadeDisc(Point centre, float radius, const std::function<KitPixel(float, float)>& colourAt);

  // The picture at its real size, premultiplied.
  std::unique_ptr<KitMemBitmap> resolve() const;

private:
  // Runs draw on the large bitmap when alpha is 1; otherwise on a cleared scratch layer inside
  // bounds, which is then laid over the picture with that opacity, so overlapping parts of one
  // shape are weighted once.
  void paint(Rect bounds, float alpha, const std::function<void(KitMemBitmap&)>& draw);

  int mWidth;
  int mHeight;
  KitMemBitmap mLarge;
  KitMemBitmap mScratch;
};

// Colour arithmetic for painters.
KitPixel mix(KitPixel a, KitPixel b, float t);
KitPixel rgb(int r, int g, int b);

} // namespace artwork
