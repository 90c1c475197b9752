#pragma once
// Images over a data provider, and the bitmap-info words that say how their pixels are laid out.
//
// Supported layouts: 8 bits per component, 32 bits per pixel, RGB; the alpha byte first or last
// (premultiplied, straight, or skipped: ignored and taken as opaque); the 32-bit word in big-endian
// order (the default: bytes in memory as the layout reads, so "alpha first" stores A, R, G, B) or
// little-endian (bytes reversed: B, G, R, A).

#include "CoreGraphics/CGColorSpace.h"
#include "CoreGraphics/CGDataProvider.h"

using CGImageRef = struct CGImage*;

// Alpha kinds and byte orders are one set of constants, so that they combine with | as on the
// platform.
using CGImageAlphaInfo = std::uint32_t;
using CGBitmapInfo = std::uint32_t;
enum : std::uint32_t
{
  kCGImageAlphaNone = 0,
  kCGImageAlphaPremultipliedLast = 1,
  kCGImageAlphaPremultipliedFirst = 2,
  kCGImageAlphaLast = 3,
  kCGImageAlphaFirst = 4,
  kCGImageAlphaNoneSkipLast = 5,
  kCGImageAlphaNoneSkipFirst = 6,
  kCGBitmapAlphaInfoMask = 0x1F,
  kCGBitmapByteOrderMask = 0x7000,
  kCGBitmapByteOrderDefault = 0,
  kCGBitmapByteOrder32Little = 2 << 12,
  kCGBitmapByteOrder32Big = 4 << 12
};

enum CGColorRenderingIntent : std::int32_t
{
  kCGRenderingIntentDefault = 0,
  kCGRenderingIntentAbsoluteColorimetric,
  kCGRenderingIntentRelativeColorimetric,
  kCGRenderingIntentPerceptual,
  kCGRenderingIntentSaturation
};

// Null for an unsupported layout, a decode array, a missing provider or space, or a provider
// too small for the rows. The image reads the provider's bytes when it is drawn.
CG_EXTERN CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bitsPerPixel, size_t bytesPerRow, CGColorSpaceRef space,
                                   CGBitmapInfo bitmapInfo, CGDataProviderRef provider,
                                   const CGFloat* decode, bool shouldInterpolate,
                                   CGColorRenderingIntent intent);
CG_EXTERN CGImageRef CGImageRetain(CGImageRef image);
CG_EXTERN void CGImageRelease(CGImageRef image);
CG_EXTERN size_t CGImageGetWidth(CGImageRef image);
CG_EXTERN size_t CGImageGetHeight(CGImageRef image);
CG_EXTERN size_t CGImageGetBitsPerComponent(CGImageRef image);
CG_EXTERN size_t CGImageGetBitsPerPixel(CGImageRef image);
CG_EXTERN size_t CGImageGetBytesPerRow(CGImageRef image);
CG_EXTERN CGBitmapInfo CGImageGetBitmapInfo(CGImageRef image);
CG_EXTERN CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image);
CG_EXTERN CGColorSpaceRef CGImageGetColorSpace(CGImageRef image);
CG_EXTERN bool CGImageGetShouldInterpolate(CGImageRef image);
