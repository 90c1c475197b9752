/*
 * Connects Cocoa's callbacks to an IGraphicsMac. A timer tick asks the context what is dirty and
 * invalidates that area, and Cocoa later calls drawRect, which has the context draw. Input events
 * become editor coordinates plus modifier flags and go to the context's handlers. One text field
 * at most is open; mEdControl and mEdParam hold its target until endUserInput clears them.
 * Teardown ends the entry, clears mGraphics and only then closes the context.
 */
#include "graphics/mac/IGraphicsCocoa.h"

#include "core/IParam.h"
#include "graphics/IControl.h"
#include "graphics/IPopupMenu.h"
#include "graphics/mac/CocoaClassNames.h"
#include "graphics/mac/CocoaFormatter.h"
#include "graphics/mac/IGraphicsMac.h"
#include "graphics/mac/IGraphicsMenuRcvr.h"
#include "graphics/mac/IGraphicsNSMenu.h"

#include <AppKit/NSColor.h>
#include <AppKit/NSEvent.h>
#include <AppKit/NSFont.h>
#include <AppKit/NSGraphicsContext.h>
#include <AppKit/NSWindow.h>
#include <Foundation/NSCharacterSet.h>
#include <Foundation/NSNotification.h>
#include <Foundation/NSRunLoop.h>
#include <Foundation/NSString.h>

#include <utility>

NS_IMPLEMENT_CLASS(IGraphicsCocoa, TOVRIX_COCOA_CLASS_NAME("IGraphicsCocoa"),
                   NS_ACTION(IGraphicsCocoa, onTimer))

namespace
{

// Primary-button, move and wheel events: the Command key stands for the secondary button, so a
// one-button mouse can still reach what a right click does.
IMouseMod PrimaryMod(NSEvent* event)
{
  const NSUInteger flags = event->modifierFlags();
  return IMouseMod(true, (flags & NSCommandKeyMask) != 0, (flags & NSShiftKeyMask) != 0,
                   (flags & NSControlKeyMask) != 0, (flags & NSAlternateKeyMask) != 0);
}

IMouseMod SecondaryMod(NSEvent* event)
{
  const NSUInteger flags = event->modifierFlags();
  return IMouseMod(false, true, (flags & NSShiftKeyMask) != 0, (flags & NSControlKeyMask) != 0,
                   (flags & NSAlternateKeyMask) != 0);
}

// Key codes of the keys mapped by position rather than by character.
enum : unsigned short
{
  kVirtualSpace = 49,
  kVirtualLeft = 123,
  kVirtualRight = 124,
  kVirtualDown = 125,
  kVirtualUp = 126
};

// The input dispatch's code for the key, or -1 when it maps to none.
int MapKey(unsigned short keyCode, unichar c)
{
  switch (keyCode)
  {
  case kVirtualLeft:
    return IGraphics::kKeyLeft;
  case kVirtualRight:
    return IGraphics::kKeyRight;
  case kVirtualDown:
    return IGraphics::kKeyDown;
  case kVirtualUp:
    return IGraphics::kKeyUp;
  case kVirtualSpace:
    return IGraphics::kKeySpace;
  default:
    break;
  }
  // Both letter cases share one code, so 'c' and 'C' each give kKeyLetterA + 2 and Shift makes no
  // difference.
  if (c >= '0' && c <= '9') return IGraphics::kKeyDigit0 + (c - '0');
  if (c >= 'A' && c <= 'Z') return IGraphics::kKeyLetterA + (c - 'A');
  if (c >= 'a' && c <= 'z') return IGraphics::kKeyLetterA + (c - 'a');
  return -1;
}

NSColor* ToNSColor(const IColor& c)
{
  return NSColor::colorWithDeviceRed(c.R / 255.0, c.G / 255.0, c.B / 255.0, c.A / 255.0);
}

const char* AcceptedCharacters(IParam::ParamType type)
{
  switch (type)
  {
  case IParam::kParamBool:
  case IParam::kParamInt:
  case IParam::kParamEnum:
    return "0123456789-+";
  case IParam::kParamDouble:
    return "0123456789.-+";
  default:
    return "";
  }
}

} // namespace

NSString* ToNSString(const char* text)
{
  return NSString::stringWithUTF8String(text);
}

NSRect ToViewRect(int height, const IRECT& rect)
{
  // In an editor 100 high, rows T = 10 to B = 19 give y = 100 - 19 - 1 = 80 and height 10, so the
  // view rectangle spans 80 to 90.
  return NSMakeRect(rect.L, height - rect.B - 1, rect.R - rect.L + 1, rect.B - rect.T + 1);
}

