// Lines and shapes: where they land, their symmetry, and their clipping at the bitmap's edges.

#include "ImagingKit/ImagingKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace
{

// Ink and background are both opaque, so alpha stays 255 through the blending and only the colours
// tell how much ink a pixel received.
constexpr KitPixel kBackground = KitPackPixel(255, 0, 0, 0);
constexpr KitPixel kInk = KitPackPixel(255, 255, 255, 255);
// A weight below 1 makes a second combination visible; at full weight, white over white would hide
// it.
constexpr float kAlpha = 0.6f;
// White at 0.6 over black, once: 0 + 255 * 0.6 = 153 per channel; a second time would give 214.
constexpr KitPixel kOnce = KitPackPixel(255, 153, 153, 153);

struct Canvas : KitMemBitmap
{
  // The fill covers only the width, so the padding of an aligned canvas is left for a test to mark
  // itself.
  Canvas(int w, int h, int rowAlign = 0) : KitMemBitmap(w, h, rowAlign)
  {
    KitFillRect(this, 0, 0, w, h, kBackground, 1.0f, KIT_BLIT_MODE_COPY);
  }
  KitPixel at(int x, int y) const { return KitGetPixel(this, x, y); }
};

// Inclusive bounds. The initial values are inverted, so the first pixel found sets all four, and a
// canvas without ink gives a box equal to Box{}.
struct Box
{
  int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b)
{
  return os << "[" << b.x0 << ".." << b.x1 << "]x[" << b.y0 << ".." << b.y1 << "]";
}

Box inkBox(const Canvas& c)
{
  Box b;
  // A pixel counts as soon as it differs from the background, so even the faintest antialiased
  // fringe widens the box.
  for (int y = 0; y < c.getHeight(); ++y)
    for (int x = 0; x < c.getWidth(); ++x)
      if (c.at(x, y) != kBackground)
        b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
  return b;
}

// Compares byte by byte: a difference of 1 in a high channel is a large difference between the
// whole integers.
bool nearlyEqual(KitPixel a, KitPixel b, int tolerance)
{
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) >
        tolerance)
      return false;
  return true;
}

// Bits that can be combined. Mirroring about 32 pairs x with 64 - x, so column 0 has its partner
// in column 64.
enum Symmetry
{
  kNone = 0,
  kMirrorX = 1, // about x = 32
  kMirrorY = 2, // about y = 32
  kPoint = 4,   // about (32, 32)
};

struct Shape
{
  const char* name;
  // The tests move a shape by whole pixels only, which must shift its picture without changing it.
  std::function<void(KitBitmap*, int, int)> draw; // drawn moved by (dx, dy)
  Box box;                                        // on a 64 by 64 canvas, unmoved
  // A combination of Symmetry bits; kNone skips the symmetry checks.
  int symmetry;
  bool hard; // no antialiasing: every pixel is combined exactly once
};

// A quarter turn in radians. An arc takes its two end angles, and the entry from 2 * kQuarter to
// kQuarter shows that they may come in either order.
const float kQuarter = static_cast<float>(std::numbers::pi / 2);

