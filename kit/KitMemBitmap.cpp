/*
 * Keeps a bitmap's pixels in one vector with aligned rows; resize changes storage, size and row
 * span together.
 */
#include "ImagingKit/KitMemBitmap.h"

KitMemBitmap::KitMemBitmap(int w, int h, int rowAlign) : mRowAlign(rowAlign > 1 ? rowAlign : 1)
{
  resize(w, h);
}

KitPixel* KitMemBitmap::getBits()
{
  return mPixels.empty() ? nullptr : mPixels.data();
}

const KitPixel* KitMemBitmap::getBits() const
{
  return mPixels.empty() ? nullptr : mPixels.data();
}

bool KitMemBitmap::resize(int w, int h)
{
  if (w < 0 || h < 0 || w > KIT_MAX_BITMAP_SIDE || h > KIT_MAX_BITMAP_SIDE) return false;
  // Rounds the width up to a multiple of the alignment: 5 with alignment 4 gives 8.
  const long long span = (static_cast<long long>(w) + mRowAlign - 1) / mRowAlign * mRowAlign;
  if (span * h > KIT_MAX_BITMAP_PIXELS) return false;
  // An unchanged size keeps the pixels; a new one zeroes them.
  if (w == mWidth && h == mHeight) return true;
  mPixels.assign(static_cast<std::size_t>(span * h), 0);
  mWidth = w;
  mHeight = h;
  mRowSpan = static_cast<int>(span);
  return true;
}
