#pragma once
// Reads a source bitmap at a fractional position for the scaled and rotated blits. Positions are
// in pixel-centre coordinates: (x, y) is the centre of pixel (x, y). Reads are clamped to a
// region of the source, so filtering never reaches outside it.

#include "ImagingKit/KitBitmap.h"

namespace kit
{

class KitSampler
{
public:
  // The region is the pixels x0..x1, y0..y1 (inclusive); it must lie inside src and be non-empty.
  KitSampler(const KitBitmap& src, int x0, int y0, int x1, int y1, bool bilinear);

  KitPixel sample(double x, double y) const;

private:
  KitPixel at(long long x, long long y) const;

  const KitBitmap& mSrc;
  int mX0, mY0, mX1, mY1;
  bool mBilinear;
};

} // namespace kit
