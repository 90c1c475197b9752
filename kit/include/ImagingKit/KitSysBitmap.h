#pragma once
// The back buffer: a memory bitmap that also carries a drawing context, so that the font
// emulation can draw native text into it.

#include "ImagingKit/KitMemBitmap.h"

#include <memory>

class KitSysBitmap : public KitMemBitmap
{
public:
  explicit KitSysBitmap(int w = 0, int h = 0);
  ~KitSysBitmap() override;

  HDC getDC() const override;

private:
  std::unique_ptr<KitDC> mDC;
};
