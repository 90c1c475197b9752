#pragma once
// A plain memory bitmap.

#include "ImagingKit/KitBitmap.h"

#include <vector>

class KitMemBitmap : public KitBitmap
{
public:
  // rowAlign > 1 rounds each row up to a multiple of rowAlign pixels. An impossible size (see
  // resize) gives a 0 by 0 bitmap.
  explicit KitMemBitmap(int w = 0, int h = 0, int rowAlign = 0);

  KitPixel* getBits() override;
  const KitPixel* getBits() const override;
  int getWidth() const override { return mWidth; }
  int getHeight() const override { return mHeight; }
  int getRowSpan() const override { return mRowSpan; }
  bool resize(int w, int h) override;

private:
  int mRowAlign;
  int mWidth = 0;
  int mHeight = 0;
  int mRowSpan = 0;
  std::vector<KitPixel> mPixels;
};
