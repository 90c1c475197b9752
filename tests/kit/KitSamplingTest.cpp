// Scaled and rotated blits: where each destination pixel samples the source, and what it reads.

#include "ImagingKit/ImagingKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

// Numbered pixels have alpha 255 and this value has 0x5a there, so a pixel drawn from such a
// source cannot be mistaken for an untouched one.
constexpr KitPixel kUntouched = 0x5a5a5a5au;

// Counts bytes from the low end of the integer. The callers loop over all four, so which byte is
// which colour does not matter to them.
int channel(KitPixel p, int i)
{
  return static_cast<int>((p >> (8 * i)) & 0xff);
}

// A bitmap whose every pixel differs from every other.
struct Numbered : KitMemBitmap
{
  // Red and green hold the column and row plus a constant, so a wrong pixel can be traced to its
  // source position. Sizes must stay small enough for the channels to fit 8 bits; the largest used
  // is 12 by 12.
  Numbered(int w, int h) : KitMemBitmap(w, h)
  {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        getBits()[y * getRowSpan() + x] = KitPackPixel(255, 10 + x, 20 + y, 7 * x + 3 * y);
  }
};

struct Filled : KitMemBitmap
{
  Filled(int w, int h, KitPixel p) : KitMemBitmap(w, h)
  {
    KitFillRect(this, 0, 0, w, h, p, 1.0f, KIT_BLIT_MODE_COPY);
  }
};

// The bilinear closed form on a 2 by 2 source at (u, v) in 0..1, per channel.
double bilinear(const KitMemBitmap& s, double u, double v, int c)
{
  // Here (0, 0) is the centre of the first pixel, not its corner. At (0.25, 0.5) the weights are
  // 0.375, 0.125, 0.375 and 0.125, so red in Corners is 200 * 0.125 + 40 * 0.375 + 255 * 0.125 =
  // 71.9.
  const auto at = [&](int x, int y) { return channel(KitGetPixel(&s, x, y), c); };
  return (1 - u) * (1 - v) * at(0, 0) + u * (1 - v) * at(1, 0) + (1 - u) * v * at(0, 1) +
         u * v * at(1, 1);
}

// Four unrelated corner pixels.
struct Corners : KitMemBitmap
{
  Corners() : KitMemBitmap(2, 2)
  {
    KitPutPixel(this, 0, 0, KitPackPixel(255, 0, 100, 37), 1.0f, 0);
    KitPutPixel(this, 1, 0, KitPackPixel(255, 200, 50, 91), 1.0f, 0);
    KitPutPixel(this, 0, 1, KitPackPixel(128, 40, 250, 13), 1.0f, 0);
    // This corner is fully transparent but has colour. The closed form gives that colour its full
    // share, so filtering must not weight colours by alpha.
    KitPutPixel(this, 1, 1, KitPackPixel(0, 255, 0, 199), 1.0f, 0);
  }
};

} // namespace

TEST(KitSampling, BilinearMatchesTheClosedFormAtFractionalPositions)
{
  const Corners src;
  const double positions[][2] = {{0.25, 0.5}, {0.75, 0.1}, {0.5, 0.5},  {0.1, 0.9},
                                 {0.9, 0.3},  {0.0, 0.6},  {0.33, 0.0}, {0.999, 0.999}};
  for (const auto& pos : positions)
  {
    KitMemBitmap dest(1, 1);
    // A 1 by 1 destination samples the centre of the 1 by 1 source area, (u, v) here.
    KitScaledBlit(&dest, &src, 0, 0, 1, 1, static_cast<float>(pos[0]), static_cast<float>(pos[1]),
                  1.0f, 1.0f, 1.0f, KIT_BLIT_FILTER_BILINEAR);
    // Rounding to the nearest integer is off by at most 0.5, so the tolerance allows rounding but
    // not truncation.
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(channel(KitGetPixel(&dest, 0, 0), c), bilinear(src, pos[0], pos[1], c), 0.5)
          << "at " << pos[0] << "," << pos[1] << " channel " << c;
  }
}

