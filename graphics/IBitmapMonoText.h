// Text drawn from a bitmap font: a film strip with one glyph per frame for the printable
// characters in code order, the space first, so character c is frame c - 31.
#pragma once

#include "graphics/IGraphicsStructs.h"

class IGraphics;

// Draws str in glyphs of charWidth by charHeight, charOffset extra pixels apart, placed in
// rect by the style's alignment (nothing else of the style is used), optionally centred
// vertically, and broken into lines of the rectangle's width when multiline is set.
void DrawBitmapedText(IGraphics* graphics, IBitmap* fontBitmap, const IRECT* rect,
                      const IText* text, const IChannelBlend* blend, const char* str, bool vCenter,
                      bool multiline, int charWidth, int charHeight, int charOffset);
