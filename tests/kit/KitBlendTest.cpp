// Every mode combining one source pixel with one destination pixel, against values worked out
// by hand from the rules in KitBlend.h.

#include "ImagingKit/ImagingKit.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{

// Source and destination differ in all four channels, so a swapped channel or a mixed-up operand
// changes the result.
const KitPixel kSource = KitPackPixel(153, 40, 100, 230); // alpha 153 = 0.6
const KitPixel kDest = KitPackPixel(200, 100, 201, 10);

struct BlendCase
{
  const char* name;
  int mode;
  // The weight of the whole operation. With KIT_BLIT_USE_ALPHA it is multiplied by the source's
  // own alpha: 0.6 * 0.6 = 0.36 takes the destination alpha from 200 to 200 + 55 * 0.36 = 219.8,
  // stored as 220.
  float alpha;
  KitPixel expected;
};

// For copy with alpha 0.3: R 100 + (40 - 100) 0.3 = 82, G 201 - 101 0.3 = 170.7 -> 171,
// B 10 + 220 0.3 = 76, A 200 - 47 0.3 = 185.9 -> 186. With the source alpha t = 0.6 alpha and
// the result's alpha is 200 + 55 t. Dodge: 100 * 256 / 216 = 118, 201 * 256 / 156 -> 255,
// 10 * 256 / 26 = 98, alpha 200 * 256 / 103 -> 255.
const BlendCase kCases[] = {
    {"copy", KIT_BLIT_MODE_COPY, 1.0f, KitPackPixel(153, 40, 100, 230)},
    {"copy weighted", KIT_BLIT_MODE_COPY, 0.3f, KitPackPixel(186, 82, 171, 76)},
    {"copy source alpha", KIT_BLIT_MODE_COPY | KIT_BLIT_USE_ALPHA, 1.0f,
     KitPackPixel(233, 64, 140, 142)},
    {"copy source alpha weighted", KIT_BLIT_MODE_COPY | KIT_BLIT_USE_ALPHA, 0.6f,
     KitPackPixel(220, 78, 165, 89)},
    {"add", KIT_BLIT_MODE_ADD, 1.0f, KitPackPixel(255, 140, 255, 240)},
    {"add weighted", KIT_BLIT_MODE_ADD, 0.3f, KitPackPixel(246, 112, 231, 79)},
    {"add source alpha", KIT_BLIT_MODE_ADD | KIT_BLIT_USE_ALPHA, 1.0f,
     KitPackPixel(233, 124, 255, 148)},
    {"add source alpha weighted", KIT_BLIT_MODE_ADD | KIT_BLIT_USE_ALPHA, 0.6f,
     KitPackPixel(220, 114, 237, 93)},
    {"dodge", KIT_BLIT_MODE_DODGE, 1.0f, KitPackPixel(255, 118, 255, 98)},
    {"dodge weighted", KIT_BLIT_MODE_DODGE, 0.4f, KitPackPixel(222, 107, 223, 45)},
    {"dodge source alpha", KIT_BLIT_MODE_DODGE | KIT_BLIT_USE_ALPHA, 1.0f,
     KitPackPixel(233, 111, 233, 63)},
    {"dodge source alpha weighted", KIT_BLIT_MODE_DODGE | KIT_BLIT_USE_ALPHA, 0.7f,
     KitPackPixel(223, 108, 224, 47)},
    {"unknown rule copies", 7, 0.3f, KitPackPixel(186, 82, 171, 76)},
    {"alpha above one is one", KIT_BLIT_MODE_COPY, 5.0f, KitPackPixel(153, 40, 100, 230)},
    {"bilinear flag alone changes nothing", KIT_BLIT_FILTER_BILINEAR, 1.0f,
     KitPackPixel(153, 40, 100, 230)},
};

