/*
 * Turns a font request into a sized FreeType face and loads its glyphs. Creation finds and opens
 * the face under the library's lock, then works out once what the face lacks (bold, italic), the
 * glyph matrix and the line metrics. Loading and kerning only read those results, and both follow
 * the same hinting choice so that spacing matches the outlines.
 */
#include "KitNativeFont.h"

#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <numbers>

namespace
{

constexpr double kSlant = 0.2; // the shear of a synthesized italic
constexpr int kBoldWeight = 600;

// Converts to FreeType's 16.16 format: 0.5 becomes 32768.
FT_Fixed fixed(double v)
{
  return static_cast<FT_Fixed>(std::lround(v * 65536.0));
}

double tenthsToRadians(int tenths)
{
  return tenths / 10.0 * std::numbers::pi / 180.0;
}

// The horizontal em size that gives an average character width of width pixels.
FT_UInt emWidthFor(FT_Face face, int width)
{
  // An average of 1000 units in a 2000-unit em is 0.5, so a width of 8 asks for an em of 16
  // pixels. Without a usable OS/2 table half an em is assumed. The result is at least 1, since
  // FreeType reads 0 as "same as the height".
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const double average =
      os2 && os2->xAvgCharWidth > 0 ? double(os2->xAvgCharWidth) / face->units_per_EM : 0.5;
  return static_cast<FT_UInt>(std::max(1L, std::lround(width / average)));
}

} // namespace

std::unique_ptr<KitNativeFont> KitNativeFont::create(const KitFontRequest& request)
{
  auto library = kit::FontLibrary::acquire();
  if (!library) return nullptr;
  const std::lock_guard lock(library->mutex());
  std::string file;
  int index = 0;
  if (!library->findFace(request.face, request.weight, request.italic, file, index)) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library->handle(), file.c_str(), index, &face) != 0) return nullptr;
  std::unique_ptr<KitNativeFont> font(new KitNativeFont());
  font->library = library;
  font->face = face;
  const FT_UInt emWidth = request.width > 0 ? emWidthFor(face, request.width) : 0;
  if (!FT_IS_SCALABLE(face) ||
      FT_Set_Pixel_Sizes(face, emWidth, static_cast<FT_UInt>(request.height)) != 0)
    return nullptr;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);

  font->family = face->family_name ? face->family_name : "";
  font->antialias = request.antialias;
  font->underline = request.underline;
  font->strikeOut = request.strikeOut;
  font->escapement = tenthsToRadians(request.escapement);

  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // Either the style flag or the OS/2 weight counts as bold, so a face that is already heavy is
  // not thickened twice. A request for 700 on a face of weight 400 is emboldened.
  const bool faceIsBold =
      (face->style_flags & FT_STYLE_FLAG_BOLD) || (os2 && os2->usWeightClass >= kBoldWeight);
  font->mEmbolden = request.weight >= kBoldWeight && !faceIsBold;
  const bool slant = request.italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);

  // Glyphs: rotate by the orientation (FreeType's y axis points up), after any synthetic slant.
  const double theta = tenthsToRadians(request.orientation);
  const double c = std::cos(theta), s = std::sin(theta);
  const double k = slant ? kSlant : 0.0;
  // The product of rotation and shear, with the shear applied first. At orientation 0 with a slant
  // it is {1, 0.2, 0, 1}: a point 10 pixels above the baseline moves 2 to the right.
  font->mGlyphMatrix = {fixed(c), fixed(c * k - s), fixed(s), fixed(s * k + c)};
  // Whole turns count as unrotated.
  font->mHinted = request.orientation % 3600 == 0 && !slant;

  const FT_Size_Metrics& m = face->size->metrics;
  // Metrics are 26.6 and the descender is negative below the baseline. Rounding both outwards,
  // 14.2 and -3.1 give 15 and 4, a line height of 19.
  font->ascent = static_cast<int>(std::ceil(m.ascender / 64.0));
  font->descent = static_cast<int>(std::ceil(-m.descender / 64.0));
  font->lineHeight = font->ascent + font->descent;

  // y_scale is a 16.16 factor that yields 26.6 values, hence the two divisions.
  const double yScale = m.y_scale / 65536.0 / 64.0; // font units to pixels
  font->underlineThickness = std::max(1.0, face->underline_thickness * yScale);
  font->underlineOffset = -face->underline_position * yScale;
  if (os2 && os2->yStrikeoutSize > 0)
  {
    font->strikeThickness = std::max(1.0, os2->yStrikeoutSize * yScale);
    font->strikeOffset = -(os2->yStrikeoutPosition + os2->yStrikeoutSize / 2.0) * yScale;
  }
  else
  {
    font->strikeThickness = font->underlineThickness;
    font->strikeOffset = -font->ascent * 0.3;
  }
  return font;
}

KitNativeFont::~KitNativeFont()
{
  if (face)
  {
    const std::lock_guard lock(library->mutex());
    FT_Done_Face(face);
  }
}

bool KitNativeFont::loadGlyph(FT_UInt index, FT_Vector delta) const
{
  FT_Matrix matrix = mGlyphMatrix;
  // The transform stays set on the face, so it is renewed for each glyph with that glyph's own
  // delta.
  FT_Set_Transform(face, &matrix, &delta);
  FT_Int32 flags = FT_LOAD_NO_BITMAP;
  if (!mHinted)
    flags |= FT_LOAD_NO_HINTING;
  else
    flags |= antialias ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO;
  if (FT_Load_Glyph(face, index, flags) != 0) return false;
  // Emboldening also widens the slot's advance, so it must happen before the caller reads the
  // metrics.
  if (mEmbolden) FT_GlyphSlot_Embolden(face->glyph);
  return true;
}

// Returns 26.6 units, and 0 when either index is 0, which is how the first glyph of a line is
// passed.
FT_Pos KitNativeFont::kerning(FT_UInt left, FT_UInt right) const
{
  FT_Vector k{0, 0};
  if (left && right && FT_HAS_KERNING(face))
    FT_Get_Kerning(face, left, right, mHinted ? FT_KERNING_DEFAULT : FT_KERNING_UNFITTED, &k);
  return k.x;
}
