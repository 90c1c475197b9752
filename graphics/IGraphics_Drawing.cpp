// IGraphics: the drawing operations the controls call within a drawing pass (film-strip and
// rotated bitmaps, primitives) and text through the process-wide font cache.
#include "graphics/IGraphics.h"

#include "graphics/FontStorage.h"
#include "graphics/KitBridge.h"

#include "ImagingKit/ImagingKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Fonts live once per process, shared by every editor, until unload.
static FontStorage s_fontCache;

// --- Bitmap operations ---------------------------------------------------------------------------

void IGraphics::BlitClipped(const KitBitmap* src, const IRECT* dest, int srcX, int srcY,
                            const IChannelBlend* blend)
{
  // Whatever is cut off the left or top of dest is added to the source origin, so the visible part
  // of the image does not shift. With dest starting at x = 100, mDrawArea at x = 110 and srcX = 0,
  // copying starts at source column 10.
  const IRECT r = dest->Intersect(&mDrawArea);
  // Empty() is true only for the all-zero rectangle. A dest of (0, 0, 10, 10) touching a draw area
  // of (10, 0, 20, 10) gives (10, 0, 10, 10), which passes this test and reaches the kit with a
  // width of 0.
  if (r.Empty()) return;
  KitBlit(mBackBuffer.get(), src, r.L, r.T, srcX + r.L - dest->L, srcY + r.T - dest->T, r.W(),
          r.H(), KitAlpha(blend), KitMode(blend));
}

bool IGraphics::DrawBitmap(IBitmap* bitmap, const IRECT* dest, int srcX, int srcY,
                           const IChannelBlend* blend)
{
  BlitClipped(bitmap->mData, dest, srcX, srcY, blend);
  return true;
}

// Turns a frame number counted from 1 into a source offset for the overload above. For 4 stacked
// frames in a strip 200 high, frame 3 starts at row 100. The size drawn comes from dest alone, and
// frame must not exceed N because nothing here clamps it.
bool IGraphics::DrawBitmap(IBitmap* bitmap, const IRECT* dest, int frame,
                           const IChannelBlend* blend)
{
  const int offset = bitmap->FrameOffset(frame);
  if (bitmap->mFramesAreHorizontal) return DrawBitmap(bitmap, dest, offset, 0, blend);
  return DrawBitmap(bitmap, dest, 0, offset, blend);
}

// Draws the whole bitmap, ignoring any frame layout, in a box of its own size around the centre
// point. The angle goes to the kit unconverted, whereas DrawRotatedMask takes degrees and converts
// them. The box is not intersected with mDrawArea here.
bool IGraphics::DrawRotatedBitmap(IBitmap* bitmap, int centreX, int centreY, double angle,
                                  int yOffsetZeroDeg, const IChannelBlend* blend)
{
  const int w = bitmap->W;
  const int h = bitmap->H;
  // Integer halves put the extra pixel of an odd size on the right and bottom: w = 31 starts 15
  // pixels left of centreX.
  KitRotatedBlit(mBackBuffer.get(), bitmap->mData, centreX - w / 2, centreY - h / 2, w, h, 0.0f,
                 0.0f, static_cast<float>(w), static_cast<float>(h), static_cast<float>(angle),
                 false, KitAlpha(blend), KitMode(blend) | KIT_BLIT_FILTER_BILINEAR, 0.0f,
                 static_cast<float>(yOffsetZeroDeg));
  return true;
}

