#pragma once
// Affine transforms: x' = a x + c y + tx, y' = b x + d y + ty.

#include "CoreGraphics/CGGeometry.h"

// A plain C record (see CGGeometry.h); `{}` is the all-zero transform, not the identity.
struct CGAffineTransform
{
  CGFloat a, b, c, d, tx, ty;
};

inline constexpr CGAffineTransform CGAffineTransformIdentity{1, 0, 0, 1, 0, 0};

inline CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d,
                                               CGFloat tx, CGFloat ty)
{
  return {a, b, c, d, tx, ty};
}
inline CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty)
{
  return {1, 0, 0, 1, tx, ty};
}
inline CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy)
{
  return {sx, 0, 0, sy, 0, 0};
}
// t1 applied first, then t2.
inline CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2)
{
  return {t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
          t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
          t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}
inline CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty)
{
  return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}
inline CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy)
{
  return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}
// A transform that cannot be inverted is returned unchanged, as the platform does.
inline CGAffineTransform CGAffineTransformInvert(CGAffineTransform t)
{
  CGFloat det = t.a * t.d - t.b * t.c;
  if (det == 0) return t;
  return {t.d / det,
          -t.b / det,
          -t.c / det,
          t.a / det,
          (t.c * t.ty - t.d * t.tx) / det,
          (t.b * t.tx - t.a * t.ty) / det};
}
inline CGPoint CGPointApplyAffineTransform(CGPoint p, CGAffineTransform t)
{
  return {t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}
inline CGSize CGSizeApplyAffineTransform(CGSize s, CGAffineTransform t)
{
  return {t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height};
}
// The bounding box of the transformed rectangle.
inline CGRect CGRectApplyAffineTransform(CGRect r, CGAffineTransform t)
{
  if (CGRectIsNull(r)) return r;
  CGPoint p0 = CGPointApplyAffineTransform({CGRectGetMinX(r), CGRectGetMinY(r)}, t);
  CGPoint p1 = CGPointApplyAffineTransform({CGRectGetMaxX(r), CGRectGetMinY(r)}, t);
  CGPoint p2 = CGPointApplyAffineTransform({CGRectGetMinX(r), CGRectGetMaxY(r)}, t);
  CGPoint p3 = CGPointApplyAffineTransform({CGRectGetMaxX(r), CGRectGetMaxY(r)}, t);
  CGFloat x0 = std::min({p0.x, p1.x, p2.x, p3.x});
  CGFloat x1 = std::max({p0.x, p1.x, p2.x, p3.x});
  CGFloat y0 = std::min({p0.y, p1.y, p2.y, p3.y});
  CGFloat y1 = std::max({p0.y, p1.y, p2.y, p3.y});
  return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}