IRECT ToIRECT(int height, NSRect rect)
{
  const int x = static_cast<int>(rect.origin.x);
  const int y = static_cast<int>(rect.origin.y);
  const int w = static_cast<int>(rect.size.width);
  const int h = static_cast<int>(rect.size.height);
  // The view's top edge y + h becomes T: height 100, y = 80 and h = 10 give T = 10 and B = 20.
  return IRECT(x, height - y - h, x + w, height - y);
}

IGraphicsCocoa* IGraphicsCocoa::initWithIGraphics(IGraphicsMac* graphics)
{
  mGraphics = graphics;
  initWithFrame(NSMakeRect(0, 0, graphics->Width(), graphics->Height()));
  // The frame rate becomes an interval, for example 25 a second gives 0.04 s. The timer and the
  // view hold each other, so the view cannot go away until killTimer breaks the cycle.
  mTimer = NSRef<NSTimer>::retaining(NSTimer::timerWithTimeInterval(
      1.0 / graphics->FPS(), this, sel_registerName("onTimer:"), nullptr, true));
  // timerWithTimeInterval only creates the timer; it does not fire until it is added to a run
  // loop.
  NSRunLoop::currentRunLoop()->addTimer(mTimer.get(), NSRunLoopCommonModes);
  return this;
}

void IGraphicsCocoa::viewDidMoveToWindow()
{
  // The window is null when the view has just been taken out of one. As first responder the view
  // receives keyDown, and mouseMoved needs the window to accept move events, which it does not do
  // by default.
  if (NSWindow* w = window())
  {
    w->makeFirstResponder(this);
    w->setAcceptsMouseMovedEvents(true);
  }
}

void IGraphicsCocoa::drawRect(NSRect rect)
{
  if (!mGraphics) return;
  IRECT area = ToIRECT(mGraphics->Height(), rect);
  mGraphics->Draw(&area);
}

void IGraphicsCocoa::onTimer(NSTimer* timer)
{
  if (timer != mTimer.get() || !mGraphics) return;
  IRECT dirty;
  // This only requests a repaint; the drawing happens when Cocoa calls drawRect.
  if (mGraphics->IsDirty(&dirty)) setNeedsDisplayInRect(ToViewRect(mGraphics->Height(), dirty));
}

// Leaves x and y untouched without a context, so callers check mGraphics first. The stored
// position is what keyDown passes on as the place of a key press.
void IGraphicsCocoa::getMouseXY(NSEvent* event, int* x, int* y)
{
  if (!mGraphics) return;
  const NSPoint point = convertPointFromView(event->locationInWindow(), nullptr);
  mPrevX = *x = static_cast<int>(point.x) - 2;
  // The y axis is flipped and both axes get a fixed offset: in an editor 200 high, the view point
  // (50, 120) becomes x = 48, y = 200 - 120 - 3 = 77.
  mPrevY = *y = mGraphics->Height() - static_cast<int>(point.y) - 3;
}

void IGraphicsCocoa::mouseDown(NSEvent* event)
{
  if (!mGraphics) return;
  int x = 0, y = 0;
  getMouseXY(event, &x, &y);
  IMouseMod mod = PrimaryMod(event);
  // The second and any further click of a quick series goes to OnMouseDblClick instead of
  // OnMouseDown, not in addition to it.
  if (event->clickCount() > 1)
    mGraphics->OnMouseDblClick(x, y, &mod);
  else
    mGraphics->OnMouseDown(x, y, &mod);
}

void IGraphicsCocoa::mouseUp(NSEvent* event)
{
  if (!mGraphics) return;
  int x = 0, y = 0;
  getMouseXY(event, &x, &y);
  IMouseMod mod = PrimaryMod(event);
  mGraphics->OnMouseUp(x, y, &mod);
}

void IGraphicsCocoa::mouseDragged(NSEvent* event)
{
  if (!mGraphics) return;
  int x = 0, y = 0;
  getMouseXY(event, &x, &y);
  IMouseMod mod = PrimaryMod(event);
  // An open text field suspends dragging, though getMouseXY has already recorded the new position.
  if (!mTextFieldView) mGraphics->OnMouseDrag(x, y, &mod);
}

void IGraphicsCocoa::rightMouseDown(NSEvent* event)
{
  if (!mGraphics) return;
  int x = 0, y = 0;
  getMouseXY(event, &x, &y);
  IMouseMod mod = SecondaryMod(event);
  mGraphics->OnMouseDown(x, y, &mod);
}

