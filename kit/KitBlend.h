#pragma once
// The one place where a source pixel is combined with a destination pixel. Every blit, shape and
// glyph goes through blendPixel, so the modes behave the same everywhere.
//
// With t the weight (alpha times coverage, times source alpha / 255 under KIT_BLIT_USE_ALPHA),
// each colour channel becomes
//   copy:  d + (s - d) t
//   add:   min(255, d + s t)
//   dodge: d + (min(255, d * 256 / (256 - s)) - d) t
// rounded to nearest. The alpha channel follows the same rule, except under KIT_BLIT_USE_ALPHA,
// where the source alpha has already been spent as coverage and the result's alpha is that of
// compositing over: d + (255 - d) t.

#include "ImagingKit/KitModes.h"
#include "ImagingKit/KitPixel.h"

#include <algorithm>

namespace kit
{

inline int combineChannel(int op, int d, int s, float t)
{
  float v;
  switch (op)
  {
  case KIT_BLIT_MODE_ADD:
    v = static_cast<float>(d) + static_cast<float>(s) * t;
    break;
  case KIT_BLIT_MODE_DODGE:
  {
    const int dodged = std::min(255, d * 256 / (256 - s));
    v = static_cast<float>(d) + static_cast<float>(dodged - d) * t;
    break;
  }
  default:
    v = static_cast<float>(d) + static_cast<float>(s - d) * t;
    break;
  }
  return std::min(255, static_cast<int>(v + 0.5f));
}

inline void blendPixel(KitPixel& dst, KitPixel src, float weight, int mode)
{
  if (!(weight > 0.0f)) // also refuses NaN
    return;
  weight = std::min(weight, 1.0f);
  const bool useAlpha = (mode & KIT_BLIT_USE_ALPHA) != 0;
  const float t = useAlpha ? weight * (static_cast<float>(KitPixelA(src)) / 255.0f) : weight;
  if (t <= 0.0f) return;
  const int op = mode & KIT_BLIT_MODE_MASK;
  const int da = KitPixelA(dst);
  const int a = useAlpha ? std::min(255, static_cast<int>(static_cast<float>(da) +
                                                          static_cast<float>(255 - da) * t + 0.5f))
                         : combineChannel(op, da, KitPixelA(src), t);
  dst = KitPackPixel(a, combineChannel(op, KitPixelR(dst), KitPixelR(src), t),
                     combineChannel(op, KitPixelG(dst), KitPixelG(src), t),
                     combineChannel(op, KitPixelB(dst), KitPixelB(src), t));
}

} // namespace kit
