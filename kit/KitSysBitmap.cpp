/*
 * A memory bitmap that owns a device context, which points back at the bitmap.
 */
#include "ImagingKit/KitSysBitmap.h"

#include "KitDC.h"

KitSysBitmap::KitSysBitmap(int w, int h) : KitMemBitmap(w, h), mDC(std::make_unique<KitDC>())
{
  mDC->bitmap = this;
}

KitSysBitmap::~KitSysBitmap() = default;

HDC KitSysBitmap::getDC() const
{
  return mDC.get();
}
