// Arcs, circles, filled circles and rounded rectangles.
//
// The hard edge of a disc of radius r is r + 0.5 from its centre: a pixel is inside when its
// point lies within that distance. The hard outline is the inside pixels with a 4-neighbour
// outside, so it is exactly the border of the hard fill. Antialiased, the outline's coverage is
// 1 - |d - r| and the fill's is clamped r + 1 - d, at d the pixel's distance from the centre.

#include "ImagingKit/KitPrimitives.h"

#include "KitRaster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A box of pixels (inclusive bounds) that a shape may touch.
struct Box
{
  long long x0, y0, x1, y1;
};

Box boundsOf(const KitBitmap& bm)
{
  return {0, 0, bm.getWidth() - 1LL, bm.getHeight() - 1LL};
}

Box intersect(Box a, Box b)
{
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Which part of the circle an outline covers, by angle (0 up, clockwise).
struct AngleRange
{
  double from = 0.0;
  double span = kTwoPi;

  bool contains(double dx, double dy) const
  {
    if (span >= kTwoPi) return true;
    // Angles arrive as floats: allow for their rounding, so that an arc ending at a right angle
    // keeps the pixel on the axis.
    constexpr double slack = 1e-6;
    double rel = std::fmod(std::atan2(dx, -dy) - from + slack, kTwoPi);
    if (rel < 0.0) rel += kTwoPi;
    return rel <= span + 2 * slack;
  }
};

struct Circle
{
  double cx, cy, r;

  bool valid() const
  {
    return std::isfinite(cx) && std::isfinite(cy) && std::isfinite(r) && r >= 0;
  }

  bool insideHard(long long x, long long y) const
  {
    const double dx = static_cast<double>(x) - cx;
    const double dy = static_cast<double>(y) - cy;
    const double edge = r + 0.5;
    return dx * dx + dy * dy <= edge * edge;
  }

  double distance(long long x, long long y) const
  {
    return std::hypot(static_cast<double>(x) - cx, static_cast<double>(y) - cy);
  }

  // The pixels that can be within r + 1 of the centre, clipped to a box.
  Box reach(Box clip) const
  {
    const double ro = r + 1.0;
    const double lim = 4e18;
    return intersect({static_cast<long long>(std::clamp(std::floor(cx - ro), -lim, lim)),
                      static_cast<long long>(std::clamp(std::floor(cy - ro), -lim, lim)),
                      static_cast<long long>(std::clamp(std::ceil(cx + ro), -lim, lim)),
                      static_cast<long long>(std::clamp(std::ceil(cy + ro), -lim, lim))},
                     clip);
  }
};

// The columns of a row that can be within r + 1 of the centre, given (r + 1)^2 - dy^2 >= 0.
Box rowReach(const Circle& c, Box box, double outer2)
{
  const double outer = std::sqrt(outer2) + 1.0;
  const double lo = std::floor(c.cx - outer), hi = std::ceil(c.cx + outer);
  return {std::max(box.x0, static_cast<long long>(std::max(lo, -4e18))), box.y0,
          std::min(box.x1, static_cast<long long>(std::min(hi, 4e18))), box.y1};
}

double ringCoverage(const Circle& c, long long x, long long y, bool antialias)
{
  if (antialias) return std::max(0.0, 1.0 - std::abs(c.distance(x, y) - c.r));
  if (!c.insideHard(x, y)) return 0.0;
  const bool interior = c.insideHard(x - 1, y) && c.insideHard(x + 1, y) &&
                        c.insideHard(x, y - 1) && c.insideHard(x, y + 1);
  return interior ? 0.0 : 1.0;
}

void drawRing(KitBitmap& bm, const Circle& c, Box clip, AngleRange angles, KitPixel color,
              float alpha, int mode, bool antialias)
{
  if (!c.valid() || !(alpha > 0.0f)) return;
  const Box box = c.reach(intersect(clip, boundsOf(bm)));
  for (long long y = box.y0; y <= box.y1; ++y)
  {
    // Ring pixels lie within (r - 1, r + 1] of the centre: visit the two runs of the row that
    // can hold them, not the inside of the disc.
    const double dy = static_cast<double>(y) - c.cy;
    const double outer2 = (c.r + 1.0) * (c.r + 1.0) - dy * dy;
    if (outer2 < 0.0) continue;
    const double inner =
        c.r - 1.0 > std::abs(dy) ? std::sqrt((c.r - 1.0) * (c.r - 1.0) - dy * dy) : 0.0;
    const long long skipFrom = static_cast<long long>(std::ceil(c.cx - inner + 1.0));
    const long long skipTo = static_cast<long long>(std::floor(c.cx + inner - 1.0));
    const Box run = rowReach(c, box, outer2);
    for (long long x = run.x0; x <= run.x1; ++x)
    {
      if (x >= skipFrom && x <= skipTo) x = skipTo + 1;
      if (x > run.x1) break;
      const double coverage = ringCoverage(c, x, y, antialias);
      if (coverage > 0.0 &&
          angles.contains(static_cast<double>(x) - c.cx, static_cast<double>(y) - c.cy))
        kit::plot(bm, x, y, color, alpha * static_cast<float>(coverage), mode);
    }
  }
}

} // namespace

