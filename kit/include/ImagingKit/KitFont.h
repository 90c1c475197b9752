#pragma once
// The kit's font interface: what a text style's cached font pointer refers to.

#include "ImagingKit/KitBitmap.h"
#include "ImagingKit/KitHandles.h"

// Text format flags of DrawText.
inline constexpr int KIT_DT_CALCRECT = 1; // measure only: write the extent into the rectangle
inline constexpr int KIT_DT_CENTER = 4;
inline constexpr int KIT_DT_RIGHT = 32;
inline constexpr int KIT_DT_NOCLIP = 256;            // do not clip to the rectangle
inline constexpr int KIT_DT_USEFGALPHA = 1073741824; // the text colour's alpha weights the ink

class KitFont
{
public:
  KitFont() = default;
  KitFont(const KitFont&) = delete;
  KitFont& operator=(const KitFont&) = delete;
  virtual ~KitFont() = default;

  virtual void SetTextColor(KitPixel color) = 0;

  // Draws text (len bytes of UTF-8, or up to the NUL when len < 0) into dest. Lines break at
  // '\n'; each line is aligned within the block as the format says. The extent is the bounding
  // box of the lines' advance boxes and of all ink, after rotation; it is w by h pixels and is
  // placed with its top at rect->top and its left edge at rect->left, at rect->right - w
  // (KIT_DT_RIGHT) or at (rect->left + rect->right) / 2 - w / 2 (KIT_DT_CENTER, both halves
  // truncated toward zero). Without KIT_DT_NOCLIP the ink is clipped to the rectangle too.
  // With KIT_DT_CALCRECT nothing is drawn (dest may be null) and rect becomes
  // (left, top, left + w, top + h). Returns h, 0 when there is nothing to draw or no font.
  virtual int DrawText(KitBitmap* dest, const char* text, int len, RECT* rect, int format) = 0;

  // The height of one line of text in pixels (ascent plus descent).
  virtual int GetLineHeight() = 0;
};
