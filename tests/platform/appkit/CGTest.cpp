// Bitmap contexts, images and drawing with the transform and the clip.

#include <CoreGraphics/CGBitmapContext.h>
#include <CoreGraphics/CGDirectDisplay.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace
{

using Bytes = std::array<std::uint8_t, 4>;

// Owns zeroed pixel memory and a context that draws straight into it, so a test can draw and then
// read the raw bytes with at(). Copying is off because a copy would release the same context
// twice, and its context would still draw into the first object's memory.
class Bitmap
{
public:
  // Each pixel takes 4 bytes and rows have no padding, which at() relies on. A layout the context
  // refuses leaves mContext null, so tests that vary the layout check context() before they draw.
  Bitmap(size_t width, size_t height, CGBitmapInfo info)
      : mWidth(width), mBytes(width * height * 4, 0)
  {
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    mContext = CGBitmapContextCreate(mBytes.data(), width, height, 8, width * 4, space, info);
    // The context has to hold its own reference to the colour space from here on.
    CGColorSpaceRelease(space);
  }
  // The body runs before the members are destroyed, so the context is gone before the memory it
  // draws into.
  ~Bitmap() { CGContextRelease(mContext); }
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  CGContextRef context() const { return mContext; }
  // Row 0 is the top row in memory.
  Bytes at(size_t x, size_t row) const
  {
    // In a bitmap 4 pixels wide, at(1, 3) starts at byte (3 * 4 + 1) * 4 = 52. The four bytes come
    // back in memory order, so which channel is first depends on the layout, and the position is
    // not range-checked.
    const std::uint8_t* p = &mBytes[(row * mWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  std::vector<std::uint8_t>& bytes() { return mBytes; }

private:
  size_t mWidth;
  std::vector<std::uint8_t> mBytes;
  CGContextRef mContext = nullptr;
};

// An image over caller-owned A, R, G, B pixels with the alpha byte ignored, as the editor's back
// buffer is handed to the window.
CGImageRef MakeARGBImage(const std::vector<std::uint8_t>& pixels, size_t width, size_t height,
                         bool interpolate)
{
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  // There is no release callback, so nothing tells the owner when reading ends. The vector must
  // outlive the image and must not be resized meanwhile.
  CGDataProviderRef provider =
      CGDataProviderCreateWithData(nullptr, pixels.data(), pixels.size(), nullptr);
  CGImageRef image = CGImageCreate(width, height, 8, 32, width * 4, space,
                                   kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Big, provider,
                                   nullptr, interpolate, kCGRenderingIntentDefault);
  // The image keeps the provider and colour space it needs, so only the image is left for the
  // caller to release.
  CGDataProviderRelease(provider);
  CGColorSpaceRelease(space);
  return image;
}

// The records are returned by C functions, so they must stay plain C records (clang refuses
// C linkage for a return type with member initialisers); a new context still starts at the
// identity transform.
TEST(CGRecords, ArePlainCRecordsAndTheIdentityIsWrittenOut)
{
  // A member initialiser would make the default constructor non-trivial and stop the build here.
  // The price is that a plain local record starts with undefined values, which is why zero below
  // is written with braces.
  static_assert(std::is_trivial_v<CGPoint> && std::is_standard_layout_v<CGPoint>);
  static_assert(std::is_trivial_v<CGSize> && std::is_standard_layout_v<CGSize>);
  static_assert(std::is_trivial_v<CGRect> && std::is_standard_layout_v<CGRect>);
  static_assert(std::is_trivial_v<CGAffineTransform> &&
                std::is_standard_layout_v<CGAffineTransform>);
  const CGAffineTransform id = CGAffineTransformIdentity;
  EXPECT_EQ(std::to_array({id.a, id.b, id.c, id.d, id.tx, id.ty}),
            (std::array<CGFloat, 6>{1, 0, 0, 1, 0, 0}));
  const CGRect zero{};
  EXPECT_TRUE(CGRectEqualToRect(zero, CGRectMake(0, 0, 0, 0)));

  Bitmap bitmap(2, 2, kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little);
  ASSERT_NE(bitmap.context(), nullptr);
  // The context has to write the identity itself. An all-zero matrix would map every point to the
  // origin and nothing would be drawn.
  const CGAffineTransform ctm = CGContextGetCTM(bitmap.context());
  EXPECT_EQ(std::to_array({ctm.a, ctm.b, ctm.c, ctm.d, ctm.tx, ctm.ty}),
            (std::array<CGFloat, 6>{1, 0, 0, 1, 0, 0}));
}

TEST(CGBitmapContext, ChannelsLandInTheByteOrderOfTheLayout)
{
  // A layout and the four bytes, in memory order, that an opaque red pixel must leave in it.
  struct Case
  {
    CGBitmapInfo info;
    Bytes opaqueRed;
  };
  // Alpha first gives A, R, G, B, so red is 255, 255, 0, 0; little-endian order reverses it to B,
  // G, R, A, so 0, 0, 255, 255. With alpha last both orders read 255, 0, 0, 255 for this colour.
  // The layouts that skip alpha still expect 255 in the unused byte.
  for (Case c : {
           Case{kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Big, {255, 255, 0, 0}},
           Case{kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little, {0, 0, 255, 255}},
           Case{kCGImageAlphaPremultipliedLast, {255, 0, 0, 255}},
           Case{kCGImageAlphaPremultipliedLast | kCGBitmapByteOrder32Little, {255, 0, 0, 255}},
           Case{kCGImageAlphaNoneSkipFirst, {255, 255, 0, 0}},
           Case{kCGImageAlphaNoneSkipLast | kCGBitmapByteOrder32Little, {255, 0, 0, 255}},
       })
  {
    Bitmap bitmap(2, 1, c.info);
    ASSERT_NE(bitmap.context(), nullptr) << c.info;
    CGContextSetRGBFillColor(bitmap.context(), 1, 0, 0, 1);
    CGContextFillRect(bitmap.context(), CGRectMake(0, 0, 1, 1));
    EXPECT_EQ(bitmap.at(0, 0), c.opaqueRed) << "layout " << c.info;
    // The pixel next to the filled one keeps its zeroes, the alpha or skipped byte included.
    EXPECT_EQ(bitmap.at(1, 0), (Bytes{0, 0, 0, 0})) << "layout " << c.info;
  }
}

TEST(CGBitmapContext, RefusesLayoutsItCannotDraw)
{
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  // Tells whether a context 4 rows high can be made from the given values. Null data leaves the
  // memory to the context, and a row length of 0 lets it work out its own. Releasing a null
  // context does nothing, so refusals need no branch.
  auto make = [&](size_t w, size_t bpc, size_t row, CGBitmapInfo info, CGColorSpaceRef s)
  {
    CGContextRef c = CGBitmapContextCreate(nullptr, w, 4, bpc, row, s, info);
    bool made = c != nullptr;
    CGContextRelease(c);
    return made;
  };
  // The accepted baseline. Each refusal below changes exactly one of its arguments, so the cause
  // of a failure is plain.
  EXPECT_TRUE(make(4, 8, 0, kCGImageAlphaPremultipliedFirst, space));
  EXPECT_FALSE(make(4, 8, 0, kCGImageAlphaFirst, space)); // straight alpha
  EXPECT_FALSE(make(4, 8, 0, kCGImageAlphaNone, space));  // 24-bit pixels
  EXPECT_FALSE(make(4, 16, 0, kCGImageAlphaPremultipliedFirst, space));
  // Four pixels of 4 bytes need 16 bytes a row, so 15 is one short.
  EXPECT_FALSE(make(4, 8, 15, kCGImageAlphaPremultipliedFirst, space)); // rows too short
  EXPECT_FALSE(make(0, 8, 0, kCGImageAlphaPremultipliedFirst, space));
  EXPECT_FALSE(make(4, 8, 0, kCGImageAlphaPremultipliedFirst, nullptr));
  CGColorSpaceRelease(space);
}

TEST(CGBitmapContext, FillsCompositeSourceOverWithinTheClip)
{
  Bitmap bitmap(4, 4, kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Big);
  CGContextRef c = bitmap.context();
  CGContextSetRGBFillColor(c, 0, 0, 1, 1);
  CGContextFillRect(c, CGRectMake(0, 0, 4, 4));
  // Clipping can only narrow the area, so the full clip has to be saved before it is cut down.
  CGContextSaveGState(c);
  CGRect rects[] = {CGRectMake(0, 0, 1, 1), CGRectMake(3, 3, 1, 1)};
  CGContextClipToRects(c, rects, 2);
  // Half red over opaque blue: red becomes 0.5 * 255, rounded to 128, and blue keeps 255 - 128 =
  // 127. Alpha adds up to 255 again, which gives the 255, 128, 0, 127 expected below.
  CGContextSetRGBFillColor(c, 1, 0, 0, 0.5);
  CGContextFillRect(c, CGRectMake(0, 0, 4, 4));
  CGContextRestoreGState(c);
  // Device y runs up: (0, 0) is the bottom-left pixel, the last row in memory.
  EXPECT_EQ(bitmap.at(0, 3), (Bytes{255, 128, 0, 127}));
  // The rectangle at y = 3 is the top row, so it lands in row 0 of memory.
  EXPECT_EQ(bitmap.at(3, 0), (Bytes{255, 128, 0, 127}));
  // This pixel lies outside both clip rectangles and stays blue.
  EXPECT_EQ(bitmap.at(1, 1), (Bytes{255, 0, 0, 255}));
  // The clip came back with the state.
  CGContextClearRect(c, CGRectMake(1, 1, 2, 2));
  // Row 1 in memory is y = 2, inside the cleared square. Clearing writes transparent zeroes
  // instead of blending.
  EXPECT_EQ(bitmap.at(1, 1), (Bytes{0, 0, 0, 0}));
  EXPECT_TRUE(CGRectEqualToRect(CGContextGetClipBoundingBox(c), CGRectMake(0, 0, 4, 4)));
}

TEST(CGImage, ArgbPixelsWithIgnoredAlphaAreDrawnOpaque)
{
  // Pixel bytes as the imaging kit keeps them: A, R, G, B. The alpha byte is ignored.
  std::vector<std::uint8_t> pixels = {0, 10, 20, 30, 7, 40, 50, 60};
  CGImageRef image = MakeARGBImage(pixels, 2, 1, false);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(CGImageGetAlphaInfo(image), kCGImageAlphaNoneSkipFirst);
  Bitmap bitmap(2, 1, kCGImageAlphaPremultipliedLast);
  CGContextDrawImage(bitmap.context(), CGRectMake(0, 0, 2, 1), image);
  // The source alpha bytes are 0 and 7. Had they been used, the first pixel would be invisible and
  // the second nearly so.
  EXPECT_EQ(bitmap.at(0, 0), (Bytes{10, 20, 30, 255}));
  EXPECT_EQ(bitmap.at(1, 0), (Bytes{40, 50, 60, 255}));
  CGImageRelease(image);
}

TEST(CGImage, DrawnIntoAScaledContextEachPixelBecomesABlock)
{
  // Two rows: top row red/green, bottom row blue/white.
  std::vector<std::uint8_t> pixels = {0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 255, 255, 255};
  CGImageRef image = MakeARGBImage(pixels, 2, 2, false);
  Bitmap bitmap(4, 4, kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Big);
  // At this scale the 2 by 2 rectangle drawn below covers all 4 by 4 device pixels, so each image
  // pixel fills a 2 by 2 block.
  CGContextScaleCTM(bitmap.context(), 2, 2);
  EXPECT_DOUBLE_EQ(CGContextConvertSizeToDeviceSpace(bitmap.context(), CGSizeMake(1, 1)).width, 2);
  CGContextDrawImage(bitmap.context(), CGRectMake(0, 0, 2, 2), image);
  // Bytes in the order of the bitmap's layout: the unused byte, then R, G, B.
  const Bytes red{255, 255, 0, 0}, green{255, 0, 255, 0}, blue{255, 0, 0, 255},
      white{255, 255, 255, 255};
  const Bytes expected[4][4] = {{red, red, green, green},
                                {red, red, green, green},
                                {blue, blue, white, white},
                                {blue, blue, white, white}};
  for (size_t row = 0; row < 4; ++row)
    for (size_t x = 0; x < 4; ++x)
      EXPECT_EQ(bitmap.at(x, row), expected[row][x]) << x << "," << row;

  // A flipped transform draws the image upside down, as on the platform.
  Bitmap flipped(2, 2, kCGImageAlphaNoneSkipFirst);
  // Moving by 2 first and then flipping maps y to 2 - y, which stays on the bitmap. In the other
  // order y would map to -(y + 2) and the image would miss it.
  CGContextTranslateCTM(flipped.context(), 0, 2);
  CGContextScaleCTM(flipped.context(), 1, -1);
  CGContextDrawImage(flipped.context(), CGRectMake(0, 0, 2, 2), image);
  // The image's bottom row, blue and white, is now on top, and its red and green row is below.
  EXPECT_EQ(flipped.at(0, 0), blue);
  EXPECT_EQ(flipped.at(1, 1), green);
  CGImageRelease(image);
}

TEST(CGImage, InterpolationSmoothsOnlyWhenAskedFor)
{
  std::vector<std::uint8_t> pixels = {0, 0, 0, 0, 0, 255, 255, 255};
  for (bool interpolate : {false, true})
  {
    CGImageRef image = MakeARGBImage(pixels, 2, 1, interpolate);
    Bitmap bitmap(4, 1, kCGImageAlphaNoneSkipLast);
    CGContextDrawImage(bitmap.context(), CGRectMake(0, 0, 4, 1), image);
    // Device pixel 1 samples the image at x = 0.75: nearest gives black, bilinear a quarter.
    EXPECT_EQ(bitmap.at(1, 0)[0], interpolate ? 64 : 0);
    // Device pixel 3 samples at x = 1.75, beyond the centre of the last image pixel at 1.5. There
    // is nothing further to blend with, so both modes give white.
    EXPECT_EQ(bitmap.at(3, 0)[0], 255);
    // The context's setting overrides the image's own flag, so pixel 1 is black in both passes.
    // The image is opaque and fully replaces the first drawing.
    CGContextSetInterpolationQuality(bitmap.context(), kCGInterpolationNone);
    CGContextDrawImage(bitmap.context(), CGRectMake(0, 0, 4, 1), image);
    EXPECT_EQ(bitmap.at(1, 0)[0], 0);
    CGImageRelease(image);
  }
}

TEST(CGImage, RefusesBadDescriptions)
{
  std::vector<std::uint8_t> pixels(16, 0);
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  // 16 bytes hold two rows of 8. The 2 by 3 image below needs 24 and is refused, while the 2 by 2
  // images fit exactly.
  CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, pixels.data(), 16, nullptr);
  const CGFloat decode[] = {0, 1, 0, 1, 0, 1};
  EXPECT_EQ(CGImageCreate(2, 3, 8, 32, 8, space, kCGImageAlphaNoneSkipFirst, provider, nullptr,
                          false, kCGRenderingIntentDefault),
            nullptr); // provider too small
  // Even a decode array that maps each channel onto itself is refused.
  EXPECT_EQ(CGImageCreate(2, 2, 8, 32, 8, space, kCGImageAlphaNoneSkipFirst, provider, decode,
                          false, kCGRenderingIntentDefault),
            nullptr);
  EXPECT_EQ(CGImageCreate(2, 2, 8, 32, 8, space, kCGImageAlphaNoneSkipFirst, nullptr, nullptr,
                          false, kCGRenderingIntentDefault),
            nullptr);
  // Straight alpha is accepted for an image, although a bitmap context refuses to draw into that
  // layout.
  CGImageRef ok = CGImageCreate(2, 2, 8, 32, 8, space, kCGImageAlphaFirst, provider, nullptr, false,
                                kCGRenderingIntentDefault);
  EXPECT_NE(ok, nullptr);
  CGImageRelease(ok);
  CGDataProviderRelease(provider);
  CGColorSpaceRelease(space);
}

TEST(CGDataProvider, TellsTheOwnerWhenTheBytesAreNoLongerRead)
{
  // Static because the callback is a plain C function pointer, and a lambda converted to one
  // cannot capture a local.
  static int released = 0;
  std::vector<std::uint8_t> pixels(16, 0);
  CGDataProviderRef provider = CGDataProviderCreateWithData(
      nullptr, pixels.data(), 16, [](void*, const void*, size_t) { ++released; });
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  CGImageRef image = CGImageCreate(2, 2, 8, 32, 8, space, kCGImageAlphaNoneSkipFirst, provider,
                                   nullptr, false, kCGRenderingIntentDefault);
  // The image still holds the provider, so giving up this reference must not trigger the callback.
  // Releasing the image drops the last one, and the count goes from 0 to 1.
  CGDataProviderRelease(provider);
  CGColorSpaceRelease(space);
  EXPECT_EQ(released, 0);
  CGImageRelease(image);
  EXPECT_EQ(released, 1);
}

TEST(CGBitmapContext, AnImageOfAContextIsACopy)
{
  Bitmap bitmap(1, 1, kCGImageAlphaPremultipliedFirst);
  CGContextSetRGBFillColor(bitmap.context(), 0, 1, 0, 1);
  CGContextFillRect(bitmap.context(), CGRectMake(0, 0, 1, 1));
  CGImageRef snapshot = CGBitmapContextCreateImage(bitmap.context());
  // Wiping the source after the snapshot shows whether they share memory: a shared image would now
  // draw transparent pixels instead of green.
  CGContextClearRect(bitmap.context(), CGRectMake(0, 0, 1, 1));
  Bitmap out(1, 1, kCGImageAlphaPremultipliedFirst);
  CGContextDrawImage(out.context(), CGRectMake(0, 0, 1, 1), snapshot);
  EXPECT_EQ(out.at(0, 0), (Bytes{255, 0, 255, 0}));
  CGImageRelease(snapshot);
}

TEST(CGDisplay, LayoutScaleColourSpaceAndCursor)
{
  // Two displays side by side, the main one at the origin with scale 2. They are addressed below
  // as 1 and 2, in this order.
  ASSERT_TRUE(StandIn::SetDisplays(
      {{CGRectMake(0, 0, 1440, 900), 2}, {CGRectMake(1440, 0, 1920, 1080), 1}}));
  // An empty layout is refused, and so is the next one, which has no display at the origin. The
  // count of 2 below shows that a refusal leaves the current layout in place.
  EXPECT_FALSE(StandIn::SetDisplays({}));
  EXPECT_FALSE(StandIn::SetDisplays({{CGRectMake(10, 0, 100, 100), 1}}));
  std::uint32_t count = 0;
  // With room for 0 entries and no list, the call only reports how many displays there are.
  CGGetActiveDisplayList(0, nullptr, &count);
  EXPECT_EQ(count, 2u);
  // The height is 900 and not 1800, so it does not include the scale of 2.
  EXPECT_EQ(CGDisplayPixelsHigh(CGMainDisplayID()), 900u);
  EXPECT_EQ(StandIn::DisplayScale(1), 2);
  EXPECT_EQ(StandIn::DisplayScale(2), 1);
  CGColorSpaceRef space = CGDisplayCopyColorSpace(CGMainDisplayID());
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(CGColorSpaceGetModel(space), kCGColorSpaceModelRGB);
  EXPECT_EQ(CGColorSpaceGetNumberOfComponents(space), 3u);
  CGColorSpaceRelease(space);
  EXPECT_EQ(CGDisplayCopyColorSpace(9), nullptr);

  EXPECT_EQ(CGDisplayMoveCursorToPoint(2, CGPointMake(10, 20)), kCGErrorSuccess);
  // The point is relative to the given display, so x is 1440 + 10 = 1450 in the shared
  // coordinates.
  EXPECT_EQ(StandIn::CursorLocation().x, 1450);
  EXPECT_EQ(CGDisplayHideCursor(9), kCGErrorIllegalArgument);
  // Hides are counted: after two of them the first show leaves the cursor hidden and the second
  // brings it back. A further show still succeeds and changes nothing visible.
  EXPECT_EQ(CGDisplayHideCursor(1), kCGErrorSuccess);
  EXPECT_EQ(CGDisplayHideCursor(1), kCGErrorSuccess);
  EXPECT_EQ(CGDisplayShowCursor(1), kCGErrorSuccess);
  EXPECT_FALSE(CGCursorIsVisible());
  EXPECT_EQ(CGDisplayShowCursor(1), kCGErrorSuccess);
  EXPECT_TRUE(CGCursorIsVisible());
  EXPECT_EQ(CGDisplayShowCursor(1), kCGErrorSuccess);
  EXPECT_TRUE(CGCursorIsVisible());
  // The layout outlives this test within the process, so a single display is set again for
  // whatever runs next.
  StandIn::SetDisplays({{CGRectMake(0, 0, 1920, 1080), 1}});
}

} // namespace
