#pragma once
// The one text path of the kit: lays out, measures and draws text with a platform font. The kit
// font and the font emulation's drawing contexts both come here.

#include "ImagingKit/KitBitmap.h"
#include "ImagingKit/KitHandles.h"

namespace kit
{

// As KitFont::DrawText, with the font and colour given.
int drawText(const KitNativeFont& font, KitBitmap* dest, KitPixel color, const char* text, int len,
             RECT* rect, int format);

} // namespace kit
