// Geometry and style records of the editor: plain copyable values with public fields.
// Coordinates are integer editor pixels, origin top-left, y growing downwards. The imaging kit
// is only named here, never included: the plug-in core sees these records through IGraphics.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

class KitBitmap;
class KitFont;

// A decoded image and its film-strip layout. W and H describe the whole strip; the pixels
// belong to the bitmap cache, so copies of a handle share them.
struct IBitmap
{
  KitBitmap* mData;
  int W, H, N;
  bool mFramesAreHorizontal;

  explicit IBitmap(KitBitmap* data = nullptr, int w = 0, int h = 0, int n = 1,
                   bool framesAreHorizontal = false)
      : mData(data), W(w), H(h), N(n), mFramesAreHorizontal(framesAreHorizontal)
  {
  }

  // Source offset of frame k (counted from 1): rows down for stacked frames, columns across
  // for side-by-side frames. Frames below 2 and single-frame strips start at 0.
  int FrameOffset(int k) const
  {
    if (k < 2 || N < 2) return 0;
    const double extent = mFramesAreHorizontal ? W : H;
    return static_cast<int>(static_cast<double>(k - 1) * extent / N + 0.5);
  }
};

// Integer rectangle, right and bottom exclusive. The all-zero value is the empty rectangle and
// also stands for "no rectangle"; (5, 5, 5, 5) has no area but is not empty.
struct IRECT
{
  int L = 0, T = 0, R = 0, B = 0;

  IRECT() = default;
  IRECT(int l, int t, int r, int b) : L(l), T(t), R(r), B(b) {}
  // One frame of a film strip placed at (x, y): the frame height is the integer quotient.
  IRECT(int x, int y, const IBitmap* bitmap)
      : L(x), T(y), R(x + bitmap->W), B(y + bitmap->H / bitmap->N)
  {
  }

  bool operator==(const IRECT&) const = default;

  bool Empty() const { return L == 0 && T == 0 && R == 0 && B == 0; }
  int W() const { return R - L; }
  int H() const { return B - T; }
  float MW() const { return 0.5f * static_cast<float>(L + R); }
  float MH() const { return 0.5f * static_cast<float>(T + B); }

  bool Contains(int x, int y) const { return !Empty() && x >= L && x < R && y >= T && y < B; }

  // Deliberately asymmetric at the edges: this rectangle's right edge may touch o's left edge,
  // but not the other way round. Dirty tracking and clipping depend on exactly this test.
  bool Intersects(const IRECT* o) const
  {
    return !Empty() && !o->Empty() && R >= o->L && L < o->R && B >= o->T && T < o->B;
  }

  IRECT Intersect(const IRECT* o) const
  {
    if (!Intersects(o)) return IRECT();
    return IRECT(std::max(L, o->L), std::max(T, o->T), std::min(R, o->R), std::min(B, o->B));
  }

  IRECT Union(const IRECT* o) const
  {
    if (Empty()) return *o;
    if (o->Empty()) return *this;
    return IRECT(std::min(L, o->L), std::min(T, o->T), std::max(R, o->R), std::max(B, o->B));
  }
};

// ARGB colour, components meant to lie in 0..255 (not clamped).
struct IColor
{
  int A, R, G, B;

  constexpr IColor(int a = 255, int r = 0, int g = 0, int b = 0) : A(a), R(r), G(g), B(b) {}

  bool operator==(const IColor&) const = default;

  // Kit pixel: A | R << 8 | G << 16 | B << 24, each component cut to its low 8 bits, so the
  // bytes in memory read A, R, G, B.
  constexpr std::uint32_t ToPixel() const
  {
    return (static_cast<std::uint32_t>(A) & 0xFF) | (static_cast<std::uint32_t>(R) & 0xFF) << 8 |
           (static_cast<std::uint32_t>(G) & 0xFF) << 16 |
           (static_cast<std::uint32_t>(B) & 0xFF) << 24;
  }