TEST(KitSampling, UpscaleSamplesPixelCentresClampedToTheSource)
{
  const Corners src;
  KitMemBitmap dest(4, 4);
  KitScaledBlit(&dest, &src, 0, 0, 4, 4, 0, 0, 2, 2, 1.0f, KIT_BLIT_FILTER_BILINEAR);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
    {
      // Destination centre x + 0.5 sits at source x / 2 + 0.25, i.e. pixel-centre position
      // (x + 0.5) / 2 - 0.5, held inside 0..1 at the edges.
      const double u = std::clamp((x + 0.5) / 2 - 0.5, 0.0, 1.0);
      // For columns 0 to 3 the position is -0.25, 0.25, 0.75 and 1.25, held to 0, 0.25, 0.75 and
      // 1. The outer pixels therefore repeat the edge and do not fade towards zero.
      const double v = std::clamp((y + 0.5) / 2 - 0.5, 0.0, 1.0);
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(channel(KitGetPixel(&dest, x, y), c), bilinear(src, u, v, c), 0.5)
            << x << "," << y << " channel " << c;
    }
}

TEST(KitSampling, NearestTakesThePixelUnderEachCentre)
{
  const Numbered src(4, 4);
  KitMemBitmap up(8, 8);
  // Destination column 5 has its centre at 5.5 / 2 = 2.75, which is in source column 2.
  KitScaledBlit(&up, &src, 0, 0, 8, 8, 0, 0, 4, 4, 1.0f, KIT_BLIT_MODE_COPY);
  KitMemBitmap down(2, 2);
  KitScaledBlit(&down, &src, 0, 0, 2, 2, 0, 0, 4, 4, 1.0f, KIT_BLIT_MODE_COPY);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(KitGetPixel(&up, x, y), KitGetPixel(&src, x / 2, y / 2));
  // At half size the centre falls at 2x + 1, exactly on the border between two source pixels. The
  // pixel to the right and below wins, so columns 0 and 1 read source columns 1 and 3.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      EXPECT_EQ(KitGetPixel(&down, x, y), KitGetPixel(&src, 2 * x + 1, 2 * y + 1));
}

TEST(KitSampling, UnscaledBlitsEqualThePlainBlit)
{
  // The 5 by 5 area starts at source column 1 and lands at (3, -1), so its first row is clipped.
  // All 81 pixels are compared, which also shows that the three calls leave the same pixels
  // untouched.
  const Numbered src(7, 5);
  for (const int mode : {KIT_BLIT_MODE_COPY, KIT_BLIT_FILTER_BILINEAR})
  {
    Filled plain(9, 9, kUntouched);
    Filled scaled(9, 9, kUntouched);
    Filled rotated(9, 9, kUntouched);
    KitBlit(&plain, &src, 3, -1, 1, 0, 5, 5, 1.0f, mode);
    KitScaledBlit(&scaled, &src, 3, -1, 5, 5, 1, 0, 5, 5, 1.0f, mode);
    KitRotatedBlit(&rotated, &src, 3, -1, 5, 5, 1, 0, 5, 5, 0.0f, true, 1.0f, mode);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x)
      {
        EXPECT_EQ(KitGetPixel(&scaled, x, y), KitGetPixel(&plain, x, y)) << x << "," << y;
        EXPECT_EQ(KitGetPixel(&rotated, x, y), KitGetPixel(&plain, x, y)) << x << "," << y;
      }
  }
}

TEST(KitSampling, QuarterTurnIsTheTransposeWithColumnsReversed)
{
  // With an odd size the pivot is a pixel centre, with an even size it is a corner between pixels;
  // both must give whole pixels.
  for (const int n : {5, 6})
    for (const int mode : {KIT_BLIT_MODE_COPY, KIT_BLIT_FILTER_BILINEAR})
    {
      const Numbered src(n, n);
      // The float value of pi is not exact, so samples land slightly off the pixel centres. The
      // results must be exact all the same, even with the bilinear filter.
      const auto pi = static_cast<float>(std::numbers::pi);
      KitMemBitmap cw(n, n), ccw(n, n), half(n, n);
      KitRotatedBlit(&cw, &src, 0, 0, n, n, 0, 0, n, n, pi / 2, false, 1.0f, mode);
      KitRotatedBlit(&ccw, &src, 0, 0, n, n, 0, 0, n, n, -pi / 2, false, 1.0f, mode);
      KitRotatedBlit(&half, &src, 0, 0, n, n, 0, 0, n, n, pi, false, 1.0f, mode);
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
          // Clockwise on screen: the source's left column becomes the top row.
          EXPECT_EQ(KitGetPixel(&cw, x, y), KitGetPixel(&src, y, n - 1 - x)) << n << " " << mode;
          // Anticlockwise: the source's top right pixel goes to the top left.
          EXPECT_EQ(KitGetPixel(&ccw, x, y), KitGetPixel(&src, n - 1 - y, x)) << n << " " << mode;
          EXPECT_EQ(KitGetPixel(&half, x, y), KitGetPixel(&src, n - 1 - x, n - 1 - y));
        }
    }
}

