// Drawing operations and text, read back from the back buffer's pixels.
#include "tests/support/GraphicsTestSupport.h"

#include <algorithm>
#include <numbers>

namespace
{
// Pixel (x, y) of a gradient has the colour (255, x, y, 9), so a pixel read back names its
// source position.
KitMemBitmap* MakeGradient(int w, int h)
{
  // The caller has to take ownership of the result, normally through Own. Sizes must stay within
  // 256, because a position has to fit in one colour channel.
  auto* bitmap = new KitMemBitmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      KitPutPixel(bitmap, x, y, IColor(255, x, y, 9).ToPixel(), 1.0f, KIT_BLIT_MODE_COPY);
  return bitmap;
}

// The constructor leaves a white back buffer with the drawing area open, so tests call the drawing
// operations directly, with no controls and no Tick. Pixels are checked one by one, by count, or
// through the bounding box from Ink.
class DrawingTest : public GuiTest
{
protected:
  DrawingTest() : GuiTest(160, 120)
  {
    Attach();
    mGfx->Clear(COLOR_WHITE);
    // kAll is declared further down but is ready here, since members are initialized before the
    // constructor's body runs.
    mGfx->SetDrawArea(kAll);
  }

  // A bitmap handle the test owns (not in the cache).
  IBitmap Own(KitMemBitmap* bitmap, int n = 1, bool horizontal = false)
  {
    // Takes over the raw pointer, so callers can pass a new bitmap directly. The handle refers to
    // the same pixels and is valid as long as the fixture.
    mOwned.emplace_back(bitmap);
    return IBitmap(bitmap, bitmap->getWidth(), bitmap->getHeight(), n, horizontal);
  }

  bool Painted(int x, int y) { return !(mGfx->GetPoint(x, y) == COLOR_WHITE); }

  // The bounding box of every pixel that is not white.
  IRECT Ink()
  {
    // Starts empty and grows by one pixel rectangle at a time. Right and bottom are exclusive, so
    // a single pixel at (5, 7) gives (5, 7, 6, 8), and a white buffer gives an empty box.
    IRECT box;
    for (int y = 0; y < mGfx->Height(); ++y)
      for (int x = 0; x < mGfx->Width(); ++x)
        if (Painted(x, y))
        {
          const IRECT pixel(x, y, x + 1, y + 1);
          // Joining the empty box with a pixel has to give just that pixel, or the result would
          // always reach back to (0, 0).
          box = box.Union(&pixel);
        }
    return box;
  }

