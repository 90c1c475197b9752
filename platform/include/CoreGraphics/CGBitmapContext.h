#pragma once
// Contexts that draw into memory, in the layouts of CGImage.h. Straight (non-premultiplied)
// alpha is refused, as the platform refuses it for contexts.

#include "CoreGraphics/CGContext.h"

// With null data the context allocates zeroed rows of its own (bytesPerRow 0 picks the
// minimum); otherwise it draws into the caller's memory, which must outlive it.
CG_EXTERN CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height,
                                             size_t bitsPerComponent, size_t bytesPerRow,
                                             CGColorSpaceRef space, CGBitmapInfo bitmapInfo);
CG_EXTERN void* CGBitmapContextGetData(CGContextRef context);
CG_EXTERN size_t CGBitmapContextGetWidth(CGContextRef context);
CG_EXTERN size_t CGBitmapContextGetHeight(CGContextRef context);
CG_EXTERN size_t CGBitmapContextGetBytesPerRow(CGContextRef context);
CG_EXTERN CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef context);
// A copy of the pixels as an image; later drawing into the context does not change it.
CG_EXTERN CGImageRef CGBitmapContextCreateImage(CGContextRef context);