// Composes base, turned mask and turned top in a scratch bitmap, then blits the result at (x, y).
// Only that last step applies blend and the clip to mDrawArea. The size of base is used for all
// three, so mask and top are expected to match it.
bool IGraphics::DrawRotatedMask(IBitmap* base, IBitmap* mask, IBitmap* top, int x, int y,
                                double angle, const IChannelBlend* blend)
{
  if (!mScratchBitmap) mScratchBitmap = std::make_unique<KitMemBitmap>();
  const int w = base->W;
  const int h = base->H;
  const float radians = static_cast<float>(angle * std::numbers::pi / 180.0);
  // An odd width has no pixel boundary at its centre; shift the rotation half a pixel onto one.
  const float xCentre = (w % 2) ? -0.5f : 0.0f;

  // The scratch bitmap is kept between calls and refilled from base each time, so the layers below
  // never alter the cached pixels of base.
  KitMemBitmap* scratch = mScratchBitmap.get();
  KitCopy(scratch, base->mData);
  KitClearRect(scratch, 0, 0, w, h, KitPackPixel(0, 255, 255, 255), 0);
  KitRotatedBlit(scratch, mask->mData, 0, 0, w, h, 0.0f, 0.0f, static_cast<float>(w),
                 static_cast<float>(h), radians, true, 1.0f,
                 KIT_BLIT_MODE_ADD | KIT_BLIT_USE_ALPHA | KIT_BLIT_FILTER_BILINEAR, xCentre, 0.0f);
  // The top layer has to follow the mask, since it is composited over what the mask has already
  // added.
  KitRotatedBlit(scratch, top->mData, 0, 0, w, h, 0.0f, 0.0f, static_cast<float>(w),
                 static_cast<float>(h), radians, true, 1.0f,
                 KIT_BLIT_MODE_COPY | KIT_BLIT_USE_ALPHA | KIT_BLIT_FILTER_BILINEAR, xCentre, 0.0f);

  const IRECT dest(x, y, x + w, y + h);
  BlitClipped(scratch, &dest, 0, 0, blend);
  return true;
}

// Width and height are those of the whole strip, not of one frame: 4 stacked frames in a strip 200
// high, scaled to a height of 100, become 25 high each. The source bitmap is only read.
IBitmap IGraphics::ScaleBitmap(IBitmap* bitmap, int width, int height)
{
  auto scaled = std::make_unique<KitMemBitmap>(width, height);
  KitScaledBlit(scaled.get(), bitmap->mData, 0, 0, width, height, 0.0f, 0.0f,
                static_cast<float>(bitmap->W), static_cast<float>(bitmap->H), 1.0f,
                KIT_BLIT_MODE_COPY | KIT_BLIT_FILTER_BILINEAR);
  // The unique_ptr gives up the pixels here and RetainBitmap registers them right after. The
  // returned handle is a plain copy that does not free them.
  IBitmap result(scaled.release(), width, height, bitmap->N);
  RetainBitmap(&result);
  return result;
}

// Copies rect, given in pixels of the source strip, into a new bitmap that is retained in the same
// way as in ScaleBitmap. The rectangle is not checked against the source size here.
IBitmap IGraphics::CropBitmap(IBitmap* bitmap, const IRECT* rect)
{
  const int w = rect->W();
  const int h = rect->H();
  auto cropped = std::make_unique<KitMemBitmap>(w, h);
  KitBlit(cropped.get(), bitmap->mData, 0, 0, rect->L, rect->T, w, h, 1.0f, KIT_BLIT_MODE_COPY);
  IBitmap result(cropped.release(), w, h, bitmap->N);
  RetainBitmap(&result);
  return result;
}

// --- Primitives ----------------------------------------------------------------------------------

bool IGraphics::DrawPoint(const IColor* color, float x, float y, const IChannelBlend* blend, bool)
{
  // Points round to the nearest pixel, so x = 2.6 lands on column 3, while DrawLine truncates the
  // same value to 2. The unnamed last argument has no effect.
  KitPutPixel(mBackBuffer.get(), static_cast<int>(x + 0.5f), static_cast<int>(y + 0.5f),
              color->ToPixel(), KitAlpha(blend), KitMode(blend));
  return true;
}

bool IGraphics::ForcePixel(const IColor* color, int x, int y)
{
  // Writes straight to memory with no blending, clipping or range check, so x and y must lie
  // inside the back buffer. The row span counts pixels, not bytes: with a span of 128, (3, 2) is
  // element 259.
  mBackBuffer->getBits()[y * mBackBuffer->getRowSpan() + x] = color->ToPixel();
  return true;
}

