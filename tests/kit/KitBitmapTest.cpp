/*
 * Exercises the kit's bitmap types through small bitmaps built afresh in each test, so no state
 * passes between tests. Values go in through the pixel calls and come back through the getters or
 * KitGetPixel. Between them the tests fix the byte order of a pixel, the row span, what survives a
 * resize or copy, and what happens past the edges.
 */
#include "ImagingKit/ImagingKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

TEST(KitBitmap, PackingPutsAlphaInTheFirstByte)
{
  // Copying the integer into bytes fixes the order in memory. On a little-endian host alpha is
  // therefore the integer's low byte, which masks such as 0xffffff00 rely on.
  const KitPixel p = KitPackPixel(255, 1, 2, 3);
  unsigned char bytes[4];
  std::memcpy(bytes, &p, 4);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes[2], 2);
  EXPECT_EQ(bytes[3], 3);
  EXPECT_EQ(KitPixelA(p), 255);
  EXPECT_EQ(KitPixelR(p), 1);
  EXPECT_EQ(KitPixelG(p), 2);
  EXPECT_EQ(KitPixelB(p), 3);
  EXPECT_EQ(KitPackPixel(0x1ff, -1, 256, 0), KitPackPixel(255, 255, 0, 0)); // low 8 bits each
}

TEST(KitBitmap, RowAlignmentRoundsTheSpanUp)
{
  KitMemBitmap aligned(10, 3, 16);
  EXPECT_EQ(aligned.getWidth(), 10);
  EXPECT_EQ(aligned.getHeight(), 3);
  EXPECT_EQ(aligned.getRowSpan(), 16);
  KitMemBitmap plain(10, 3);
  EXPECT_EQ(plain.getRowSpan(), 10);
  EXPECT_EQ(plain.getDC(), nullptr);
}

TEST(KitBitmap, ResizeKeepsPixelsOnlyWhenTheSizeStays)
{
  KitMemBitmap bm(4, 4);
  KitPutPixel(&bm, 1, 1, 0x12345678, 1.0f, KIT_BLIT_MODE_COPY);
  EXPECT_TRUE(bm.resize(4, 4));
  EXPECT_EQ(KitGetPixel(&bm, 1, 1), 0x12345678u);
  // Pixel (1, 1) lies inside both sizes, yet it reads as zero after the change: a real resize does
  // not carry pixels over.
  EXPECT_TRUE(bm.resize(5, 3));
  EXPECT_EQ(KitGetPixel(&bm, 1, 1), 0u);
  EXPECT_TRUE(bm.resize(0, 0));
  EXPECT_EQ(bm.getBits(), nullptr);
}

TEST(KitBitmap, ImpossibleSizesFailAndChangeNothing)
{
  // The last size has 2^60 pixels, a product that would wrap to 0 in 32 bits.
  KitMemBitmap bm(3, 2);
  const int bad[][2] = {{-1, 5},
                        {5, -1},
                        {KIT_MAX_BITMAP_SIDE + 1, 1},
                        {KIT_MAX_BITMAP_SIDE, KIT_MAX_BITMAP_SIDE}, // too many pixels in all
                        {1 << 30, 1 << 30}};
  for (const auto& size : bad)
  {
    EXPECT_FALSE(bm.resize(size[0], size[1])) << size[0] << "x" << size[1];
    EXPECT_EQ(bm.getWidth(), 3);
    EXPECT_EQ(bm.getHeight(), 2);
  }
}

TEST(KitBitmap, SystemBitmapCarriesADrawingContext)
{
  KitSysBitmap bm(8, 8);
  EXPECT_NE(bm.getDC(), nullptr);
  EXPECT_EQ(SelectObject(bm.getDC(), nullptr), nullptr);
}

TEST(KitBitmap, CopyResizesTheDestination)
{
  KitMemBitmap src(3, 2);
  for (int i = 0; i < 6; ++i)
    KitPutPixel(&src, i % 3, i / 3, static_cast<KitPixel>(i + 1) * 0x01010101u, 1.0f, 0);
  // The destination has a row alignment and the source has none, so the copy cannot treat the
  // pixels as one block.
  KitMemBitmap dest(7, 7, 8);
  KitCopy(&dest, &src);
  ASSERT_EQ(dest.getWidth(), 3);
  ASSERT_EQ(dest.getHeight(), 2);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(KitGetPixel(&dest, i % 3, i / 3), KitGetPixel(&src, i % 3, i / 3));
}

TEST(KitBitmap, ClearRectMasksAndSetsBitsWithinTheBitmap)
{
  KitMemBitmap bm(4, 4);
  KitFillRect(&bm, 0, 0, 4, 4, KitPackPixel(200, 10, 20, 30), 1.0f, 0);
  // Clear the alpha byte of a rectangle that hangs over the bitmap's edge.
  KitClearRect(&bm, 2, -5, 100, 7, 0xffffff00u);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(KitGetPixel(&bm, x, y),
                (x >= 2 && y <= 1) ? KitPackPixel(0, 10, 20, 30) : KitPackPixel(200, 10, 20, 30))
          << x << "," << y;
  // A zero mask drops the old bits, so the pixel becomes exactly the last argument.
  KitClearRect(&bm, 0, 0, 4, 4, 0, KitPackPixel(1, 2, 3, 4));
  EXPECT_EQ(KitGetPixel(&bm, 3, 3), KitPackPixel(1, 2, 3, 4));
}

TEST(KitBitmap, PixelsOutsideReadAsZeroAndIgnoreWrites)
{
  KitMemBitmap bm(2, 2);
  for (const auto& p : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT32_MIN, INT32_MAX}})
  {
    KitPutPixel(&bm, p.first, p.second, 0xffffffffu, 1.0f, 0);
    EXPECT_EQ(KitGetPixel(&bm, p.first, p.second), 0u);
  }
  // Column 2 of row 0 would be pixel (0, 1) if only the offset were checked, so the inside pixels
  // are examined too.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(KitGetPixel(&bm, i % 2, i / 2), 0u);
  EXPECT_EQ(KitGetPixel(nullptr, 0, 0), 0u);
}