// The table drives the tests that loop over shapes, so a new row is checked for its box, symmetry,
// clipping and far-away drawing at once. It must fit the 64 by 64 canvas unmoved and be centred on
// 32 in the directions it claims: a round rectangle from 12 that is 41 wide ends at 52, and 12 +
// 52 = 64.
const Shape kShapes[] = {
    {"fill circle",
     [](KitBitmap* b, int dx, int dy)
     { KitFillCircle(b, 32.0f + dx, 32.0f + dy, 10, kInk, kAlpha, 0, false); },
     {22, 22, 42, 42},
     kMirrorX | kMirrorY,
     true},
    {"fill circle antialiased",
     [](KitBitmap* b, int dx, int dy)
     { KitFillCircle(b, 32.0f + dx, 32.0f + dy, 10, kInk, kAlpha, 0, true); },
     {22, 22, 42, 42},
     kMirrorX | kMirrorY,
     false},
    {"circle",
     [](KitBitmap* b, int dx, int dy)
     { KitCircle(b, 32.0f + dx, 32.0f + dy, 10, kInk, kAlpha, 0, false); },
     {22, 22, 42, 42},
     kMirrorX | kMirrorY,
     true},
    {"circle antialiased",
     [](KitBitmap* b, int dx, int dy)
     { KitCircle(b, 32.0f + dx, 32.0f + dy, 10, kInk, kAlpha, 0, true); },
     {22, 22, 42, 42},
     kMirrorX | kMirrorY,
     false},
    {"arc, up to right", // 0 points up and angles grow clockwise
     [](KitBitmap* b, int dx, int dy)
     { KitArc(b, 32.0f + dx, 32.0f + dy, 10, 0.0f, kQuarter, kInk, kAlpha, 0, false); },
     {32, 22, 42, 32},
     kNone,
     true},
    {"arc antialiased, right to down",
     [](KitBitmap* b, int dx, int dy)
     { KitArc(b, 32.0f + dx, 32.0f + dy, 10, 2 * kQuarter, kQuarter, kInk, kAlpha, 0, true); },
     {32, 32, 42, 42},
     kNone,
     false},
    {"round rectangle",
     [](KitBitmap* b, int dx, int dy)
     { KitRoundRect(b, 12 + dx, 20 + dy, 41, 25, 6, kInk, kAlpha, 0, false); },
     {12, 20, 52, 44},
     kMirrorX | kMirrorY,
     true},
    {"round rectangle antialiased",
     [](KitBitmap* b, int dx, int dy)
     { KitRoundRect(b, 12 + dx, 20 + dy, 41, 25, 6, kInk, kAlpha, 0, true); },
     {12, 20, 52, 44},
     kMirrorX | kMirrorY,
     false},
    {"round rectangle with the largest radius",
     [](KitBitmap* b, int dx, int dy)
     { KitRoundRect(b, 22 + dx, 27 + dy, 21, 11, 99, kInk, kAlpha, 0, false); },
     {22, 27, 42, 37},
     kMirrorX | kMirrorY,
     true},
    {"round rectangle whose corners share a column",
     [](KitBitmap* b, int dx, int dy)
     { KitRoundRect(b, 27 + dx, 22 + dy, 11, 21, 99, kInk, kAlpha, 0, false); },
     {27, 22, 37, 42},
     kMirrorX | kMirrorY,
     true},
    {"fill rectangle",
     [](KitBitmap* b, int dx, int dy)
     { KitFillRect(b, 20 + dx, 25 + dy, 25, 15, kInk, kAlpha, 0); },
     {20, 25, 44, 39},
     kMirrorX | kMirrorY,
     true},
    {"line",
     [](KitBitmap* b, int dx, int dy)
     { KitLine(b, 15 + dx, 20 + dy, 49 + dx, 44 + dy, kInk, kAlpha, 0, false); },
     {15, 20, 49, 44},
     kPoint,
     true},
    {"steep line drawn backwards",
     [](KitBitmap* b, int dx, int dy)
     { KitLine(b, 40 + dx, 60 + dy, 24 + dx, 4 + dy, kInk, kAlpha, 0, false); },
     {24, 4, 40, 60},
     kPoint,
     true},
    {"line antialiased",
     [](KitBitmap* b, int dx, int dy)
     { KitLine(b, 15 + dx, 20 + dy, 49 + dx, 44 + dy, kInk, kAlpha, 0, true); },
     {15, 20, 49, 44},
     kPoint,
     false},
    {"triangle",
     [](KitBitmap* b, int dx, int dy)
     { KitFillTriangle(b, 12 + dx, 20 + dy, 52 + dx, 20 + dy, 32 + dx, 50 + dy, kInk, kAlpha, 0); },
     {12, 20, 52, 50},
     kMirrorX,
     true},
    {"hexagon",
     [](KitBitmap* b, int dx, int dy)
     {
       // The corners go round the outline in order. The arrays are local, so each call shifts a
       // new copy and the moves do not add up.
       int xs[] = {22, 42, 52, 42, 22, 12};
       int ys[] = {14, 14, 32, 50, 50, 32};
       for (int i = 0; i < 6; ++i)
       {
         xs[i] += dx;
         ys[i] += dy;
       }
       KitFillConvexPolygon(b, xs, ys, 6, kInk, kAlpha, 0);
     },
     {12, 14, 52, 50},
     kMirrorX | kMirrorY,
     true},
};

} // namespace

