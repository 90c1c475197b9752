#pragma once
// A drawing context of the font emulation: where text goes, with which font and colour.

#include "ImagingKit/KitBitmap.h"

struct KitDC
{
  KitBitmap* bitmap = nullptr;
  HFONT font = nullptr;
  KitPixel textColor = KitPackPixel(255, 0, 0, 0);
};
