/*
 * Lays a string out as a grid of fixed-size glyphs and draws each as one frame of the font strip.
 */
#include "graphics/IBitmapMonoText.h"

#include "graphics/IGraphics.h"

#include <cstring>

void DrawBitmapedText(IGraphics* graphics, IBitmap* fontBitmap, const IRECT* rect,
                      const IText* text, const IChannelBlend* blend, const char* str, bool vCenter,
                      bool multiline, int charWidth, int charHeight, int charOffset)
{
  if (!str || !*str || charWidth <= 0) return;
  const int length = static_cast<int>(std::strlen(str));
  const int w = charWidth;
  const int h = charHeight;
  const int textWidth = length * w;
  const int width = rect->W();

  const int y = vCenter ? rect->T + (rect->B - (rect->T + h)) / 2 : rect->T;
  // Centred unless the alignment says otherwise: 10 glyphs of 6 pixels in a rectangle from 0 to
  // 100 start at 20.
  int x = rect->L + (rect->R - (rect->L + textWidth)) / 2;
  if (text->mAlign == IText::kAlignNear)
    x = rect->L;
  else if (text->mAlign == IText::kAlignFar)
    x = rect->R - textWidth;

  const int perLine = multiline && textWidth <= width ? length : width / w;
  // A rectangle narrower than one glyph draws nothing; returning here also keeps a zero width out
  // of the division below.
  if (perLine <= 0) return;
  const int nLines = multiline && textWidth > width ? textWidth / width + 1 : 1;

  int i = 0;
  for (int line = 0; line < nLines && i < length; ++line)
  {
    int left = x;
    for (int c = 0; c < perLine && i < length; ++c, ++i)
    {
      const IRECT glyph(left, y + line * h, left + w, y + (line + 1) * h);
      // The cast keeps bytes above 127 from turning negative; 'A' (65) selects frame 34.
      graphics->DrawBitmap(fontBitmap, &glyph, static_cast<unsigned char>(str[i]) - 31, blend);
      left += w + charOffset;
    }
  }
}
