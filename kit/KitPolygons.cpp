// Filled triangles and convex polygons: each row is filled between the leftmost and rightmost
// points where the row's centre line meets the outline, both included.

#include "ImagingKit/KitPrimitives.h"

#include "KitRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

void fillConvex(KitBitmap& bm, const int* xs, const int* ys, int count, KitPixel color, float alpha,
                int mode)
{
  if (count <= 0 || !(alpha > 0.0f)) return;
  const auto [yMin, yMax] = std::minmax_element(ys, ys + count);
  const kit::Interval rows = kit::intersect({*yMin, *yMax + 1LL}, kit::rowsOf(bm));
  for (long long y = rows.lo; y < rows.hi; ++y)
  {
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    for (int i = 0; i < count; ++i)
    {
      const int j = i + 1 == count ? 0 : i + 1;
      const double xa = xs[i], ya = ys[i], xb = xs[j], yb = ys[j];
      const double fy = static_cast<double>(y);
      if (fy < std::min(ya, yb) || fy > std::max(ya, yb)) continue;
      if (ya == yb)
      {
        left = std::min({left, xa, xb});
        right = std::max({right, xa, xb});
        continue;
      }
      // Exact for integer vertices: the quotient is an integer exactly when the crossing is.
      const double x = xa + (fy - ya) * (xb - xa) / (yb - ya);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left <= right)
      kit::fillSpan(bm, y, static_cast<long long>(std::ceil(left)),
                    static_cast<long long>(std::floor(right)), color, alpha, mode);
  }
}

} // namespace

void KitFillTriangle(KitBitmap* dest, int x1, int y1, int x2, int y2, int x3, int y3,
                     KitPixel color, float alpha, int mode)
{
  const int xs[] = {x1, x2, x3};
  const int ys[] = {y1, y2, y3};
  if (dest) fillConvex(*dest, xs, ys, 3, color, alpha, mode);
}

void KitFillConvexPolygon(KitBitmap* dest, const int* xs, const int* ys, int count, KitPixel color,
                          float alpha, int mode)
{
  if (dest && xs && ys) fillConvex(*dest, xs, ys, count, color, alpha, mode);
}
