#pragma once
// Text for the pictures: a font made through the font emulation, and lines of text placed by the
// box of their ink (not their line box), so that a label sits visually centred where it is put.
// Letters may be spaced apart by whole pixels (tracking), as panel engravings are; a fraction
// would round unevenly from letter to letter.

#include "Layout.h"

#include "ImagingKit/KitBitmap.h"
#include "ImagingKit/KitCachedFont.h"

#include <string_view>

namespace artwork
{

struct FontSpec
{
  const char* face;
  int height; // em height in pixels
  int weight;
  int width = 0; // average character width, 0 for the face's own
};

class Font
{
public:
  explicit Font(const FontSpec& spec);

  KitCachedFont& kit() { return mFont; }

private:
  KitCachedFont mFont;
};

struct InkBox
{
  int left;
  int top;
  int right;
  int bottom;
};

// The ink of text laid out with its first line box's top-left corner at (0, 0).
InkBox measureInk(Font& font, std::string_view text, int tracking = 0);

// Draws text so that the centre of its ink lands on the pixel grid point nearest centre.
void drawCentred(KitBitmap& dest, Font& font, std::string_view text, KitPixel colour, Point centre,
                 int tracking = 0);

} // namespace artwork
