#pragma once
// A 32-bit bitmap, rows top to bottom; row y starts getRowSpan() * y pixels into getBits().

#include "ImagingKit/KitHandles.h"
#include "ImagingKit/KitPixel.h"

// The largest bitmap the kit makes: a side of at most 16384 pixels and at most 2^26 pixels in
// all, so a corrupt or hostile size never asks for more than 256 MiB.
inline constexpr int KIT_MAX_BITMAP_SIDE = 16384;
inline constexpr long long KIT_MAX_BITMAP_PIXELS = 1LL << 26;

class KitBitmap
{
public:
  KitBitmap() = default;
  KitBitmap(const KitBitmap&) = delete;
  KitBitmap& operator=(const KitBitmap&) = delete;
  virtual ~KitBitmap() = default;

  virtual KitPixel* getBits() = 0; // null when the bitmap is 0 by 0
  virtual const KitPixel* getBits() const = 0;
  virtual int getWidth() const = 0;
  virtual int getHeight() const = 0;
  virtual int getRowSpan() const = 0; // in pixels, at least the width

  // Makes the bitmap w by h. The contents are kept when the size does not change and are
  // transparent black otherwise. A negative or oversized request fails and changes nothing.
  virtual bool resize(int w, int h) = 0;

  // The drawing context the font emulation draws into; null for plain memory bitmaps.
  virtual HDC getDC() const { return nullptr; }
};
