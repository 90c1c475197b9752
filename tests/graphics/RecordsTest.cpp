// The geometry and style records and their mapping onto the imaging kit's arguments.
#include "graphics/IGraphicsStructs.h"
#include "graphics/KitBridge.h"

#include "ImagingKit/FontEmulation.h"
#include "ImagingKit/KitModes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
const IRECT kEmpty;

TEST(IRECTTest, EmptyMeansAllFourZeroNotZeroArea)
{
  EXPECT_TRUE(kEmpty.Empty());
  // Position matters as well as size: a zero-area rectangle away from the origin, or a line on it,
  // still counts as a real rectangle.
  EXPECT_FALSE(IRECT(3, 3, 3, 3).Empty());
  EXPECT_FALSE(IRECT(0, 0, 0, 1).Empty());

  // Tries the nine points on and around each zero-size rectangle. With the right and bottom edges
  // excluded, not even its own corner is inside.
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
    {
      EXPECT_FALSE(kEmpty.Contains(x, y));
      EXPECT_FALSE(IRECT(3, 3, 3, 3).Contains(x + 3, y + 3));
    }

  // This rectangle surrounds the origin, where the empty one sits, so comparing edges alone would
  // report an overlap. Empty has to be ruled out separately, on either side of the call.
  const IRECT r(-5, -5, 5, 5);
  EXPECT_FALSE(kEmpty.Intersects(&r));
  EXPECT_FALSE(r.Intersects(&kEmpty));
  EXPECT_EQ(kEmpty.Union(&r), r);
  EXPECT_EQ(r.Union(&kEmpty), r);
  const IRECT point(3, 3, 3, 3);
  // Plain minimum and maximum would stretch this union to (0, 0, 3, 3). The empty rectangle must
  // add nothing, while the zero-area point is kept.
  EXPECT_EQ(point.Union(&kEmpty), point);
  EXPECT_EQ(kEmpty.Union(&point), point);
}

TEST(IRECTTest, ContainsExcludesRightAndBottomEdges)
{
  const IRECT r(10, 20, 30, 40);
  // The range is half-open: x runs from 10 to 29 and y from 20 to 39, so adjoining rectangles
  // never claim the same point.
  EXPECT_TRUE(r.Contains(10, 20));
  EXPECT_TRUE(r.Contains(29, 39));
  EXPECT_FALSE(r.Contains(30, 39));
  EXPECT_FALSE(r.Contains(29, 40));
  EXPECT_FALSE(r.Contains(9, 20));
  EXPECT_FALSE(r.Contains(10, 19));
}

// When intersects is false, intersection is the all-zero rectangle.
struct IntersectCase
{
  IRECT a, b;
  bool intersects;
  IRECT intersection;
};

TEST(IRECTTest, IntersectsIsAsymmetricAtTheEdgesAndIntersectFollowsIt)
{
  const IntersectCase cases[] = {
      // a's right edge on b's left edge: a meets b, b does not meet a.
      {{0, 0, 10, 10}, {10, 0, 20, 10}, true, {10, 0, 10, 10}},
      {{10, 0, 20, 10}, {0, 0, 10, 10}, false, {}},
      // The same along y.
      {{0, 0, 10, 10}, {0, 10, 10, 20}, true, {0, 10, 10, 10}},
      {{0, 10, 10, 20}, {0, 0, 10, 10}, false, {}},
      {{0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}},
      {{5, 5, 20, 20}, {0, 0, 10, 10}, true, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {2, 2, 4, 4}, true, {2, 2, 4, 4}},
      {{0, 0, 10, 10}, {11, 0, 20, 10}, false, {}},
      {{0, 0, 10, 10}, {}, false, {}},
  };
  for (const IntersectCase& c : cases)
  {
    EXPECT_EQ(c.a.Intersects(&c.b), c.intersects)
        << c.a.L << "," << c.a.T << "," << c.a.R << "," << c.a.B << " vs " << c.b.L << "," << c.b.T;
    // Touching edges give a zero-width result such as (10, 0, 10, 10), which is not Empty. The
    // swapped pair gives the empty rectangle, since Intersect must agree with Intersects.
    EXPECT_EQ(c.a.Intersect(&c.b), c.intersection);
  }
}

