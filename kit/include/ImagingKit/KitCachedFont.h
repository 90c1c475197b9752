#pragma once
// The kit font over a platform font from the font emulation.

#include "ImagingKit/KitFont.h"

// SetFromHFont flags.
inline constexpr int KIT_FONT_FLAG_OWNS_HFONT = 1; // the kit font deletes the platform font
// Draw with the platform font's own renderer. The font emulation is the only text renderer on
// this platform, so every kit font renders natively; the flag is accepted for callers that ask.
inline constexpr int KIT_FONT_FLAG_FORCE_NATIVE = 2;

class KitCachedFont : public KitFont
{
public:
  KitCachedFont() = default;
  ~KitCachedFont() override;

  // Takes font (which may be null) in place of the current one; an owned previous font is
  // deleted.
  void SetFromHFont(HFONT font, int flags);
  HFONT GetHFont() const { return mFont; }

  void SetTextColor(KitPixel color) override { mColor = color; }
  int DrawText(KitBitmap* dest, const char* text, int len, RECT* rect, int format) override;
  int GetLineHeight() override;

private:
  void release();

  HFONT mFont = nullptr;
  bool mOwnsFont = false;
  KitPixel mColor = KitPackPixel(255, 0, 0, 0);
};
