/*
 * Builds event objects and answers questions about them. The factories go through make, which
 * fills in the fields common to all kinds and hands back an autoreleased object, and then add the
 * fields of their own kind. The mouse, key and application-defined factories return null for a
 * type of the wrong kind, so callers must check the result. The queries work from the stored type
 * and window number, except mouseLocation, which reads the present cursor position and needs no
 * event.
 */
#include "AppKit/NSEvent.h"

#include "AppKit/NSApplication.h"
#include "AppKit/NSGraphicsContext.h"
#include "CoreGraphics/CGDirectDisplay.h"
#include "Foundation/NSString.h"

NS_IMPLEMENT_CLASS(NSEvent, "NSEvent")

NSEvent* NSEvent::make(NSEventType type, NSPoint location, NSUInteger flags,
                       NSTimeInterval timestamp, NSInteger windowNumber, NSGraphicsContext* context)
{
  NSEvent* event = alloc();
  event->mType = type;
  event->mLocation = location;
  event->mModifierFlags = flags;
  event->mTimestamp = timestamp;
  event->mWindowNumber = windowNumber;
  // The event holds its own reference to the context, which may be null, as it is for scroll
  // events.
  event->mContext = NSRef<NSGraphicsContext>::retaining(context);
  return NSAutoreleased(event);
}

bool NSEvent::isMouseEvent() const
{
  switch (mType)
  {
  case NSLeftMouseDown:
  case NSLeftMouseUp:
  case NSRightMouseDown:
  case NSRightMouseUp:
  case NSMouseMoved:
  case NSLeftMouseDragged:
  case NSRightMouseDragged:
  case NSOtherMouseDown:
  case NSOtherMouseUp:
  case NSOtherMouseDragged:
    return true;
  default:
    return false;
  }
}

NSEvent* NSEvent::mouseEventWithType(NSEventType type, NSPoint location, NSUInteger modifierFlags,
                                     NSTimeInterval timestamp, NSInteger windowNumber,
                                     NSGraphicsContext* context, NSInteger, NSInteger clickCount,
                                     float)
{
  NSEvent* event = make(type, location, modifierFlags, timestamp, windowNumber, context);
  // The type is tested on the event already built. A rejected one is autoreleased, so nothing has
  // to be released by hand here.
  if (!event->isMouseEvent()) return nullptr;
  event->mClickCount = clickCount;
  return event;
}

NSEvent* NSEvent::keyEventWithType(NSEventType type, NSPoint location, NSUInteger modifierFlags,
                                   NSTimeInterval timestamp, NSInteger windowNumber,
                                   NSGraphicsContext* context, NSString* characters,
                                   NSString* charactersIgnoringModifiers, bool isARepeat,
                                   unsigned short keyCode)
{
  if (type != NSKeyDown && type != NSKeyUp) return nullptr;
  NSEvent* event = make(type, location, modifierFlags, timestamp, windowNumber, context);
  // Null text is stored as an empty string, so a reader of a key event gets a string object either
  // way. copy() yields a reference of its own, which the NSRef takes over.
  event->mCharacters =
      NSRef<NSString>((characters != nullptr ? characters : NSString::string())->copy());
  event->mCharactersIgnoringModifiers = NSRef<NSString>(
      (charactersIgnoringModifiers != nullptr ? charactersIgnoringModifiers : NSString::string())
          ->copy());
  event->mRepeat = isARepeat;
  event->mKeyCode = keyCode;
  return event;
}

NSEvent* NSEvent::otherEventWithType(NSEventType type, NSPoint location, NSUInteger modifierFlags,
                                     NSTimeInterval timestamp, NSInteger windowNumber,
                                     NSGraphicsContext* context, short subtype, NSInteger data1,
                                     NSInteger data2)
{
  if (type != NSApplicationDefined) return nullptr;
  NSEvent* event = make(type, location, modifierFlags, timestamp, windowNumber, context);
  event->mSubtype = subtype;
  event->mData1 = data1;
  event->mData2 = data2;
  return event;
}

NSEvent* StandIn::ScrollWheelEvent(NSPoint location, NSUInteger modifierFlags,
                                   NSInteger windowNumber, CGFloat deltaY, CGFloat deltaX)
{
  // Scroll events get timestamp 0 and no context, and their type is fixed here, so no type check
  // is needed.
  NSEvent* event = NSEvent::make(NSScrollWheel, location, modifierFlags, 0, windowNumber, nullptr);
  event->mDeltaX = deltaX;
  event->mDeltaY = deltaY;
  return event;
}

NSPoint NSEvent::mouseLocation()
{
  CGPoint global = StandIn::CursorLocation();
  // Core Graphics measures y downward from the top of the main display, AppKit upward from its
  // bottom. On a main display 900 high, a global y of 200 becomes 700.
  return {global.x, CGRectGetHeight(CGDisplayBounds(CGMainDisplayID())) - global.y};
}

NSWindow* NSEvent::window() const
{
  // The number is looked up on each call, so no window is kept alive by an event.
  return NSApplication::sharedApplication()->windowWithWindowNumber(mWindowNumber);
}

NSInteger NSEvent::buttonNumber() const
{
  switch (mType)
  {
  case NSLeftMouseDown:
  case NSLeftMouseUp:
  case NSLeftMouseDragged:
  case NSMouseMoved:
    return 0;
  case NSRightMouseDown:
  case NSRightMouseUp:
  case NSRightMouseDragged:
    return 1;
  // Further buttons all report 2, and so does a type that is not a mouse event, since the type is
  // not checked first.
  default:
    return 2;
  }
}
