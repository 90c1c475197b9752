/*
 * Copies, blends, scales, rotates and masks rectangles of pixels between bitmaps. Each operation
 * first clips its rectangle in 64-bit arithmetic, so large int coordinates cannot overflow, and
 * then works row by row. The plain blit walks source and destination together, while the scaled
 * one is a rotated blit at angle 0, which maps each destination pixel back to a source point. Both
 * blend through kit::blendPixel; KitCopy and KitClearRect write pixels directly.
 */
#include "ImagingKit/KitBlit.h"

#include "ImagingKit/KitMemBitmap.h"
#include "KitBlend.h"
#include "KitRaster.h"
#include "KitSampler.h"

#include <cmath>
#include <cstring>

using kit::Interval;

namespace
{

bool finite(float v)
{
  return std::isfinite(v);
}

// Combines the w by h pixels at src (rows srcSpan apart) into dest at (dx, dy), all inside.
void combineRows(KitBitmap& dest, long long dx, long long dy, const KitPixel* src,
                 long long srcSpan, long long w, long long h, float alpha, int mode)
{
  for (long long row = 0; row < h; ++row)
  {
    KitPixel* d = kit::pixelAt(dest, dx, dy + row);
    const KitPixel* s = src + row * srcSpan;
    for (long long col = 0; col < w; ++col)
      kit::blendPixel(d[col], s[col], alpha, mode);
  }
}

} // namespace

void KitBlit(KitBitmap* dest, const KitBitmap* src, int dstx, int dsty, int srcx, int srcy, int w,
             int h, float alpha, int mode)
{
  // Written as a negated comparison so that a NaN alpha is refused as well.
  if (!dest || !src || w <= 0 || h <= 0 || !(alpha > 0.0f)) return;
  // Clip the source rectangle to the source and, shifted, to the destination.
  const long long ox = static_cast<long long>(dstx) - srcx;
  // ox and oy are what to add to a source coordinate to get its destination coordinate.
  const long long oy = static_cast<long long>(dsty) - srcy;
  // Intervals are half-open and in source columns. With srcx 0, dstx -3, w 10 and a source and
  // destination 20 wide, ox is -3: [0, 10) meets [3, 23) and leaves [3, 10), which lands on
  // destination columns 0 to 6.
  Interval cols = kit::intersect({srcx, static_cast<long long>(srcx) + w}, kit::columnsOf(*src));
  cols = kit::intersect(cols, {-ox, dest->getWidth() - ox});
  Interval rows = kit::intersect({srcy, static_cast<long long>(srcy) + h}, kit::rowsOf(*src));
  rows = kit::intersect(rows, {-oy, dest->getHeight() - oy});
  if (cols.empty() || rows.empty()) return;

  const long long cw = cols.hi - cols.lo;
  const long long ch = rows.hi - rows.lo;
  if (dest == src)
  {
    // Overlapping regions of one bitmap: read from a copy so no source pixel is overwritten first.
    KitMemBitmap copy(static_cast<int>(cw), static_cast<int>(ch));
    // Copied a row at a time because the two bitmaps may have different row spans.
    for (long long row = 0; row < ch; ++row)
      std::memcpy(kit::pixelAt(copy, 0, row), kit::pixelAt(*src, cols.lo, rows.lo + row),
                  static_cast<std::size_t>(cw) * sizeof(KitPixel));
    combineRows(*dest, cols.lo + ox, rows.lo + oy, copy.getBits(), copy.getRowSpan(), cw, ch, alpha,
                mode);
    return;
  }
  combineRows(*dest, cols.lo + ox, rows.lo + oy, kit::pixelAt(*src, cols.lo, rows.lo),
              src->getRowSpan(), cw, ch, alpha, mode);
}

void KitScaledBlit(KitBitmap* dest, const KitBitmap* src, int dstx, int dsty, int dstw, int dsth,
                   float srcx, float srcy, float srcw, float srch, float alpha, int mode)
{
  // A scaled blit is the unrotated case: the mapping of pixel centres is the same.
  KitRotatedBlit(dest, src, dstx, dsty, dstw, dsth, srcx, srcy, srcw, srch, 0.0f, true, alpha,
                 mode);
}

