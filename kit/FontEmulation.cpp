/*
 * Offers GDI-style font and text calls on top of KitNativeFont and kit::drawText. A font is
 * created, selected into a KitDC, used by the drawing and query calls, and finally deleted by its
 * owner. The context holds only a plain pointer, so a font must stay alive while it is selected.
 */
#include "ImagingKit/FontEmulation.h"

#include "KitDC.h"
#include "KitNativeFont.h"
#include "TextLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace
{

constexpr int kDefaultHeight = 12;

} // namespace

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, int italic,
                 int underline, int strikeOut, int /*charSet*/, int /*outPrecision*/,
                 int /*clipPrecision*/, int quality, int /*pitchAndFamily*/, const char* face)
{
  if (height < -KIT_MAX_FONT_HEIGHT || height > KIT_MAX_FONT_HEIGHT || width < 0 ||
      width > KIT_MAX_FONT_HEIGHT || weight < 0 || weight > 1000)
    return nullptr;
  // Heights -14 and 14 both ask for 14. The range check above has already refused INT_MIN, which
  // std::abs cannot negate. The remainder keeps its sign: 4500 becomes 900, -900 stays.
  const KitFontRequest request{height == 0 ? kDefaultHeight : std::abs(height),
                               width,
                               escapement % 3600,
                               orientation % 3600,
                               weight,
                               italic != 0,
                               underline != 0,
                               strikeOut != 0,
                               quality != NONANTIALIASED_QUALITY,
                               face};
  // The platform font goes to the caller, who frees it with DeleteObject.
  return KitNativeFont::create(request).release();
}

void DeleteObject(HFONT font)
{
  std::unique_ptr<KitNativeFont> owned(font);
}

HFONT SelectObject(HDC dc, HFONT font)
{
  if (!dc) return nullptr;
  return std::exchange(dc->font, font);
}

KitPixel SetTextColor(HDC dc, KitPixel color)
{
  return dc ? std::exchange(dc->textColor, color) : 0;
}

int DrawText(HDC dc, const char* text, int len, RECT* rect, int format)
{
  if (!dc || !dc->font) return 0;
  return kit::drawText(*dc->font, dc->bitmap, dc->textColor, text, len, rect, format);
}

int GetTextFace(HDC dc, int size, char* buf)
{
  if (!dc || !dc->font || !buf || size <= 0) return 0;
  const std::string& family = dc->font->family;
  // One byte is kept for the terminator: size 5 turns "Monaco" into "Mona" and returns 4. A size
  // of 0 would wrap to a huge count here, so it is refused above.
  const std::size_t n = std::min(family.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buf, family.data(), n);
  buf[n] = '\0';
  return static_cast<int>(n);
}