TEST(KitShapes, EachLiesExactlyInItsBoundingBox)
{
  for (const Shape& s : kShapes)
  {
    Canvas c(64, 64);
    s.draw(&c, 0, 0);
    // Equality catches a missing edge as well as a spill. It holds for antialiased circles too,
    // because coverage reaches 0 at distance r + 1: with radius 10 about 32, column 43 gets
    // nothing.
    EXPECT_EQ(inkBox(c), s.box) << s.name;
  }
}

TEST(KitShapes, HardShapesCombineEachPixelOnce)
{
  for (const Shape& s : kShapes)
  {
    // Antialiased edges take values between background and ink, so one expected colour would not
    // do for them.
    if (!s.hard) continue;
    Canvas c(64, 64);
    s.draw(&c, 0, 0);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (c.at(x, y) != kBackground)
        {
          // A shape assembled from parts, such as a round rectangle from corners and sides, must
          // not draw a shared pixel twice.
          ASSERT_EQ(c.at(x, y), kOnce) << s.name << " at " << x << "," << y;
        }
  }
}

TEST(KitShapes, SymmetricShapesAreSymmetric)
{
  for (const Shape& s : kShapes)
  {
    // One pixel larger than the other canvases, so that the partner 64 - x of column 0 is inside.
    // On a 64 wide canvas it would read as zero, which is not the background.
    Canvas c(65, 65);
    s.draw(&c, 0, 0);
    const int tolerance = s.hard ? 0 : 1; // antialiased coverage may round either way
    for (int y = 0; y <= 64; ++y)
      for (int x = 0; x <= 64; ++x)
      {
        if (s.symmetry & kMirrorX)
        {
          ASSERT_TRUE(nearlyEqual(c.at(x, y), c.at(64 - x, y), tolerance))
              << s.name << " mirrored in x at " << x << "," << y;
        }
        if (s.symmetry & kMirrorY)
        {
          ASSERT_TRUE(nearlyEqual(c.at(x, y), c.at(x, 64 - y), tolerance))
              << s.name << " mirrored in y at " << x << "," << y;
        }
        if (s.symmetry & kPoint)
        {
          ASSERT_TRUE(nearlyEqual(c.at(x, y), c.at(64 - x, 64 - y), tolerance))
              << s.name << " turned about the centre at " << x << "," << y;
        }
      }
  }
}

TEST(KitShapes, ClippedDrawingIsTheWindowOfTheWholeDrawing)
{
  // The shifts push shapes over the left, top, right and bottom edges, alone and at corners.
  const int shifts[][2] = {{-30, 0}, {0, -30}, {30, 30}, {-25, 28}, {-40, -40}};
  for (const Shape& s : kShapes)
    for (const auto& shift : shifts)
    {
      Canvas small(64, 64);
      Canvas whole(200, 200);
      s.draw(&small, shift[0], shift[1]);
      // The 70 pixels of margin keep the larger drawing clear of its edges: no table shape goes
      // beyond 60, and 60 + 30 + 70 = 160. The small canvas then has to equal the window that
      // starts at (70, 70). A line clipped by moving its end to the edge and starting afresh would
      // round its steps differently and fail here.
      s.draw(&whole, shift[0] + 70, shift[1] + 70);
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
          ASSERT_EQ(small.at(x, y), whole.at(x + 70, y + 70))
              << s.name << " moved " << shift[0] << "," << shift[1] << " at " << x << "," << y;
    }
}

