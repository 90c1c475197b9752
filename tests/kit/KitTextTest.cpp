// The font emulation and the kit font: font requests, measuring against drawing, styles.

#include "ImagingKit/ImagingKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace
{

// Opaque black is what inkOf treats as empty: a pixel counts as ink once it differs from this
// value, so text drawn in this exact colour would go uncounted.
constexpr KitPixel kBackground = KitPackPixel(255, 0, 0, 0);
constexpr KitPixel kWhite = KitPackPixel(255, 255, 255, 255);

// The defaults give an upright 14-high antialiased Monaco, so a test names only what it varies.
// Designated initializers must follow the declaration order, which means a reordered field breaks
// the calls below.
struct FontStyle
{
  int height = 14;
  // Counted in tenths of a degree, counterclockwise: 900 is a quarter turn that makes the line run
  // upwards.
  int escapement = 0;
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int quality = ANTIALIASED_QUALITY;
  const char* face = "Monaco";
};

// The caller owns the returned handle and must either pass it to DeleteObject or give it to a
// KitCachedFont with the owning flag.
HFONT makeFont(const FontStyle& s)
{
  // The escapement goes in twice because CreateFont takes the angle of the line and the angle of
  // the characters separately; equal values turn the text as a whole. Width 0 leaves the width to
  // follow from the height.
  return CreateFont(s.height, 0, s.escapement, s.escapement, s.weight, s.italic, s.underline,
                    s.strikeOut, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    s.quality, DEFAULT_PITCH, s.face);
}

// A kit font that owns its platform font, in the given colour.
std::unique_ptr<KitCachedFont> kitFont(const FontStyle& s, KitPixel color = kWhite)
{
  HFONT f = makeFont(s);
  // A refused request comes back as a null pointer, which lets tests assert on it before
  // dereferencing.
  if (!f) return nullptr;
  auto font = std::make_unique<KitCachedFont>();
  // The owning flag hands the handle over, so no caller of this helper deletes the platform font
  // itself.
  font->SetFromHFont(f, KIT_FONT_FLAG_OWNS_HFONT | KIT_FONT_FLAG_FORCE_NATIVE);
  font->SetTextColor(color);
  return font;
}

struct Canvas : KitMemBitmap
{
  Canvas(int w = 320, int h = 240) : KitMemBitmap(w, h)
  {
    // Every pixel gets a known value before drawing; inkOf and the pixel-by-pixel comparisons
    // depend on that.
    KitFillRect(this, 0, 0, w, h, kBackground, 1.0f, KIT_BLIT_MODE_COPY);
  }
  KitPixel at(int x, int y) const { return KitGetPixel(this, x, y); }
};

struct Ink
{
  // Starts inside out so that the first ink pixel sets all four edges through min and max. Check
  // any() before using it, since subtracting the edges of an untouched box overflows.
  RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}; // right and bottom exclusive
  int pixels = 0;
  bool any() const { return pixels > 0; }
};

// Scans the half-open region from x0, y0 up to x1, y1; a negative x1 or y1 stands for the canvas
// edge.
Ink inkOf(const Canvas& c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1)
{
  Ink ink;
  x1 = x1 < 0 ? c.getWidth() : x1;
  y1 = y1 < 0 ? c.getHeight() : y1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (c.at(x, y) != kBackground)
      {
        ++ink.pixels;
        // The + 1 keeps right and bottom exclusive: a lone pixel at x = 5 gives left 5 and right
        // 6, a width of 1.
        ink.box = {std::min(ink.box.left, x), std::min(ink.box.top, y),
                   std::max(ink.box.right, x + 1), std::max(ink.box.bottom, y + 1)};
      }
  return ink;
}

RECT measure(KitFont& font, const char* text, int format = 0)
{
  // Starting from a zero rectangle puts the origin at 0, so right and bottom of the result read
  // directly as width and height.
  RECT r{};
  font.DrawText(nullptr, text, -1, &r, format | KIT_DT_CALCRECT);
  return r;
}

int widthOf(KitFont& font, const char* text)
{
  return measure(font, text).right;
}

