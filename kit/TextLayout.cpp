/*
 * Lays out and draws a block of UTF-8 text, or only measures it. The text is split into lines,
 * which are measured first and then placed, each glyph and decoration becoming a patch of coverage
 * in the block's rotated frame. The patches and line boxes together give the extent, from which
 * the block is positioned in the rectangle and blended into the bitmap. The font's library stays
 * locked throughout, because all glyphs pass through the face's single glyph slot.
 */
#include "TextLayout.h"

#include "ImagingKit/KitFont.h"
#include "ImagingKit/KitModes.h"
#include "KitNativeFont.h"
#include "KitRaster.h"

#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace kit
{

namespace
{

// UTF-8 into lines of code points; '\n' breaks a line, '\r' is dropped, a malformed byte reads
// as U+FFFD.
std::vector<std::u32string> splitLines(const unsigned char* s, std::size_t n)
{
  // There is at least one line, and a trailing '\n' opens an empty last one: "a\n" gives two.
  std::vector<std::u32string> lines(1);
  std::size_t i = 0;
  while (i < n)
  {
    const unsigned char b = s[i];
    // Remains U+FFFD, with no extra bytes, for a byte that cannot start a sequence: a stray
    // continuation byte, 0xc0, 0xc1 or anything from 0xf5 up.
    char32_t cp = 0xfffd;
    std::size_t extra = 0;
    if (b < 0x80)
      cp = b;
    else if (b >= 0xc2 && b < 0xe0)
      extra = 1, cp = b & 0x1f;
    else if (b >= 0xe0 && b < 0xf0)
      extra = 2, cp = b & 0x0f;
    else if (b >= 0xf0 && b < 0xf5)
      extra = 3, cp = b & 0x07;
    bool valid = b < 0x80 || extra > 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC. A sequence
    // cut off by the end of the text is invalid.
    for (std::size_t k = 1; valid && k <= extra; ++k)
      if (i + k >= n || (s[i + k] & 0xc0) != 0x80)
        valid = false;
      else
        cp = (cp << 6) | (s[i + k] & 0x3f);
    const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (!valid || overlong || cp > 0x10ffff || (cp >= 0xd800 && cp < 0xe000))
    {
      // Only the lead byte is consumed, so decoding resumes at the very next byte: E2 82 41 reads
      // as U+FFFD, U+FFFD, 'A'.
      cp = 0xfffd;
      extra = 0;
    }
    i += extra + 1;
    if (cp == U'\n')
      lines.emplace_back();
    else if (cp != U'\r')
      lines.back().push_back(cp);
  }
  return lines;
}

// A patch of coverage (0..255), its top-left corner relative to the text block's origin.
struct Ink
{
  long long x = 0;
  long long y = 0;
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> coverage;
};

Ink inkFrom(const FT_Bitmap& bm, long long x, long long y)
{
  Ink ink{x, y, static_cast<int>(bm.width), static_cast<int>(bm.rows), {}};
  ink.coverage.resize(static_cast<std::size_t>(ink.w) * ink.h);
  const unsigned pitch = static_cast<unsigned>(std::abs(bm.pitch));
  for (int row = 0; row < ink.h; ++row)
  {
    // A negative pitch means the rows are stored bottom up.
    const unsigned stored = bm.pitch < 0 ? static_cast<unsigned>(ink.h - 1 - row) : row;
    const unsigned char* src = bm.buffer + stored * pitch;
    std::uint8_t* dst = ink.coverage.data() + static_cast<std::size_t>(row) * ink.w;
    // Monochrome rows hold eight pixels a byte, leftmost in the high bit: column 10 is bit 5 of
    // byte 1. Set bits become 255, so both kinds of bitmap yield the same coverage scale.
    for (int col = 0; col < ink.w; ++col)
      dst[col] = bm.pixel_mode == FT_PIXEL_MODE_MONO
                     ? ((src[col >> 3] >> (7 - (col & 7))) & 1 ? 255 : 0)
                     : src[col];
  }
  return ink;
}

// Starts inverted, so the first point added sets all four sides.
struct Bounds
{
  double x0 = std::numeric_limits<double>::infinity();
  double y0 = x0;
  double x1 = -x0;
  double y1 = -x0;

  void add(double x, double y)
  {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
};

// Places every glyph and decoration line of the text block. The block's own frame has its origin
// at the top-left of its first line, x along the line and y down; the escapement turns it into
// the destination's frame.
class Layout
{
public:
  // Works in two passes, since a line cannot be centred or right-aligned until the widest one is
  // known. The first only measures; the second places the lines and rasterizes them.
  Layout(const KitNativeFont& font, const std::vector<std::u32string>& lines, int format)
      : mFont(font), mCos(std::cos(font.escapement)), mSin(std::sin(font.escapement))
  {
    std::vector<FT_Pos> advances;
    FT_Pos widest = 0;
    for (const auto& line : lines)
    {
      advances.push_back(placeLine(line, 0, 0, false));
      widest = std::max(widest, advances.back());
    }
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
      // In 26.6 units: with a widest line of 640 and an advance of 512, centring starts at 64 (one
      // pixel) and right alignment at 128.
      FT_Pos start = 0;
      if (format & KIT_DT_CENTER)
        start = (widest - advances[k]) / 2;
      else if (format & KIT_DT_RIGHT)
        start = widest - advances[k];
      const double top = static_cast<double>(k) * font.lineHeight;
      // The line's box is added even when nothing is inked, so blank lines and spaces count
      // towards the extent.
      addBox(start / 64.0, top, (start + advances[k]) / 64.0, top + font.lineHeight);
      placeLine(lines[k], start, static_cast<int>(k), true);
    }
  }

  const std::vector<Ink>& inks() const { return mInks; }
  const Bounds& bounds() const { return mBounds; }

private:
  // Turns counter-clockwise in a frame whose y points down: at 90 degrees the point (10, 0) goes
  // to (0, -10), straight up.
  void toDest(double tx, double ty, double& dx, double& dy) const
  {
    dx = tx * mCos + ty * mSin;
    dy = ty * mCos - tx * mSin;
  }

  void addBox(double x0, double y0, double x1, double y1)
  {
    const double xs[] = {x0, x1, x1, x0};
    const double ys[] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i)
    {
      double dx, dy;
      toDest(xs[i], ys[i], dx, dy);
      mBounds.add(dx, dy);
    }
  }

  void addInk(Ink ink)
  {
    // Glyphs without ink, such as a space, leave no patch; their advance still moves the pen.
    if (ink.w <= 0 || ink.h <= 0) return;
    mBounds.add(static_cast<double>(ink.x), static_cast<double>(ink.y));
    mBounds.add(static_cast<double>(ink.x + ink.w), static_cast<double>(ink.y + ink.h));
    mInks.push_back(std::move(ink));
  }

  // Walks one line from pen position start (26.6); with render, also rasterizes its glyphs and
  // decorations. Returns the line's advance (26.6).
  FT_Pos placeLine(const std::u32string& line, FT_Pos start, int index, bool render)
  {
    const FT_Face face = mFont.face;
    const double baseline = static_cast<double>(index) * mFont.lineHeight + mFont.ascent;
    FT_Pos pen = start;
    FT_UInt previous = 0;
    for (const char32_t cp : line)
    {
      const FT_UInt glyph = FT_Get_Char_Index(face, cp);
      pen += mFont.kerning(previous, glyph);
      previous = glyph;
      double dx = 0.0, dy = 0.0;
      toDest(pen / 64.0, baseline, dx, dy);
      // Splits the position into a whole pixel and a fraction that FreeType renders into the
      // outline. A dx of 12.25 gives ix = 12 and a delta of 16; the y fraction is negated because
      // FreeType's y points up.
      const double ix = std::floor(dx), iy = std::floor(dy);
      const FT_Vector delta{render ? std::lround((dx - ix) * 64.0) : 0,
                            render ? -std::lround((dy - iy) * 64.0) : 0};
      // A glyph that cannot be loaded is left out and adds no advance of its own, in both passes
      // alike.
      if (!mFont.loadGlyph(glyph, delta)) continue;
      const FT_GlyphSlot slot = face->glyph;
      // Taken from the metrics, which the font's matrix leaves alone; slot->advance would be
      // rotated, while the pen moves along the unrotated line.
      const FT_Pos advance = slot->metrics.horiAdvance;
      // bitmap_top counts upwards from the origin to the top row, so it is subtracted in the
      // y-down frame.
      if (render &&
          FT_Render_Glyph(slot, mFont.antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0)
        addInk(inkFrom(slot->bitmap, static_cast<long long>(ix) + slot->bitmap_left,
                       static_cast<long long>(iy) - slot->bitmap_top));
      pen += advance;
    }
    if (render && mFont.underline)
      decorate(start, pen, baseline + mFont.underlineOffset, mFont.underlineThickness);
    if (render && mFont.strikeOut)
      decorate(start, pen, baseline + mFont.strikeOffset, mFont.strikeThickness);
    return pen - start;
  }

  // A decoration line from x0 to x1 (26.6) centred on y, rasterized by FreeType like a glyph.
  void decorate(FT_Pos x0, FT_Pos x1, double y, double thickness)
  {
    // An empty line has no length to decorate.
    if (x1 <= x0) return;
    const double tx[] = {x0 / 64.0, x1 / 64.0, x1 / 64.0, x0 / 64.0};
    const double ty[] = {y - thickness / 2, y - thickness / 2, y + thickness / 2,
                         y + thickness / 2};
    double px[4], py[4];
    for (int i = 0; i < 4; ++i)
      toDest(tx[i], ty[i], px[i], py[i]);
    // The box is widened to whole pixels so that the rotated bar fits in the bitmap.
    const double left = std::floor(*std::min_element(px, px + 4));
    const double top = std::floor(*std::min_element(py, py + 4));
    const double right = std::ceil(*std::max_element(px, px + 4));
    const double bottom = std::ceil(*std::max_element(py, py + 4));

    FT_Vector points[4];
    // Coordinates become 26.6 relative to the bitmap's bottom-left corner, with y flipped: a
    // corner at 18.5 above a bottom of 20 lies at 96.
    for (int i = 0; i < 4; ++i)
      points[i] = {std::lround((px[i] - left) * 64.0), std::lround((bottom - py[i]) * 64.0)};
    char tags[4] = {FT_CURVE_TAG_ON, FT_CURVE_TAG_ON, FT_CURVE_TAG_ON, FT_CURVE_TAG_ON};
    // A contour is given by the index of its last point.
    short contours[1] = {3};
    FT_Outline outline{};
    outline.n_points = 4;
    outline.n_contours = 1;
    outline.points = points;
    outline.tags = tags;
    outline.contours = contours;

    FT_Bitmap bitmap;
    FT_Bitmap_Init(&bitmap);
    bitmap.width = static_cast<unsigned>(right - left);
    bitmap.rows = static_cast<unsigned>(bottom - top);
    bitmap.pixel_mode = mFont.antialias ? FT_PIXEL_MODE_GRAY : FT_PIXEL_MODE_MONO;
    bitmap.num_grays = 256;
    bitmap.pitch =
        mFont.antialias ? static_cast<int>(bitmap.width) : static_cast<int>((bitmap.width + 7) / 8);
    // The vector starts zeroed, so pixels outside the bar have no coverage. Monochrome rows are
    // packed into bytes: a width of 10 takes 2.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(bitmap.pitch) * bitmap.rows);
    bitmap.buffer = buffer.data();
    if (FT_Outline_Get_Bitmap(mFont.library->handle(), &outline, &bitmap) == 0)
      addInk(inkFrom(bitmap, static_cast<long long>(left), static_cast<long long>(top)));
  }

  const KitNativeFont& mFont;
  const double mCos;
  const double mSin;
  std::vector<Ink> mInks;
  Bounds mBounds;
};

} // namespace

// Returns the height of the laid-out block in pixels, even when dest is null, and 0 for empty text
// or a null text or rect. A negative len means the text is null-terminated.
int drawText(const KitNativeFont& font, KitBitmap* dest, KitPixel color, const char* text, int len,
             RECT* rect, int format)
{
  if (!text || !rect) return 0;
  const std::size_t n = len < 0 ? std::strlen(text) : static_cast<std::size_t>(len);
  if (n == 0)
  {
    if (format & KIT_DT_CALCRECT)
    {
      rect->right = rect->left;
      rect->bottom = rect->top;
    }
    return 0;
  }
  // Held through the whole layout: every glyph load changes the face's transform and overwrites
  // its glyph slot.
  const std::lock_guard lock(font.library->mutex());
  const Layout layout(font, splitLines(reinterpret_cast<const unsigned char*>(text), n), format);

  // The extent in whole pixels: every line box and every ink patch lies inside it.
  const Bounds& b = layout.bounds();
  const auto x0 = static_cast<long long>(std::floor(b.x0));
  const auto y0 = static_cast<long long>(std::floor(b.y0));
  const auto x1 = static_cast<long long>(std::ceil(b.x1));
  const auto y1 = static_cast<long long>(std::ceil(b.y1));
  const int height = static_cast<int>(y1 - y0);
  if (format & KIT_DT_CALCRECT)
  {
    // Only right and bottom change; the rectangle's top-left corner stays the anchor.
    rect->right = static_cast<int>(rect->left + (x1 - x0));
    rect->bottom = static_cast<int>(rect->top + (y1 - y0));
    return height;
  }
  if (!dest) return height;

  // Subtracting x0 puts the extent's left edge, not the pen's origin, on the alignment point.
  // Centred in 0..100, an extent 40 wide with x0 = -2 gets ox = 50 - 20 + 2 = 32 and covers
  // 30..70.
  long long ox = static_cast<long long>(rect->left) - x0;
  if (format & KIT_DT_CENTER)
    ox = (static_cast<long long>(rect->left) + rect->right) / 2 - (x1 - x0) / 2 - x0;
  else if (format & KIT_DT_RIGHT)
    ox = static_cast<long long>(rect->right) - x1;
  const long long oy = static_cast<long long>(rect->top) - y0;

  Interval cols = columnsOf(*dest);
  Interval rows = rowsOf(*dest);
  // KIT_DT_NOCLIP lifts only the rectangle's limit; the bitmap's own bounds still apply.
  if (!(format & KIT_DT_NOCLIP))
  {
    cols = intersect(cols, {rect->left, rect->right});
    rows = intersect(rows, {rect->top, rect->bottom});
  }
  // Without the flag the low byte, the alpha, is forced to 255, so the glyph's coverage alone sets
  // the strength.
  const KitPixel ink = (format & KIT_DT_USEFGALPHA) ? color : (color | 0xff);
  constexpr int mode = KIT_BLIT_MODE_COPY | KIT_BLIT_USE_ALPHA;
  for (const Ink& patch : layout.inks())
  {
    // The clipped ranges also keep the coverage lookups inside the patch. For a patch starting at
    // row -2 after the offset, drawing begins at row 0 with its coverage row 2.
    const Interval r = intersect(rows, {patch.y + oy, patch.y + oy + patch.h});
    const Interval c = intersect(cols, {patch.x + ox, patch.x + ox + patch.w});
    for (long long y = r.lo; y < r.hi; ++y)
    {
      KitPixel* row = pixelAt(*dest, 0, y);
      const std::uint8_t* cov =
          patch.coverage.data() + static_cast<std::size_t>(y - patch.y - oy) * patch.w;
      for (long long x = c.lo; x < c.hi; ++x)
        blendPixel(row[x], ink, cov[x - patch.x - ox] / 255.0f, mode);
    }
  }
  return height;
}

} // namespace kit
