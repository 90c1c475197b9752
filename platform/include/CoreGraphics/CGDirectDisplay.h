#pragma once
// Displays and the cursor. Display bounds are in the global display space: origin at the top
// left of the main display, y downwards. The stand-in has no hardware: a host or test lays out
// its displays with StandIn::SetDisplays (by default one display of 1920 by 1080 points at a
// backing scale of 1).

#include "CoreGraphics/CGGeometry.h"

#include <vector>

using CGDirectDisplayID = std::uint32_t;

CG_EXTERN CGDirectDisplayID CGMainDisplayID(void);
CG_EXTERN CGError CGGetActiveDisplayList(std::uint32_t maxDisplays, CGDirectDisplayID* displays,
                                         std::uint32_t* displayCount);
// CGRectZero for an unknown display.
CG_EXTERN CGRect CGDisplayBounds(CGDirectDisplayID display);
CG_EXTERN size_t CGDisplayPixelsWide(CGDirectDisplayID display);
CG_EXTERN size_t CGDisplayPixelsHigh(CGDirectDisplayID display);

// Hiding is counted: the cursor shows again after as many shows as hides.
CG_EXTERN CGError CGDisplayHideCursor(CGDirectDisplayID display);
CG_EXTERN CGError CGDisplayShowCursor(CGDirectDisplayID display);
CG_EXTERN bool CGCursorIsVisible(void);
// The point is relative to the display's top left.
CG_EXTERN CGError CGDisplayMoveCursorToPoint(CGDirectDisplayID display, CGPoint point);
// The point is in the global display space.
CG_EXTERN CGError CGWarpMouseCursorPosition(CGPoint point);

namespace StandIn
{

struct Display
{
  CGRect bounds{};   // global display space; the first display is the main one, at (0, 0)
  CGFloat scale = 1; // device pixels per point
};

// Replaces the display layout; display IDs are 1, 2, ... in the order given. An empty list or
// a first display not at the origin is refused (false).
__attribute__((visibility("default"))) bool SetDisplays(std::vector<Display> displays);
// The backing scale of a display; 1 for an unknown one.
__attribute__((visibility("default"))) CGFloat DisplayScale(CGDirectDisplayID display);
// The cursor position in the global display space.
__attribute__((visibility("default"))) CGPoint CursorLocation();

} // namespace StandIn
