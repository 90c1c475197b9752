#include "graphics/mac/IGraphicsCocoa.h"

#include "core/IParam.h"
#include "graphics/IControl.h"
#include "graphics/IPopupMenu.h"
#include "graphics/mac/CocoaFormatter.h"
#include "graphics/mac/IGraphicsMac.h"
#include "graphics/mac/IGraphicsMenuRcvr.h"
#include "graphics/mac/IGraphicsNSMenu.h"

namespace
{

// Primary-button, move and wheel events: the Command key stands for the secondary button, so a
// one-button mouse can still reach what a right click does.
IMouseMod PrimaryMod(NSEvent* event)
{
  const NSUInteger flags = [event modifierFlags];
  return IMouseMod(
      true, (flags & NSEventModifierFlagCommand) != 0, (flags & NSEventModifierFlagShift) != 0,
      (flags & NSEventModifierFlagControl) != 0, (flags & NSEventModifierFlagOption) != 0);
}

IMouseMod SecondaryMod(NSEvent* event)
{
  const NSUInteger flags = [event modifierFlags];
  return IMouseMod(false, true, (flags & NSEventModifierFlagShift) != 0,
                   (flags & NSEventModifierFlagControl) != 0,
                   (flags & NSEventModifierFlagOption) != 0);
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
  if (c >= '0' && c <= '9') return IGraphics::kKeyDigit0 + (c - '0');
  if (c >= 'A' && c <= 'Z') return IGraphics::kKeyLetterA + (c - 'A');
  if (c >= 'a' && c <= 'z') return IGraphics::kKeyLetterA + (c - 'a');
  return -1;
}

NSColor* ToNSColor(const IColor& c)
{
  return [NSColor colorWithDeviceRed:c.R / 255.0
                               green:c.G / 255.0
                                blue:c.B / 255.0
                               alpha:c.A / 255.0];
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
  return [NSString stringWithUTF8String:text];
}

NSRect ToViewRect(int height, const IRECT& rect)
{
  return NSMakeRect(rect.L, height - rect.B - 1, rect.R - rect.L + 1, rect.B - rect.T + 1);
}

IRECT ToIRECT(int height, NSRect rect)
{
  const int x = static_cast<int>(rect.origin.x);
  const int y = static_cast<int>(rect.origin.y);
  const int w = static_cast<int>(rect.size.width);
  const int h = static_cast<int>(rect.size.height);
  return IRECT(x, height - y - h, x + w, height - y);
}

@implementation IGraphicsCocoa

- (id)initWithIGraphics:(IGraphicsMac*)graphics
{
  mGraphics = graphics;
  self = [super initWithFrame:NSMakeRect(0, 0, graphics->Width(), graphics->Height())];
  if (self == nil) return nil;
  mTimer = [[NSTimer timerWithTimeInterval:1.0 / graphics->FPS()
                                    target:self
                                  selector:@selector(onTimer:)
                                  userInfo:nil
                                   repeats:YES] retain];
  TvxAddTimer(mTimer);
  return self;
}

- (void)dealloc
{
  [mTimer release];
  [mTextFieldView release];
#if defined(GNUSTEP)
  [mAcceptedText release];
#endif
  [super dealloc];
}

- (BOOL)isOpaque
{
  return mGraphics != nullptr;
}

- (BOOL)acceptsFirstResponder
{
  return YES;
}

- (BOOL)acceptsFirstMouse:(NSEvent*)event
{
  (void)event;
  return YES;
}

- (void)viewDidMoveToWindow
{
  if (NSWindow* w = [self window])
  {
    [w makeFirstResponder:self];
    [w setAcceptsMouseMovedEvents:YES];
  }
}

- (void)drawRect:(NSRect)rect
{
  if (!mGraphics) return;
  IRECT area = ToIRECT(mGraphics->Height(), rect);
  mGraphics->Draw(&area);
}

- (void)onTimer:(NSTimer*)timer
{
  if (timer != mTimer || !mGraphics) return;
  IRECT dirty;
  if (mGraphics->IsDirty(&dirty))
    [self setNeedsDisplayInRect:ToViewRect(mGraphics->Height(), dirty)];
}

- (void)getMouseXY:(NSEvent*)event x:(int*)x y:(int*)y
{
  if (!mGraphics) return;
  const NSPoint point = [self convertPoint:[event locationInWindow] fromView:nil];
  mPrevX = *x = static_cast<int>(point.x) - 2;
  mPrevY = *y = mGraphics->Height() - static_cast<int>(point.y) - 3;
}

- (void)mouseDown:(NSEvent*)event
{
  if (!mGraphics) return;
  int x = 0, y = 0;
  [self getMouseXY:event x:&x y:&y];
  IMouseMod mod = PrimaryMod(event);
  if ([event clickCount] > 1)
    mGraphics->OnMouseDblClick(x, y, &mod);
  else
    mGraphics->OnMouseDown(x, y, &mod);
}

- (void)mouseUp:(NSEvent*)event
{
  if (!mGraphics) return;
  int x = 0, y = 0;
  [self getMouseXY:event x:&x y:&y];
  IMouseMod mod = PrimaryMod(event);
  mGraphics->OnMouseUp(x, y, &mod);
}

- (void)mouseDragged:(NSEvent*)event
{
  if (!mGraphics) return;
  int x = 0, y = 0;
  [self getMouseXY:event x:&x y:&y];
  IMouseMod mod = PrimaryMod(event);
  if (!mTextFieldView) mGraphics->OnMouseDrag(x, y, &mod);
}

- (void)rightMouseDown:(NSEvent*)event
{
  if (!mGraphics) return;
  int x = 0, y = 0;
  [self getMouseXY:event x:&x y:&y];
  IMouseMod mod = SecondaryMod(event);
  mGraphics->OnMouseDown(x, y, &mod);
}

- (void)rightMouseUp:(NSEvent*)event
{
  if (!mGraphics) return;
  int x = 0, y = 0;
  [self getMouseXY:event x:&x y:&y];
  IMouseMod mod = SecondaryMod(event);
  mGraphics->OnMouseUp(x, y, &mod);
}

- (void)rightMouseDragged:(NSEvent*)event
{
  if (!mGraphics) return;
  int x = 0, y = 0;
  [self getMouseXY:event x:&x y:&y];
  IMouseMod mod = SecondaryMod(event);
  if (!mTextFieldView) mGraphics->OnMouseDrag(x, y, &mod);
}

- (void)mouseMoved:(NSEvent*)event
{
  if (!mGraphics) return;
  int x = 0, y = 0;
  [self getMouseXY:event x:&x y:&y];
  IMouseMod mod = PrimaryMod(event);
  mGraphics->OnMouseOver(x, y, &mod);
}

- (void)keyDown:(NSEvent*)event
{
  NSString* characters = [event charactersIgnoringModifiers];
  if (characters == nil || [characters length] != 1) return;
  const unichar c = [characters characterAtIndex:0];
  const int key = MapKey(TvxVirtualKeyCode(event, c), c);
  if (key < 0 || !mGraphics || !mGraphics->OnKeyDown(mPrevX, mPrevY, key)) [super keyDown:event];
}

- (void)scrollWheel:(NSEvent*)event
{
  if (!mGraphics) return;
  if (mTextFieldView) [self endUserInput];
  int x = 0, y = 0;
  [self getMouseXY:event x:&x y:&y];
  IMouseMod mod = PrimaryMod(event);
  mGraphics->OnMouseWheel(x, y, &mod, static_cast<int>(TvxScrollDeltaY(event)));
}

- (void)killTimer
{
  // The timer holds this view; the caller keeps it alive while the timer lets go.
  NSTimer* timer = mTimer;
  mTimer = nil;
  TvxRemoveTimer(timer);
  [timer release];
}

- (void)removeFromSuperview
{
  // GNUstep's addSubview: sends this to a view that has no superview yet; only a real removal
  // detaches the editor.
  if ([self superview] != nil)
  {
    [[self retain] autorelease];
    if (mTextFieldView) [self endUserInput];
    if (IGraphicsMac* graphics = mGraphics)
    {
      mGraphics = nullptr;
      graphics->CloseWindow();
    }
  }
  [super removeFromSuperview];
}

// clang-format off
- (IPopupMenu*)createIPopupMenu:(IPopupMenu*)menu :(NSRect)rect
// clang-format on
{
  IGraphicsMenuRcvr* receiver = [[[IGraphicsMenuRcvr alloc] initWithFrame:rect] autorelease];
  [receiver setHidden:YES];
  IGraphicsNSMenu* nativeMenu =
      [[[IGraphicsNSMenu alloc] initWithIPopupMenuAndReciever:(menu):(receiver)] autorelease];

  // Four points below the rectangle's corner, in the window's coordinates; these are points
  // already, at every backing scale.
  const NSPoint location = [self convertPoint:NSMakePoint(rect.origin.x, rect.origin.y - 4)
                                       toView:nil];
  NSEvent* event = [NSEvent otherEventWithType:NSEventTypeApplicationDefined
                                      location:location
                                 modifierFlags:15
                                     timestamp:0
                                  windowNumber:[[self window] windowNumber]
                                       context:[NSGraphicsContext currentContext]
                                       subtype:0
                                         data1:0
                                         data2:0];
  [NSMenu popUpContextMenu:nativeMenu withEvent:event forView:receiver];

  NSMenuItem* chosen = [receiver MenuItem];
  NSMenu* owner = [chosen menu];
  if (![owner isKindOfClass:[IGraphicsNSMenu class]]) return nullptr;
  IPopupMenu* result = [(IGraphicsNSMenu*)owner AssociatedIPopupMenu];
  const NSInteger index = [owner indexOfItem:chosen];
  if (result == nullptr || index < 0) return nullptr;
  result->SetChosenItemIdx(static_cast<int>(index));
  return result;
}

// clang-format off
- (void)createTextEntry:(IControl*)control :(IParam*)param :(IText*)text :(const char*)str
                       :(NSRect)rect
// clang-format on
{
  if (control == nullptr || mTextFieldView) return;

  NSTextField* field = [[NSTextField alloc] initWithFrame:rect];
  mTextFieldView = field;
  // A face the system does not have leaves the field's own font.
  if (NSFont* font = [NSFont fontWithName:ToNSString(text->mFace)
                                     size:static_cast<int>(text->mSize * 0.9)])
    [field setFont:font];
  switch (text->mAlign)
  {
  case IText::kAlignNear:
    [field setAlignment:NSLeftTextAlignment];
    break;
  case IText::kAlignCenter:
    [field setAlignment:NSCenterTextAlignment];
    break;
  case IText::kAlignFar:
    [field setAlignment:NSRightTextAlignment];
    break;
  default:
    break;
  }
  if (param != nullptr)
  {
    CocoaFormatter* formatter = [[CocoaFormatter alloc] init];
    [formatter
        setAcceptableCharacterSet:[NSCharacterSet
                                      characterSetWithCharactersInString:ToNSString(
                                                                             AcceptedCharacters(
                                                                                 param->Type()))]];
    [formatter setMaximumLength:control->GetTextEntryLength()];
    [field setFormatter:formatter];
    [formatter release];
  }
  [[field cell] setLineBreakMode:NSLineBreakByTruncatingTail];
  [field setAllowsEditingTextAttributes:NO];
  [field setTextColor:ToNSColor(text->mEntryTextColor)];
  [field setBackgroundColor:ToNSColor(text->mEntryBackColor)];
  [field setStringValue:ToNSString(str)];
  [field setBordered:NO];
  [field setFocusRingType:NSFocusRingTypeNone];
  [field setDelegate:self];

  [self addSubview:field];
  if (NSWindow* w = [self window])
  {
    [w makeKeyAndOrderFront:nil];
    [w makeFirstResponder:field];
  }
  mEdParam = param;
  mEdControl = control;
#if defined(GNUSTEP)
  [mAcceptedText release];
  mAcceptedText = [[field stringValue] copy];
#endif
}

#if defined(GNUSTEP)
// GNUstep's text field does not ask its formatter while the user types; the view does, and puts
// back the text as it was before a refused edit.
- (void)controlTextDidChange:(NSNotification*)notification
{
  NSTextField* field = [notification object];
  if (field == nil || field != mTextFieldView) return;
  NSText* editor = [[notification userInfo] objectForKey:@"NSFieldEditor"];
  NSString* text = editor != nil ? [editor string] : [field stringValue];
  NSFormatter* formatter = [field formatter];
  if (formatter == nil || [formatter isPartialStringValid:text
                                         newEditingString:NULL
                                         errorDescription:NULL])
  {
    [mAcceptedText release];
    mAcceptedText = [text copy];
  }
  else if (editor != nil)
    [editor setString:mAcceptedText];
  else
    [field setStringValue:mAcceptedText];
}
#endif

- (void)controlTextDidEndEditing:(NSNotification*)notification
{
  NSTextField* field = [notification object];
  if (!mGraphics || field == nil || field != mTextFieldView) return;
  const char* typed = [[field stringValue] UTF8String];
  if (mEdParam != nullptr)
    mGraphics->SetFromStringAfterPrompt(mEdControl, mEdParam, typed);
  else
    mEdControl->TextFromTextEntry(typed);
  [self endUserInput];
  [self setNeedsDisplay:YES];
}

- (void)endUserInput
{
  if (NSTextField* field = mTextFieldView)
  {
    mTextFieldView = nil;
    // The field may be reporting its end of editing right now; it goes once that is done.
    [field autorelease];
    [field setDelegate:nil];
    [field removeFromSuperview];
    if (NSWindow* w = [self window]) [w makeFirstResponder:self];
  }
  mEdControl = nullptr;
  mEdParam = nullptr;
}

- (void)registerToolTip:(IRECT)rect
{
  if (mGraphics)
    [self addToolTipRect:ToViewRect(mGraphics->Height(), rect) owner:self userData:nil];
}

- (NSString*)view:(NSView*)view
    stringForToolTip:(NSToolTipTag)tag
               point:(NSPoint)point
            userData:(void*)userData
{
  (void)view;
  (void)tag;
  (void)point;
  (void)userData;
  const IControl* control =
      mGraphics != nullptr ? mGraphics->GetControl(mGraphics->GetMouseOver()) : nullptr;
  const char* tooltip = control != nullptr ? control->GetTooltip() : "";
  return ToNSString(*tooltip != '\0' ? tooltip : "");
}

- (NSTimer*)timer
{
  return mTimer;
}

- (NSTextField*)textField
{
  return mTextFieldView;
}

- (IGraphicsMac*)graphics
{
  return mGraphics;
}

- (void)detachGraphics
{
  mGraphics = nullptr;
}

@end