TEST(KitShapes, NothingIsWrittenBeyondTheRightEdgeOfARow)
{
  // A 40 pixel wide bitmap with rows of 64: the spare pixels of each row must stay as they are.
  for (const Shape& s : kShapes)
  {
    Canvas c(40, 40, 64);
    ASSERT_EQ(c.getRowSpan(), 64);
    // Marks columns 40 to 63, which lie in memory between the end of one row and the start of the
    // next.
    for (int y = 0; y < 40; ++y)
      for (int x = 40; x < 64; ++x)
        c.getBits()[y * 64 + x] = 0x77777777u;
    // Unmoved, the fill rectangle already reaches column 44 and would write into the padding.
    // Moved by 20, the shapes go further over the right edge and some also over the bottom.
    s.draw(&c, 0, 0);
    s.draw(&c, 20, 20);
    for (int y = 0; y < 40; ++y)
      for (int x = 40; x < 64; ++x)
        ASSERT_EQ(c.getBits()[y * 64 + x], 0x77777777u) << s.name << " at " << x << "," << y;
  }
}

TEST(KitShapes, FarAwayCoordinatesDrawNothing)
{
  // The offsets leave room for the shapes' own coordinates: 2000000000 + 60 still fits an int. A
  // larger offset would overflow in the table's lambdas, before the kit is reached.
  const int far[][2] = {{1000000000, 0},
                        {-1000000000, 0},
                        {0, 1000000000},
                        {0, -1000000000},
                        {2000000000, -2000000000}};
  for (const Shape& s : kShapes)
    for (const auto& f : far)
    {
      Canvas c(64, 64);
      s.draw(&c, f[0], f[1]);
      // An empty box means that no pixel changed. The test also depends on the drawing loops being
      // clipped, since walking billions of pixels would not end in reasonable time.
      EXPECT_EQ(inkBox(c), Box{}) << s.name << " at " << f[0] << "," << f[1];
    }
}

