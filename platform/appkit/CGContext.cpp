// Graphics state, clipping and the drawing operations of a bitmap context.

#include "CGObjects.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{

// Rounds to the nearest edge, with halves going down: 2.4 and 2.5 give 2, 2.6 gives 3. A pixel
// thus belongs to a span when its centre lies at or after the lower edge and before the upper one,
// so rectangles that share an edge neither overlap nor leave a gap.
long PixelEdge(CGFloat coordinate)
{
  return static_cast<long>(std::ceil(coordinate - 0.5));
}

// Rectangles that do not meet give one whose end lies at or before its start. Loops over it do
// nothing, but it has to be tested with empty() before it is stored.
CGDeviceRect Intersect(CGDeviceRect a, CGDeviceRect b)
{
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The smallest rectangle around the whole clip, gaps included; all zeros for an empty clip.
CGDeviceRect ClipBounds(const std::vector<CGDeviceRect>& clip)
{
  CGDeviceRect bounds{0, 0, 0, 0};
  bool first = true;
  for (const CGDeviceRect& r : clip)
  {
    bounds = first ? r
                   : CGDeviceRect{std::min(bounds.x0, r.x0), std::min(bounds.y0, r.y0),
                                  std::max(bounds.x1, r.x1), std::max(bounds.y1, r.y1)};
    first = false;
  }
  return bounds;
}

// Values outside 0 to 1 are clamped first, as the cast to a byte would wrap them. 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t Channel(CGFloat value)
{
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

// Visits every pixel of the span that the clip lets through.
template <class Paint> void ForEachClippedPixel(CGContextRef c, CGDeviceRect span, Paint paint)
{
  // The bounds keep the loop short, but they may span gaps between the clip's rectangles, so each
  // pixel is still tested. Walking pixels rather than rectangles visits a pixel once even where
  // clip rectangles overlap; otherwise a translucent fill would blend there twice.
  span = Intersect(span, ClipBounds(c->state.clip));
  for (long y = span.y0; y < span.y1; ++y)
    for (long x = span.x0; x < span.x1; ++x)
      if (c->inClip(x, y)) paint(x, y, c->pixelAt(x, y));
}

// Mixes in int, so a falling channel gives a negative difference instead of wrapping: from 200 to
// 100 at 0.25 gives 175.
CGPixel Lerp(CGPixel p, CGPixel q, double t)
{
  auto mix = [t](int a, int b) { return static_cast<std::uint8_t>(std::lround(a + (b - a) * t)); };
  return {mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a)};
}

CGPixel SampleBilinear(const CGImage& image, double ix, double iy)
{
  // Pixel centres lie at half coordinates. At ix = 1.5, fx is 1 and pixel 1 is taken unmixed; at
  // ix = 2, fx is 1.5 and pixels 1 and 2 count half each.
  double fx = ix - 0.5;
  double fy = iy - 0.5;
  auto clampX = [&](double v)
  { return static_cast<size_t>(std::clamp(v, 0.0, static_cast<double>(image.width - 1))); };
  auto clampY = [&](double v)
  { return static_cast<size_t>(std::clamp(v, 0.0, static_cast<double>(image.height - 1))); };
  // Floored before clamping, so the weights stay between 0 and 1 beyond the edges too. At ix =
  // 0.2, x0 is -1 and tx 0.7; both neighbours clamp to column 0, and the edge colour comes out
  // unchanged.
  double x0 = std::floor(fx);
  double y0 = std::floor(fy);
  double tx = fx - x0;
  double ty = fy - y0;
  CGPixel top =
      Lerp(image.pixel(clampX(x0), clampY(y0)), image.pixel(clampX(x0 + 1), clampY(y0)), tx);
  CGPixel bottom = Lerp(image.pixel(clampX(x0), clampY(y0 + 1)),
                        image.pixel(clampX(x0 + 1), clampY(y0 + 1)), tx);
  return Lerp(top, bottom, ty);
}

} // namespace

CGContext::~CGContext()
{
  CGColorSpaceRelease(space);
}

