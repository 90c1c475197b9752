#pragma once
// The imaging kit and its font emulation: 32-bit bitmaps, blits, shapes, PNG files and text.

#include "ImagingKit/FontEmulation.h"
#include "ImagingKit/KitBitmap.h"
#include "ImagingKit/KitBlit.h"
#include "ImagingKit/KitCachedFont.h"
#include "ImagingKit/KitFont.h"
#include "ImagingKit/KitHandles.h"
#include "ImagingKit/KitMemBitmap.h"
#include "ImagingKit/KitModes.h"
#include "ImagingKit/KitPNG.h"
#include "ImagingKit/KitPixel.h"
#include "ImagingKit/KitPrimitives.h"
#include "ImagingKit/KitSysBitmap.h"