TEST(IRECTTest, UnionSizeAndMidpoints)
{
  const IRECT a(10, 10, 20, 20), b(50, 5, 60, 15);
  // Smallest left and top, largest right and bottom: min(10, 50) = 10, min(10, 5) = 5, max(20, 60)
  // = 60, max(20, 15) = 20.
  EXPECT_EQ(a.Union(&b), IRECT(10, 5, 60, 20));
  EXPECT_EQ(a.W(), 10);
  EXPECT_EQ(IRECT(0, 10, 50, 20).H(), 10);
  // The midpoints keep their halves: (1 + 4) / 2 = 2.5 and (2 + 7) / 2 = 4.5.
  EXPECT_FLOAT_EQ(IRECT(1, 2, 4, 7).MW(), 2.5f);
  EXPECT_FLOAT_EQ(IRECT(1, 2, 4, 7).MH(), 4.5f);
  // Rectangles are taken as given, not normalised.
  const IRECT inverted(20, 20, 10, 10);
  EXPECT_EQ(inverted.W(), -10);
  EXPECT_FALSE(inverted.Contains(15, 15));
}

TEST(IRECTTest, RectangleOfOneFrameAtAPosition)
{
  const IBitmap strip(nullptr, 61, 732, 12);
  // One frame is 61 wide and 732 / 12 = 61 high, so the right edge is 57 + 61 = 118 and the bottom
  // is -6 + 61 = 55.
  EXPECT_EQ(IRECT(57, -6, &strip), IRECT(57, -6, 118, 55));
  const IBitmap odd(nullptr, 10, 100, 3); // 100 / 3 frames: the integer quotient
  EXPECT_EQ(IRECT(0, 0, &odd), IRECT(0, 0, 10, 33));
}

TEST(IBitmapTest, FrameOffsetsOfStackedAndSideBySideStrips)
{
  const IBitmap stacked(nullptr, 61, 732, 12);
  // Frames are numbered from 1, and 0 gives the same offset as the first frame.
  EXPECT_EQ(stacked.FrameOffset(0), 0);
  EXPECT_EQ(stacked.FrameOffset(1), 0);
  for (int k = 2; k <= 12; ++k)
    EXPECT_EQ(stacked.FrameOffset(k), 61 * (k - 1));
  EXPECT_EQ(stacked.FrameOffset(12), 671);

  // The last argument lays the frames out along x, so the step comes from the width: 90 / 3 = 30.
  const IBitmap sideBySide(nullptr, 90, 20, 3, true);
  EXPECT_EQ(sideBySide.FrameOffset(2), 30);
  EXPECT_EQ(sideBySide.FrameOffset(3), 60);

  // Rounded, not truncated: frame 2 of a 100-row strip of 3 starts at 33.33 + 0.5 -> 33,
  // frame 3 at 66.67 + 0.5 -> 67.
  const IBitmap uneven(nullptr, 10, 100, 3);
  EXPECT_EQ(uneven.FrameOffset(2), 33);
  EXPECT_EQ(uneven.FrameOffset(3), 67);

  // With one frame there is nowhere to step to, so even frame 5 starts at 0.
  const IBitmap single(nullptr, 10, 100, 1);
  EXPECT_EQ(single.FrameOffset(5), 0);
}