void IGraphicsCocoa::rightMouseUp(NSEvent* event)
{
  if (!mGraphics) return;
  int x = 0, y = 0;
  getMouseXY(event, &x, &y);
  IMouseMod mod = SecondaryMod(event);
  mGraphics->OnMouseUp(x, y, &mod);
}

void IGraphicsCocoa::rightMouseDragged(NSEvent* event)
{
  if (!mGraphics) return;
  int x = 0, y = 0;
  getMouseXY(event, &x, &y);
  IMouseMod mod = SecondaryMod(event);
  if (!mTextFieldView) mGraphics->OnMouseDrag(x, y, &mod);
}

void IGraphicsCocoa::mouseMoved(NSEvent* event)
{
  if (!mGraphics) return;
  int x = 0, y = 0;
  getMouseXY(event, &x, &y);
  IMouseMod mod = PrimaryMod(event);
  mGraphics->OnMouseOver(x, y, &mod);
}

void IGraphicsCocoa::keyDown(NSEvent* event)
{
  NSString* characters = event->charactersIgnoringModifiers();
  if (characters == nullptr || characters->length() != 1) return;
  const int key = MapKey(event->keyCode(), characters->characterAtIndex(0));
  // Keys that map to nothing, or that the context does not take, go on to NSView so the responder
  // chain can still handle them.
  if (key < 0 || !mGraphics || !mGraphics->OnKeyDown(mPrevX, mPrevY, key)) NSView::keyDown(event);
}

void IGraphicsCocoa::scrollWheel(NSEvent* event)
{
  if (!mGraphics) return;
  // Scrolling closes an open entry without delivering its text, since endUserInput detaches the
  // delegate first.
  if (mTextFieldView) endUserInput();
  int x = 0, y = 0;
  getMouseXY(event, &x, &y);
  IMouseMod mod = PrimaryMod(event);
  mGraphics->OnMouseWheel(x, y, &mod, static_cast<int>(event->deltaY()));
}

// Emptying mTimer before invalidating makes a second call do nothing and lets onTimer ignore a
// late tick.
void IGraphicsCocoa::killTimer()
{
  // The timer holds this view; the caller keeps it alive while the timer lets go.
  if (NSRef<NSTimer> timer = std::exchange(mTimer, NSRef<NSTimer>())) timer->invalidate();
}

void IGraphicsCocoa::removeFromSuperview()
{
  // The superview may hold the last reference, so this one keeps the view alive until the method
  // returns.
  NSRef<IGraphicsCocoa> keep = NSRef<IGraphicsCocoa>::retaining(this);
  if (mTextFieldView) endUserInput();
  // mGraphics is already null while CloseWindow runs, so a call back into this method cannot close
  // the context twice.
  if (IGraphicsMac* graphics = std::exchange(mGraphics, nullptr)) graphics->CloseWindow();
  NSView::removeFromSuperview();
}

IPopupMenu* IGraphicsCocoa::createIPopupMenu(IPopupMenu* menu, NSRect rect)
{
  // A hidden view that serves as the menu's receiver and is asked afterwards which item was
  // picked.
  auto* receiver = NSAutoreleased(IGraphicsMenuRcvr::alloc()->initWithFrame(rect));
  receiver->setHidden(true);
  auto* nativeMenu =
      NSAutoreleased(IGraphicsNSMenu::alloc()->initWithIPopupMenuAndReciever(menu, receiver));

  // Four points below the rectangle's corner, in the window's coordinates; these are points
  // already, at every backing scale.
  const NSPoint location =
      convertPointToView(NSMakePoint(rect.origin.x, rect.origin.y - 4), nullptr);
  // popUpContextMenu takes its position from an event, so one is made up at the wanted location.
  // The call returns only once the menu has closed, which is why the choice can be read straight
  // after it.
  NSEvent* event = NSEvent::otherEventWithType(NSApplicationDefined, location, 15, 0,
                                               window() != nullptr ? window()->windowNumber() : 0,
                                               NSGraphicsContext::currentContext(), 0, 0, 0);
  NSMenu::popUpContextMenu(nativeMenu, event, receiver);

  NSMenuItem* chosen = receiver->MenuItem();
  // The item's own menu may be a submenu, and the index counts within it: picking the third item
  // of a submenu returns that submenu's IPopupMenu with index 2.
  auto* chosenMenu = chosen != nullptr ? dynamic_cast<IGraphicsNSMenu*>(chosen->menu()) : nullptr;
  IPopupMenu* result = chosenMenu != nullptr ? chosenMenu->AssociatedIPopupMenu() : nullptr;
  const NSInteger index = chosenMenu != nullptr ? chosenMenu->indexOfItem(chosen) : -1;
  if (result == nullptr || index < 0) return nullptr;
  result->SetChosenItemIdx(static_cast<int>(index));
  return result;
}