// Runs one case through each operation that combines a colour or a source pixel.
void expectEverywhere(const BlendCase& c)
{
  SCOPED_TRACE(c.name);
  // The source is written straight into memory, so a fault in the drawing calls cannot alter the
  // input they are tested with.
  KitMemBitmap src(1, 1);
  *src.getBits() = kSource;
  // Combining reads the destination, so a second operation on the same bitmap would start from the
  // first one's result. Each operation gets a new 3 by 3 bitmap filled with kDest, and the old one
  // is freed on assignment.
  const auto fresh = []
  {
    auto bm = std::make_unique<KitMemBitmap>(3, 3);
    KitFillRect(bm.get(), 0, 0, 3, 3, kDest, 1.0f, KIT_BLIT_MODE_COPY);
    return bm;
  };
  auto bm = fresh();
  KitBlit(bm.get(), &src, 1, 1, 0, 0, 1, 1, c.alpha, c.mode);
  EXPECT_EQ(KitGetPixel(bm.get(), 1, 1), c.expected) << "blit";
  // The blit covers only the centre pixel, so the corner must still hold kDest.
  EXPECT_EQ(KitGetPixel(bm.get(), 0, 0), kDest) << "blit outside its rectangle";

  bm = fresh();
  KitScaledBlit(bm.get(), &src, 1, 1, 1, 1, 0, 0, 1, 1, c.alpha, c.mode);
  EXPECT_EQ(KitGetPixel(bm.get(), 1, 1), c.expected) << "scaled blit";

  bm = fresh();
  KitPutPixel(bm.get(), 1, 1, kSource, c.alpha, c.mode);
  EXPECT_EQ(KitGetPixel(bm.get(), 1, 1), c.expected) << "pixel";

  bm = fresh();
  KitFillRect(bm.get(), 1, 1, 1, 1, kSource, c.alpha, c.mode);
  EXPECT_EQ(KitGetPixel(bm.get(), 1, 1), c.expected) << "rectangle";

  bm = fresh();
  // A line whose ends coincide is still one pixel, combined once. Were it drawn from both ends,
  // the weighted cases would come out too strong.
  KitLine(bm.get(), 1, 1, 1, 1, kSource, c.alpha, c.mode, false);
  EXPECT_EQ(KitGetPixel(bm.get(), 1, 1), c.expected) << "line";

  bm = fresh();
  // Three equal corners enclose no area, but the triangle includes its border and so covers that
  // one pixel.
  KitFillTriangle(bm.get(), 1, 1, 1, 1, 1, 1, kSource, c.alpha, c.mode);
  EXPECT_EQ(KitGetPixel(bm.get(), 1, 1), c.expected) << "triangle";
}

} // namespace

TEST(KitBlend, ModesCombineAsWorkedOutByHand)
{
  for (const BlendCase& c : kCases)
    expectEverywhere(c);
}

TEST(KitBlend, SourceAlphaOverTransparentGivesTheSourceCoverage)
{
  // A new bitmap is all zero, so the destination's alpha starts at 0. Alpha moves towards 255 by
  // the weight and is not scaled by the source alpha twice, which would give 64 in place of 128.
  KitMemBitmap bm(1, 1);
  KitPutPixel(&bm, 0, 0, KitPackPixel(128, 255, 0, 0), 1.0f,
              KIT_BLIT_MODE_ADD | KIT_BLIT_USE_ALPHA);
  // 0 + 255 * 128 / 255 in red and in alpha.
  EXPECT_EQ(KitGetPixel(&bm, 0, 0), KitPackPixel(128, 128, 0, 0));
}

