#pragma once
// PNG files through libpng.

#include "ImagingKit/KitBitmap.h"

#include <cstdio>

// Decodes any PNG (every colour type and bit depth, palette transparency, interlacing) into
// pixels A, R, G, B. Into bmp when given (bmp is returned, resized to the image); otherwise into a
// new KitMemBitmap that the caller owns. A missing, truncated, corrupt or oversized file gives
// null and leaves bmp as it was.
KitBitmap* KitLoadPNG(const char* filename, KitBitmap* bmp = nullptr);

// Writes bmp as an 8-bit RGBA PNG. The file is written beside the target under a temporary
// name and renamed over it, so a failure never leaves a half-written file. False on failure.
bool KitWritePNG(const char* filename, const KitBitmap* bmp);

// Writes bmp as an 8-bit RGBA PNG into an open stream and flushes it, for callers that manage the
// file themselves (devices, pipes). False on failure, with errno as the failing write left it.
bool KitWritePNGStream(std::FILE* file, const KitBitmap* bmp);