// How far right the ink of a drawn "I" sits in its top quarter compared with its bottom quarter.
double lean(KitFont& font)
{
  Canvas c;
  RECT r{20, 20, 300, 60};
  font.DrawText(&c, "I", -1, &r, 0);
  const Ink ink = inkOf(c);
  // The ink must be at least 4 rows high. With fewer, the quarter is 0, both bands are empty and
  // centre divides zero by zero.
  const int quarter = (ink.box.bottom - ink.box.top) / 4;
  const auto centre = [&](int y0, int y1)
  {
    // Mean x weighted by the red channel, so soft edge pixels count in part. With 255 at x = 24
    // and 85 at x = 25 the result is 8245 / 340 = 24.25. This relies on a text colour with red in
    // it, such as the default white.
    double sum = 0, weight = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = ink.box.left; x < ink.box.right; ++x)
      {
        const double v = KitPixelR(c.at(x, y));
        sum += v * x;
        weight += v;
      }
    return sum / weight;
  };
  // Positive when the top lies further right than the foot, as in a forward slant.
  return centre(ink.box.top, ink.box.top + quarter) -
         centre(ink.box.bottom - quarter, ink.box.bottom);
}

} // namespace

TEST(KitText, ImpossibleRequestsGiveNoFont)
{
  // Heights sit one step past the limit on either side, and weights just outside 0 to 1000.
  // INT32_MIN is listed separately because it has no positive counterpart, so simply negating it
  // to get a size would overflow.
  const FontStyle bad[] = {{.height = KIT_MAX_FONT_HEIGHT + 1},
                           {.height = -KIT_MAX_FONT_HEIGHT - 1},
                           {.height = INT32_MIN},
                           {.weight = -1},
                           {.weight = 1001}};
  for (const FontStyle& s : bad)
    EXPECT_EQ(makeFont(s), nullptr) << s.height << " " << s.weight;
  // FontStyle has no width field, so the width limits are tested by calling CreateFont directly.
  EXPECT_EQ(CreateFont(12, -1, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Monaco"), nullptr);
  EXPECT_EQ(CreateFont(12, KIT_MAX_FONT_HEIGHT + 1, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Monaco"),
            nullptr);
}

TEST(KitText, MonacoFallsBackToAMonospaceFace)
{
  KitSysBitmap bm(8, 8);
  HFONT mono = makeFont({});
  ASSERT_NE(mono, nullptr);
  SelectObject(bm.getDC(), mono);
  char face[64];
  ASSERT_GT(GetTextFace(bm.getDC(), sizeof face, face), 0);
  EXPECT_STREQ(face, "DejaVu Sans Mono");
  // The font is deselected before it is deleted, so the context is not left holding a dead handle.
  SelectObject(bm.getDC(), nullptr);
  DeleteObject(mono);

  const auto monaco = kitFont({});
  const auto sans = kitFont({.face = "DejaVu Sans"});
  ASSERT_TRUE(monaco && sans);
  // Eight more letters add eight advances; the ink's overhang at the ends cancels out.
  const auto eight = [](KitFont& f, const char* eight, const char* sixteen)
  { return widthOf(f, sixteen) - widthOf(f, eight); };
  // With an advance of 8 for every letter, both differences would be 64. The proportional face
  // below acts as the control: it shows that the same measurement can tell i from W.
  EXPECT_EQ(eight(*monaco, "iiiiiiii", "iiiiiiiiiiiiiiii"),
            eight(*monaco, "WWWWWWWW", "WWWWWWWWWWWWWWWW"));
  EXPECT_LT(eight(*sans, "iiiiiiii", "iiiiiiiiiiiiiiii"),
            eight(*sans, "WWWWWWWW", "WWWWWWWWWWWWWWWW"));
}

TEST(KitText, UnknownFacesFallBackAndStillDraw)
{
  // The cast is needed because the braced list must deduce a single element type, and a bare
  // nullptr has a different one.
  for (const char* face : {"No Such Face Anywhere", "", static_cast<const char*>(nullptr)})
  {
    const auto font = kitFont({.face = face});
    // Streaming a null char pointer is undefined, hence the substitute word in the message.
    ASSERT_NE(font, nullptr) << (face ? face : "null");
    EXPECT_GT(font->GetLineHeight(), 0);
    Canvas c;
    RECT r{10, 10, 200, 40};
    font->DrawText(&c, "Fallback", -1, &r, 0);
    EXPECT_TRUE(inkOf(c).any());
  }
}

TEST(KitText, FaceNameCutsToTheBuffer)
{
  KitSysBitmap bm(1, 1);
  char face[5] = "xxxx";
  EXPECT_EQ(GetTextFace(bm.getDC(), sizeof face, face), 0) << "no font selected";
  HFONT f = makeFont({});
  SelectObject(bm.getDC(), f);
  // Five bytes hold four letters and the terminator, and the returned count leaves the terminator
  // out.
  EXPECT_EQ(GetTextFace(bm.getDC(), sizeof face, face), 4);
  EXPECT_STREQ(face, "Deja"); // of "DejaVu Sans Mono", Monaco's stand-in
  SelectObject(bm.getDC(), nullptr);
  DeleteObject(f);
}

TEST(KitText, DrawnInkLiesInsideTheMeasuredExtent)
{
  struct Case
  {
    const char* text;
    int format;
    FontStyle font;
  };
  const Case cases[] = {
      {"Hello, world", 0, {}},
      {"TOVRIX 10 kHz", KIT_DT_CENTER, {}},
      {"-6.0 dB", KIT_DT_RIGHT, {}},
      {"two\nlines, centred", KIT_DT_CENTER, {}},
      {"jgpq|[]{}", 0, {.height = 20}},
      {"ÅÉÎ ñ ü", 0, {.height = 18, .face = "DejaVu Sans"}},
      {"italic overhang ff", KIT_DT_RIGHT, {.italic = true, .face = "DejaVu Serif"}},
      {"Bold", 0, {.height = 24, .weight = FW_BOLD}},
      {"not smoothed", 0, {.quality = NONANTIALIASED_QUALITY}},
      {"underlined\nand struck", KIT_DT_CENTER, {.underline = true, .strikeOut = true}},
      {"turned up", 0, {.escapement = 900}},
      {"turned a little", KIT_DT_CENTER, {.escapement = 300}},
      {"upside down\nsecond", KIT_DT_RIGHT, {.escapement = 1800}},
      {"leaning back", 0, {.escapement = -450, .italic = true}},
  };
  // An even and an odd sum of the rectangle's edges, so centring is checked on both.
  const RECT areas[] = {{60, 50, 260, 60}, {61, 50, 260, 60}};
  for (const Case& c : cases)
    for (const RECT& area : areas)
    {
      SCOPED_TRACE(testing::Message() << c.text << " in " << area.left << ".." << area.right);
      const auto font = kitFont(c.font);
      ASSERT_NE(font, nullptr);
      RECT extent = area;
      // Measuring rewrites the copy, keeping area intact for the draw that follows.
      const int h = font->DrawText(nullptr, c.text, -1, &extent, c.format | KIT_DT_CALCRECT);
      const int w = extent.right - extent.left;
      EXPECT_EQ(extent.left, area.left);
      EXPECT_EQ(extent.top, area.top);
      EXPECT_EQ(h, extent.bottom - extent.top);
      ASSERT_GT(w, 0);
      ASSERT_GT(h, 0);

      // Where the extent goes when drawn in the area: its left edge, centre or right edge on
      // the area's, its top on the area's top.
      int left = area.left;
      // The two areas have edge sums 320 and 321, and both halve to 160. An extent 81 wide then
      // starts at 160 - 40 = 120; rounding the halves in another order could be off by one.
      if (c.format & KIT_DT_CENTER)
        left = (area.left + area.right) / 2 - w / 2;
      else if (c.format & KIT_DT_RIGHT)
        left = area.right - w;
      Canvas canvas;
      RECT r = area;
      // The areas are only 10 rows high, less than the text needs, so clipping has to be off for
      // the ink to show its full reach.
      EXPECT_EQ(font->DrawText(&canvas, c.text, -1, &r, c.format | KIT_DT_NOCLIP), h);
      EXPECT_EQ(r.left, area.left);
      EXPECT_EQ(r.right, area.right) << "drawing leaves the rectangle alone";
      const Ink ink = inkOf(canvas);
      ASSERT_TRUE(ink.any());
      EXPECT_GE(ink.box.left, left);
      EXPECT_LE(ink.box.right, left + w);
      EXPECT_GE(ink.box.top, area.top);
      EXPECT_LE(ink.box.bottom, area.top + h);
      // The extent is not loose: the ink fills at least half of it each way.
      EXPECT_LE(ink.box.top - area.top, h / 2);
      // Together with the bounds above, this catches a measurement that contains the ink merely by
      // being far too large.
      EXPECT_GE(ink.box.right - ink.box.left, w / 2);

      // Drawn into exactly its extent, the text lands on the same pixels, whatever the
      // alignment: that is how the editor measures a label and then draws it.
      Canvas again;
      // Centring again inside the extent must return the same left edge: for left 120 and width
      // 81, (120 + 201) / 2 - 40 = 120.
      RECT placed{left, area.top, left + w, area.top + h};
      font->DrawText(&again, c.text, -1, &placed, c.format | KIT_DT_NOCLIP);
      for (int y = 0; y < canvas.getHeight(); ++y)
        for (int x = 0; x < canvas.getWidth(); ++x)
          ASSERT_EQ(again.at(x, y), canvas.at(x, y)) << x << "," << y;
    }
}

TEST(KitText, LinesStackByTheLineHeight)
{
  const auto font = kitFont({.height = 16});
  ASSERT_NE(font, nullptr);
  const int lh = font->GetLineHeight();
  // The line height may exceed the requested 16, but by no more than half.
  EXPECT_GE(lh, 16);
  EXPECT_LE(lh, 24);
  EXPECT_EQ(measure(*font, "Ab").bottom, lh);
  EXPECT_EQ(measure(*font, "Ab\nCd").bottom, 2 * lh);
  // A carriage return with its newline counts as one break, not two.
  EXPECT_EQ(measure(*font, "Ab\r\nCd").bottom, 2 * lh);
  EXPECT_EQ(measure(*font, "Ab\n").bottom, 2 * lh) << "a final newline starts an empty line";
  // The widest line sets the width of the block, wherever it stands.
  EXPECT_EQ(measure(*font, "A\nlonger line").right, measure(*font, "longer line").right);

  RECT partial{};
  // Two bytes cover "Ab" and stop before the newline, so one line is measured.
  font->DrawText(nullptr, "Ab\nCd", 2, &partial, KIT_DT_CALCRECT);
  EXPECT_EQ(partial.bottom, lh) << "len counts bytes";
}

TEST(KitText, LinesAlignWithinTheBlock)
{
  const auto font = kitFont({.height = 16});
  const int lh = font->GetLineHeight();
  for (const int format : {0, KIT_DT_CENTER, KIT_DT_RIGHT})
  {
    Canvas c;
    // The rectangle has no height, only a width of 240 to align in; KIT_DT_NOCLIP is what lets
    // anything appear.
    RECT r{40, 30, 280, 30};
    font->DrawText(&c, "WWWWWWWWWW\nHH", -1, &r, format | KIT_DT_NOCLIP);
    // Each band is one line height tall, which separates the ink of the two lines.
    const Ink first = inkOf(c, 0, 30, -1, 30 + lh);
    const Ink second = inkOf(c, 0, 30 + lh, -1, 30 + 2 * lh);
    ASSERT_TRUE(first.any() && second.any());
    // The lines must differ widely in width, otherwise a wrong alignment could still fall within
    // the tolerances below.
    ASSERT_GT(first.box.right - first.box.left, 3 * (second.box.right - second.box.left));
    // left + right is twice the centre, so a tolerance of 4 allows the centres to differ by 2
    // pixels. Ink at 80..240 and 150..171 gives 320 against 321.
    if (format == KIT_DT_CENTER)
      EXPECT_NEAR(first.box.left + first.box.right, second.box.left + second.box.right, 4);
    else if (format == KIT_DT_RIGHT)
      EXPECT_NEAR(first.box.right, second.box.right, 2);
    else
      EXPECT_NEAR(first.box.left, second.box.left, 2);
  }
}

TEST(KitText, TallerFontsMeasureTaller)
{
  int previous = 0;
  for (const int height : {2, 6, 10, 14, 30, 60})
  {
    const auto font = kitFont({.height = height});
    ASSERT_NE(font, nullptr);
    // Growth is strict, and since previous starts at 0 even the height of 2 must yield a positive
    // line height.
    EXPECT_GT(font->GetLineHeight(), previous) << height;
    previous = font->GetLineHeight();
  }
}

TEST(KitText, MeasuringDrawsNothing)
{
  const auto font = kitFont({});
  Canvas c;
  RECT r{10, 10, 10, 10};
  // A real canvas is passed instead of null, so it is the flag alone that must hold back the
  // drawing.
  font->DrawText(&c, "measure me", -1, &r, KIT_DT_CALCRECT);
  EXPECT_FALSE(inkOf(c).any());
  EXPECT_GT(r.right, 10);
}

TEST(KitText, ClipsToTheRectangleUnlessToldNotTo)
{
  const auto font = kitFont({});
  Canvas clipped, open;
  // Only 20 by 6 pixels, too small for a 14-high line, so the text overflows to the right and
  // below.
  RECT r{20, 20, 40, 26};
  font->DrawText(&clipped, "a long line of text", -1, &r, 0);
  font->DrawText(&open, "a long line of text", -1, &r, KIT_DT_NOCLIP);
  const Ink in = inkOf(clipped);
  ASSERT_TRUE(in.any());
  EXPECT_GE(in.box.left, 20);
  EXPECT_LE(in.box.right, 40);
  EXPECT_GE(in.box.top, 20);
  EXPECT_LE(in.box.bottom, 26);
  EXPECT_GT(inkOf(open).box.right, 40);
  EXPECT_GT(inkOf(open).box.bottom, 26);
}

TEST(KitText, TextAtTheBitmapEdgeIsClippedToIt)
{
  const auto font = kitFont({.height = 20});
  // Rows are 64 pixels apart but only 30 are visible, which leaves columns 30 to 63 as padding
  // that drawing must not touch.
  KitMemBitmap bm(30, 12, 64);
  // The marker makes stray writes visible. One pixel too far right lands in the padding of its own
  // row, and one too far left, at y * 64 - 1, in the padding of the row before.
  for (int y = 0; y < 12; ++y)
    for (int x = 30; x < 64; ++x)
      bm.getBits()[y * 64 + x] = 0x77777777u;
  // The rectangles start above and left of the bitmap, run past its right edge, and reach the ends
  // of the int range, where a plain right - left would overflow.
  for (const RECT r : {RECT{-15, -8, 200, 0}, RECT{20, 5, 300, 9}, RECT{-100000, 0, 100000, 0},
                       RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}})
  {
    RECT copy = r;
    font->DrawText(&bm, "Edge of the bitmap", -1, &copy, KIT_DT_NOCLIP);
    font->DrawText(&bm, "Edge\nof the bitmap", -1, &copy, KIT_DT_CENTER | KIT_DT_NOCLIP);
  }
  for (int y = 0; y < 12; ++y)
    for (int x = 30; x < 64; ++x)
      ASSERT_EQ(bm.getBits()[y * 64 + x], 0x77777777u) << x << "," << y;
}

TEST(KitText, QualityChoosesAntialiasing)
{
  const KitPixel red = KitPackPixel(255, 255, 0, 0);
  for (const int quality : {NONANTIALIASED_QUALITY, ANTIALIASED_QUALITY, DEFAULT_QUALITY})
  {
    const auto font = kitFont({.height = 18, .quality = quality}, red);
    Canvas c;
    RECT r{10, 10, 300, 40};
    font->DrawText(&c, "Smooth or sharp @ 42%", -1, &r, 0);
    // full counts pixels of exactly the text colour, partial those blended between it and the
    // background.
    int partial = 0, full = 0;
    for (int y = 0; y < c.getHeight(); ++y)
      for (int x = 0; x < c.getWidth(); ++x)
      {
        if (c.at(x, y) == red)
          ++full;
        else if (c.at(x, y) != kBackground)
          ++partial;
      }
    // Ensures something was drawn; without it the unsmoothed case would pass on an empty canvas.
    EXPECT_GT(full, 0) << quality;
    if (quality == NONANTIALIASED_QUALITY)
      EXPECT_EQ(partial, 0);
    else
      EXPECT_GT(partial, full / 4) << quality;
  }
}

TEST(KitText, ColourAlphaCountsOnlyWhenAskedFor)
{
  const KitPixel halfGreen = KitPackPixel(128, 0, 255, 0);
  // Without smoothing there are no partly covered pixels, so the ink can be compared with exact
  // colours.
  const auto font = kitFont({.height = 20, .quality = NONANTIALIASED_QUALITY}, halfGreen);
  Canvas opaque, weighted;
  RECT r{10, 10, 300, 40};
  font->DrawText(&opaque, "Alpha", -1, &r, 0);
  font->DrawText(&weighted, "Alpha", -1, &r, KIT_DT_USEFGALPHA);
  // Unweighted the ink is the colour at full strength; weighted, 255 * 128 / 255 = 128 of it.
  const Ink ink = inkOf(opaque);
  ASSERT_TRUE(ink.any());
  for (int y = 0; y < opaque.getHeight(); ++y)
    for (int x = 0; x < opaque.getWidth(); ++x)
      if (opaque.at(x, y) != kBackground)
      {
        // The alpha of 128 in the text colour has no effect here, while the weighted canvas must
        // show ink at the same place. Both results stay opaque.
        ASSERT_EQ(opaque.at(x, y), KitPackPixel(255, 0, 255, 0));
        ASSERT_EQ(weighted.at(x, y), KitPackPixel(255, 0, 128, 0));
      }
}

TEST(KitText, DrawingContextAndKitFontDrawAlike)
{
  HFONT f = makeFont({.height = 15, .escapement = 150});
  ASSERT_NE(f, nullptr);
  const KitPixel blue = KitPackPixel(255, 40, 90, 250);
  KitSysBitmap viaDC(200, 80);
  KitFillRect(&viaDC, 0, 0, 200, 80, kBackground, 1.0f, 0);
  HDC dc = viaDC.getDC();
  // SelectObject returns the font selected before, and a fresh context has none.
  EXPECT_EQ(SelectObject(dc, f), nullptr);
  SetTextColor(dc, blue);
  RECT r1{5, 5, 195, 75};
  const int h1 = DrawText(dc, "Same pixels\neither way", -1, &r1, KIT_DT_CENTER);

  Canvas viaFont(200, 80);
  KitCachedFont font;
  font.SetFromHFont(f, 0); // not owned: the test deletes it
  font.SetTextColor(blue);
  RECT r2{5, 5, 195, 75};
  EXPECT_EQ(font.DrawText(&viaFont, "Same pixels\neither way", -1, &r2, KIT_DT_CENTER), h1);
  EXPECT_TRUE(inkOf(viaFont).any());
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 200; ++x)
      ASSERT_EQ(KitGetPixel(&viaDC, x, y), viaFont.at(x, y)) << x << "," << y;

  // Deselecting hands back the test's own font, and drawing without one then returns height 0.
  EXPECT_EQ(SelectObject(dc, nullptr), f);
  EXPECT_EQ(DrawText(dc, "no font", -1, &r1, 0), 0);
  // The kit font lets go of the handle before it is deleted, so it does not outlive the platform
  // font with a stale reference.
  font.SetFromHFont(nullptr, 0);
  DeleteObject(f);
}

TEST(KitText, TurnedTextRunsUpwards)
{
  const auto font = kitFont({.height = 16, .escapement = 900});
  Canvas c;
  RECT r{100, 20, 100, 20};
  // One heavy letter followed by light dots makes the reading direction measurable from pixel
  // counts alone.
  font->DrawText(&c, "W.........", -1, &r, KIT_DT_NOCLIP);
  const Ink ink = inkOf(c);
  ASSERT_TRUE(ink.any());
  EXPECT_GT(ink.box.bottom - ink.box.top, 3 * (ink.box.right - ink.box.left));
  // The heavy W comes first, so it sits at the bottom of the upward line.
  const int middle = (ink.box.top + ink.box.bottom) / 2;
  // The lower half must hold over twice the ink of the upper half; text running downwards would
  // reverse that.
  EXPECT_GT(inkOf(c, 0, middle, -1, -1).pixels, 2 * inkOf(c, 0, 0, -1, middle).pixels);
}

TEST(KitText, WeightSlantAndDecorationsAddTheirInk)
{
  // The mathematical face has neither bold nor italic, so there they are synthesized.
  for (const char* face : {"DejaVu Sans Mono", "DejaVu Math TeX Gyre"})
  {
    SCOPED_TRACE(face);
    const auto plain = kitFont({.height = 20, .face = face});
    const auto bold = kitFont({.height = 20, .weight = FW_BOLD, .face = face});
    const auto italic = kitFont({.height = 20, .italic = true, .face = face});
    const auto under = kitFont({.height = 20, .underline = true, .face = face});
    const auto struck = kitFont({.height = 20, .strikeOut = true, .face = face});
    ASSERT_TRUE(plain && bold && italic && under && struck);
    // All styles draw the same text from the same origin, so their boxes and pixel counts compare
    // directly.
    const auto draw = [](KitFont& f, const char* text)
    {
      Canvas c;
      RECT r{20, 20, 300, 60};
      f.DrawText(&c, text, -1, &r, 0);
      return inkOf(c);
    };
    const Ink p = draw(*plain, "llll");
    // Bold must add more than a tenth: from 200 plain pixels it has to exceed 220.
    EXPECT_GT(draw(*bold, "llll").pixels, p.pixels * 11 / 10);
    // An upright I stands straight; a slanted one has its top further right than its foot.
    EXPECT_LE(lean(*plain), 1.0);
    EXPECT_GT(lean(*italic), 2.0);
    const Ink u = draw(*under, "llll");
    EXPECT_GT(u.pixels, p.pixels);
    EXPECT_GT(u.box.bottom, p.box.bottom) << "the underline lies below the baseline";
    const Ink s = draw(*struck, "llll");
    EXPECT_GT(s.pixels, p.pixels);
    // The strike line crosses the letters, so it adds ink without lowering the bottom edge.
    EXPECT_EQ(s.box.bottom, p.box.bottom);
    // In whole pixels this means the strike line starts no further right than the first letter's
    // ink.
    EXPECT_LT(s.box.left, p.box.left + 1);
  }
}

TEST(KitText, OddInputIsHandled)
{
  const auto font = kitFont({});
  RECT r{0, 0, 100, 20};
  Canvas c;
  EXPECT_EQ(font->DrawText(&c, nullptr, -1, &r, 0), 0);
  EXPECT_EQ(font->DrawText(&c, "text", -1, nullptr, 0), 0);
  // Measuring empty text collapses the rectangle onto its top left corner, so right becomes 7 and
  // bottom 8.
  RECT empty{7, 8, 50, 60};
  EXPECT_EQ(font->DrawText(&c, "", -1, &empty, KIT_DT_CALCRECT), 0);
  EXPECT_EQ(empty.right, 7);
  EXPECT_EQ(empty.bottom, 8);
  // Malformed UTF-8 (a lone continuation byte, a cut sequence, an overlong form) still draws.
  const char bad[] = {'a', '\x80', 'b', '\xe2', '\x82', 'c', '\xc0', '\xaf', 0};
  // A length of -1 reads up to the terminator, which is why the array ends in 0.
  EXPECT_GT(font->DrawText(&c, bad, -1, &r, 0), 0);
  EXPECT_TRUE(inkOf(c).any());

  // A kit font that was never given a platform font reports zero heights instead of failing.
  KitCachedFont none;
  EXPECT_EQ(none.GetLineHeight(), 0);
  EXPECT_EQ(none.DrawText(&c, "x", -1, &r, 0), 0);
  EXPECT_EQ(DrawText(nullptr, "x", -1, &r, 0), 0);
  EXPECT_EQ(SetTextColor(nullptr, 0), 0u);
}

TEST(KitText, ReplacingAnOwnedFontFreesTheOldOne)
{
  // The leak checker of the sanitizer run sees any font that is not freed here.
  KitCachedFont font;
  font.SetFromHFont(makeFont({}), KIT_FONT_FLAG_OWNS_HFONT);
  const HFONT second = makeFont({.height = 20});
  // Setting a different font must free the first one, as the test keeps no handle to it.
  font.SetFromHFont(second, KIT_FONT_FLAG_OWNS_HFONT);
  EXPECT_EQ(font.GetHFont(), second);
  // Here the old and new handles are equal, so freeing the old one first would leave the kit font
  // with a deleted font. Reading the line height afterwards exercises the kept handle.
  font.SetFromHFont(second, KIT_FONT_FLAG_OWNS_HFONT); // the same font again is kept
  EXPECT_EQ(font.GetHFont(), second);
  EXPECT_GT(font.GetLineHeight(), 0);
}
