// The editor's Cocoa view. It owns the redraw timer (mFPS ticks a second on the main run loop,
// in every mode a host's loop runs, so it keeps ticking while a control is dragged or a menu is
// open), paints the graphics context's back buffer when the window system asks, translates
// mouse, wheel and key events into editor coordinates for the context's input dispatch, and
// hosts the text field of a typed value and the native popup menus.
//
// The view is not flipped: its y axis points up, the editor's down. Every handler checks
// mGraphics, which removal from the superview clears before the context's CloseWindow runs, so
// a detached view stays inert. The timer retains the view until CloseWindow stops it.
#pragma once

#include "graphics/IGraphicsStructs.h"
#include "graphics/mac/CocoaClassNames.h"
#include "graphics/mac/CocoaCompat.h"

class IControl;
class IGraphicsMac;
class IParam;
class IPopupMenu;

// A string of the UTF-8 text (autoreleased); nil for text that is not UTF-8.
NSString* ToNSString(const char* text);
// An editor rectangle as a view rectangle in an editor of the given height: one pixel larger to
// the right and downwards, so that the whole of the rectangle's last row and column is covered.
NSRect ToViewRect(int height, const IRECT& rect);
// A view rectangle as an editor rectangle, each coordinate truncated.
IRECT ToIRECT(int height, NSRect rect);

@interface IGraphicsCocoa : NSView <NSTextFieldDelegate>
{
  NSTimer* mTimer;
  NSTextField* mTextFieldView;
  IControl* mEdControl;
  IParam* mEdParam;
  int mPrevX, mPrevY;
  IGraphicsMac* mGraphics;
#if defined(GNUSTEP)
  NSString* mAcceptedText; // the field's text as its formatter last accepted it
#endif
}

// A view of the editor's size whose timer is already running.
- (id)initWithIGraphics:(IGraphicsMac*)graphics;
// The timer's action: asks for the repaint of what the controls marked dirty.
- (void)onTimer:(NSTimer*)timer;
// The event's position in editor coordinates, remembered as the last mouse position.
- (void)getMouseXY:(NSEvent*)event x:(int*)x y:(int*)y;
- (void)killTimer;
// Shows the menu modally over the view rectangle; the menu (or submenu) holding the item the
// user picked, with its chosen index set, or null when the menu was dismissed.
// clang-format off
- (IPopupMenu*)createIPopupMenu:(IPopupMenu*)menu :(NSRect)rect;
// clang-format on
// Opens a text field over the view rectangle for typing the control's value; nothing when a
// field is already open.
// clang-format off
- (void)createTextEntry:(IControl*)control :(IParam*)param :(IText*)text :(const char*)str
                       :(NSRect)rect;
// clang-format on
- (void)endUserInput;
// A tooltip area over the editor rectangle, answered by view:stringForToolTip:point:userData:.
- (void)registerToolTip:(IRECT)rect;

- (NSTimer*)timer;
- (NSTextField*)textField;
- (IGraphicsMac*)graphics;
// Clears the reference to the context without closing anything (the context's CloseWindow).
- (void)detachGraphics;
@end
