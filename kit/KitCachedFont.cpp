/*
 * Holds a font handle and draws with it, deleting the handle only if it was given ownership.
 */
#include "ImagingKit/KitCachedFont.h"

#include "ImagingKit/FontEmulation.h"
#include "KitNativeFont.h"
#include "TextLayout.h"

KitCachedFont::~KitCachedFont()
{
  release();
}

void KitCachedFont::release()
{
  if (mOwnsFont) DeleteObject(mFont);
  mFont = nullptr;
  mOwnsFont = false;
}

void KitCachedFont::SetFromHFont(HFONT font, int flags)
{
  // Setting the same handle again must not delete it; only its ownership is updated from the new
  // flags.
  if (font != mFont) release();
  mFont = font;
  mOwnsFont = font && (flags & KIT_FONT_FLAG_OWNS_HFONT) != 0;
}

int KitCachedFont::DrawText(KitBitmap* dest, const char* text, int len, RECT* rect, int format)
{
  return mFont ? kit::drawText(*mFont, dest, mColor, text, len, rect, format) : 0;
}

int KitCachedFont::GetLineHeight()
{
  return mFont ? mFont->lineHeight : 0;
}
