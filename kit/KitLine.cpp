// Lines: exact Bresenham steps, or Wu's antialiased steps, clipped to the bitmap before stepping
// so that a line with far-away end points costs only the pixels it draws.

#include "ImagingKit/KitPrimitives.h"

#include "KitRaster.h"

#include <cmath>
#include <utility>

namespace
{

// 64-bit coordinates times 64-bit deltas need more than 64 bits.
__extension__ using Wide = __int128;

// A line seen along its major axis a (one pixel per step) with minor axis b.
struct MajorLine
{
  bool steep;       // the major axis is y
  long long a1, b1; // the start, the end point with the smaller major coordinate
  long long da, db; // da >= 0
  long long aLimit; // bitmap size along a
  long long bLimit; // bitmap size along b

  MajorLine(const KitBitmap& bm, long long x1, long long y1, long long x2, long long y2)
  {
    steep = (y2 > y1 ? y2 - y1 : y1 - y2) > (x2 > x1 ? x2 - x1 : x1 - x2);
    if (steep)
    {
      std::swap(x1, y1);
      std::swap(x2, y2);
    }
    if (x1 > x2)
    {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    a1 = x1;
    b1 = y1;
    da = x2 - x1;
    db = y2 - y1;
    aLimit = steep ? bm.getHeight() : bm.getWidth();
    bLimit = steep ? bm.getWidth() : bm.getHeight();
  }

  // The steps whose major coordinate lies inside the bitmap.
  kit::Interval majorSteps() const { return kit::intersect({0, da + 1}, {-a1, aLimit - a1}); }

  void plot(KitBitmap& bm, long long i, long long b, KitPixel color, float weight, int mode) const
  {
    if (steep)
      kit::plot(bm, b, a1 + i, color, weight, mode);
    else
      kit::plot(bm, a1 + i, b, color, weight, mode);
  }
};

// The minor coordinate of step i, rounded half up: b1 + floor(i db / da + 1/2).
long long bresenhamMinor(const MajorLine& l, long long i)
{
  const Wide num = Wide{2} * i * l.db + l.da;
  const Wide den = Wide{2} * l.da;
  Wide q = num / den;
  if (num % den != 0 && num < 0) --q;
  return l.b1 + static_cast<long long>(q);
}

// The first step in [lo, hi) where a monotone predicate turns true, hi if it never does.
template <class Pred> long long firstStep(long long lo, long long hi, Pred pred)
{
  while (lo < hi)
  {
    const long long mid = lo + (hi - lo) / 2;
    if (pred(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

void thinLine(KitBitmap& bm, const MajorLine& l, KitPixel color, float alpha, int mode)
{
  const kit::Interval steps = l.majorSteps();
  if (steps.empty()) return;
  if (l.da == 0)
  {
    l.plot(bm, 0, l.b1, color, alpha, mode);
    return;
  }
  // The minor coordinate is monotone along the steps, so its valid range is one run of steps.
  const auto minor = [&l](long long i) { return bresenhamMinor(l, i); };
  const long long last = l.bLimit - 1;
  long long from, to;
  if (l.db >= 0)
  {
    from = firstStep(steps.lo, steps.hi, [&](long long i) { return minor(i) >= 0; });
    to = firstStep(steps.lo, steps.hi, [&](long long i) { return minor(i) > last; });
  }
  else
  {
    from = firstStep(steps.lo, steps.hi, [&](long long i) { return minor(i) <= last; });
    to = firstStep(steps.lo, steps.hi, [&](long long i) { return minor(i) < 0; });
  }
  for (long long i = from; i < to; ++i)
    l.plot(bm, i, minor(i), color, alpha, mode);
}

void smoothLine(KitBitmap& bm, const MajorLine& l, KitPixel color, float alpha, int mode)
{
  kit::Interval steps = l.majorSteps();
  if (l.da == 0)
  {
    if (!steps.empty()) l.plot(bm, 0, l.b1, color, alpha, mode);
    return;
  }
  const double slope = static_cast<double>(l.db) / static_cast<double>(l.da);
  if (l.db != 0)
  {
    // Keep the steps whose minor coordinate lies within a pixel of the bitmap, with a margin
    // for rounding; plot clips the rest.
    const double t0 = (-2.0 - static_cast<double>(l.b1)) / slope;
    const double t1 = (static_cast<double>(l.bLimit + 1 - l.b1)) / slope;
    const double lo = std::floor(std::min(t0, t1)) - 1.0;
    const double hi = std::ceil(std::max(t0, t1)) + 2.0;
    if (hi <= static_cast<double>(steps.lo) || lo >= static_cast<double>(steps.hi)) return;
    steps = kit::intersect(steps, {static_cast<long long>(std::max(lo, -1.0)),
                                   static_cast<long long>(std::min(hi, 1e18))});
  }
  for (long long i = steps.lo; i < steps.hi; ++i)
  {
    // Offsets from the integer start keep the coverage independent of where the line lies.
    const double m = static_cast<double>(i) * slope;
    const double whole = std::floor(m);
    const auto f = static_cast<float>(m - whole);
    const long long ib = l.b1 + static_cast<long long>(whole);
    l.plot(bm, i, ib, color, alpha * (1.0f - f), mode);
    l.plot(bm, i, ib + 1, color, alpha * f, mode);
  }
}

} // namespace

void KitLine(KitBitmap* dest, int x1, int y1, int x2, int y2, KitPixel color, float alpha, int mode,
             bool antialias)
{
  if (!dest || !(alpha > 0.0f)) return;
  const MajorLine line(*dest, x1, y1, x2, y2);
  if (antialias)
    smoothLine(*dest, line, color, alpha, mode);
  else
    thinLine(*dest, line, color, alpha, mode);
}
