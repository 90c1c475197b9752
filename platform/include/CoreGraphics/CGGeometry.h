#pragma once
// Points, sizes and rectangles. A rectangle's edges are min and max of its origin and size, so a
// negative size is allowed; the null rectangle (infinite origin) stands for "no rectangle".

#include "CoreGraphics/CGBase.h"

#include <algorithm>
#include <limits>

// Plain C records, as the C functions that return them need: no member initialisers, so a
// default-initialised record is indeterminate and `{}` gives the zero one.
struct CGPoint
{
  CGFloat x;
  CGFloat y;
};

struct CGSize
{
  CGFloat width;
  CGFloat height;
};

struct CGRect
{
  CGPoint origin;
  CGSize size;
};

inline constexpr CGPoint CGPointZero{};
inline constexpr CGSize CGSizeZero{};
inline constexpr CGRect CGRectZero{};
inline constexpr CGRect CGRectNull{
    {std::numeric_limits<CGFloat>::infinity(), std::numeric_limits<CGFloat>::infinity()}, {0, 0}};

inline CGPoint CGPointMake(CGFloat x, CGFloat y)
{
  return {x, y};
}
inline CGSize CGSizeMake(CGFloat width, CGFloat height)
{
  return {width, height};
}
inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
  return {{x, y}, {width, height}};
}

inline CGFloat CGRectGetMinX(CGRect r)
{
  return std::min(r.origin.x, r.origin.x + r.size.width);
}
inline CGFloat CGRectGetMaxX(CGRect r)
{
  return std::max(r.origin.x, r.origin.x + r.size.width);
}
inline CGFloat CGRectGetMinY(CGRect r)
{
  return std::min(r.origin.y, r.origin.y + r.size.height);
}
inline CGFloat CGRectGetMaxY(CGRect r)
{
  return std::max(r.origin.y, r.origin.y + r.size.height);
}
inline CGFloat CGRectGetMidX(CGRect r)
{
  return r.origin.x + r.size.width / 2;
}
inline CGFloat CGRectGetMidY(CGRect r)
{
  return r.origin.y + r.size.height / 2;
}
inline CGFloat CGRectGetWidth(CGRect r)
{
  return CGRectGetMaxX(r) - CGRectGetMinX(r);
}
inline CGFloat CGRectGetHeight(CGRect r)
{
  return CGRectGetMaxY(r) - CGRectGetMinY(r);
}

inline bool CGRectIsNull(CGRect r)
{
  return r.origin.x == std::numeric_limits<CGFloat>::infinity() ||
         r.origin.y == std::numeric_limits<CGFloat>::infinity();
}
inline bool CGRectIsEmpty(CGRect r)
{
  return CGRectIsNull(r) || r.size.width == 0 || r.size.height == 0;
}
inline CGRect CGRectStandardize(CGRect r)
{
  if (CGRectIsNull(r)) return r;
  return CGRectMake(CGRectGetMinX(r), CGRectGetMinY(r), CGRectGetWidth(r), CGRectGetHeight(r));
}
inline bool CGRectEqualToRect(CGRect a, CGRect b)
{
  if (CGRectIsNull(a) || CGRectIsNull(b)) return CGRectIsNull(a) && CGRectIsNull(b);
  CGRect sa = CGRectStandardize(a);
  CGRect sb = CGRectStandardize(b);
  return sa.origin.x == sb.origin.x && sa.origin.y == sb.origin.y &&
         sa.size.width == sb.size.width && sa.size.height == sb.size.height;
}
inline bool CGPointEqualToPoint(CGPoint a, CGPoint b)
{
  return a.x == b.x && a.y == b.y;
}
inline bool CGSizeEqualToSize(CGSize a, CGSize b)
{
  return a.width == b.width && a.height == b.height;
}

// Null when the rectangles are apart; rectangles that only share an edge give an empty
// rectangle on that edge.
inline CGRect CGRectIntersection(CGRect a, CGRect b)
{
  if (CGRectIsNull(a) || CGRectIsNull(b)) return CGRectNull;
  CGFloat x0 = std::max(CGRectGetMinX(a), CGRectGetMinX(b));
  CGFloat y0 = std::max(CGRectGetMinY(a), CGRectGetMinY(b));
  CGFloat x1 = std::min(CGRectGetMaxX(a), CGRectGetMaxX(b));
  CGFloat y1 = std::min(CGRectGetMaxY(a), CGRectGetMaxY(b));
  if (x1 < x0 || y1 < y0) return CGRectNull;
  return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}
inline bool CGRectIntersectsRect(CGRect a, CGRect b)
{
  return !CGRectIsEmpty(CGRectIntersection(a, b));
}
// The null rectangle is neutral.
inline CGRect CGRectUnion(CGRect a, CGRect b)
{
  if (CGRectIsNull(a)) return CGRectStandardize(b);
  if (CGRectIsNull(b)) return CGRectStandardize(a);
  CGFloat x0 = std::min(CGRectGetMinX(a), CGRectGetMinX(b));
  CGFloat y0 = std::min(CGRectGetMinY(a), CGRectGetMinY(b));
  CGFloat x1 = std::max(CGRectGetMaxX(a), CGRectGetMaxX(b));
  CGFloat y1 = std::max(CGRectGetMaxY(a), CGRectGetMaxY(b));
  return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}
// Min edges inclusive, max edges exclusive.
inline bool CGRectContainsPoint(CGRect r, CGPoint p)
{
  return !CGRectIsNull(r) && p.x >= CGRectGetMinX(r) && p.x < CGRectGetMaxX(r) &&
         p.y >= CGRectGetMinY(r) && p.y < CGRectGetMaxY(r);
}
inline bool CGRectContainsRect(CGRect outer, CGRect inner)
{
  return CGRectEqualToRect(CGRectUnion(outer, inner), outer);
}
