// Event dispatch inside a window.

#include "AppKit/NSEvent.h"
#include "AppKit/NSView.h"
#include "AppKit/NSWindow.h"
#include "CoreGraphics/CGDirectDisplay.h"

namespace
{

// Routes each event given to a window to a responder's handler. NSWindow::sendEvent turns the nine
// mouse button event types into a button index and a phase, which dispatchMouse uses to choose the
// view and Deliver uses to choose the handler. The view that takes a press is kept per button in
// mMouseDownView, so the press must come first for drags to find a target. Key events skip hit
// testing and go to the first responder.
enum Phase
{
  kDown,
  kDragged,
  kUp
};

// Button is the row and phase the column, so the enumerator order of Phase must match the columns:
// button 1 with kUp (2) picks rightMouseUp.
void Deliver(NSResponder* target, NSEvent* event, int button, int phase)
{
  using Handler = void (NSResponder::*)(NSEvent*);
  static constexpr Handler kHandlers[3][3] = {
      {&NSResponder::mouseDown, &NSResponder::mouseDragged, &NSResponder::mouseUp},
      {&NSResponder::rightMouseDown, &NSResponder::rightMouseDragged, &NSResponder::rightMouseUp},
      {&NSResponder::otherMouseDown, &NSResponder::otherMouseDragged, &NSResponder::otherMouseUp}};
  (target->*kHandlers[button][phase])(event);
}

} // namespace

void NSWindow::moveCursor(NSEvent* event)
{
  NSPoint screen = convertBaseToScreen(event->locationInWindow());
  // Window coordinates grow upwards while CoreGraphics counts down from the top of the main
  // display, so y is flipped: with a main height of 900, a screen y of 200 becomes 700.
  CGFloat mainHeight = CGRectGetHeight(CGDisplayBounds(CGMainDisplayID()));
  CGWarpMouseCursorPosition(CGPointMake(screen.x, mainHeight - screen.y));
}

void NSWindow::sendEvent(NSEvent* event)
{
  if (event == nullptr) return;
  // A handler may drop the last outside reference to the window, so it is retained until dispatch
  // ends.
  NSRef<NSWindow> keep = NSRef<NSWindow>::retaining(this);
  switch (event->type())
  {
  case NSLeftMouseDown:
    dispatchMouse(event, 0, kDown);
    break;
  case NSLeftMouseDragged:
    dispatchMouse(event, 0, kDragged);
    break;
  case NSLeftMouseUp:
    dispatchMouse(event, 0, kUp);
    break;
  case NSRightMouseDown:
    dispatchMouse(event, 1, kDown);
    break;
  case NSRightMouseDragged:
    dispatchMouse(event, 1, kDragged);
    break;
  case NSRightMouseUp:
    dispatchMouse(event, 1, kUp);
    break;
  case NSOtherMouseDown:
    dispatchMouse(event, 2, kDown);
    break;
  case NSOtherMouseDragged:
    dispatchMouse(event, 2, kDragged);
    break;
  case NSOtherMouseUp:
    dispatchMouse(event, 2, kUp);
    break;
  case NSMouseMoved:
    moveCursor(event);
    if (mAcceptsMouseMoved) firstResponder()->mouseMoved(event);
    break;
  case NSScrollWheel:
    moveCursor(event);
    if (NSView* hit = mContentView->hitTest(event->locationInWindow())) hit->scrollWheel(event);
    break;
  case NSKeyDown:
    firstResponder()->keyDown(event);
    break;
  case NSKeyUp:
    firstResponder()->keyUp(event);
    break;
  default:
    break;
  }
}

void NSWindow::dispatchMouse(NSEvent* event, int button, int phase)
{
  moveCursor(event);
  NSRef<NSView>& tracking = mMouseDownView[button];
  // A release empties the slot before its handler runs. With no recorded press, a release goes to
  // the view under the pointer and a drag is dropped.
  if (phase != kDown)
  {
    // Drags and the release belong to the view that took the press, while it is still here.
    NSRef<NSView> target = phase == kUp ? std::exchange(tracking, NSRef<NSView>()) : tracking;
    if (!target && phase == kUp)
      target = NSRef<NSView>::retaining(mContentView->hitTest(event->locationInWindow()));
    if (target && target->window() == this) Deliver(target.get(), event, button, phase);
    return;
  }
  NSView* hit = mContentView->hitTest(event->locationInWindow());
  if (hit == nullptr) return;
  NSRef<NSView> view = NSRef<NSView>::retaining(hit);
  if (button == 0)
  {
    // Read before makeKeyWindow, which would otherwise hide that this click did the activating.
    bool wasKey = isKeyWindow();
    if (!wasKey) makeKeyWindow();
    // The click that activates a window goes no further unless the view takes the first mouse.
    if (!wasKey && isKeyWindow() && !view->acceptsFirstMouse(event)) return;
    if (view.get() != firstResponder() && view->acceptsFirstResponder())
      makeFirstResponder(view.get());
  }
  // Stored before delivery, so that events dispatched from inside the mouseDown handler already
  // find their view.
  tracking = view;
  Deliver(view.get(), event, button, phase);
}
