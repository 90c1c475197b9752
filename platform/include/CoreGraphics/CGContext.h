#pragma once
// Drawing contexts. User space maps to device space through the current transform (CTM); device
// space has its origin at the bottom left, one unit per pixel, y upwards. A device pixel is
// painted when its centre lies inside the shape and inside the clip. The transform may scale,
// flip and translate; rotation is not supported.

#include "CoreGraphics/CGAffineTransform.h"
#include "CoreGraphics/CGImage.h"

using CGContextRef = struct CGContext*;

enum CGInterpolationQuality : std::int32_t
{
  kCGInterpolationDefault = 0,
  kCGInterpolationNone = 1,
  kCGInterpolationLow = 2,
  kCGInterpolationHigh = 3,
  kCGInterpolationMedium = 4
};

CG_EXTERN CGContextRef CGContextRetain(CGContextRef context);
CG_EXTERN void CGContextRelease(CGContextRef context);

CG_EXTERN void CGContextSaveGState(CGContextRef context);
CG_EXTERN void CGContextRestoreGState(CGContextRef context);

CG_EXTERN void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty);
CG_EXTERN void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy);
// Aborts on a transform that rotates or shears.
CG_EXTERN void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform);
CG_EXTERN CGAffineTransform CGContextGetCTM(CGContextRef context);
CG_EXTERN CGSize CGContextConvertSizeToDeviceSpace(CGContextRef context, CGSize size);
CG_EXTERN CGRect CGContextConvertRectToDeviceSpace(CGContextRef context, CGRect rect);

// The clip becomes its intersection with the rectangle, or with the union of the rectangles.
CG_EXTERN void CGContextClipToRect(CGContextRef context, CGRect rect);
CG_EXTERN void CGContextClipToRects(CGContextRef context, const CGRect* rects, size_t count);
CG_EXTERN CGRect CGContextGetClipBoundingBox(CGContextRef context);

CG_EXTERN void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green,
                                        CGFloat blue, CGFloat alpha);
// Composites the fill colour over the rectangle (source over).
CG_EXTERN void CGContextFillRect(CGContextRef context, CGRect rect);
// Sets the rectangle to transparent black.
CG_EXTERN void CGContextClearRect(CGContextRef context, CGRect rect);

CG_EXTERN void CGContextSetInterpolationQuality(CGContextRef context,
                                                CGInterpolationQuality quality);
CG_EXTERN CGInterpolationQuality CGContextGetInterpolationQuality(CGContextRef context);
// Maps the whole image onto the rectangle (its first row at the rectangle's top in user space)
// and composites it. Samples are taken at the nearest pixel when the image asks for no
// interpolation or the context's quality is none, bilinearly otherwise.
CG_EXTERN void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image);