void KitArc(KitBitmap* dest, float cx, float cy, float r, float minAngle, float maxAngle,
            KitPixel color, float alpha, int mode, bool antialias)
{
  if (!dest || !std::isfinite(minAngle) || !std::isfinite(maxAngle)) return;
  if (maxAngle < minAngle) std::swap(minAngle, maxAngle);
  const AngleRange angles{minAngle, static_cast<double>(maxAngle) - minAngle};
  drawRing(*dest, {cx, cy, r}, boundsOf(*dest), angles, color, alpha, mode, antialias);
}

void KitCircle(KitBitmap* dest, float cx, float cy, float r, KitPixel color, float alpha, int mode,
               bool antialias)
{
  if (dest)
    drawRing(*dest, {cx, cy, r}, boundsOf(*dest), AngleRange{}, color, alpha, mode, antialias);
}

void KitFillCircle(KitBitmap* dest, float cx, float cy, float r, KitPixel color, float alpha,
                   int mode, bool antialias)
{
  const Circle c{cx, cy, r};
  if (!dest || !c.valid() || !(alpha > 0.0f)) return;
  const Box box = c.reach(boundsOf(*dest));
  for (long long y = box.y0; y <= box.y1; ++y)
  {
    const double dy = static_cast<double>(y) - c.cy;
    const double outer2 = (c.r + 1.0) * (c.r + 1.0) - dy * dy;
    if (outer2 < 0.0) continue;
    const Box run = rowReach(c, box, outer2);
    for (long long x = run.x0; x <= run.x1; ++x)
    {
      const double coverage = antialias ? std::clamp(c.r + 1.0 - c.distance(x, y), 0.0, 1.0)
                                        : (c.insideHard(x, y) ? 1.0 : 0.0);
      if (coverage > 0.0) kit::plot(*dest, x, y, color, alpha * static_cast<float>(coverage), mode);
    }
  }
}

void KitRoundRect(KitBitmap* dest, int x, int y, int w, int h, int cornerRadius, KitPixel color,
                  float alpha, int mode, bool antialias)
{
  if (!dest || w <= 0 || h <= 0) return;
  const long long x0 = x, y0 = y;
  const long long x1 = x0 + w - 1, y1 = y0 + h - 1;
  if (w == 1 || h == 1)
  {
    KitFillRect(dest, x, y, w, h, color, alpha, mode);
    return;
  }
  const long long r = std::clamp<long long>(cornerRadius, 0, (std::min(w, h) - 1) / 2);
  // Corner centres; when the two of a side meet, the right or lower corner gives up the shared
  // column or row so that no pixel is combined twice.
  const long long left = x0 + r, right = x1 - r, top = y0 + r, bottom = y1 - r;
  const long long rightFrom = std::max(right, left + 1);
  const long long bottomFrom = std::max(bottom, top + 1);
  const auto corner = [&](long long cx, long long cy, Box clip)
  {
    drawRing(*dest, {static_cast<double>(cx), static_cast<double>(cy), static_cast<double>(r)},
             clip, AngleRange{}, color, alpha, mode, antialias);
  };
  corner(left, top, {x0, y0, left, top});
  corner(right, top, {rightFrom, y0, x1, top});
  corner(left, bottom, {x0, bottomFrom, left, y1});
  corner(right, bottom, {rightFrom, bottomFrom, x1, y1});
  kit::fillSpan(*dest, y0, left + 1, rightFrom - 1, color, alpha, mode);
  kit::fillSpan(*dest, y1, left + 1, rightFrom - 1, color, alpha, mode);
  const kit::Interval sides = kit::intersect({top + 1, bottomFrom}, kit::rowsOf(*dest));
  for (long long row = sides.lo; row < sides.hi; ++row)
  {
    kit::plot(*dest, x0, row, color, alpha, mode);
    kit::plot(*dest, x1, row, color, alpha, mode);
  }
}
