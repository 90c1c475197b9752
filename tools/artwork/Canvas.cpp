/*
 * Rasterizes filled shapes on a bitmap four times the picture's size and averages it down to get
 * smooth edges. Callers give picture coordinates; the helpers at the top turn them into large
 * pixels, points or polygon vertices. Most shapes then go through paint(), which picks the large
 * bitmap or the scratch layer by opacity, while the gradient and the shaded disc write to the
 * large bitmap directly. Shapes cover each other in call order, and resolve() reads the large
 * bitmap without changing it, so drawing may go on afterwards.
 */
#include "Canvas.h"

#include "ImagingKit/KitBlit.h"
#include "ImagingKit/KitModes.h"
#include "ImagingKit/KitPrimitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace artwork
{
namespace
{

// Tied to resolve(), which halves the picture twice: another factor would need other reduction
// steps there.
constexpr int kScale = 4;

// The large bitmap's pixel whose centre is the first at or after picture coordinate u.
int firstPixel(float u)
{
  // Large pixel n has its centre at (n + 0.5) / 4, so u = 1.0 gives ceil(3.5) = 4, centred at
  // 1.125. Using this for both the start and the end of a range makes it half-open, so shapes that
  // share an edge neither overlap nor leave a gap.
  return static_cast<int>(std::ceil(u * kScale - 0.5f));
}

// Picture coordinate u as a point of the large bitmap (the kit's pixel (x, y) is its point).
float toLarge(float u)
{
  // The half accounts for a pixel's centre lying half a pixel in from its corner: u = 1.125 is
  // exactly point 4.
  return u * kScale - 0.5f;
}

// Polygons are filled from whole-number vertices, so a corner shifts by up to half a large pixel,
// an eighth of a picture pixel.
int toLargeVertex(float u)
{
  return static_cast<int>(std::lround(toLarge(u)));
}

Rect grow(Rect r, float by)
{
  return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// The columns of row v (a picture coordinate) that lie inside a rounded rectangle.
bool roundRectSpan(Rect r, float radius, float v, float& left, float& right)
{
  // The top edge belongs to the shape and the bottom edge does not, as with the pixel ranges of
  // firstPixel().
  if (v < r.top || v >= r.bottom) return false;
  float inset = 0.0f;
  // How far the row lies beyond the centres of the corner arcs, towards the nearer edge; 0 on the
  // straight part of the sides.
  const float dy = v < r.top + radius      ? r.top + radius - v
                   : v > r.bottom - radius ? v - (r.bottom - radius)
                                           : 0.0f;
  // Pythagoras on the corner circle: radius 5 and dy 3 give 5 - sqrt(25 - 9) = 1, so the row
  // starts 1 further in. The max keeps a rounding error from putting a negative number under the
  // root.
  if (dy > 0.0f) inset = radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
  left = r.left + inset;
  right = r.right - inset;
  return left < right;
}

// Fills one large row at a time, asking `at` for the row's colour by its height in picture
// coordinates, so plain and gradient fills share this loop.
void fillRowSpans(KitMemBitmap& bm, Rect r, float radius, const std::function<KitPixel(float)>& at)
{
  const int y0 = firstPixel(r.top), y1 = firstPixel(r.bottom);
  for (int y = y0; y < y1; ++y)
  {
    // The row is judged at its centre line: row 0 is v = 0.125.
    const float v = (static_cast<float>(y) + 0.5f) / kScale;
    float left = 0.0f, right = 0.0f;
    if (!roundRectSpan(r, radius, v, left, right)) continue;
    const int x0 = firstPixel(left), x1 = firstPixel(right);
    KitFillRect(&bm, x0, y, x1 - x0, 1, at(v), 1.0f, KIT_BLIT_MODE_COPY);
  }
}

} // namespace

// Alpha is 255, where premultiplied and plain colour values are the same, so the result needs no
// conversion.
KitPixel rgb(int r, int g, int b)
{
  return KitPackPixel(255, r, g, b);
}

KitPixel mix(KitPixel a, KitPixel b, float t)
{
  // Rounds to the nearest step: from 10 to 20 at t = 0.25 is 12.5, which gives 13. t is not
  // clamped, so a value outside 0 to 1 would run past the two colours.
  const auto channel = [t](int x, int y)
  { return static_cast<int>(std::lround(static_cast<float>(x) + static_cast<float>(y - x) * t)); };
  return KitPackPixel(channel(KitPixelA(a), KitPixelA(b)), channel(KitPixelR(a), KitPixelR(b)),
                      channel(KitPixelG(a), KitPixelG(b)), channel(KitPixelB(a), KitPixelB(b)));
}

// The scratch layer has the size of the large bitmap so that a draw callback can use the same
// coordinates on either.
Canvas::Canvas(int width, int height)
    : mWidth(width), mHeight(height), mLarge(width * kScale, height * kScale),
      mScratch(width * kScale, height * kScale)
{
}

void Canvas::paint(Rect bounds, float alpha, const std::function<void(KitMemBitmap&)>& draw)
{
  // Nothing to blend as a group, so the shape goes straight to the picture and bounds is not used.
  if (alpha >= 1.0f)
  {
    draw(mLarge);
    return;
  }
  // One picture pixel, four large ones, of margin takes in vertices that rounding moved outside
  // the exact bounds.
  const Rect b = grow(bounds, 1.0f);
  const int x0 = std::max(0, firstPixel(b.left)), y0 = std::max(0, firstPixel(b.top));
  const int x1 = std::min(mLarge.getWidth(), firstPixel(b.right));
  const int y1 = std::min(mLarge.getHeight(), firstPixel(b.bottom));
  // A shape wholly outside the picture ends here, before draw is called.
  if (x1 <= x0 || y1 <= y0) return;
  // Earlier translucent shapes are still on the scratch layer. Clearing just the rectangle that is
  // blitted below is enough, since the rest is never read in this call.
  KitClearRect(&mScratch, x0, y0, x1 - x0, y1 - y0);
  draw(mScratch);
  // The shape was drawn at full strength, so alpha is applied here, once. The source's own alpha
  // has to count too, or the cleared pixels around the shape would be laid over the picture.
  KitBlit(&mLarge, &mScratch, x0, y0, x0, y0, x1 - x0, y1 - y0, alpha,
          KIT_BLIT_MODE_COPY | KIT_BLIT_USE_ALPHA);
}

void Canvas::fillRect(Rect r, KitPixel colour, float alpha)
{
  paint(r, alpha,
        [&](KitMemBitmap& bm)
        {
          // An edge on a whole picture pixel falls between large pixels: 2.0 to 3.0 covers large
          // pixels 8 to 11, so a one-pixel line stays sharp after averaging.
          const int x0 = firstPixel(r.left), y0 = firstPixel(r.top);
          KitFillRect(&bm, x0, y0, firstPixel(r.right) - x0, firstPixel(r.bottom) - y0, colour,
                      1.0f, KIT_BLIT_MODE_COPY);
        });
}

void Canvas::fillRoundRect(Rect r, float radius, KitPixel colour, float alpha)
{
  paint(r, alpha,
        [&](KitMemBitmap& bm) { fillRowSpans(bm, r, radius, [colour](float) { return colour; }); });
}

void Canvas::fillRoundRectGradient(Rect r, float radius, KitPixel top, KitPixel bottom)
{
  // Rows are limited to top <= v < bottom, which keeps the mix factor from 0 to below 1. A
  // rectangle of no height has no rows, so the division is never reached.
  fillRowSpans(mLarge, r, radius,
               [&](float v) { return mix(top, bottom, (v - r.top) / (r.bottom - r.top)); });
}

void Canvas::fillCircle(Point centre, float radius, KitPixel colour, float alpha)
{
  const Rect bounds{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
  paint(bounds, alpha,
        [&](KitMemBitmap& bm)
        {
          // A centre at 10 with radius 3 becomes point 39.5 with radius 11.5. That reaches from 28
          // to 51, the pixels whose outer edges lie exactly at 7 and 13 in the picture.
          KitFillCircle(&bm, toLarge(centre.x), toLarge(centre.y), radius * kScale - 0.5f, colour,
                        1.0f, KIT_BLIT_MODE_COPY, false);
        });
}

void Canvas::fillPolygon(std::span<const Point> points, KitPixel colour, float alpha)
{
  // points[0] seeds the bounds below, so an empty outline must leave first.
  if (points.empty()) return;
  std::vector<int> xs, ys;
  Rect bounds{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points)
  {
    xs.push_back(toLargeVertex(p.x));
    ys.push_back(toLargeVertex(p.y));
    bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
              std::max(bounds.bottom, p.y)};
  }
  // The points must describe a convex outline in order, because the fill is the kit's convex one.
  paint(bounds, alpha,
        [&](KitMemBitmap& bm)
        {
          KitFillConvexPolygon(&bm, xs.data(), ys.data(), static_cast<int>(xs.size()), colour, 1.0f,
                               KIT_BLIT_MODE_COPY);
        });
}

void Canvas::stroke(Point from, Point to, float width, KitPixel colour, float alpha)
{
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::hypot(dx, dy);
  // Without a direction there is no normal, and the division below would be by zero. A stroke of
  // no length therefore draws nothing, not even its round ends; the negated test also turns away
  // NaN.
  if (!(length > 0.0f)) return;
  const float h = width / 2.0f;
  // The direction turned by a right angle and cut to half the width: from (0, 0) to (4, 0) at
  // width 2 it is (0, 1), so the quad spans y from -1 to 1.
  const float nx = -dy / length * h, ny = dx / length * h;
  const std::array<Point, 4> quad{{{from.x + nx, from.y + ny},
                                   {to.x + nx, to.y + ny},
                                   {to.x - nx, to.y - ny},
                                   {from.x - nx, from.y - ny}}};
  // Half the width on every side also takes in the round ends, which reach beyond from and to.
  const Rect bounds{std::min(from.x, to.x) - h, std::min(from.y, to.y) - h,
                    std::max(from.x, to.x) + h, std::max(from.y, to.y) + h};
  paint(bounds, alpha,
        [&](KitMemBitmap& bm)
        {
          std::array<int, 4> xs{}, ys{};
          for (std::size_t i = 0; i < quad.size(); ++i)
          {
            xs[i] = toLargeVertex(quad[i].x);
            ys[i] = toLargeVertex(quad[i].y);
          }
          KitFillConvexPolygon(&bm, xs.data(), ys.data(), 4, colour, 1.0f, KIT_BLIT_MODE_COPY);
          for (const Point& end : {from, to})
            KitFillCircle(&bm, toLarge(end.x), toLarge(end.y), h * kScale - 0.5f, colour, 1.0f,
                          KIT_BLIT_MODE_COPY, false);
        });
}

void Canvas::fillArcBand(Point centre, float inner, float outer, float a0, float a1,
                         KitPixel colour, float alpha)
{
  // Puts the angles in rising order so that the step count below comes from a positive span.
  if (a1 < a0) std::swap(a0, a1);
  const Rect bounds{centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer};
  paint(bounds, alpha,
        [&](KitMemBitmap& bm)
        {
          // Quads of at most two degrees each; their shared edges are drawn twice, which an
          // opaque colour does not show.
          const int steps = std::max(1, static_cast<int>(std::ceil((a1 - a0) / 0.035f)));
          // y grows downwards, hence the minus: angle 0 is straight above the centre and pi / 2 is
          // to its right.
          const auto at = [&](float a, float r) {
            return Point{centre.x + r * std::sin(a), centre.y - r * std::cos(a)};
          };
          for (int i = 0; i < steps; ++i)
          {
            // Both ends come from the same formula, so one quad's s1 equals the next one's s0 and
            // no gap opens between them. A span of 0.1 gives 3 steps.
            const float s0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
            const float s1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
            // The corners run around the outline, in to out and back; another order could cross
            // its sides.
            const std::array<Point, 4> quad{at(s0, inner), at(s0, outer), at(s1, outer),
                                            at(s1, inner)};
            std::array<int, 4> xs{}, ys{};
            for (std::size_t k = 0; k < quad.size(); ++k)
            {
              xs[k] = toLargeVertex(quad[k].x);
              ys[k] = toLargeVertex(quad[k].y);
            }
            KitFillConvexPolygon(&bm, xs.data(), ys.data(), 4, colour, 1.0f, KIT_BLIT_MODE_COPY);
          }
        });
}

void Canvas::shadeDisc(Point centre, float radius,
                       const std::function<KitPixel(float, float)>& colourAt)
{
  // Clipped to the bitmap here because the loop writes single pixels.
  const int x0 = std::max(0, firstPixel(centre.x - radius));
  const int x1 = std::min(mLarge.getWidth(), firstPixel(centre.x + radius));
  const int y0 = std::max(0, firstPixel(centre.y - radius));
  const int y1 = std::min(mLarge.getHeight(), firstPixel(centre.y + radius));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
    {
      // The offset is measured from the pixel's centre in picture pixels, so colourAt need not
      // know the enlargement. It is called up to 16 times per picture pixel.
      const float dx = (static_cast<float>(x) + 0.5f) / kScale - centre.x;
      const float dy = (static_cast<float>(y) + 0.5f) / kScale - centre.y;
      if (dx * dx + dy * dy <= radius * radius)
        KitPutPixel(&mLarge, x, y, colourAt(dx, dy), 1.0f, KIT_BLIT_MODE_COPY);
    }
}

std::unique_ptr<KitMemBitmap> Canvas::resolve() const
{
  // Two halvings: each bilinear sample of a half-size blit falls on the corner shared by four
  // pixels, so it is their exact average, and two of them average each 4 by 4 block.
  KitMemBitmap half(mWidth * 2, mHeight * 2);
  // The half-size bitmap is a local step; mLarge stays as it was.
  KitScaledBlit(&half, &mLarge, 0, 0, half.getWidth(), half.getHeight(), 0.0f, 0.0f,
                static_cast<float>(mLarge.getWidth()), static_cast<float>(mLarge.getHeight()), 1.0f,
                KIT_BLIT_MODE_COPY | KIT_BLIT_FILTER_BILINEAR);
  auto out = std::make_unique<KitMemBitmap>(mWidth, mHeight);
  KitScaledBlit(out.get(), &half, 0, 0, mWidth, mHeight, 0.0f, 0.0f,
                static_cast<float>(half.getWidth()), static_cast<float>(half.getHeight()), 1.0f,
                KIT_BLIT_MODE_COPY | KIT_BLIT_FILTER_BILINEAR);
  // The caller owns the result. A pixel with 4 of its 16 large pixels painted over clear ones has
  // about a quarter of the shape's alpha and colour.
  return out;
}

} // namespace artwork
