#include "Text.h"

#include "ImagingKit/FontEmulation.h"
#include "ImagingKit/KitFont.h"
#include "ImagingKit/KitMemBitmap.h"
#include "ImagingKit/KitPrimitives.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace artwork
{
namespace
{

int extentWidth(KitCachedFont& font, const std::string& text)
{
  RECT r{0, 0, 0, 0};
  font.DrawText(nullptr, text.c_str(), static_cast<int>(text.size()), &r, KIT_DT_CALCRECT);
  return r.right;
}

// A space, text, then tail. Appended rather than concatenated: GCC 12 misreads
// `" " + std::string` when optimizing fully and reports an overlapping copy (-Wrestrict).
std::string afterSpace(std::string_view text, std::string_view tail = {})
{
  std::string spaced(1, ' ');
  spaced.append(text).append(tail);
  return spaced;
}

// The kit places a text's extent, which takes in ink that overhangs the pen's path, at the
// rectangle's left edge. Between spaces no ink overhangs, so the extent of " text " less that of
// two spaces is the pen's advance over text, and " glyph" drawn one space to the left puts the
// glyph's pen origin exactly where it is asked.
int penAdvance(KitCachedFont& font, std::string_view text)
{
  if (text.empty()) return 0;
  return extentWidth(font, afterSpace(text, " ")) - extentWidth(font, "  ");
}

// The byte offsets where each UTF-8 character of text starts, and the end.
std::vector<std::size_t> characterStarts(std::string_view text)
{
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

// Draws text with its pen starting at x and its first line box's top at y, spacing characters
// apart by tracking; each character's place is the advance of everything before it, kerning
// included.
void drawTracked(KitBitmap& dest, KitCachedFont& font, std::string_view text, int x, int y,
                 int tracking)
{
  const int space = extentWidth(font, " ");
  const std::vector<std::size_t> starts = characterStarts(text);
  for (std::size_t i = 0; i + 1 < starts.size(); ++i)
  {
    const std::string glyph = afterSpace(text.substr(starts[i], starts[i + 1] - starts[i]));
    const int left =
        x + penAdvance(font, text.substr(0, starts[i])) + tracking * static_cast<int>(i) - space;
    RECT r{left, y, left + 1, y + 1};
    font.DrawText(&dest, glyph.c_str(), static_cast<int>(glyph.size()), &r, KIT_DT_NOCLIP);
  }
}

} // namespace

Font::Font(const FontSpec& spec)
{
  HFONT font = CreateFont(spec.height, spec.width, 0, 0, spec.weight, 0, 0, 0, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                          VARIABLE_PITCH, spec.face);
  // Without its type the tool can draw nothing worth keeping: stop before writing any file.
  if (!font)
  {
    std::fprintf(stderr, "artwork: no font for face %s at %d pixels\n", spec.face, spec.height);
    std::exit(1);
  }
  mFont.SetFromHFont(font, KIT_FONT_FLAG_OWNS_HFONT);
}

InkBox measureInk(Font& font, std::string_view text, int tracking)
{
  KitCachedFont& kit = font.kit();
  const int margin = kit.GetLineHeight();
  const int w = penAdvance(kit, text) + tracking * static_cast<int>(text.size()) + 2 * margin;
  const int h = kit.GetLineHeight() + 2 * margin;
  KitMemBitmap scratch(w, h);
  kit.SetTextColor(KitPackPixel(255, 255, 255, 255));
  drawTracked(scratch, kit, text, margin, margin, tracking);
  InkBox box{w, h, 0, 0};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (KitPixelA(KitGetPixel(&scratch, x, y)) > 0)
      {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  if (box.right <= box.left) return {0, 0, 0, 0};
  return {box.left - margin, box.top - margin, box.right - margin, box.bottom - margin};
}

void drawCentred(KitBitmap& dest, Font& font, std::string_view text, KitPixel colour, Point centre,
                 int tracking)
{
  const InkBox ink = measureInk(font, text, tracking);
  const int x = static_cast<int>(std::lround(centre.x - (ink.left + ink.right) / 2.0f));
  const int y = static_cast<int>(std::lround(centre.y - (ink.top + ink.bottom) / 2.0f));
  font.kit().SetTextColor(colour);
  drawTracked(dest, font.kit(), text, x, y, tracking);
}

} // namespace artwork
