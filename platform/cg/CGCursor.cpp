// The cursor: a position in the global display space and a hide count.

#include "CoreGraphics/CGDirectDisplay.h"

#include <mutex>

namespace
{

// Shared by all cursor calls; location and hideCount are read and written only with the mutex
// held.
struct CursorState
{
  std::mutex mutex;
  CGPoint location{0, 0};
  int hideCount = 0;
};

CursorState& Cursor()
{
  static CursorState cursor;
  return cursor;
}

// An unknown display has empty bounds. Callers ask before locking the cursor, so the display
// table's mutex and this one are never held together.
bool KnownDisplay(CGDirectDisplayID display)
{
  return !CGRectIsEmpty(CGDisplayBounds(display));
}

} // namespace

CGError CGDisplayHideCursor(CGDirectDisplayID display)
{
  if (!KnownDisplay(display)) return kCGErrorIllegalArgument;
  CursorState& cursor = Cursor();
  std::lock_guard lock(cursor.mutex);
  ++cursor.hideCount;
  return kCGErrorSuccess;
}

CGError CGDisplayShowCursor(CGDirectDisplayID display)
{
  if (!KnownDisplay(display)) return kCGErrorIllegalArgument;
  CursorState& cursor = Cursor();
  std::lock_guard lock(cursor.mutex);
  // Stops at zero, so surplus show calls are not saved up against a later hide. Two hides need two
  // shows before the cursor is visible.
  if (cursor.hideCount > 0) --cursor.hideCount;
  return kCGErrorSuccess;
}

bool CGCursorIsVisible(void)
{
  CursorState& cursor = Cursor();
  std::lock_guard lock(cursor.mutex);
  return cursor.hideCount == 0;
}

CGError CGDisplayMoveCursorToPoint(CGDirectDisplayID display, CGPoint point)
{
  CGRect bounds = CGDisplayBounds(display);
  if (CGRectIsEmpty(bounds)) return kCGErrorIllegalArgument;
  // The point is relative to the display's origin: (10, 20) on a display starting at x 1920, y 0
  // becomes (1930, 20). It is not clamped to the bounds.
  return CGWarpMouseCursorPosition({bounds.origin.x + point.x, bounds.origin.y + point.y});
}

CGError CGWarpMouseCursorPosition(CGPoint point)
{
  CursorState& cursor = Cursor();
  std::lock_guard lock(cursor.mutex);
  cursor.location = point;
  return kCGErrorSuccess;
}

CGPoint StandIn::CursorLocation()
{
  CursorState& cursor = Cursor();
  std::lock_guard lock(cursor.mutex);
  return cursor.location;
}