// Device y counts upwards while rows are stored from the top: in a bitmap 10 high, y = 0 is row 9.
// The position must lie inside the bitmap, as nothing is checked here; deviceSpan sees to that for
// the drawing operations.
std::uint8_t* CGContext::pixelAt(long x, long y) const
{
  return data + (height - 1 - static_cast<size_t>(y)) * bytesPerRow + static_cast<size_t>(x) * 4;
}

// Ends are exclusive, and an empty clip lets nothing through.
bool CGContext::inClip(long x, long y) const
{
  for (const CGDeviceRect& r : state.clip)
    if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
  return false;
}

// Turns a user rectangle into whole device pixels. Standardizing first allows negative widths and
// heights, and the last step cuts the span to the bitmap, which keeps pixelAt within the buffer.
CGDeviceRect CGContext::deviceSpan(CGRect userRect) const
{
  CGRect device = CGRectApplyAffineTransform(CGRectStandardize(userRect), state.ctm);
  CGDeviceRect span{PixelEdge(CGRectGetMinX(device)), PixelEdge(CGRectGetMinY(device)),
                    PixelEdge(CGRectGetMaxX(device)), PixelEdge(CGRectGetMaxY(device))};
  return Intersect(span, {0, 0, static_cast<long>(width), static_cast<long>(height)});
}

CGContextRef CGContextRetain(CGContextRef context)
{
  return CGRetainObject(context);
}

void CGContextRelease(CGContextRef context)
{
  CGReleaseObject(context);
}

void CGContextSaveGState(CGContextRef c)
{
  // Copies the whole state, with clip, transform, fill and interpolation quality, so a restore
  // brings all of them back together.
  c->saved.push_back(c->state);
}

void CGContextRestoreGState(CGContextRef c)
{
  // A restore without a matching save leaves the state as it is.
  if (c->saved.empty()) return;
  c->state = c->saved.back();
  c->saved.pop_back();
}

void CGContextConcatCTM(CGContextRef c, CGAffineTransform t)
{
  // Spans and clips are upright rectangles in device space, and a rotated or sheared one could not
  // be held that way. Stopping here avoids drawing in the wrong place.
  if (t.b != 0 || t.c != 0)
  {
    std::fprintf(stderr, "CGContextConcatCTM: rotation and shear are not supported\n");
    std::abort();
  }
  // The new transform applies first and the existing one after it: after scaling by 2, a
  // translation by 10 moves drawing by 20 device pixels.
  c->state.ctm = CGAffineTransformConcat(t, c->state.ctm);
}

void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty)
{
  CGContextConcatCTM(c, CGAffineTransformMakeTranslation(tx, ty));
}

void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy)
{
  CGContextConcatCTM(c, CGAffineTransformMakeScale(sx, sy));
}

CGAffineTransform CGContextGetCTM(CGContextRef c)
{
  return c->state.ctm;
}

CGSize CGContextConvertSizeToDeviceSpace(CGContextRef c, CGSize size)
{
  return CGSizeApplyAffineTransform(size, c->state.ctm);
}

CGRect CGContextConvertRectToDeviceSpace(CGContextRef c, CGRect rect)
{
  return CGRectApplyAffineTransform(rect, c->state.ctm);
}

void CGContextClipToRect(CGContextRef c, CGRect rect)
{
  CGContextClipToRects(c, &rect, 1);
}

// Intersects each new rectangle with each part of the present clip, so the clip can shrink but not
// grow; a saved state is the way back to a larger one. A count of 0 leaves an empty clip, which
// stops drawing.
void CGContextClipToRects(CGContextRef c, const CGRect* rects, size_t count)
{
  std::vector<CGDeviceRect> clip;
  for (size_t i = 0; i < count; ++i)
  {
    CGDeviceRect span = c->deviceSpan(rects[i]);
    // Empty parts are dropped, as they would distort the bounds of the clip.
    for (const CGDeviceRect& r : c->state.clip)
      if (CGDeviceRect part = Intersect(r, span); !part.empty()) clip.push_back(part);
  }
  c->state.clip = std::move(clip);
}

