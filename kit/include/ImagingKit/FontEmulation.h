#pragma once
// The Win32 font calls on FreeType and Fontconfig.

#include "ImagingKit/KitHandles.h"
#include "ImagingKit/KitPixel.h"

// Weights.
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
// Character sets, precisions and pitch: accepted; Unicode faces cover every set used here.
inline constexpr int ANSI_CHARSET = 0;
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int OUT_DEFAULT_PRECIS = 0;
inline constexpr int CLIP_DEFAULT_PRECIS = 0;
inline constexpr int DEFAULT_PITCH = 0;
inline constexpr int FIXED_PITCH = 1;
inline constexpr int VARIABLE_PITCH = 2;
// Qualities: only NONANTIALIASED_QUALITY renders without antialiasing.
inline constexpr int DEFAULT_QUALITY = 0;
inline constexpr int DRAFT_QUALITY = 1;
inline constexpr int PROOF_QUALITY = 2;
inline constexpr int NONANTIALIASED_QUALITY = 3;
inline constexpr int ANTIALIASED_QUALITY = 4;
inline constexpr int CLEARTYPE_QUALITY = 5;

// The largest text height and width the emulation renders, in pixels.
inline constexpr int KIT_MAX_FONT_HEIGHT = 2048;

// height: the character (em) height in pixels; its sign is ignored and 0 asks for 12 pixels.
// width: the average character width in pixels, 0 for the face's own proportions.
// escapement: the angle of the text line, orientation: the angle of each character, both in
// tenths of a degree counter-clockwise. weight: 0..1000, 600 and above is bold (a bold face
// when one exists, emboldened outlines otherwise). italic: an italic face when one exists,
// slanted outlines otherwise. face: a family name found through Fontconfig; a face that is not
// installed falls back to the closest one ("Monaco" to a monospace face). Returns null when the
// request cannot be met: height or width beyond KIT_MAX_FONT_HEIGHT, a negative width, a weight
// outside 0..1000, or no usable face at all.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, int italic,
                 int underline, int strikeOut, int charSet, int outPrecision, int clipPrecision,
                 int quality, int pitchAndFamily, const char* face);
void DeleteObject(HFONT font);

// Drawing through a context (KitSysBitmap::getDC): select a font, set a colour, draw with the
// KIT_DT_ flags of ImagingKit/KitFont.h. Both setters return the previous value.
HFONT SelectObject(HDC dc, HFONT font);
KitPixel SetTextColor(HDC dc, KitPixel color);
int DrawText(HDC dc, const char* text, int len, RECT* rect, int format);

// The family name of the font's face, copied into buf and cut to size - 1 bytes; returns the
// length copied, 0 without a font.
int GetTextFace(HDC dc, int size, char* buf);