TEST(IColorTest, PacksAsARGBBytesInMemoryAndUnpacks)
{
  const std::uint32_t pixel = IColor(255, 1, 2, 3).ToPixel();
  unsigned char bytes[4];
  // Copying the bytes out tests their order in memory, which shifting the integer would not. On a
  // little-endian machine this pixel has the numeric value 0x030201FF.
  std::memcpy(bytes, &pixel, 4);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes[2], 2);
  EXPECT_EQ(bytes[3], 3);
  EXPECT_EQ(IColor::FromPixel(pixel), IColor(255, 1, 2, 3));
  // Each component is cut to its low 8 bits.
  EXPECT_EQ(IColor(256 + 7, -1, 0x1FF, 0).ToPixel(), IColor(7, 255, 255, 0).ToPixel());
}

TEST(ITextTest, DefaultStyleAndBoundedFace)
{
  const IText text;
  EXPECT_STREQ(text.mFace, "Monaco");
  EXPECT_EQ(text.mSize, 10);
  EXPECT_EQ(text.mColor, DEFAULT_TEXT_COLOR);
  EXPECT_EQ(text.mEntryBackColor, DEFAULT_TEXT_ENTRY_BGCOLOR);
  EXPECT_EQ(text.mEntryTextColor, DEFAULT_TEXT_ENTRY_FGCOLOR);
  EXPECT_EQ(text.mStyle, IText::kStyleNormal);
  EXPECT_EQ(text.mAlign, IText::kAlignCenter);
  EXPECT_EQ(text.mOrientation, 0);
  EXPECT_EQ(text.mQuality, IText::kQualityDefault);
  EXPECT_EQ(text.mCachedFont, nullptr);

  // Of the 40 characters 31 survive, and a terminator must follow them for mFace to be read as a
  // string.
  const std::string longFace(40, 'x');
  const IText cut(12, COLOR_RED, longFace.c_str());
  EXPECT_EQ(std::string(cut.mFace), std::string(31, 'x'));
}

TEST(KitBridgeTest, BlendMethodsMapOntoKitModes)
{
  struct Case
  {
    int method;
    int mode;
  };
  // kBlendClobber is the one row without KIT_BLIT_USE_ALPHA.
  const Case cases[] = {
      {IChannelBlend::kBlendNone, KIT_BLIT_MODE_COPY | KIT_BLIT_USE_ALPHA},
      {IChannelBlend::kBlendClobber, KIT_BLIT_MODE_COPY},
      {IChannelBlend::kBlendAdd, KIT_BLIT_MODE_ADD | KIT_BLIT_USE_ALPHA},
      {IChannelBlend::kBlendColorDodge, KIT_BLIT_MODE_DODGE | KIT_BLIT_USE_ALPHA},
      {7, KIT_BLIT_MODE_COPY | KIT_BLIT_USE_ALPHA}, // unknown methods composite as method 0
  };
  for (const Case& c : cases)
  {
    const IChannelBlend blend(static_cast<IChannelBlend::EBlendMethod>(c.method), 0.5f);
    EXPECT_EQ(KitMode(&blend), c.mode) << "method " << c.method;
    EXPECT_FLOAT_EQ(KitAlpha(&blend), 0.5f);
  }
  // A null blend is valid and acts like kBlendNone at full weight.
  EXPECT_EQ(KitMode(nullptr), KIT_BLIT_MODE_COPY | KIT_BLIT_USE_ALPHA);
  EXPECT_FLOAT_EQ(KitAlpha(nullptr), 1.0f);
}

TEST(KitBridgeTest, TextQualitiesMapOntoFontQualities)
{
  EXPECT_EQ(KitFontQuality(IText::kQualityDefault), DEFAULT_QUALITY);
  EXPECT_EQ(KitFontQuality(IText::kQualityNonAntiAliased), NONANTIALIASED_QUALITY);
  EXPECT_EQ(KitFontQuality(IText::kQualityAntiAliased), ANTIALIASED_QUALITY);
  // ClearType shares the antialiased quality. The unknown value 9 falls back to non-antialiased,
  // not to the default quality.
  EXPECT_EQ(KitFontQuality(IText::kQualityClearType), ANTIALIASED_QUALITY);
  EXPECT_EQ(KitFontQuality(9), NONANTIALIASED_QUALITY);
}

} // namespace