TEST(KitBlend, ZeroOrInvalidWeightLeavesTheDestination)
{
  // NaN compares false with everything, so a guard of the form w <= 0 would let it through. The
  // rule is that only a weight greater than zero draws.
  const float weights[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
  for (const float w : weights)
  {
    KitMemBitmap bm(1, 1);
    *bm.getBits() = kDest;
    KitPutPixel(&bm, 0, 0, kSource, w, KIT_BLIT_MODE_COPY);
    EXPECT_EQ(KitGetPixel(&bm, 0, 0), kDest) << w;
  }
  KitMemBitmap bm(1, 1);
  *bm.getBits() = kDest;
  // Here the weight is 1 but the source alpha is 0, so their product is 0 and the pixel must stay,
  // colour included.
  KitPutPixel(&bm, 0, 0, KitPackPixel(0, 1, 2, 3), 1.0f, KIT_BLIT_MODE_COPY | KIT_BLIT_USE_ALPHA);
  EXPECT_EQ(KitGetPixel(&bm, 0, 0), kDest) << "a fully transparent source";
}

TEST(KitBlend, BlitClipsToBothBitmapsAndShiftsTheSource)
{
  // Source pixel (x, y) holds 0x100 * (10y + x), for example 0x2100 at (3, 3), so a wrong pixel
  // tells where it was read from.
  KitMemBitmap src(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      *(src.getBits() + y * src.getRowSpan() + x) = static_cast<KitPixel>(0x100 * (10 * y + x));
  KitMemBitmap dest(3, 3, 8);
  // A 10 by 10 request from (-1, 1) of the source to (-2, 0): source column x lands on
  // destination column x - 1 and row y on row y - 1, so destination (x, y) holds source
  // (x + 1, y + 1) and source column 0, outside the destination, is dropped.
  KitBlit(&dest, &src, -2, 0, -1, 1, 10, 10, 1.0f, KIT_BLIT_MODE_COPY);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
    {
      const KitPixel want = static_cast<KitPixel>(0x100 * (10 * (y + 1) + x + 1));
      EXPECT_EQ(KitGetPixel(&dest, x, y), want) << x << "," << y;
    }
  // Columns 3 to 7 are the padding that the alignment of 8 adds to a width of 3. A blit that
  // clipped to the row span in place of the width would write there.
  for (int y = 0; y < 3; ++y)
    for (int x = 3; x < 8; ++x)
      EXPECT_EQ(*(dest.getBits() + y * dest.getRowSpan() + x), 0u) << "row padding written";
}

TEST(KitBlend, BlitWithinOneBitmapReadsTheOriginalPixels)
{
  KitMemBitmap bm(5, 1);
  for (int x = 0; x < 5; ++x)
    KitPutPixel(&bm, x, 0, static_cast<KitPixel>(x + 1), 1.0f, KIT_BLIT_MODE_COPY);
  // Source and destination overlap by three pixels. Copying in place from left to right would read
  // pixels already overwritten and give 1 1 1 1 1.
  KitBlit(&bm, &bm, 1, 0, 0, 0, 4, 1, 1.0f, KIT_BLIT_MODE_COPY);
  const KitPixel want[] = {1, 1, 2, 3, 4};
  for (int x = 0; x < 5; ++x)
    EXPECT_EQ(KitGetPixel(&bm, x, 0), want[x]);
}

TEST(KitBlend, NullOrEmptyArgumentsDoNothing)
{
  KitMemBitmap bm(2, 2);
  // A bitmap built without a size has no pixels, so it stands for the empty case both as source
  // and as destination.
  KitMemBitmap empty;
  KitBlit(nullptr, &bm, 0, 0, 0, 0, 2, 2, 1.0f, 0);
  KitBlit(&bm, nullptr, 0, 0, 0, 0, 2, 2, 1.0f, 0);
  KitBlit(&bm, &empty, 0, 0, 0, 0, 2, 2, 1.0f, 0);
  KitBlit(&empty, &bm, 0, 0, 0, 0, 2, 2, 1.0f, 0);
  KitScaledBlit(&bm, &empty, 0, 0, 2, 2, 0, 0, 1, 1, 1.0f, 0);
  KitRotatedBlit(&bm, &empty, 0, 0, 2, 2, 0, 0, 1, 1, 1.0f, false, 1.0f, 0);
  KitCopy(nullptr, &bm);
  KitFillRect(&empty, 0, 0, 5, 5, 0xffffffffu, 1.0f, 0);
  KitLine(&empty, 0, 0, 5, 5, 0xffffffffu, 1.0f, 0, true);
  KitFillCircle(&empty, 1, 1, 3, 0xffffffffu, 1.0f, 0, true);
  // Only bm has pixels to look at; for the other targets the test is that the calls return.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(KitGetPixel(&bm, i % 2, i / 2), 0u);
}
