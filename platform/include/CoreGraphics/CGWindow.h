#pragma once
// Reading a window's pixels back.

#include "CoreGraphics/CGGeometry.h"
#include "CoreGraphics/CGImage.h"

using CGWindowID = std::uint32_t;

using CGWindowListOption = std::uint32_t;
enum : CGWindowListOption
{
  kCGWindowListOptionIncludingWindow = 1 << 3
};

using CGWindowImageOption = std::uint32_t;
enum : CGWindowImageOption
{
  kCGWindowImageDefault = 0
};

// A copy of the window's backing store at its backing resolution, in the layout premultiplied
// alpha first, 32-bit big-endian (bytes A, R, G, B). Only a single window
// (kCGWindowListOptionIncludingWindow, the window's number as the ID) and the whole of it
// (CGRectNull) can be captured; anything else gives null, as does an unknown or empty window.
CG_EXTERN CGImageRef CGWindowListCreateImage(CGRect screenBounds, CGWindowListOption listOption,
                                             CGWindowID windowID, CGWindowImageOption imageOption);
