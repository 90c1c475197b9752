// What this layer needs of Cocoa that GNUstep's AppKit names or answers differently. The layer
// is written against the part of the Cocoa API the two share; this header gives the newer Cocoa
// names on GNUstep, and the few facts GNUstep reaches another way, so that the same files
// compile on macOS and here.
#pragma once

#import <AppKit/AppKit.h>

#if defined(GNUSTEP)

// GNUstep has only the event, modifier and alert names Cocoa used before 10.12.
static const NSUInteger NSEventModifierFlagShift = NSShiftKeyMask;
static const NSUInteger NSEventModifierFlagControl = NSControlKeyMask;
static const NSUInteger NSEventModifierFlagOption = NSAlternateKeyMask;
static const NSUInteger NSEventModifierFlagCommand = NSCommandKeyMask;
static const NSEventType NSEventTypeApplicationDefined = NSApplicationDefined;
static const NSAlertStyle NSAlertStyleInformational = NSInformationalAlertStyle;
static const NSBitmapFormat NSBitmapFormatAlphaFirst = NSAlphaFirstBitmapFormat;

// Cocoa's call for a host that is not a Cocoa application. On GNUstep the application object
// opens the X display, which a unit that only renders must not need; the host makes it before
// it asks for a view, so this only reports whether it has.
static inline BOOL NSApplicationLoad(void)
{
  return NSApp != nil;
}

#endif

// The vertical wheel amount of the event: GNUstep has only deltaY.
static inline CGFloat TvxScrollDeltaY(NSEvent* event)
{
#if defined(GNUSTEP)
  return [event deltaY];
#else
  return [event scrollingDeltaY];
#endif
}

// How many device pixels one unit of the current drawing context covers. GNUstep has no
// -convertSizeToBacking:; its context's transform to the device says the same.
static inline CGFloat TvxDeviceScale(NSView* view)
{
#if defined(GNUSTEP)
  (void)view;
  NSSize unit = [[[NSGraphicsContext currentContext] GSCurrentCTM] transformSize:NSMakeSize(1, 1)];
  return unit.width < 0 ? -unit.width : unit.width;
#else
  return [view convertSizeToBacking:NSMakeSize(1, 1)].width;
#endif
}

// Adds the timer for every mode a host's loop runs while the editor must keep ticking: its
// default mode, while a control is dragged (event tracking) and while a menu or panel is modal.
// On Cocoa the common modes hold all three; a timer GNUstep is given for the common modes never
// fires, so each mode is named there.
static inline void TvxAddTimer(NSTimer* timer)
{
  NSRunLoop* loop = [NSRunLoop currentRunLoop];
#if defined(GNUSTEP)
  [loop addTimer:timer forMode:NSDefaultRunLoopMode];
  [loop addTimer:timer forMode:NSEventTrackingRunLoopMode];
  [loop addTimer:timer forMode:NSModalPanelRunLoopMode];
#else
  [loop addTimer:timer forMode:NSRunLoopCommonModes];
#endif
}

// Stops a timer of TvxAddTimer. GNUstep keeps an invalidated timer in each mode's list until the
// loop next looks at that mode's timers, which for the event-tracking and modal modes may be
// never; looking once makes each let go.
static inline void TvxRemoveTimer(NSTimer* timer)
{
  [timer invalidate];
#if defined(GNUSTEP)
  NSRunLoop* loop = [NSRunLoop currentRunLoop];
  [loop limitDateForMode:NSDefaultRunLoopMode];
  [loop limitDateForMode:NSEventTrackingRunLoopMode];
  [loop limitDateForMode:NSModalPanelRunLoopMode];
#endif
}

// The key code Cocoa gives a key that this layer maps by position (arrows, space bar), or the
// event's own key code. GNUstep's key codes are the X server's; its characters name those keys.
static inline unsigned short TvxVirtualKeyCode(NSEvent* event, unichar c)
{
#if defined(GNUSTEP)
  (void)event;
  switch (c)
  {
  case NSLeftArrowFunctionKey:
    return 123;
  case NSRightArrowFunctionKey:
    return 124;
  case NSDownArrowFunctionKey:
    return 125;
  case NSUpArrowFunctionKey:
    return 126;
  case ' ':
    return 49;
  default:
    return 0xFFFF;
  }
#else
  (void)c;
  return [event keyCode];
#endif
}

// Items of a context menu carry no target on Cocoa: the action travels the responder chain from
// the view the menu is shown for. GNUstep starts that search at the key window instead, so there
// the item names the receiving view itself.
static inline void TvxSetContextMenuTarget(NSMenuItem* item, NSView* receiver)
{
#if defined(GNUSTEP)
  [item setTarget:receiver];
#else
  (void)item;
  (void)receiver;
#endif
}