IColor IGraphics::GetPoint(int x, int y)
{
  return IColor::FromPixel(KitGetPixel(mBackBuffer.get(), x, y));
}

std::uint32_t* IGraphics::GetBits()
{
  return mBackBuffer->getBits();
}

bool IGraphics::DrawLine(const IColor* color, float x1, float y1, float x2, float y2,
                         const IChannelBlend* blend, bool antiAlias)
{
  // End points are cut to whole pixels before the kit sees them, so antiAlias smooths the line but
  // cannot place its ends between pixels.
  KitLine(mBackBuffer.get(), static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
          static_cast<int>(y2), color->ToPixel(), KitAlpha(blend), KitMode(blend), antiAlias);
  return true;
}

bool IGraphics::DrawRadialLine(const IColor* color, float cx, float cy, float angle, float rMin,
                               float rMax, const IChannelBlend* blend, bool antiAlias)
{
  // The angle is in radians, 0 pointing up and growing clockwise; the cosine is subtracted because
  // y grows downwards. Around (50, 50) with radii 10 and 40, angle 0 draws from (50, 40) to (50,
  // 10).
  const float s = std::sin(angle);
  const float c = std::cos(angle);
  return DrawLine(color, cx + s * rMin, cy - c * rMin, cx + s * rMax, cy - c * rMax, blend,
                  antiAlias);
}

bool IGraphics::DrawArc(const IColor* color, float cx, float cy, float r, float minAngle,
                        float maxAngle, const IChannelBlend* blend, bool antiAlias)
{
  KitArc(mBackBuffer.get(), cx, cy, r, minAngle, maxAngle, color->ToPixel(), KitAlpha(blend),
         KitMode(blend), antiAlias);
  return true;
}

bool IGraphics::DrawCircle(const IColor* color, float cx, float cy, float r,
                           const IChannelBlend* blend, bool antiAlias)
{
  KitCircle(mBackBuffer.get(), cx, cy, r, color->ToPixel(), KitAlpha(blend), KitMode(blend),
            antiAlias);
  return true;
}

bool IGraphics::FillCircle(const IColor* color, int cx, int cy, float r, const IChannelBlend* blend,
                           bool antiAlias)
{
  KitFillCircle(mBackBuffer.get(), static_cast<float>(cx), static_cast<float>(cy), r,
                color->ToPixel(), KitAlpha(blend), KitMode(blend), antiAlias);
  return true;
}

bool IGraphics::DrawRect(const IColor* color, const IRECT* rect)
{
  KitBitmap* bb = mBackBuffer.get();
  const KitPixel pixel = color->ToPixel();
  // Neighbouring sides meet in shared corner pixels. Copying at full weight writes the same value
  // twice there, so corners look like the rest of the outline.
  KitLine(bb, rect->L, rect->T, rect->R, rect->T, pixel, 1.0f, KIT_BLIT_MODE_COPY, false);
  KitLine(bb, rect->L, rect->B, rect->R, rect->B, pixel, 1.0f, KIT_BLIT_MODE_COPY, false);
  KitLine(bb, rect->L, rect->T, rect->L, rect->B, pixel, 1.0f, KIT_BLIT_MODE_COPY, false);
  KitLine(bb, rect->R, rect->T, rect->R, rect->B, pixel, 1.0f, KIT_BLIT_MODE_COPY, false);
  return true;
}

bool IGraphics::FillIRect(const IColor* color, const IRECT* rect, const IChannelBlend* blend)
{
  KitFillRect(mBackBuffer.get(), rect->L, rect->T, rect->W(), rect->H(), color->ToPixel(),
              KitAlpha(blend), KitMode(blend));
  return true;
}

bool IGraphics::RoundRect(const IColor* color, const IRECT* rect, const IChannelBlend* blend,
                          int cornerRadius, bool antiAlias)
{
  KitRoundRect(mBackBuffer.get(), static_cast<float>(rect->L), static_cast<float>(rect->T),
               static_cast<float>(rect->W()), static_cast<float>(rect->H()), cornerRadius,
               color->ToPixel(), KitAlpha(blend), KitMode(blend), antiAlias);
  return true;
}

