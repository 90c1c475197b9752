/*
 * Looks up a colour at a fractional source position, either from the nearest pixel or as a
 * weighted mix of four. Both paths read through the same clamped access, so positions past the
 * region repeat its edge pixels. The source is held by reference and must outlive the sampler.
 */
#include "KitSampler.h"

#include "KitRaster.h"

#include <algorithm>
#include <cmath>

namespace kit
{

KitSampler::KitSampler(const KitBitmap& src, int x0, int y0, int x1, int y1, bool bilinear)
    : mSrc(src), mX0(x0), mY0(y0), mX1(x1), mY1(y1), mBilinear(bilinear)
{
}

KitPixel KitSampler::at(long long x, long long y) const
{
  return *pixelAt(mSrc, std::clamp<long long>(x, mX0, mX1), std::clamp<long long>(y, mY0, mY1));
}

KitPixel KitSampler::sample(double x, double y) const
{
  // Halves round up: 1.5 reads pixel 2 and -0.5 reads pixel 0.
  if (!mBilinear)
    return at(static_cast<long long>(std::floor(x + 0.5)),
              static_cast<long long>(std::floor(y + 0.5)));

  const double fx0 = std::floor(x);
  const double fy0 = std::floor(y);
  const double fx = x - fx0;
  const double fy = y - fy0;
  const auto ix = static_cast<long long>(fx0);
  const auto iy = static_cast<long long>(fy0);
  const KitPixel p00 = at(ix, iy);
  const KitPixel p10 = at(ix + 1, iy);
  const KitPixel p01 = at(ix, iy + 1);
  const KitPixel p11 = at(ix + 1, iy + 1);
  // The four weights sum to 1. At x = 2.25 on a whole y, pixel 2 counts 0.75 and pixel 3 counts
  // 0.25.
  const double w00 = (1.0 - fx) * (1.0 - fy);
  const double w10 = fx * (1.0 - fy);
  const double w01 = (1.0 - fx) * fy;
  const double w11 = fx * fy;
  KitPixel out = 0;
  for (int shift = 0; shift < 32; shift += 8)
  {
    const auto channel = [shift](KitPixel p) { return static_cast<double>((p >> shift) & 0xff); };
    const double v =
        w00 * channel(p00) + w10 * channel(p10) + w01 * channel(p01) + w11 * channel(p11);
    out |= static_cast<KitPixel>(std::clamp(static_cast<int>(v + 0.5), 0, 255)) << shift;
  }
  return out;
}

} // namespace kit
