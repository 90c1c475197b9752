#pragma once
// Pixels, lines and shapes. Every operation clips to the bitmap and does nothing for a null one;
// alpha (0..1) and mode (ImagingKit/KitModes.h) combine the colour with the destination.
//
// Geometry: pixel (x, y) is the point (x, y); a shape covers the pixels whose point lies inside
// it. Angles are radians, 0 pointing up and growing clockwise: the point at angle a on a circle
// about (cx, cy) is (cx + r sin a, cy - r cos a).

#include "ImagingKit/KitBitmap.h"

void KitPutPixel(KitBitmap* dest, int x, int y, KitPixel color, float alpha, int mode);
KitPixel KitGetPixel(const KitBitmap* bm, int x, int y); // 0 outside the bitmap

// Both end points included. Antialiased lines spread each step over the two nearest pixels.
void KitLine(KitBitmap* dest, int x1, int y1, int x2, int y2, KitPixel color, float alpha, int mode,
             bool antialias);

// The outline of the circle of radius r from minAngle to maxAngle (swapped when given in the
// wrong order; a span of 2 pi or more draws the whole circle).
void KitArc(KitBitmap* dest, float cx, float cy, float r, float minAngle, float maxAngle,
            KitPixel color, float alpha, int mode, bool antialias);
void KitCircle(KitBitmap* dest, float cx, float cy, float r, KitPixel color, float alpha, int mode,
               bool antialias);

// The pixels within r + 0.5 of the centre; antialiased, the pixels within r fully and a one
// pixel fringe beyond partly. A circle about an integer centre with integer r stays within
// cx - r .. cx + r, cy - r .. cy + r.
void KitFillCircle(KitBitmap* dest, float cx, float cy, float r, KitPixel color, float alpha,
                   int mode, bool antialias);

// Outline of the w by h rectangle from (x, y): columns x .. x + w - 1, rows y .. y + h - 1, with
// quarter circles of radius cornerRadius about (x + r, y + r), (x + w - r - 1, y + r),
// (x + r, y + h - r - 1) and (x + w - r - 1, y + h - r - 1); the radius is limited to fit.
void KitRoundRect(KitBitmap* dest, int x, int y, int w, int h, int cornerRadius, KitPixel color,
                  float alpha, int mode, bool antialias);

// The w by h pixels from (x, y).
void KitFillRect(KitBitmap* dest, int x, int y, int w, int h, KitPixel color, float alpha,
                 int mode);

// Filled triangle and convex polygon, edges included, so the corner points are drawn.
void KitFillTriangle(KitBitmap* dest, int x1, int y1, int x2, int y2, int x3, int y3,
                     KitPixel color, float alpha, int mode);
void KitFillConvexPolygon(KitBitmap* dest, const int* xs, const int* ys, int count, KitPixel color,
                          float alpha, int mode);