bool IGraphics::FillRoundRect(const IColor* color, const IRECT* rect, const IChannelBlend* blend,
                              int cornerRadius, bool antiAlias)
{
  KitBitmap* bb = mBackBuffer.get();
  const KitPixel pixel = color->ToPixel();
  const float alpha = KitAlpha(blend);
  const int mode = KitMode(blend);
  const int l = rect->L, t = rect->T, w = rect->W(), h = rect->H(), r = cornerRadius;

  // A full-height middle band and two side strips leave only the corners open. For a 100 by 40
  // rectangle with radius 10, the band is 80 by 40 and each strip 10 by 20. Twice the radius must
  // not exceed either side, or these sizes turn negative.
  KitFillRect(bb, l + r, t, w - 2 * r, h, pixel, alpha, mode);
  KitFillRect(bb, l, t + r, r, h - 2 * r, pixel, alpha, mode);
  KitFillRect(bb, rect->R - r, t + r, r, h - 2 * r, pixel, alpha, mode);

  const auto corner = [&](int cx, int cy)
  {
    KitFillCircle(bb, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r), pixel,
                  alpha, mode, antiAlias);
  };
  // The left and top centres lie r from the edge, the right and bottom ones r + 1 from the
  // exclusive edge, i.e. r from the last pixel.
  corner(l + r, t + r);
  // For a rectangle (0, 0, 100, 40) with radius 10 this centre is (89, 29), so the circle reaches
  // column 99 and row 39, the last ones inside.
  corner(l + w - r - 1, t + h - r - 1);
  corner(l + w - r - 1, t + r);
  corner(l + r, t + h - r - 1);
  return true;
}

bool IGraphics::FillTriangle(const IColor* color, int x1, int y1, int x2, int y2, int x3, int y3,
                             const IChannelBlend* blend)
{
  KitFillTriangle(mBackBuffer.get(), x1, y1, x2, y2, x3, y3, color->ToPixel(), KitAlpha(blend),
                  KitMode(blend));
  return true;
}

bool IGraphics::FillIConvexPolygon(const IColor* color, int* xs, int* ys, int count,
                                   const IChannelBlend* blend)
{
  // Both arrays must hold at least count entries, with xs[i] and ys[i] forming one corner.
  KitFillConvexPolygon(mBackBuffer.get(), xs, ys, count, color->ToPixel(), KitAlpha(blend),
                       KitMode(blend));
  return true;
}

bool IGraphics::DrawVerticalLine(const IColor* color, int x, int y1, int y2)
{
  KitLine(mBackBuffer.get(), x, y1, x, y2, color->ToPixel(), 1.0f, KIT_BLIT_MODE_COPY, false);
  return true;
}

bool IGraphics::DrawHorizontalLine(const IColor* color, int y, int x1, int x2)
{
  KitLine(mBackBuffer.get(), x1, y, x2, y, color->ToPixel(), 1.0f, KIT_BLIT_MODE_COPY, false);
  return true;
}

bool IGraphics::DrawVerticalLine(const IColor* color, const IRECT* rect, float position)
{
  position = std::clamp(position, 0.0f, 1.0f);
  // Position is a fraction of the width from the left: 0.25 in a rectangle from 10 to 110 gives x
  // = 35.
  const int x = rect->L + static_cast<int>(static_cast<float>(rect->W()) * position);
  return DrawVerticalLine(color, x, rect->T, rect->B);
}

bool IGraphics::DrawHorizontalLine(const IColor* color, const IRECT* rect, float position)
{
  position = std::clamp(position, 0.0f, 1.0f);
  // Here the fraction counts upwards from the bottom edge, so a larger value moves the line up:
  // 0.25 between T = 20 and B = 120 gives y = 95.
  const int y = rect->B - static_cast<int>(static_cast<float>(rect->H()) * position);
  return DrawHorizontalLine(color, y, rect->L, rect->R);
}