void IGraphicsCocoa::createTextEntry(IControl* control, IParam* param, IText* text, const char* str,
                                     NSRect rect)
{
  if (control == nullptr || mTextFieldView) return;

  mTextFieldView = NSRef<NSTextField>(NSTextField::alloc());
  mTextFieldView->initWithFrame(rect);
  NSTextField* field = mTextFieldView.get();
  // The point size is nine tenths of the style's, truncated: 14 gives 12.6 and so 12.
  field->setFont(
      NSFont::fontWithName(ToNSString(text->mFace), static_cast<int>(text->mSize * 0.9)));
  switch (text->mAlign)
  {
  case IText::kAlignNear:
    field->setAlignment(NSLeftTextAlignment);
    break;
  case IText::kAlignCenter:
    field->setAlignment(NSCenterTextAlignment);
    break;
  case IText::kAlignFar:
    field->setAlignment(NSRightTextAlignment);
    break;
  default:
    break;
  }
  // Only parameter entries are filtered and limited in length; without a parameter the field
  // accepts any text.
  if (param != nullptr)
  {
    NSRef<CocoaFormatter> formatter(CocoaFormatter::alloc());
    formatter->setAcceptableCharacterSet(NSCharacterSet::characterSetWithCharactersInString(
        ToNSString(AcceptedCharacters(param->Type()))));
    formatter->setMaximumLength(control->GetTextEntryLength());
    field->setFormatter(formatter.get());
  }
  field->setLineBreakMode(NSLineBreakByTruncatingTail);
  field->setAllowsEditingTextAttributes(false);
  field->setTextColor(ToNSColor(text->mEntryTextColor));
  field->setBackgroundColor(ToNSColor(text->mEntryBackColor));
  field->setStringValue(ToNSString(str));
  field->setBordered(false);
  field->setFocusRingType(NSFocusRingTypeNone);
  field->setDelegate(this);

  addSubview(field);
  if (NSWindow* w = window())
  {
    w->makeKeyAndOrderFront(nullptr);
    // The field must already be in the window to become first responder, so this follows
    // addSubview.
    w->makeFirstResponder(field);
  }
  mEdParam = param;
  mEdControl = control;
}

void IGraphicsCocoa::controlTextDidEndEditing(NSNotification* notification)
{
  auto* field = dynamic_cast<NSTextField*>(notification->object());
  // Ignores notifications from any other field, or from one that endUserInput has already let go.
  if (!mGraphics || field == nullptr || field != mTextFieldView.get()) return;
  const char* typed = field->stringValue()->UTF8String();
  // The text must be delivered before endUserInput, which clears both the control and the
  // parameter.
  if (mEdParam != nullptr)
    mGraphics->SetFromStringAfterPrompt(mEdControl, mEdParam, typed);
  else
    mEdControl->TextFromTextEntry(typed);
  endUserInput();
  setNeedsDisplay(true);
}

void IGraphicsCocoa::endUserInput()
{
  // Taking the field out of the member first means a nested call finds none and removes nothing
  // twice.
  if (NSRef<NSTextField> field = std::exchange(mTextFieldView, NSRef<NSTextField>()))
  {
    // Without a delegate, removing the field cannot come back as controlTextDidEndEditing.
    field->setDelegate(nullptr);
    field->removeFromSuperview();
    // Gives the keyboard back to the view so keyDown works again.
    if (NSWindow* w = window()) w->makeFirstResponder(this);
  }
  mEdControl = nullptr;
  mEdParam = nullptr;
}

void IGraphicsCocoa::registerToolTip(IRECT rect)
{
  // The view registers itself as owner and no text, so the text is looked up when the tooltip is
  // about to show.
  if (mGraphics) addToolTipRect(ToViewRect(mGraphics->Height(), rect), this, nullptr);
}

NSString* IGraphicsCocoa::stringForToolTip(NSView*, NSToolTipTag, NSPoint, void*)
{
  // The control comes from the context's mouse-over state, not from the point Cocoa passes in.
  const IControl* control =
      mGraphics != nullptr ? mGraphics->GetControl(mGraphics->GetMouseOver()) : nullptr;
  const char* tooltip = control != nullptr ? control->GetTooltip() : "";
  return ToNSString(*tooltip != '\0' ? tooltip : "");
}