TEST(KitSampling, RotationCanClipToTheSourceRectangle)
{
  // The source rectangle is the 8 by 8 middle of a 12 by 12 bitmap. The centre of a destination
  // corner is 3.5 * sqrt 2 = 4.95 from the pivot and turns onto an axis, past the rectangle's half
  // width of 4 but within the bitmap's 6. Only the clipped call leaves it out.
  const Numbered src(12, 12);
  const float angle = static_cast<float>(std::numbers::pi / 4);
  Filled clipped(8, 8, kUntouched);
  Filled open(8, 8, kUntouched);
  KitRotatedBlit(&clipped, &src, 0, 0, 8, 8, 2, 2, 8, 8, angle, true, 1.0f, KIT_BLIT_MODE_COPY);
  KitRotatedBlit(&open, &src, 0, 0, 8, 8, 2, 2, 8, 8, angle, false, 1.0f, KIT_BLIT_MODE_COPY);
  // The corners of the destination map outside the turned source square.
  for (const auto& p : {std::pair{0, 0}, {7, 0}, {0, 7}, {7, 7}})
  {
    EXPECT_EQ(KitGetPixel(&clipped, p.first, p.second), kUntouched);
    EXPECT_NE(KitGetPixel(&open, p.first, p.second), kUntouched);
  }
  // The centre maps inside either way, to the same pixel.
  EXPECT_EQ(KitGetPixel(&clipped, 4, 4), KitGetPixel(&open, 4, 4));
  // Without this check the comparison above would also hold if neither call had drawn the centre.
  EXPECT_NE(KitGetPixel(&clipped, 4, 4), kUntouched);
}

TEST(KitSampling, CentreOffsetsMoveThePivot)
{
  const Numbered src(4, 4);
  Filled dest(4, 4, kUntouched);
  // Half a turn about (1, 2), one pixel left of the centre: source column 1 - (x - 0.5) and row
  // 3 - y, so only destination columns 0 and 1 find a source pixel.
  KitRotatedBlit(&dest, &src, 0, 0, 4, 4, 0, 0, 4, 4, static_cast<float>(std::numbers::pi), true,
                 1.0f, KIT_BLIT_MODE_COPY, -1.0f, 0.0f);
  for (int y = 0; y < 4; ++y)
  {
    // Column 0 reads 1 - (0 - 0.5) = 1.5, which is in source column 1. Column 1 reads 0.5, in
    // column 0, and column 2 reads -0.5, outside the source.
    EXPECT_EQ(KitGetPixel(&dest, 0, y), KitGetPixel(&src, 1, 3 - y));
    EXPECT_EQ(KitGetPixel(&dest, 1, y), KitGetPixel(&src, 0, 3 - y));
    EXPECT_EQ(KitGetPixel(&dest, 2, y), kUntouched);
    EXPECT_EQ(KitGetPixel(&dest, 3, y), kUntouched);
  }
}

TEST(KitSampling, InvalidGeometryDrawsNothing)
{
  const Numbered src(4, 4);
  const float nan = std::nanf("");
  Filled dest(4, 4, kUntouched);
  // These calls cover an empty, a negative and a NaN source rectangle, an empty destination and a
  // source rectangle wholly outside the bitmap. All leave the same canvas untouched, so one check
  // at the end is enough.
  KitScaledBlit(&dest, &src, 0, 0, 4, 4, 0, 0, 0, 4, 1.0f, 0);
  KitScaledBlit(&dest, &src, 0, 0, 4, 4, 0, 0, -4, 4, 1.0f, 0);
  KitScaledBlit(&dest, &src, 0, 0, 4, 4, nan, 0, 4, 4, 1.0f, 0);
  KitScaledBlit(&dest, &src, 0, 0, 0, 4, 0, 0, 4, 4, 1.0f, 0);
  KitScaledBlit(&dest, &src, 0, 0, 4, 4, 100, 100, 4, 4, 1.0f, 0);
  KitRotatedBlit(&dest, &src, 0, 0, 4, 4, 0, 0, 4, 4, nan, false, 1.0f, 0);
  KitRotatedBlit(&dest, &dest, 0, 0, 4, 4, 0, 0, 4, 4, 0.5f, false, 1.0f, 0);
  // The rectangle ends at INT32_MIN + INT32_MAX = -1, just short of the bitmap.
  KitRotatedBlit(&dest, &src, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0, 0, 4, 4, 1.0f, false,
                 1.0f, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(KitGetPixel(&dest, x, y), kUntouched);
}