CGRect CGContextGetClipBoundingBox(CGContextRef c)
{
  // Answered apart, because the zero rectangle taken through the inverse transform could end up
  // away from the origin.
  if (c->state.clip.empty()) return CGRectZero;
  CGDeviceRect b = ClipBounds(c->state.clip);
  CGRect device = CGRectMake(static_cast<CGFloat>(b.x0), static_cast<CGFloat>(b.y0),
                             static_cast<CGFloat>(b.x1 - b.x0), static_cast<CGFloat>(b.y1 - b.y0));
  return CGRectApplyAffineTransform(device, CGAffineTransformInvert(c->state.ctm));
}

void CGContextSetRGBFillColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue,
                              CGFloat alpha)
{
  // Colours are stored multiplied by alpha, the form the blending works on: red 1 at alpha 0.5 is
  // stored as 128, with alpha 128. Alpha is clamped first so that the products use the value that
  // is stored.
  CGFloat a = std::clamp(alpha, 0.0, 1.0);
  c->state.fill = {Channel(red * a), Channel(green * a), Channel(blue * a), Channel(a)};
}

void CGContextFillRect(CGContextRef c, CGRect rect)
{
  CGPixel fill = c->state.fill;
  ForEachClippedPixel(c, c->deviceSpan(rect),
                      [&](long, long, std::uint8_t* at) {
                        // The pixel below is read through the same layout it is written with, so
                        // blending does not depend on the byte order of the bitmap.
                        CGWritePixel(at, c->layout, CGSourceOver(fill, CGReadPixel(at, c->layout)));
                      });
}

void CGContextClearRect(CGContextRef c, CGRect rect)
{
  // Overwrites instead of blending, since a transparent source drawn over a pixel would leave it
  // unchanged. The clip still applies.
  ForEachClippedPixel(c, c->deviceSpan(rect),
                      [&](long, long, std::uint8_t* at)
                      { CGWritePixel(at, c->layout, CGPixel{}); });
}

void CGContextSetInterpolationQuality(CGContextRef c, CGInterpolationQuality quality)
{
  c->state.quality = quality;
}

CGInterpolationQuality CGContextGetInterpolationQuality(CGContextRef c)
{
  return c->state.quality;
}

void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image)
{
  // An empty rectangle would lead to a division by its zero width or height below.
  if (image == nullptr || CGRectIsEmpty(rect)) return;
  CGRect r = CGRectStandardize(rect);
  CGAffineTransform toUser = CGAffineTransformInvert(c->state.ctm);
  // Either the image or the context can turn smoothing off. The other quality settings all take
  // the same bilinear path.
  bool nearest = !image->interpolate || c->state.quality == kCGInterpolationNone;
  auto w = static_cast<double>(image->width);
  auto h = static_cast<double>(image->height);
  ForEachClippedPixel(
      c, c->deviceSpan(rect),
      [&](long x, long y, std::uint8_t* at)
      {
        // Works backwards from each device pixel's centre to a place in the image, so every pixel
        // in the span gets a colour at any scale, without holes when enlarging.
        CGPoint user = CGPointApplyAffineTransform(
            {static_cast<CGFloat>(x) + 0.5, static_cast<CGFloat>(y) + 0.5}, toUser);
        // The image's first row lies at the top of the rectangle.
        double ix = (user.x - r.origin.x) / r.size.width * w;
        // Measured down from the top edge: in a rectangle 10 high at y = 0, an image of 20 rows
        // and user.y = 9.5 give iy = 1.
        double iy = (r.origin.y + r.size.height - user.y) / r.size.height * h;
        // Clamped because rounding can put a sample on or just past the image's edge, and the last
        // valid index is w - 1 or h - 1.
        CGPixel source =
            nearest ? image->pixel(static_cast<size_t>(std::clamp(std::floor(ix), 0.0, w - 1)),
                                   static_cast<size_t>(std::clamp(std::floor(iy), 0.0, h - 1)))
                    : SampleBilinear(*image, ix, iy);
        CGWritePixel(at, c->layout, CGSourceOver(source, CGReadPixel(at, c->layout)));
      });
}