TEST(KitShapes, HugeShapesCoverExactlyTheirPartOfTheBitmap)
{
  Canvas c(64, 64);
  // The ends are 2^32 - 1 apart, more than a 32-bit int holds, so the length needs a wider type.
  KitLine(&c, INT32_MIN, 5, INT32_MAX, 5, kInk, 1.0f, 0, false);
  KitLine(&c, 7, INT32_MAX, 7, INT32_MIN, kInk, 1.0f, 0, true);
  KitLine(&c, -1000000000, -1000000000, 1000000000, 1000000000, kInk, 1.0f, 0, false);
  // Both ends have x + y = -3 and the slope is exactly -1, so the line passes just outside the
  // corner (0, 0) and must draw nothing. The clipping has to be exact to the pixel over two
  // billion steps.
  KitLine(&c, -1000000003, 1000000000, 1000000000, -1000000003, kInk, 1.0f, 0, true);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
    {
      // The last term is false for all pixels of the canvas; it stands for the line that misses.
      // The antialiased lines are also expected at full ink, because they run through pixel
      // centres.
      const bool onLine = y == 5 || x == 7 || x == y || x + y == -3;
      EXPECT_EQ(c.at(x, y), onLine ? kInk : kBackground) << x << "," << y;
    }

  Canvas filledByAll(64, 64);
  KitFillCircle(&filledByAll, 32.0f, 32.0f, 1e7f, kInk, 1.0f, 0, true);
  // The box alone would accept holes inside, so the loop below checks the pixels one by one.
  EXPECT_EQ(inkBox(filledByAll), (Box{0, 0, 63, 63}));
  Canvas byTriangle(64, 64);
  // The top edge is 4000000000 long, beyond 32 bits. Near row 0 the triangle still reaches about
  // 1000000000 to either side, so it covers the whole canvas.
  KitFillTriangle(&byTriangle, -2000000000, -2000000000, 2000000000, -2000000000, 0, 2000000000,
                  kInk, 1.0f, 0);
  Canvas byRect(64, 64);
  KitFillRect(&byRect, -10, -10, INT32_MAX, INT32_MAX, kInk, 1.0f, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
    {
      ASSERT_EQ(filledByAll.at(x, y), kInk);
      ASSERT_EQ(byTriangle.at(x, y), kInk);
      ASSERT_EQ(byRect.at(x, y), kInk);
    }
}

TEST(KitShapes, ArcOverAFullTurnIsTheCircle)
{
  for (const bool aa : {false, true})
  {
    Canvas arc(64, 64), circle(64, 64);
    // From -3 to 4 is 7 radians, more than the 6.28 of a full turn. The overlap must not be drawn
    // twice or leave a seam, and the centre and radius are fractional so that rounding has to
    // agree as well.
    KitArc(&arc, 30.5f, 31.0f, 17.3f, -3.0f, 4.0f, kInk, 1.0f, 0, aa);
    KitCircle(&circle, 30.5f, 31.0f, 17.3f, kInk, 1.0f, 0, aa);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        ASSERT_EQ(arc.at(x, y), circle.at(x, y)) << x << "," << y;
  }
}

TEST(KitShapes, CircleOutlineIsTheBorderOfTheFill)
{
  Canvas outline(64, 64), fill(64, 64);
  KitCircle(&outline, 31.0f, 30.0f, 12.0f, kInk, 1.0f, 0, false);
  KitFillCircle(&fill, 31.0f, 30.0f, 12.0f, kInk, 1.0f, 0, false);
  // The outer ring is left out so that all four neighbours are on the canvas. The circle spans
  // columns 19 to 43 and rows 18 to 42, so nothing of it is missed.
  for (int y = 1; y < 63; ++y)
    for (int x = 1; x < 63; ++x)
    {
      const bool inFill = fill.at(x, y) == kInk;
      // Only neighbours beside, above and below count. A filled pixel that touches the outside
      // just at a corner is not border, which keeps the outline thin.
      const bool border = inFill && (fill.at(x - 1, y) != kInk || fill.at(x + 1, y) != kInk ||
                                     fill.at(x, y - 1) != kInk || fill.at(x, y + 1) != kInk);
      EXPECT_EQ(outline.at(x, y) == kInk, border) << x << "," << y;
    }
}

TEST(KitShapes, AntialiasedEdgesArePartlyCovered)
{
  Canvas c(64, 64);
  KitLine(&c, 2, 3, 60, 30, kInk, 1.0f, 0, true);
  int partial = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      partial += c.at(x, y) != kBackground && c.at(x, y) != kInk;
  // The line climbs 27 rows in 58 steps, so it meets a row exactly only at its ends. The 57 steps
  // between are shared by two pixels each, about 114 partial ones, so 40 is a loose bound that a
  // line without antialiasing, with none, cannot reach.
  EXPECT_GT(partial, 40);
}

namespace
{

// Draws on a 7 by 7 canvas and returns it as rows of '#' (ink) and '.' (background).
std::vector<std::string> picture(const std::function<void(KitBitmap*)>& draw)
{
  // Row 0 is the top row, so the expected strings read like the picture on screen. Partly inked
  // pixels would also show as '#', so it suits hard shapes only.
  Canvas c(7, 7);
  draw(&c);
  std::vector<std::string> rows;
  for (int y = 0; y < 7; ++y)
  {
    std::string row;
    for (int x = 0; x < 7; ++x)
      row += c.at(x, y) == kBackground ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}

} // namespace

TEST(KitShapes, SmallHardShapesHaveTheExpectedPixels)
{
  // Radius 3: the pixels within 3.5 of the centre, i.e. dx^2 + dy^2 <= 12.25.
  EXPECT_EQ(picture([](KitBitmap* b) { KitFillCircle(b, 3, 3, 3, kInk, 1.0f, 0, false); }),
            (std::vector<std::string>{"..###..", ".#####.", "#######", "#######", "#######",
                                      ".#####.", "..###.."}));
  // The fill above without the pixels whose four neighbours are all filled. Offset (2, 2) stays,
  // since 4 + 4 = 8 is inside but its neighbour (3, 2) gives 13, outside 12.25.
  EXPECT_EQ(picture([](KitBitmap* b) { KitCircle(b, 3, 3, 3, kInk, 1.0f, 0, false); }),
            (std::vector<std::string>{"..###..", ".#...#.", "#.....#", "#.....#", "#.....#",
                                      ".#...#.", "..###.."}));
  // Step i of the line to (5, 2) is at row floor(2 i / 5 + 1/2).
  EXPECT_EQ(picture([](KitBitmap* b) { KitLine(b, 0, 0, 5, 2, kInk, 1.0f, 0, false); }),
            (std::vector<std::string>{"##.....", "..##...", "....##.", ".......", ".......",
                                      ".......", "......."}));
  // Corners of radius 2 about (2, 2) and (4, 4): the disc of radius 2.5 has no (2, 2) offset.
  EXPECT_EQ(picture([](KitBitmap* b) { KitRoundRect(b, 0, 0, 7, 7, 2, kInk, 1.0f, 0, false); }),
            (std::vector<std::string>{".#####.", "#.....#", "#.....#", "#.....#", "#.....#",
                                      "#.....#", ".#####."}));

  // The sloping edge x + y = 6 belongs to the triangle, so row y has 7 - y pixels and the last row
  // still has one.
  EXPECT_EQ(picture([](KitBitmap* b) { KitFillTriangle(b, 0, 0, 6, 0, 0, 6, kInk, 1.0f, 0); }),
            (std::vector<std::string>{"#######", "######.", "#####..", "####...", "###....",
                                      "##.....", "#......"}));
}

TEST(KitShapes, AntialiasedCoverageFollowsTheDistance)
{
  // White at full strength over black: a pixel's value is 255 times its coverage, rounded.
  struct Probe
  {
    int x, y, value;
  };
  const auto check = [](const char* what, const std::function<void(KitBitmap*)>& draw,
                        std::initializer_list<Probe> probes)
  {
    // Large enough for the circles about (10, 10): radius 3 and one pixel of fringe end at column
    // 14.
    Canvas c(16, 16);
    draw(&c);
    // Red alone is enough, since white over black gives the three colours the same value. For the
    // line, step 1 lies at 0.4: row 0 gets 0.6 * 255 = 153 and row 1 gets 0.4 * 255 = 102, and
    // such pairs add up to 255.
    for (const Probe& p : probes)
      EXPECT_EQ(KitPixelR(c.at(p.x, p.y)), p.value) << what << " at " << p.x << "," << p.y;
  };
  // Fill: clamp(r + 1 - d); sqrt 10 = 3.162 gives 0.838, sqrt 13 = 3.606 gives 0.394.
  check("fill", [](KitBitmap* b) { KitFillCircle(b, 10, 10, 3, kInk, 1.0f, 0, true); },
        {{13, 10, 255},
         {13, 11, 214},
         {13, 12, 101},
         {12, 13, 101},
         {14, 10, 0},
         {13, 13, 0},
         {10, 10, 255}});
  // Outline: 1 - |d - r|; sqrt 8 = 2.828 gives 0.828.
  check("outline", [](KitBitmap* b) { KitCircle(b, 10, 10, 3, kInk, 1.0f, 0, true); },
        {{13, 10, 255}, {13, 11, 214}, {13, 12, 101}, {12, 12, 211}, {12, 10, 0}, {10, 10, 0}});
  // Line to (5, 2): step i at 0.4 i is shared between the two rows around it.
  check("line", [](KitBitmap* b) { KitLine(b, 0, 0, 5, 2, kInk, 1.0f, 0, true); },
        {{0, 0, 255},
         {1, 0, 153},
         {1, 1, 102},
         {2, 0, 51},
         {2, 1, 204},
         {3, 1, 204},
         {3, 2, 51},
         {4, 1, 102},
         {4, 2, 153},
         {5, 2, 255},
         {5, 3, 0}});
}