  static constexpr IColor FromPixel(std::uint32_t pixel)
  {
    return IColor(static_cast<int>(pixel & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                  static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 24) & 0xFF));
  }
};

inline constexpr IColor COLOR_TRANSPARENT(0, 0, 0, 0);
inline constexpr IColor COLOR_BLACK(255, 0, 0, 0);
inline constexpr IColor COLOR_GRAY(255, 127, 127, 127);
inline constexpr IColor COLOR_WHITE(255, 255, 255, 255);
inline constexpr IColor COLOR_RED(255, 255, 0, 0);
inline constexpr IColor COLOR_GREEN(255, 0, 255, 0);
inline constexpr IColor COLOR_BLUE(255, 0, 0, 255);
inline constexpr IColor COLOR_YELLOW(255, 255, 255, 0);
inline constexpr IColor COLOR_ORANGE(255, 255, 127, 0);

inline constexpr IColor DEFAULT_TEXT_COLOR = COLOR_BLACK;
inline constexpr IColor DEFAULT_TEXT_ENTRY_BGCOLOR = COLOR_WHITE;
inline constexpr IColor DEFAULT_TEXT_ENTRY_FGCOLOR = COLOR_BLACK;

// A text style. mCachedFont is filled by the font cache on first use and is not owned here.
struct IText
{
  enum EStyle
  {
    kStyleNormal = 0,
    kStyleBold = 1,
    kStyleItalic = 2
  };
  enum EAlign
  {
    kAlignNear = 0,
    kAlignCenter = 1,
    kAlignFar = 2
  };
  enum EQuality
  {
    kQualityDefault = 0,
    kQualityNonAntiAliased = 1,
    kQualityAntiAliased = 2,
    kQualityClearType = 3
  };

  static constexpr int kFaceLength = 32;

  char mFace[kFaceLength];
  int mSize;
  IColor mColor;
  IColor mEntryBackColor;
  IColor mEntryTextColor;
  int mStyle;
  int mAlign;
  int mOrientation;
  int mQuality;
  KitFont* mCachedFont;

  explicit IText(int size = 10, const IColor& color = DEFAULT_TEXT_COLOR,
                 const char* face = "Monaco", int style = kStyleNormal, int align = kAlignCenter,
                 int orientation = 0, int quality = kQualityDefault,
                 const IColor& entryBackColor = DEFAULT_TEXT_ENTRY_BGCOLOR,
                 const IColor& entryTextColor = DEFAULT_TEXT_ENTRY_FGCOLOR)
      : mFace(), mSize(size), mColor(color), mEntryBackColor(entryBackColor),
        mEntryTextColor(entryTextColor), mStyle(style), mAlign(align), mOrientation(orientation),
        mQuality(quality), mCachedFont(nullptr)
  {
    if (face) std::strncpy(mFace, face, kFaceLength - 1);
  }
};

// How a drawing operation combines with the back buffer; mWeight is the opacity of the source.
// The method is a full int: values outside the list composite as kBlendNone does.
struct IChannelBlend
{
  enum EBlendMethod : int
  {
    kBlendNone = 0,      // composite over the destination using the source's alpha
    kBlendClobber = 1,   // replace the destination, source alpha ignored
    kBlendAdd = 2,       // add, weighted by source alpha
    kBlendColorDodge = 3 // colour dodge, weighted by source alpha
  };

  EBlendMethod mMethod;
  float mWeight;

  constexpr explicit IChannelBlend(EBlendMethod method = kBlendNone, float weight = 1.0f)
      : mMethod(method), mWeight(weight)
  {
  }
};

// Buttons and modifiers of a mouse event: primary, secondary, Shift, Control, Option.
struct IMouseMod
{
  bool L, R, S, C, A;

  explicit IMouseMod(bool l = false, bool r = false, bool s = false, bool c = false, bool a = false)
      : L(l), R(r), S(s), C(c), A(a)
  {
  }
};
