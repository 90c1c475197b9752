// Pixel layouts: where each channel sits in memory for a bitmap-info word.

#include "CGObjects.h"

// Finds the offsets for big-endian order first, then mirrors them within the four bytes for
// little-endian words. Premultiplied-first with 32-bit little turns r, g, b, a from 1, 2, 3, 0
// into 2, 1, 0, 3, which is BGRA in memory.
std::optional<CGPixelLayout> CGLayoutFor(CGBitmapInfo info, bool forContext)
{
  CGPixelLayout layout;
  switch (info & kCGBitmapAlphaInfoMask)
  {
  case kCGImageAlphaPremultipliedLast:
    layout = {0, 1, 2, 3, true};
    break;
  case kCGImageAlphaPremultipliedFirst:
    layout = {1, 2, 3, 0, true};
    break;
  case kCGImageAlphaLast:
    layout = {0, 1, 2, 3, false};
    break;
  case kCGImageAlphaFirst:
    layout = {1, 2, 3, 0, false};
    break;
  case kCGImageAlphaNoneSkipLast:
    layout = {0, 1, 2, -1, true};
    break;
  case kCGImageAlphaNoneSkipFirst:
    layout = {1, 2, 3, -1, true};
    break;
  default:
    return std::nullopt;
  }
  // CGWritePixel stores premultiplied channels as they come and never divides the alpha out, so a
  // context cannot use a straight-alpha layout.
  if (forContext && !layout.premultiplied) return std::nullopt;
  switch (info & kCGBitmapByteOrderMask)
  {
  case kCGBitmapByteOrderDefault:
  case kCGBitmapByteOrder32Big:
    break;
  case kCGBitmapByteOrder32Little:
    layout.r = 3 - layout.r;
    layout.g = 3 - layout.g;
    layout.b = 3 - layout.b;
    // The skip marker -1 must stay as it is; mirrored, it would become 4, an offset outside the
    // pixel.
    if (layout.a >= 0) layout.a = 3 - layout.a;
    break;
  default:
    return std::nullopt;
  }
  return layout;
}

CGPixel CGReadPixel(const std::uint8_t* at, const CGPixelLayout& layout)
{
  CGPixel p{at[layout.r], at[layout.g], at[layout.b],
            static_cast<std::uint8_t>(layout.a >= 0 ? at[layout.a] : 255)};
  if (!layout.premultiplied)
  {
    // Adding 127 rounds to the nearest value: 3 at alpha 128 gives (384 + 127) / 255 = 2, where
    // plain division would give 1.
    p.r = static_cast<std::uint8_t>((p.r * p.a + 127) / 255);
    p.g = static_cast<std::uint8_t>((p.g * p.a + 127) / 255);
    p.b = static_cast<std::uint8_t>((p.b * p.a + 127) / 255);
  }
  return p;
}

void CGWritePixel(std::uint8_t* at, const CGPixelLayout& layout, CGPixel pixel)
{
  at[layout.r] = pixel.r;
  at[layout.g] = pixel.g;
  at[layout.b] = pixel.b;
  // The offsets 0 to 3 add up to 6, so subtracting the three colour offsets leaves the unused
  // byte: 1, 2, 3 leaves 0, and 0, 1, 2 leaves 3.
  if (layout.a >= 0)
    at[layout.a] = pixel.a;
  else
    // The skipped byte of an opaque layout is set to opaque, so readers that do use it agree.
    at[(6 - layout.r - layout.g - layout.b)] = 255;
}

// Both pixels must be premultiplied, with no channel above its alpha, or the sum could pass 255
// and wrap. Red 128 at alpha 128 over opaque red 255 gives 128 + 127 = 255.
CGPixel CGSourceOver(CGPixel s, CGPixel d)
{
  int keep = 255 - s.a;
  auto mix = [keep](int source, int dest)
  { return static_cast<std::uint8_t>(source + (dest * keep + 127) / 255); };
  return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), mix(s.a, d.a)};
}

bool CGValidBitmap(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                   size_t bytesPerRow, CGColorSpaceRef space)
{
  constexpr size_t kMaxSide = 1 << 15;
  // The side limits are tested before width * 4 is worked out, so that product cannot overflow.
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         bitsPerComponent == 8 && bitsPerPixel == 32 && bytesPerRow >= width * 4 &&
         space != nullptr && CGColorSpaceGetModel(space) == kCGColorSpaceModelRGB;
}
