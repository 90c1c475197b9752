// Single pixels and filled rectangles.

#include "ImagingKit/KitPrimitives.h"

#include "KitRaster.h"

void KitPutPixel(KitBitmap* dest, int x, int y, KitPixel color, float alpha, int mode)
{
  if (dest) kit::plot(*dest, x, y, color, alpha, mode);
}

// Returns 0 for a null bitmap or a position outside it, which a stored pixel of 0 also gives.
KitPixel KitGetPixel(const KitBitmap* bm, int x, int y)
{
  return bm && kit::inside(*bm, x, y) ? *kit::pixelAt(*bm, x, y) : 0;
}

void KitFillRect(KitBitmap* dest, int x, int y, int w, int h, KitPixel color, float alpha, int mode)
{
  if (!dest || w <= 0 || h <= 0) return;
  // Clips rows before the loop: y = -3 with h = 5 leaves rows 0 and 1. fillSpan clips the columns.
  const kit::Interval rows = kit::intersect({y, static_cast<long long>(y) + h}, kit::rowsOf(*dest));
  for (long long row = rows.lo; row < rows.hi; ++row)
    kit::fillSpan(*dest, row, x, static_cast<long long>(x) + w - 1, color, alpha, mode);
}