// --- Text ----------------------------------------------------------------------------------------

bool IGraphics::DrawIText(IText* text, const char* str, IRECT* rect, bool measure)
{
  // Empty text counts as success, and a measuring call then leaves rect as it was.
  if (!str || !*str) return true;
  // The cached pointer is used without comparing it to the style again. Code that changes the
  // face, size, style, orientation or quality of a used IText must reset mCachedFont, or the old
  // font stays in use.
  KitFont* font = text->mCachedFont ? text->mCachedFont : CacheFont(text);
  if (!font) return false;

  // Fonts are shared between styles of one key, so the colour is set on every call.
  font->SetTextColor(text->mColor.ToPixel());
  int format = KIT_DT_NOCLIP;
  if (text->mColor.A < 255) format |= KIT_DT_USEFGALPHA;
  if (text->mAlign == IText::kAlignCenter)
    format |= KIT_DT_CENTER;
  else if (text->mAlign != IText::kAlignNear)
    format |= KIT_DT_RIGHT;

  if (!measure)
  {
    RECT r{rect->L, rect->T, rect->R, rect->B};
    font->DrawText(mBackBuffer.get(), str, -1, &r, format);
    return true;
  }

  RECT extent{};
  // Measuring draws into a scratch rectangle, and only its width and height are used. The caller's
  // rect then keeps its top and the edge or centre that the alignment is anchored to.
  font->DrawText(mBackBuffer.get(), str, -1, &extent, format | KIT_DT_CALCRECT);
  const int w = extent.right - extent.left;
  const int h = extent.bottom - extent.top;
  if (text->mAlign == IText::kAlignNear)
  {
    rect->R = rect->L + w;
  }
  else if (text->mAlign == IText::kAlignCenter)
  {
    // The centre must be read before L changes. For L = 10, R = 110 and a text width of 41, the
    // centre is 60, so L becomes 40 and R 81.
    rect->L = static_cast<int>(rect->MW()) - w / 2;
    rect->R = rect->L + w;
  }
  else
  {
    rect->L = rect->R - w;
  }
  rect->B = rect->T + h;
  return true;
}

KitFont* IGraphics::CacheFont(IText* text)
{
  if (KitFont* cached = s_fontCache.Find(text))
  {
    text->mCachedFont = cached;
    return cached;
  }

  // Until it is released to the cache, the unique_ptr owns the font, so the early return below
  // frees it when the platform font cannot be created.
  auto font = std::make_unique<KitCachedFont>();
  // CreateFont takes angles in tenths of a degree, so an orientation of 90 becomes 900.
  const int escapement = 10 * text->mOrientation;
  const int weight = text->mStyle == IText::kStyleBold ? FW_BOLD : FW_NORMAL;
  const int italic = text->mStyle == IText::kStyleItalic ? 1 : 0;
  const int quality = KitFontQuality(text->mQuality);
  int height = text->mSize;
  for (int attempt = 0; attempt < 2; ++attempt)
  {
    const int requested = std::max(height, 2);
    HFONT platformFont =
        CreateFont(requested, 0, escapement, escapement, weight, italic, 0, 0, DEFAULT_CHARSET,
                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH, text->mFace);
    if (!platformFont) return nullptr;
    font->SetFromHFont(platformFont, KIT_FONT_FLAG_OWNS_HFONT | KIT_FONT_FLAG_FORCE_NATIVE);
    // Where the rendered line height differs from the character height asked for, ask once
    // more with the height scaled so that the line height matches the style's size.
    const int lineHeight = font->GetLineHeight();
    if (attempt > 0 || lineHeight == requested) break;
    height = static_cast<int>(static_cast<double>(requested) * requested / lineHeight + 0.5);
  }

  KitFont* result = font.release();
  s_fontCache.Add(result, text);
  text->mCachedFont = result;
  return result;
}

bool IGraphics::MeasureIText(IText* text, const char* str, IRECT* rect)
{
  return DrawIText(text, str, rect, true);
}
