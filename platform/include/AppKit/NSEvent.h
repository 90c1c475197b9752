#pragma once
// Events as the window server delivers them: mouse, key, scroll wheel and application-defined.
// Locations are in the window's base coordinates (origin at the bottom left of its content).
// A host or test makes events with the factories below and delivers them with
// NSWindow::sendEvent or NSApplication::sendEvent.

#include "Foundation/NSGeometry.h"
#include "Foundation/NSObject.h"
#include "Foundation/NSRef.h"

class NSGraphicsContext;
class NSString;
class NSWindow;
class NSEvent;

enum NSEventType : NSUInteger
{
  NSLeftMouseDown = 1,
  NSLeftMouseUp = 2,
  NSRightMouseDown = 3,
  NSRightMouseUp = 4,
  NSMouseMoved = 5,
  NSLeftMouseDragged = 6,
  NSRightMouseDragged = 7,
  NSKeyDown = 10,
  NSKeyUp = 11,
  NSApplicationDefined = 15,
  NSScrollWheel = 22,
  NSOtherMouseDown = 25,
  NSOtherMouseUp = 26,
  NSOtherMouseDragged = 27
};

enum : NSUInteger
{
  NSAlphaShiftKeyMask = 1 << 16,
  NSShiftKeyMask = 1 << 17,
  NSControlKeyMask = 1 << 18,
  NSAlternateKeyMask = 1 << 19,
  NSCommandKeyMask = 1 << 20,
  NSNumericPadKeyMask = 1 << 21,
  NSFunctionKeyMask = 1 << 23,
  NSDeviceIndependentModifierFlagsMask = 0xFFFF0000UL
};

namespace StandIn
{

// A scroll-wheel event (the platform has no public factory for them; its window server makes
// them). Autoreleased.
NS_EXPORT NSEvent* ScrollWheelEvent(NSPoint location, NSUInteger modifierFlags,
                                    NSInteger windowNumber, CGFloat deltaY, CGFloat deltaX = 0);

} // namespace StandIn

class NS_EXPORT NSEvent : public NSObject
{
  NS_DECLARE_CLASS(NSEvent, NSObject)

  // Autoreleased; nil when the type is not of the factory's kind.
  static NSEvent* mouseEventWithType(NSEventType type, NSPoint location, NSUInteger modifierFlags,
                                     NSTimeInterval timestamp, NSInteger windowNumber,
                                     NSGraphicsContext* context, NSInteger eventNumber,
                                     NSInteger clickCount, float pressure);
  static NSEvent* keyEventWithType(NSEventType type, NSPoint location, NSUInteger modifierFlags,
                                   NSTimeInterval timestamp, NSInteger windowNumber,
                                   NSGraphicsContext* context, NSString* characters,
                                   NSString* charactersIgnoringModifiers, bool isARepeat,
                                   unsigned short keyCode);
  static NSEvent* otherEventWithType(NSEventType type, NSPoint location, NSUInteger modifierFlags,
                                     NSTimeInterval timestamp, NSInteger windowNumber,
                                     NSGraphicsContext* context, short subtype, NSInteger data1,
                                     NSInteger data2);

  // The cursor position in screen coordinates (origin at the bottom left of the main screen).
  static NSPoint mouseLocation();

  NSEventType type() const { return mType; }
  NSPoint locationInWindow() const { return mLocation; }
  NSUInteger modifierFlags() const { return mModifierFlags; }
  NSTimeInterval timestamp() const { return mTimestamp; }
  NSInteger windowNumber() const { return mWindowNumber; }
  // The window with the event's number, or nil.
  NSWindow* window() const;
  NSGraphicsContext* context() const { return mContext.get(); }
  // Mouse events: clicks in quick succession (2 for a double click); 0 for other events.
  NSInteger clickCount() const { return mClickCount; }
  // 0 for the primary button, 1 for the secondary one, 2 for others.
  NSInteger buttonNumber() const;
  // Key events only; nil for others.
  NSString* characters() const { return mCharacters.get(); }
  NSString* charactersIgnoringModifiers() const { return mCharactersIgnoringModifiers.get(); }
  unsigned short keyCode() const { return mKeyCode; }
  bool isARepeat() const { return mRepeat; }
  // Scroll-wheel events: positive y scrolls up.
  CGFloat deltaX() const { return mDeltaX; }
  CGFloat deltaY() const { return mDeltaY; }
  // Application-defined events.
  short subtype() const { return mSubtype; }
  NSInteger data1() const { return mData1; }
  NSInteger data2() const { return mData2; }

  bool isMouseEvent() const;

protected:
  NSEvent() = default;

private:
  friend NSEvent* StandIn::ScrollWheelEvent(NSPoint, NSUInteger, NSInteger, CGFloat, CGFloat);
  static NSEvent* make(NSEventType type, NSPoint location, NSUInteger flags,
                       NSTimeInterval timestamp, NSInteger windowNumber,
                       NSGraphicsContext* context);

  NSEventType mType = NSLeftMouseDown;
  NSPoint mLocation{};
  NSUInteger mModifierFlags = 0;
  NSTimeInterval mTimestamp = 0;
  NSInteger mWindowNumber = 0;
  NSRef<NSGraphicsContext> mContext;
  NSInteger mClickCount = 0;
  NSRef<NSString> mCharacters;
  NSRef<NSString> mCharactersIgnoringModifiers;
  unsigned short mKeyCode = 0;
  bool mRepeat = false;
  CGFloat mDeltaX = 0, mDeltaY = 0;
  short mSubtype = 0;
  NSInteger mData1 = 0, mData2 = 0;
};
