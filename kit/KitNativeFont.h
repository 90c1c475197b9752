#pragma once
// A platform font of the font emulation (the object behind an HFONT): a FreeType face at one
// size, with the style the request asked for.

#include "FontLibrary.h"
#include "ImagingKit/KitHandles.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

struct KitFontRequest
{
  int height;      // em height in pixels, > 0
  int width;       // average character width in pixels, 0 for the face's own
  int escapement;  // tenths of a degree, counter-clockwise
  int orientation; // tenths of a degree, counter-clockwise
  int weight;      // 0..1000, 0 for normal
  bool italic;
  bool underline;
  bool strikeOut;
  bool antialias;
  const char* face;
};

struct KitNativeFont
{
  // A font for the request, or null when no face can be loaded.
  static std::unique_ptr<KitNativeFont> create(const KitFontRequest& request);

  KitNativeFont(const KitNativeFont&) = delete;
  KitNativeFont& operator=(const KitNativeFont&) = delete;
  ~KitNativeFont();

  // Loads a glyph into face->glyph, transformed for this font and moved by delta (26.6, y up).
  // Call with the library locked.
  bool loadGlyph(FT_UInt index, FT_Vector delta) const;
  FT_Pos kerning(FT_UInt left, FT_UInt right) const;

  std::shared_ptr<kit::FontLibrary> library;
  FT_Face face = nullptr;
  std::string family;
  bool antialias = true;
  bool underline = false;
  bool strikeOut = false;
  double escapement = 0.0; // radians, counter-clockwise
  // Line metrics in pixels.
  int ascent = 0;
  int descent = 0;
  int lineHeight = 0;
  // Decoration lines: centre below the baseline (negative: above) and thickness, in pixels.
  double underlineOffset = 0.0;
  double underlineThickness = 1.0;
  double strikeOffset = 0.0;
  double strikeThickness = 1.0;

private:
  KitNativeFont() = default;

  FT_Matrix mGlyphMatrix{0x10000, 0, 0, 0x10000};
  bool mHinted = true;    // untransformed glyphs are hinted
  bool mEmbolden = false; // bold asked for a face that has no bold
};
