#pragma once
// The records behind the CoreGraphics handles, shared by the files that implement them.

#include "CoreGraphics/CGBitmapContext.h"

#include <atomic>
#include <optional>
#include <vector>

// One reference count per handle; the handle is freed when it drops to zero.
struct CGRefCounted
{
  std::atomic<long> refs{1};
  virtual ~CGRefCounted() = default;
};

template <class T> T* CGRetainObject(T* object)
{
  if (object != nullptr) object->refs.fetch_add(1, std::memory_order_relaxed);
  return object;
}

inline void CGReleaseObject(CGRefCounted* object)
{
  if (object != nullptr && object->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete object;
}

struct CGColorSpace : CGRefCounted
{
};

struct CGDataProvider : CGRefCounted
{
  void* info = nullptr;
  const void* data = nullptr;
  size_t size = 0;
  CGDataProviderReleaseDataCallback releaseData = nullptr;
  ~CGDataProvider() override;
};

// Byte offsets of the channels inside one 4-byte pixel; alpha is -1 when it is skipped.
struct CGPixelLayout
{
  int r = 0, g = 0, b = 0, a = -1;
  bool premultiplied = true;
};

// A premultiplied colour of 8 bits per channel.
struct CGPixel
{
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The layout for a bitmap-info word, or nothing when it is not one the stand-in draws.
std::optional<CGPixelLayout> CGLayoutFor(CGBitmapInfo info, bool forContext);
CGPixel CGReadPixel(const std::uint8_t* at, const CGPixelLayout& layout);
void CGWritePixel(std::uint8_t* at, const CGPixelLayout& layout, CGPixel pixel);
// Source over: the premultiplied source composited onto the destination pixel.
CGPixel CGSourceOver(CGPixel source, CGPixel destination);
// Whether a bitmap of these dimensions fits its bytes.
bool CGValidBitmap(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                   size_t bytesPerRow, CGColorSpaceRef space);

struct CGImage : CGRefCounted
{
  size_t width = 0, height = 0, bytesPerRow = 0;
  CGBitmapInfo info = 0;
  CGPixelLayout layout;
  CGColorSpaceRef space = nullptr;
  CGDataProviderRef provider = nullptr;
  bool interpolate = true;
  ~CGImage() override;

  CGPixel pixel(size_t x, size_t y) const;
};

// Half-open pixel rectangles in device space (origin at the bottom left).
struct CGDeviceRect
{
  long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

struct CGContext : CGRefCounted
{
  struct GState
  {
    CGAffineTransform ctm = CGAffineTransformIdentity;
    std::vector<CGDeviceRect> clip;
    CGPixel fill{0, 0, 0, 255};
    CGInterpolationQuality quality = kCGInterpolationDefault;
  };

  std::uint8_t* data = nullptr;
  std::vector<std::uint8_t> ownData;
  size_t width = 0, height = 0, bytesPerRow = 0;
  CGBitmapInfo info = 0;
  CGPixelLayout layout;
  CGColorSpaceRef space = nullptr;
  GState state;
  std::vector<GState> saved;
  ~CGContext() override;

  std::uint8_t* pixelAt(long x, long y) const;
  bool inClip(long x, long y) const;
  // The device pixels whose centres lie in the user-space rectangle, cut to the bitmap.
  CGDeviceRect deviceSpan(CGRect userRect) const;
};