  // Has to match the size passed to GuiTest above.
  const IRECT kAll{0, 0, 160, 120};
  std::vector<std::unique_ptr<KitMemBitmap>> mOwned;
};

TEST_F(DrawingTest, BitmapIsClippedToTheDrawingAreaWithTheSourceOffsetShifted)
{
  IBitmap gradient = Own(MakeGradient(30, 20));
  const IRECT dest(10, 10, 30, 20);

  mGfx->SetDrawArea(IRECT(15, 12, 100, 100));
  mGfx->DrawBitmap(&gradient, &dest, 2, 1);
  // The visible part starts 5 columns and 2 rows into the destination, so the source moves on by
  // the same amount from its offset (2, 1), to (7, 3).
  EXPECT_EQ(mGfx->GetPoint(15, 12), IColor(255, 2 + 5, 1 + 2, 9));
  EXPECT_EQ(mGfx->GetPoint(29, 19), IColor(255, 2 + 19, 1 + 9, 9));
  // Columns 15..29 and rows 12..19 are common to the destination and the drawing area.
  EXPECT_EQ(mGfx->CountNot(COLOR_WHITE, kAll), 15 * 8);

  mGfx->Clear(COLOR_WHITE);
  mGfx->SetDrawArea(IRECT(50, 50, 60, 60));
  mGfx->DrawBitmap(&gradient, &dest, 0, 0);
  // The two rectangles do not meet, so nothing may be drawn.
  EXPECT_EQ(mGfx->CountNot(COLOR_WHITE, kAll), 0);

  // The source clips too: 10 by 5 pixels remain from (20, 15) of the 30 by 20 gradient.
  mGfx->SetDrawArea(kAll);
  mGfx->DrawBitmap(&gradient, &dest, 20, 15);
  EXPECT_EQ(mGfx->CountNot(COLOR_WHITE, kAll), 10 * 5);
  EXPECT_EQ(mGfx->GetPoint(19, 14), IColor(255, 29, 19, 9));
}

TEST_F(DrawingTest, FilmStripFramesCountFromOne)
{
  IBitmap knob = Own(MakeStrip(61, 61, 12), 12);
  const IRECT dest(0, 0, 61, 61);
  // Pairs of requested and shown frame. Frame 0 shows the same picture as frame 1.
  const int frames[][2] = {{0, 1}, {1, 1}, {2, 2}, {7, 7}, {12, 12}};
  for (const auto& [frame, shown] : frames)
  {
    mGfx->DrawBitmap(&knob, &dest, frame);
    EXPECT_EQ(FrameAt(mGfx, 0, 0), shown) << "frame " << frame;
    // The opposite corner is checked too, so that a frame offset wrong by a few rows would show up
    // as a neighbouring frame.
    EXPECT_EQ(FrameAt(mGfx, 60, 60), shown) << "frame " << frame;
  }

  IBitmap single = Own(MakeStrip(10, 10, 1));
  // With a single frame the frame number has no effect. The destination is also larger than the 10
  // by 10 bitmap.
  mGfx->DrawBitmap(&single, &dest, 5);
  EXPECT_EQ(FrameAt(mGfx, 5, 5), 1);

  IBitmap sideBySide = Own(MakeStrip(10, 8, 3, true), 3, true);
  const IRECT small(100, 100, 110, 108);
  mGfx->DrawBitmap(&sideBySide, &small, 3);
  EXPECT_EQ(FrameAt(mGfx, 100, 100), 3);
  EXPECT_EQ(FrameAt(mGfx, 109, 107), 3);
  EXPECT_FALSE(Painted(110, 100));
}

TEST_F(DrawingTest, BlendsCombineWithWhatIsDrawn)
{
  // One opaque red pixel and one fully transparent blue one. How the second lands tells the blend
  // methods apart.
  auto* pixels = new KitMemBitmap(2, 1);
  KitPutPixel(pixels, 0, 0, IColor(255, 255, 0, 0).ToPixel(), 1.0f, KIT_BLIT_MODE_COPY);
  KitPutPixel(pixels, 1, 0, IColor(0, 0, 0, 255).ToPixel(), 1.0f, KIT_BLIT_MODE_COPY);
  IBitmap source = Own(pixels);
  const IRECT dest(0, 0, 2, 1);

  // Method 0 honours the source's alpha: the transparent pixel leaves white.
  mGfx->DrawBitmap(&source, &dest, 1);
  EXPECT_EQ(mGfx->GetPoint(0, 0), COLOR_RED);
  EXPECT_EQ(mGfx->GetPoint(1, 0), COLOR_WHITE);

  // Method 1 replaces whatever the source's alpha.
  mGfx->Clear(COLOR_WHITE);
  const IChannelBlend clobber(IChannelBlend::kBlendClobber);
  mGfx->DrawBitmap(&source, &dest, 1, &clobber);
  // The blue pixel appears despite its alpha of 0. Only colour channels are checked here, not the
  // alpha that is stored.
  EXPECT_EQ(mGfx->GetPoint(1, 0).B, 255);
  EXPECT_EQ(mGfx->GetPoint(1, 0).R, 0);

  // The weight is the opacity: half of red over white.
  mGfx->Clear(COLOR_WHITE);
  const IChannelBlend half(IChannelBlend::kBlendNone, 0.5f);
  mGfx->DrawBitmap(&source, &dest, 1, &half);
  EXPECT_EQ(mGfx->GetPoint(0, 0).R, 255);
  // White's green of 255 mixed half and half with red's 0 gives about 127.5, hence the tolerance
  // of 1.
  EXPECT_NEAR(mGfx->GetPoint(0, 0).G, 128, 1);

  // Method 2 adds.
  mGfx->Clear(IColor(255, 0, 100, 0));
  const IChannelBlend add(IChannelBlend::kBlendAdd);
  mGfx->DrawBitmap(&source, &dest, 1, &add);
  EXPECT_EQ(mGfx->GetPoint(0, 0), IColor(255, 255, 100, 0));
  // The transparent pixel adds nothing, so alpha still weights the source when adding.
  EXPECT_EQ(mGfx->GetPoint(1, 0), IColor(255, 0, 100, 0));
}

TEST_F(DrawingTest, RotatedBitmapIsCentredOnThePointAndNotClipped)
{
  IBitmap gradient = Own(MakeGradient(51, 51));
  mGfx->SetDrawArea(IRECT()); // rotated bitmaps ignore the drawing area
  mGfx->DrawRotatedBitmap(&gradient, 100, 60, 0.0);
  // A 51 pixel bitmap reaches 25 pixels to each side of its centre: 100 - 25 = 75 up to 125, with
  // 126 as the exclusive edge.
  EXPECT_EQ(Ink(), IRECT(75, 35, 126, 86));
  EXPECT_EQ(mGfx->GetPoint(75, 35), IColor(255, 0, 0, 9));
  EXPECT_EQ(mGfx->GetPoint(125, 85), IColor(255, 50, 50, 9));

  // Half a turn about the centre: the corners swap.
  mGfx->DrawRotatedBitmap(&gradient, 100, 60, std::numbers::pi);
  const IColor corner = mGfx->GetPoint(75, 35);
  // Pi is not exact in floating point, so the source position may be off by one pixel.
  EXPECT_NEAR(corner.R, 50, 1);
  EXPECT_NEAR(corner.G, 50, 1);

  // The vertical offset moves the centre of rotation, so a turn no longer stays in place.
  mGfx->Clear(COLOR_WHITE);
  mGfx->DrawRotatedBitmap(&gradient, 100, 60, std::numbers::pi, 10);
  EXPECT_NE(Ink(), IRECT(75, 35, 126, 86));
}

TEST_F(DrawingTest, RotatedMaskShowsTheBaseWhereTheRotatedMaskIsOpaque)
{
  IBitmap base = Own(new KitMemBitmap(10, 10));
  KitFillRect(base.mData, 0, 0, 10, 10, COLOR_RED.ToPixel(), 1.0f, KIT_BLIT_MODE_COPY);
  // The mask is opaque black (adding nothing to the colour) on its left half only.
  IBitmap mask = Own(new KitMemBitmap(10, 10));
  KitFillRect(mask.mData, 0, 0, 5, 10, COLOR_BLACK.ToPixel(), 1.0f, KIT_BLIT_MODE_COPY);
  IBitmap top = Own(new KitMemBitmap(10, 10));

  // The position is the top left corner here, not the centre as for a rotated bitmap. x 21 falls
  // in the left half of the 10 pixels and x 28 in the right.
  mGfx->DrawRotatedMask(&base, &mask, &top, 20, 30, 0.0);
  EXPECT_EQ(mGfx->GetPoint(21, 35), COLOR_RED);
  EXPECT_EQ(mGfx->GetPoint(28, 35), COLOR_WHITE);

  // 180 degrees: the mask's opaque half is now on the right.
  mGfx->Clear(COLOR_WHITE);
  // The angle is in degrees, while DrawRotatedBitmap takes radians.
  mGfx->DrawRotatedMask(&base, &mask, &top, 20, 30, 180.0);
  EXPECT_EQ(mGfx->GetPoint(21, 35), COLOR_WHITE);
  EXPECT_EQ(mGfx->GetPoint(28, 35), COLOR_RED);

  // The final copy is clipped to the drawing area.
  mGfx->Clear(COLOR_WHITE);
  mGfx->SetDrawArea(IRECT(0, 0, 22, 120));
  mGfx->DrawRotatedMask(&base, &mask, &top, 20, 30, 0.0);
  // Only columns 20 and 21 lie left of the area's edge at 22. All ten rows remain.
  EXPECT_EQ(Ink(), IRECT(20, 30, 22, 40));
}

TEST_F(DrawingTest, ScaledAndCroppedBitmapsBelongToTheCache)
{
  // Two frames are declared so that the test can see the count being carried over to the scaled
  // and cropped copies.
  IBitmap gradient = Own(MakeGradient(20, 10), 2);
  IBitmap scaled = mGfx->ScaleBitmap(&gradient, 40, 20);
  EXPECT_EQ(scaled.W, 40);
  EXPECT_EQ(scaled.H, 20);
  EXPECT_EQ(scaled.N, 2);
  EXPECT_EQ(scaled.mData->getWidth(), 40);
  const IRECT big(0, 0, 40, 20);
  mGfx->DrawBitmap(&scaled, &big, 0, 0);
  EXPECT_EQ(mGfx->GetPoint(0, 0), IColor(255, 0, 0, 9));
  // Doubling the size shows each source pixel twice in both directions, so (39, 19) comes from
  // (19, 9).
  EXPECT_EQ(mGfx->GetPoint(39, 19), IColor(255, 19, 9, 9));

  const IRECT part(5, 2, 9, 6);
  IBitmap cropped = mGfx->CropBitmap(&gradient, &part);
  EXPECT_EQ(cropped.W, 4);
  EXPECT_EQ(cropped.H, 4);
  EXPECT_EQ(cropped.N, 2);
  EXPECT_EQ(IColor::FromPixel(KitGetPixel(cropped.mData, 0, 0)), IColor(255, 5, 2, 9));
  // The crop starts at (5, 2), so its last pixel (3, 3) is (8, 5) in the source.
  EXPECT_EQ(IColor::FromPixel(KitGetPixel(cropped.mData, 3, 3)), IColor(255, 8, 5, 9));

  // These two were never handed to Own: the cache holds them, and they are given back through
  // ReleaseBitmap.
  mGfx->ReleaseBitmap(&scaled);
  mGfx->ReleaseBitmap(&cropped);
  // Releasing a bitmap the cache does not hold does nothing.
  mGfx->ReleaseBitmap(&gradient);
}

TEST_F(DrawingTest, LinesAtPositionsWithinARectangle)
{
  const IRECT rect(0, 10, 50, 20);
  // The position counts up from the bottom edge: 20 - 0.25 * 10 = 17.5, drawn on row 18. The line
  // includes column 50, so the ink ends at 51.
  mGfx->DrawHorizontalLine(&COLOR_BLACK, &rect, 0.25f);
  EXPECT_EQ(Ink(), IRECT(0, 18, 51, 19));

  mGfx->Clear(COLOR_WHITE);
  mGfx->DrawHorizontalLine(&COLOR_BLACK, &rect, -1.0f);
  // A position below 0 is held at 0, the bottom edge, just as 2.0 further down is held at 1, the
  // right edge.
  EXPECT_EQ(Ink(), IRECT(0, 20, 51, 21));

  mGfx->Clear(COLOR_WHITE);
  mGfx->DrawVerticalLine(&COLOR_BLACK, &rect, 0.5f);
  EXPECT_EQ(Ink(), IRECT(25, 10, 26, 21));

  mGfx->Clear(COLOR_WHITE);
  mGfx->DrawVerticalLine(&COLOR_BLACK, &rect, 2.0f);
  EXPECT_EQ(Ink(), IRECT(50, 10, 51, 21));
}

TEST_F(DrawingTest, RectangleOutlineLiesOnTheExclusiveEdges)
{
  const IRECT rect(10, 10, 20, 15);
  mGfx->DrawRect(&COLOR_BLUE, &rect);
  EXPECT_EQ(Ink(), IRECT(10, 10, 21, 16));
  EXPECT_EQ(mGfx->GetPoint(20, 12), COLOR_BLUE);
  EXPECT_EQ(mGfx->GetPoint(15, 15), COLOR_BLUE);
  EXPECT_EQ(mGfx->GetPoint(15, 12), COLOR_WHITE);
  // The top and bottom lines are 11 pixels long, corners included. The sides add the 4 rows
  // between them.
  EXPECT_EQ(mGfx->CountNot(COLOR_WHITE, kAll), 2 * 11 + 2 * 4);
}

TEST_F(DrawingTest, PointsPixelsAndRadialLines)
{
  // Positions go to the nearest pixel: 4.6 becomes 5 and 7.4 becomes 7.
  mGfx->DrawPoint(&COLOR_BLACK, 4.6f, 7.4f);
  EXPECT_EQ(Ink(), IRECT(5, 7, 6, 8));

  // ForcePixel writes the whole pixel, alpha included, straight into memory.
  const IColor odd(3, 1, 2, 250);
  mGfx->ForcePixel(&odd, 30, 40);
  EXPECT_EQ(mGfx->GetPoint(30, 40), odd);
  // The index uses the row span and not the width, since rows in memory may be longer than the
  // editor is wide.
  EXPECT_EQ(mGfx->GetBits()[40 * mGfx->GetDrawBitmap()->getRowSpan() + 30], odd.ToPixel());

  // Angle 0 points up, growing clockwise.
  mGfx->Clear(COLOR_WHITE);
  mGfx->DrawRadialLine(&COLOR_BLACK, 50.0f, 50.0f, 0.0f, 2.0f, 10.0f);
  // Radii 2 to 10 upwards from y 50 cover rows 48 to 40, both ends included.
  EXPECT_EQ(Ink(), IRECT(50, 40, 51, 49));
  mGfx->Clear(COLOR_WHITE);
  mGfx->DrawRadialLine(&COLOR_BLACK, 50.0f, 50.0f, static_cast<float>(std::numbers::pi / 2), 0.0f,
                       10.0f);
  EXPECT_EQ(Ink(), IRECT(50, 50, 61, 51));
}

TEST_F(DrawingTest, RoundedFillIsSymmetricAndStaysInsideItsRectangle)
{
  // 31 wide and 20 high, so the mirror checks below cover both an odd and an even size.
  const IRECT rect(10, 10, 41, 30);
  mGfx->FillRoundRect(&COLOR_BLACK, &rect, nullptr, 5, false);
  EXPECT_EQ(Ink(), rect);
  EXPECT_FALSE(Painted(10, 10));
  EXPECT_FALSE(Painted(40, 29));
  EXPECT_TRUE(Painted(25, 10));
  EXPECT_TRUE(Painted(10, 20));
  EXPECT_TRUE(Painted(40, 20));
  EXPECT_TRUE(Painted(25, 29));
  for (int y = rect.T; y < rect.B; ++y)
    for (int x = rect.L; x < rect.R; ++x)
    {
      // The right edge is exclusive, so the mirror of x is L + R - 1 - x: 10 pairs with 40.
      EXPECT_EQ(Painted(x, y), Painted(rect.L + rect.R - 1 - x, y)) << x << "," << y;
      EXPECT_EQ(Painted(x, y), Painted(x, rect.T + rect.B - 1 - y)) << x << "," << y;
    }
}

TEST_F(DrawingTest, ShapesUseTheBlendAndClipToTheBackBuffer)
{
  const IRECT rect(0, 0, 10, 10);
  const IChannelBlend half(IChannelBlend::kBlendNone, 0.5f);
  mGfx->FillIRect(&COLOR_BLACK, &rect, &half);
  EXPECT_EQ(Ink(), rect);
  EXPECT_NEAR(mGfx->GetPoint(5, 5).R, 128, 1);

  // Partly and wholly outside the editor: only what lies inside is drawn.
  mGfx->Clear(COLOR_WHITE);
  // Centred on the corner, so only a quarter of the circle is inside the buffer.
  mGfx->FillCircle(&COLOR_BLACK, 0, 0, 5.0f);
  mGfx->FillCircle(&COLOR_BLACK, -1000, -1000, 5.0f);
  mGfx->DrawLine(&COLOR_BLACK, -500.0f, 119.0f, 5000.0f, 119.0f);
  mGfx->DrawLine(&COLOR_BLACK, -500.0f, -500.0f, -100.0f, -2000.0f, nullptr, true);
  mGfx->DrawCircle(&COLOR_BLACK, 1e6f, 1e6f, 10.0f);
  mGfx->DrawArc(&COLOR_BLACK, 80.0f, -50.0f, 10.0f, 0.0f, 3.0f);
  mGfx->FillTriangle(&COLOR_BLACK, -10, -10, -20, -30, -5, -40, nullptr);
  int xs[] = {150, 200, 200, 150};
  int ys[] = {0, 0, 10, 10};
  mGfx->FillIConvexPolygon(&COLOR_BLACK, xs, ys, 4, nullptr);
  mGfx->RoundRect(&COLOR_BLACK, &rect, nullptr, 2, true);
  EXPECT_TRUE(Painted(0, 0));
  EXPECT_TRUE(Painted(159, 5));
  EXPECT_TRUE(Painted(80, 119));
  // The parts that are visible keep to the top left corner, the columns from 150 on and row 119.
  // Ink anywhere in between would come from a shape that was clipped wrongly.
  EXPECT_EQ(mGfx->CountNot(COLOR_WHITE, IRECT(12, 12, 150, 119)), 0);
}

// The extent the kit gives for a text in a style's font.
IRECT KitExtent(IText* text, const char* str)
{
  // The font has to be cached in the style already, so call this only after measuring or drawing
  // with it. No bitmap is passed, because the flags ask for the size alone.
  RECT r{};
  text->mCachedFont->DrawText(nullptr, str, -1, &r, KIT_DT_CALCRECT | KIT_DT_NOCLIP);
  return IRECT(0, 0, r.right - r.left, r.bottom - r.top);
}

TEST_F(DrawingTest, MeasuringPlacesTheExtentByAlignment)
{
  IText text(12, COLOR_BLACK, "DejaVu Sans", IText::kStyleNormal, IText::kAlignCenter);
  IRECT centred(10, 0, 30, 0);
  // This call also creates the font that KitExtent needs, so it has to come first.
  ASSERT_TRUE(mGfx->MeasureIText(&text, "Hg", &centred));
  ASSERT_NE(text.mCachedFont, nullptr);
  const IRECT extent = KitExtent(&text, "Hg");
  ASSERT_GT(extent.W(), 0);
  // 20 is the middle of 10..30. Half the width is rounded down once for the left edge and the full
  // width added to it, so an odd width is not shortened.
  EXPECT_EQ(centred, IRECT(20 - extent.W() / 2, 0, 20 - extent.W() / 2 + extent.W(), extent.H()));

  text.mAlign = IText::kAlignNear;
  IRECT near(10, 5, 30, 5);
  mGfx->MeasureIText(&text, "Hg", &near);
  EXPECT_EQ(near, IRECT(10, 5, 10 + extent.W(), 5 + extent.H()));

  text.mAlign = IText::kAlignFar;
  IRECT far(10, 5, 30, 5);
  mGfx->MeasureIText(&text, "Hg", &far);
  // The right edge stays at 30 and the text grows to the left.
  EXPECT_EQ(far, IRECT(30 - extent.W(), 5, 30, 5 + extent.H()));

  // Measuring draws nothing.
  EXPECT_EQ(mGfx->CountNot(COLOR_WHITE, kAll), 0);
}

TEST_F(DrawingTest, DrawnInkLiesInsideTheMeasuredExtent)
{
  struct Case
  {
    int align;
    const char* str;
  };
  const Case cases[] = {
      {IText::kAlignNear, "Hg|"}, {IText::kAlignCenter, "W_y"}, {IText::kAlignFar, "two\nlines"}};
  for (const Case& c : cases)
  {
    mGfx->Clear(COLOR_WHITE);
    IText text(14, COLOR_BLACK, "Monaco", IText::kStyleNormal, c.align);
    IRECT rect(20, 30, 140, 60);
    ASSERT_TRUE(mGfx->DrawIText(&text, c.str, &rect));
    EXPECT_EQ(rect, IRECT(20, 30, 140, 60)); // drawing leaves the rectangle as it was
    const IRECT ink = Ink();
    // Without this an empty box would pass the containment check below and prove nothing.
    ASSERT_FALSE(ink.Empty()) << c.str;
    // rect goes in as the layout rectangle and comes back as the measured extent, which the next
    // line uses.
    mGfx->MeasureIText(&text, c.str, &rect);
    // The intersection equals the ink only if the ink lies wholly inside the extent.
    EXPECT_EQ(ink.Intersect(&rect), ink) << c.str;
    EXPECT_GE(ink.T, 30);
  }
}

TEST_F(DrawingTest, NothingToDrawAndFontsThatCannotBeMade)
{
  IText text;
  IRECT rect(0, 0, 50, 20);
  EXPECT_TRUE(mGfx->DrawIText(&text, "", &rect));
  EXPECT_TRUE(mGfx->DrawIText(&text, nullptr, &rect));
  // Empty and null text count as success and return before any font is made.
  EXPECT_EQ(text.mCachedFont, nullptr);

  IText huge(KIT_MAX_FONT_HEIGHT + 1000);
  // A font that cannot be created makes drawing return false and leaves the style without a cached
  // font.
  EXPECT_FALSE(mGfx->DrawIText(&huge, "x", &rect));
  EXPECT_EQ(mGfx->CacheFont(&huge), nullptr);
  EXPECT_EQ(huge.mCachedFont, nullptr);
  EXPECT_EQ(mGfx->CountNot(COLOR_WHITE, kAll), 0);
}

TEST_F(DrawingTest, FontsAreCachedByFaceSizeStyleAndOrientationOnly)
{
  IText plain(11, COLOR_BLACK, "Monaco", IText::kStyleNormal, IText::kAlignNear, 0,
              IText::kQualityAntiAliased);
  // Differs from the first style in colour, alignment and quality, none of which is part of the
  // cache key, so the same font pointer has to come back.
  IText otherQuality(11, COLOR_RED, "Monaco", IText::kStyleNormal, IText::kAlignFar, 0,
                     IText::kQualityNonAntiAliased);
  IText bold(11, COLOR_BLACK, "Monaco", IText::kStyleBold);
  IText larger(12, COLOR_BLACK, "Monaco");
  KitFont* font = mGfx->CacheFont(&plain);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(plain.mCachedFont, font);
  EXPECT_EQ(mGfx->CacheFont(&otherQuality), font);
  EXPECT_NE(mGfx->CacheFont(&bold), font);
  EXPECT_NE(mGfx->CacheFont(&larger), font);

  // Another editor finds the same font.
  TestGraphics other(mPlug.get(), 10, 10);
  IText again(11, COLOR_BLACK, "Monaco");
  EXPECT_EQ(other.CacheFont(&again), font);
}

TEST_F(DrawingTest, LineHeightIsCorrectedToTheRequestedSize)
{
  for (int size : {9, 12, 20, 31})
  {
    IText text(size, COLOR_BLACK, "DejaVu Sans");
    KitFont* font = mGfx->CacheFont(&text);
    ASSERT_NE(font, nullptr);
    // One pixel of tolerance, since line heights are whole numbers and a font may not reach the
    // exact size.
    EXPECT_NEAR(font->GetLineHeight(), size, 1) << "size " << size;
  }
  // Size 1 asks for the smallest height, 2, exactly as size 2 does.
  IText one(1, COLOR_BLACK, "DejaVu Sans");
  IText two(2, COLOR_BLACK, "DejaVu Sans");
  ASSERT_NE(mGfx->CacheFont(&one), nullptr);
  ASSERT_NE(mGfx->CacheFont(&two), nullptr);
  EXPECT_EQ(one.mCachedFont->GetLineHeight(), two.mCachedFont->GetLineHeight());
}

TEST_F(DrawingTest, TranslucentTextColourWeightsTheInk)
{
  // Gives the lowest red value in the text's rectangle, where 255 means no ink. Large bold letters
  // are used so that some pixels lie fully inside a stroke and show the colour's full weight.
  const auto darkest = [&](const IColor& colour)
  {
    mGfx->Clear(COLOR_WHITE);
    IText text(24, colour, "DejaVu Sans", IText::kStyleBold, IText::kAlignNear);
    IRECT rect(10, 10, 150, 60);
    mGfx->DrawIText(&text, "MW", &rect);
    int least = 255;
    for (int y = 10; y < 60; ++y)
      for (int x = 10; x < 150; ++x)
        least = std::min(least, mGfx->GetPoint(x, y).R);
    return least;
  };
  EXPECT_LT(darkest(COLOR_BLACK), 40);
  // Black at alpha 128 over white leaves 255 * (1 - 128 / 255) = 127.
  EXPECT_NEAR(darkest(IColor(128, 0, 0, 0)), 127, 10);
}
} // namespace
