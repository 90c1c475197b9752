/*
 * Creates bitmap contexts, answers queries about them and copies their pixels into images. A
 * context draws into the caller's memory or, when given none, into a buffer of its own. The
 * queries answer 0 or null for a null context.
 */
#include "CGObjects.h"

#include <cstdlib>
#include <cstring>

CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef space,
                                   CGBitmapInfo bitmapInfo)
{
  std::optional<CGPixelLayout> layout = CGLayoutFor(bitmapInfo, true);
  // Four bytes per pixel, so a width of 100 gives rows of 400 bytes. This has to come before the
  // check, which looks at the final row length.
  if (data == nullptr && bytesPerRow == 0) bytesPerRow = width * 4;
  if (!layout || !CGValidBitmap(width, height, bitsPerComponent, 32, bytesPerRow, space))
    return nullptr;
  auto* context = new CGContext();
  if (data == nullptr)
  {
    // The pointer is taken after the buffer has its full size, as growing it later would move the
    // pixels. Memory passed in by the caller is not owned and must outlive the context.
    context->ownData.assign(bytesPerRow * height, 0);
    data = context->ownData.data();
  }
  context->data = static_cast<std::uint8_t*>(data);
  context->width = width;
  context->height = height;
  context->bytesPerRow = bytesPerRow;
  context->info = bitmapInfo;
  context->layout = *layout;
  // Balanced by the release in the context's destructor.
  context->space = CGColorSpaceRetain(space);
  // Starts as one rectangle over the whole bitmap; with an empty list nothing could be drawn.
  context->state.clip = {{0, 0, static_cast<long>(width), static_cast<long>(height)}};
  return context;
}

void* CGBitmapContextGetData(CGContextRef c)
{
  return c != nullptr ? c->data : nullptr;
}

size_t CGBitmapContextGetWidth(CGContextRef c)
{
  return c != nullptr ? c->width : 0;
}

size_t CGBitmapContextGetHeight(CGContextRef c)
{
  return c != nullptr ? c->height : 0;
}

size_t CGBitmapContextGetBytesPerRow(CGContextRef c)
{
  return c != nullptr ? c->bytesPerRow : 0;
}

CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef c)
{
  return c != nullptr ? c->info : 0;
}

CGImageRef CGBitmapContextCreateImage(CGContextRef c)
{
  if (c == nullptr) return nullptr;
  size_t size = c->bytesPerRow * c->height;
  // The image gets its own pixels, so later drawing in the context does not change it.
  void* copy = std::malloc(size);
  std::memcpy(copy, c->data, size);
  CGDataProviderRef provider = CGDataProviderCreateWithData(
      nullptr, copy, size,
      [](void*, const void* bytes, size_t) { std::free(const_cast<void*>(bytes)); });
  CGImageRef image = CGImageCreate(c->width, c->height, 8, 32, c->bytesPerRow, c->space, c->info,
                                   provider, nullptr, true, kCGRenderingIntentDefault);
  // Gives up the reference from creation. The image holds its own, and the copy is freed when the
  // last one goes.
  CGDataProviderRelease(provider);
  return image;
}