void KitRotatedBlit(KitBitmap* dest, const KitBitmap* src, int dstx, int dsty, int dstw, int dsth,
                    float srcx, float srcy, float srcw, float srch, float angle, bool clipToSource,
                    float alpha, int mode, float rotxcent, float rotycent)
{
  // Blitting a bitmap onto itself is refused: there is no copy here, so later samples would read
  // pixels already written.
  if (!dest || !src || dest == src || dstw <= 0 || dsth <= 0 || !(alpha > 0.0f)) return;
  if (!finite(srcx) || !finite(srcy) || !finite(angle) || !finite(rotxcent) || !finite(rotycent) ||
      !(srcw > 0.0f) || !(srch > 0.0f) || !finite(srcw) || !finite(srch))
    return;

  // The source area that may be read, in continuous coordinates (pixel k spans [k, k + 1)).
  double ax0 = 0.0, ay0 = 0.0;
  double ax1 = src->getWidth(), ay1 = src->getHeight();
  if (clipToSource)
  {
    // Without clipToSource, a turned blit may also read the bitmap around the source rectangle.
    ax0 = std::max(ax0, static_cast<double>(srcx));
    ay0 = std::max(ay0, static_cast<double>(srcy));
    ax1 = std::min(ax1, static_cast<double>(srcx) + srcw);
    ay1 = std::min(ay1, static_cast<double>(srcy) + srch);
  }
  if (ax1 <= ax0 || ay1 <= ay0) return;
  // Turns the continuous area into inclusive pixel bounds: from 1.5 to 4.0 gives pixels 1 to 3,
  // and to 4.2 gives 1 to 4.
  const kit::KitSampler sampler(
      *src, static_cast<int>(std::floor(ax0)), static_cast<int>(std::floor(ay0)),
      static_cast<int>(std::ceil(ax1)) - 1, static_cast<int>(std::ceil(ay1)) - 1,
      (mode & KIT_BLIT_FILTER_BILINEAR) != 0);

  // Source pixels per destination pixel: a source width of 10 drawn 20 wide gives 0.5.
  const double scaleX = static_cast<double>(srcw) / dstw;
  const double scaleY = static_cast<double>(srch) / dsth;
  const double dcx = dstx + dstw / 2.0 + rotxcent;
  const double dcy = dsty + dsth / 2.0 + rotycent;
  // The pivot offset is given in destination pixels, so it is scaled to mark the same point in the
  // source.
  const double scx = srcx + srcw / 2.0 + rotxcent * scaleX;
  const double scy = srcy + srch / 2.0 + rotycent * scaleY;
  // Destination pixels are mapped back through the inverse rotation (clockwise on screen).
  const double c = std::cos(static_cast<double>(angle));
  const double s = std::sin(static_cast<double>(angle));

  // Only the unrotated destination rectangle is visited, so parts of the image turned beyond it
  // are not drawn.
  const Interval cols =
      kit::intersect({dstx, static_cast<long long>(dstx) + dstw}, kit::columnsOf(*dest));
  const Interval rows =
      kit::intersect({dsty, static_cast<long long>(dsty) + dsth}, kit::rowsOf(*dest));
  for (long long y = rows.lo; y < rows.hi; ++y)
  {
    KitPixel* d = kit::pixelAt(*dest, 0, y);
    const double py = static_cast<double>(y) + 0.5 - dcy;
    for (long long x = cols.lo; x < cols.hi; ++x)
    {
      const double px = static_cast<double>(x) + 0.5 - dcx;
      // For srcx 0, srcw 10, dstx 0, dstw 20, angle 0 and no pivot offset, column 0 has px -9.5
      // and qx -9.5 * 0.5 + 5 = 0.25, inside source pixel 0.
      const double qx = (c * px + s * py) * scaleX + scx;
      const double qy = (c * py - s * px) * scaleY + scy;
      // Points outside the readable area leave the destination pixel as it was.
      if (qx < ax0 || qx >= ax1 || qy < ay0 || qy >= ay1) continue;
      kit::blendPixel(d[x], sampler.sample(qx - 0.5, qy - 0.5), alpha, mode);
    }
  }
}

void KitCopy(KitBitmap* dest, const KitBitmap* src)
{
  // The destination takes the source's size first; if resizing fails, nothing is copied.
  if (!dest || !src || dest == src || !dest->resize(src->getWidth(), src->getHeight())) return;
  for (int row = 0; row < src->getHeight(); ++row)
    std::memcpy(kit::pixelAt(*dest, 0, row), kit::pixelAt(*src, 0, row),
                static_cast<std::size_t>(src->getWidth()) * sizeof(KitPixel));
}

void KitClearRect(KitBitmap* dest, int x, int y, int w, int h, KitPixel mask, KitPixel orBits)
{
  if (!dest || w <= 0 || h <= 0) return;
  const Interval cols = kit::intersect({x, static_cast<long long>(x) + w}, kit::columnsOf(*dest));
  const Interval rows = kit::intersect({y, static_cast<long long>(y) + h}, kit::rowsOf(*dest));
  for (long long row = rows.lo; row < rows.hi; ++row)
  {
    // A mask of 0 fills with orBits; a mask of all ones keeps the old bits and only sets those in
    // orBits.
    KitPixel* d = kit::pixelAt(*dest, 0, row);
    for (long long col = cols.lo; col < cols.hi; ++col)
      d[col] = (d[col] & mask) | orBits;
  }
}
