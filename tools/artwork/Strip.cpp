/*
 * Gathers painted frames into one tall bitmap, converting their alpha on the way, and saves it
 * under the picture's file name.
 */
#include "Strip.h"

#include "ImagingKit/KitPNG.h"
#include "ImagingKit/KitPrimitives.h"

#include <algorithm>
#include <cstdio>

namespace artwork
{

// mInfo is declared before mPixels, so it is already set when the bitmap's size is read through
// it.
Strip::Strip(Picture id)
    : mInfo(&pictureInfo(id)),
      mPixels(std::make_unique<KitMemBitmap>(mInfo->width, mInfo->frameHeight * mInfo->frames))
{
}

void Strip::setFrame(int frame, const KitMemBitmap& premultiplied)
{
  const int top = (frame - 1) * mInfo->frameHeight;
  for (int y = 0; y < mInfo->frameHeight; ++y)
    for (int x = 0; x < mInfo->width; ++x)
    {
      const KitPixel p = KitGetPixel(&premultiplied, x, y);
      const int a = KitPixelA(p);
      // Half of alpha is added to round the division: 64 at alpha 128 gives (16320 + 64) / 128 =
      // 128. Zero alpha must not reach the division.
      const auto straight = [a](int c) { return a ? std::min(255, (c * 255 + a / 2) / a) : 0; };
      mPixels->getBits()[(top + y) * mPixels->getRowSpan() + x] =
          KitPackPixel(a, straight(KitPixelR(p)), straight(KitPixelG(p)), straight(KitPixelB(p)));
    }
}

bool Strip::write(const std::string& dir) const
{
  const std::string path = dir + "/" + std::string(mInfo->file);
  if (KitWritePNG(path.c_str(), mPixels.get())) return true;
  std::fprintf(stderr, "artwork: cannot write %s\n", path.c_str());
  return false;
}

} // namespace artwork
