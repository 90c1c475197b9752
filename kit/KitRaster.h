#pragma once
// Clipping and pixel addressing shared by the kit's operations. Coordinates are widened to
// 64 bits before they are offset, so no int argument can overflow on the way to a clip.

#include "ImagingKit/KitBitmap.h"
#include "KitBlend.h"

#include <algorithm>
#include <cstddef>

namespace kit
{

// The half-open interval [lo, hi) of one axis.
struct Interval
{
  long long lo;
  long long hi;
  bool empty() const { return hi <= lo; }
};

inline Interval intersect(Interval a, Interval b)
{
  return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

inline Interval columnsOf(const KitBitmap& bm)
{
  return {0, bm.getWidth()};
}
inline Interval rowsOf(const KitBitmap& bm)
{
  return {0, bm.getHeight()};
}

inline KitPixel* pixelAt(KitBitmap& bm, long long x, long long y)
{
  return bm.getBits() + static_cast<std::ptrdiff_t>(y) * bm.getRowSpan() + x;
}

inline const KitPixel* pixelAt(const KitBitmap& bm, long long x, long long y)
{
  return bm.getBits() + static_cast<std::ptrdiff_t>(y) * bm.getRowSpan() + x;
}

inline bool inside(const KitBitmap& bm, long long x, long long y)
{
  return x >= 0 && y >= 0 && x < bm.getWidth() && y < bm.getHeight();
}

// Combines one pixel; positions outside the bitmap are ignored.
inline void plot(KitBitmap& bm, long long x, long long y, KitPixel color, float weight, int mode)
{
  if (inside(bm, x, y)) blendPixel(*pixelAt(bm, x, y), color, weight, mode);
}

// Combines the pixels x0..x1 (inclusive) of row y, clipped to the bitmap.
inline void fillSpan(KitBitmap& bm, long long y, long long x0, long long x1, KitPixel color,
                     float weight, int mode)
{
  if (y < 0 || y >= bm.getHeight()) return;
  const Interval cols = intersect({x0, x1 + 1}, columnsOf(bm));
  KitPixel* row = pixelAt(bm, 0, y);
  for (long long x = cols.lo; x < cols.hi; ++x)
    blendPixel(row[x], color, weight, mode);
}

} // namespace kit
