// What this layer needs of Cocoa that GNUstep's AppKit names or answers differently. The layer
// is written against the part of the Cocoa API the two share; this header gives the newer Cocoa
// names on GNUstep, and the few facts GNUstep reaches another way, so that the same files
// compile on macOS and here.
#pragma once

#import <AppKit/AppKit.h>
#if defined(GNUSTEP)
#import <GNUstepGUI/GSDisplayServer.h>
#else
#include <CoreGraphics/CoreGraphics.h>
#endif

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

// Runs a file panel modally on the folder (a "~" expanded) and the file name. GNUstep's
// runModal starts on an empty name whatever the panel was given, so there the folder and name go
// to the older call that takes them.
static inline NSInteger TvxRunFilePanel(NSSavePanel* panel, NSString* folder, NSString* name)
{
#if defined(GNUSTEP)
  return [panel runModalForDirectory:[folder stringByExpandingTildeInPath] file:name];
#else
  [panel setDirectoryURL:[NSURL fileURLWithPath:[folder stringByExpandingTildeInPath]]];
  [panel setNameFieldStringValue:name];
  return [panel runModal];
#endif
}

// The cursor on the main display, positions measured from its top. On GNUstep the cursor is the
// X server's, which CoreGraphics (here a stand-in with no display behind it) cannot reach:
// AppKit's cursor and GNUstep's display server hide, show and move it. Hiding and showing answer
// whether the system did it.
static inline CGFloat TvxMainDisplayHeight(void)
{
#if defined(GNUSTEP)
  return [[[NSScreen screens] objectAtIndex:0] frame].size.height;
#else
  return CGRectGetHeight(CGDisplayBounds(CGMainDisplayID()));
#endif
}

static inline bool TvxHideCursor(void)
{
#if defined(GNUSTEP)
  [NSCursor hide];
  return true;
#else
  return CGDisplayHideCursor(CGMainDisplayID()) == kCGErrorSuccess;
#endif
}

static inline bool TvxShowCursor(void)
{
#if defined(GNUSTEP)
  [NSCursor unhide];
  return true;
#else
  return CGDisplayShowCursor(CGMainDisplayID()) == kCGErrorSuccess;
#endif
}

static inline void TvxMoveCursor(CGFloat x, CGFloat yFromTop)
{
#if defined(GNUSTEP)
  NSScreen* main = [[NSScreen screens] objectAtIndex:0];
  [GSCurrentServer() setMouseLocation:NSMakePoint(x, [main frame].size.height - yFromTop)
                             onScreen:[main screenNumber]];
#else
  CGDisplayMoveCursorToPoint(CGMainDisplayID(), CGPointMake(x, yFromTop));
#endif
}

// The window object of a host's window handed over by reference, with a reference the caller
// gives up with TvxCloseHostWindow; nil when there is none. Cocoa wraps the host's window in a
// new object, released when closed. On GNUstep a window's reference is its X window and the
// window object is the application's own (wrapping it again fails in the back end): that object
// is found and kept.
static inline NSWindow* TvxRetainHostWindow(void* ref)
{
#if defined(GNUSTEP)
  NSArray* windows = [NSApp windows];
  for (NSUInteger i = 0; i < [windows count]; ++i)
    if ([[windows objectAtIndex:i] windowRef] == ref) return [[windows objectAtIndex:i] retain];
  return nil;
#else
  NSWindow* window = [[NSWindow alloc] initWithWindowRef:ref];
  [window setReleasedWhenClosed:YES];
  return window;
#endif
}

static inline void TvxCloseHostWindow(NSWindow* window)
{
  [window close];
#if defined(GNUSTEP)
  [window release];
#endif
}
