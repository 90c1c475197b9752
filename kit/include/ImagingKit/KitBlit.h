#pragma once
// Copies between bitmaps. Every operation clips to both bitmaps and does nothing for a null
// bitmap. alpha (0..1) weights the source; mode is the mode word of ImagingKit/KitModes.h.
//
// Scaled and rotated blits sample the source at pixel centres: destination pixel (i, j) of the
// destination rectangle reads the source at (srcx + (i + 0.5) * srcw / dstw,
// srcy + (j + 0.5) * srch / dsth), so a 1:1 scaled blit at integer positions equals KitBlit.
// Without KIT_BLIT_FILTER_BILINEAR they take the nearest pixel; with it they interpolate the
// four neighbours, clamped to the source rectangle. KitBlit may copy within one bitmap; the
// scaled and rotated blits need two different bitmaps (given the same one, they draw nothing).

#include "ImagingKit/KitBitmap.h"

void KitBlit(KitBitmap* dest, const KitBitmap* src, int dstx, int dsty, int srcx, int srcy, int w,
             int h, float alpha, int mode);

void KitScaledBlit(KitBitmap* dest, const KitBitmap* src, int dstx, int dsty, int dstw, int dsth,
                   float srcx, float srcy, float srcw, float srch, float alpha, int mode);

// Rotates the source rectangle by angle radians, clockwise on screen, into the destination
// rectangle, about its centre moved by (rotxcent, rotycent) destination pixels (the same point
// of the source, scaled, is the source's centre of rotation). With clipToSource, destination
// pixels whose source point falls outside the source rectangle stay untouched; without it, the
// rest of the source bitmap shows there. Only pixels of the destination rectangle are written.
void KitRotatedBlit(KitBitmap* dest, const KitBitmap* src, int dstx, int dsty, int dstw, int dsth,
                    float srcx, float srcy, float srcw, float srch, float angle, bool clipToSource,
                    float alpha, int mode, float rotxcent = 0.0f, float rotycent = 0.0f);

// dest takes src's size and pixels.
void KitCopy(KitBitmap* dest, const KitBitmap* src);

// Every pixel of the rectangle becomes (pixel AND mask) OR orBits.
void KitClearRect(KitBitmap* dest, int x, int y, int w, int h, KitPixel mask = 0,
                  KitPixel orBits = 0);
