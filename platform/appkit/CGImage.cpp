/*
 * Describes 32-bit RGB images whose pixels stay in a data provider. CGImageCreate checks the
 * format and the provider's size, then retains the colour space and the provider, which the
 * destructor releases. Those checks let pixel() index the provider's bytes with no bounds test of
 * its own. The getters accept a null image and answer with zero, null or false.
 */
#include "CGObjects.h"

CGImage::~CGImage()
{
  CGDataProviderRelease(provider);
  CGColorSpaceRelease(space);
}

// The caller must keep x below width and y below height. The result is premultiplied even when the
// stored layout is not.
CGPixel CGImage::pixel(size_t x, size_t y) const
{
  const auto* bytes = static_cast<const std::uint8_t*>(provider->data);
  return CGReadPixel(bytes + y * bytesPerRow + x * 4, layout);
}

CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat* decode, bool shouldInterpolate,
                         CGColorRenderingIntent)
{
  std::optional<CGPixelLayout> layout = CGLayoutFor(bitmapInfo, false);
  // The last row needs its pixels but not its padding: width 10, height 3 and 64 bytes per row
  // need 64 * 2 + 40 = 168 bytes. CGValidBitmap has to run before that test, since a height of 0
  // would make height - 1 wrap.
  if (!layout || decode != nullptr || provider == nullptr ||
      !CGValidBitmap(width, height, bitsPerComponent, bitsPerPixel, bytesPerRow, space) ||
      provider->size < bytesPerRow * (height - 1) + width * 4)
    return nullptr;
  auto* image = new CGImage();
  image->width = width;
  image->height = height;
  image->bytesPerRow = bytesPerRow;
  image->info = bitmapInfo;
  image->layout = *layout;
  image->space = CGColorSpaceRetain(space);
  image->provider = CGDataProviderRetain(provider);
  image->interpolate = shouldInterpolate;
  return image;
}

CGImageRef CGImageRetain(CGImageRef image)
{
  return CGRetainObject(image);
}

void CGImageRelease(CGImageRef image)
{
  CGReleaseObject(image);
}

size_t CGImageGetWidth(CGImageRef image)
{
  return image != nullptr ? image->width : 0;
}

size_t CGImageGetHeight(CGImageRef image)
{
  return image != nullptr ? image->height : 0;
}

size_t CGImageGetBitsPerComponent(CGImageRef image)
{
  // A constant will do, because CGImageCreate refuses anything but 8-bit components in 32-bit
  // pixels.
  return image != nullptr ? 8 : 0;
}

size_t CGImageGetBitsPerPixel(CGImageRef image)
{
  return image != nullptr ? 32 : 0;
}

size_t CGImageGetBytesPerRow(CGImageRef image)
{
  return image != nullptr ? image->bytesPerRow : 0;
}

CGBitmapInfo CGImageGetBitmapInfo(CGImageRef image)
{
  return image != nullptr ? image->info : 0;
}

CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image)
{
  return static_cast<CGImageAlphaInfo>(image != nullptr ? image->info & kCGBitmapAlphaInfoMask
                                                        : kCGImageAlphaNone);
}

CGColorSpaceRef CGImageGetColorSpace(CGImageRef image)
{
  return image != nullptr ? image->space : nullptr;
}

bool CGImageGetShouldInterpolate(CGImageRef image)
{
  return image != nullptr && image->interpolate;
}
