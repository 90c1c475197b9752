#pragma once
// Cocoa's names for the CoreGraphics geometry types.

#include "CoreGraphics/CGGeometry.h"

using NSPoint = CGPoint;
using NSSize = CGSize;
using NSRect = CGRect;

inline constexpr NSPoint NSZeroPoint{};
inline constexpr NSSize NSZeroSize{};
inline constexpr NSRect NSZeroRect{};

inline NSPoint NSMakePoint(CGFloat x, CGFloat y)
{
  return {x, y};
}
inline NSSize NSMakeSize(CGFloat w, CGFloat h)
{
  return {w, h};
}
inline NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat w, CGFloat h)
{
  return {{x, y}, {w, h}};
}

inline CGFloat NSMinX(NSRect r)
{
  return r.origin.x;
}
inline CGFloat NSMinY(NSRect r)
{
  return r.origin.y;
}
inline CGFloat NSMaxX(NSRect r)
{
  return r.origin.x + r.size.width;
}
inline CGFloat NSMaxY(NSRect r)
{
  return r.origin.y + r.size.height;
}
inline CGFloat NSWidth(NSRect r)
{
  return r.size.width;
}
inline CGFloat NSHeight(NSRect r)
{
  return r.size.height;
}

inline bool NSIsEmptyRect(NSRect r)
{
  return !(r.size.width > 0 && r.size.height > 0);
}
inline bool NSEqualRects(NSRect a, NSRect b)
{
  return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
         a.size.height == b.size.height;
}
inline bool NSEqualPoints(NSPoint a, NSPoint b)
{
  return a.x == b.x && a.y == b.y;
}

// NSZeroRect when the rectangles do not overlap.
inline NSRect NSIntersectionRect(NSRect a, NSRect b)
{
  CGFloat x0 = std::max(NSMinX(a), NSMinX(b));
  CGFloat y0 = std::max(NSMinY(a), NSMinY(b));
  CGFloat x1 = std::min(NSMaxX(a), NSMaxX(b));
  CGFloat y1 = std::min(NSMaxY(a), NSMaxY(b));
  if (x1 <= x0 || y1 <= y0) return NSZeroRect;
  return NSMakeRect(x0, y0, x1 - x0, y1 - y0);
}
// An empty rectangle is neutral.
inline NSRect NSUnionRect(NSRect a, NSRect b)
{
  if (NSIsEmptyRect(a)) return b;
  if (NSIsEmptyRect(b)) return a;
  CGFloat x0 = std::min(NSMinX(a), NSMinX(b));
  CGFloat y0 = std::min(NSMinY(a), NSMinY(b));
  return NSMakeRect(x0, y0, std::max(NSMaxX(a), NSMaxX(b)) - x0,
                    std::max(NSMaxY(a), NSMaxY(b)) - y0);
}
inline bool NSIntersectsRect(NSRect a, NSRect b)
{
  return !NSIsEmptyRect(NSIntersectionRect(a, b));
}
inline bool NSContainsRect(NSRect outer, NSRect inner)
{
  return !NSIsEmptyRect(inner) && NSMinX(outer) <= NSMinX(inner) &&
         NSMinY(outer) <= NSMinY(inner) && NSMaxX(outer) >= NSMaxX(inner) &&
         NSMaxY(outer) >= NSMaxY(inner);
}
// Min edges inclusive, max edges exclusive.
inline bool NSPointInRect(NSPoint p, NSRect r)
{
  return p.x >= NSMinX(r) && p.x < NSMaxX(r) && p.y >= NSMinY(r) && p.y < NSMaxY(r);
}
// The hit test of the mouse: the edge that is at the top on screen belongs to the rectangle, the
// bottom one does not (maxY inclusive in unflipped coordinates, minY inclusive in flipped ones).
inline bool NSMouseInRect(NSPoint p, NSRect r, bool flipped)
{
  if (!(p.x >= NSMinX(r) && p.x < NSMaxX(r))) return false;
  return flipped ? p.y >= NSMinY(r) && p.y < NSMaxY(r) : p.y > NSMinY(r) && p.y <= NSMaxY(r);
}
