// The editor's Cocoa view. It owns the redraw timer (mFPS ticks a second on the main run loop, in
// the common modes, so it keeps ticking while a control is dragged or a menu is open), paints the
// graphics context's back buffer when the window system asks, translates mouse, wheel and key
// events into editor coordinates for the context's input dispatch, and hosts the text field of a
// typed value and the native popup menus.
//
// The view is not flipped: its y axis points up, the editor's down. Every handler checks
// mGraphics, which removal from the superview clears before the context's CloseWindow runs, so
// a detached view stays inert. The timer retains the view until CloseWindow stops it.
#pragma once

#include "graphics/IGraphicsStructs.h"

#include <AppKit/NSTextField.h>
#include <AppKit/NSView.h>
#include <Foundation/NSRef.h>
#include <Foundation/NSTimer.h>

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

class IGraphicsCocoa : public NSView, public NSTextFieldDelegate, public NSViewToolTipOwner
{
  NS_DECLARE_CLASS(IGraphicsCocoa, NSView)

  // A view of the editor's size whose timer is already running.
  IGraphicsCocoa* initWithIGraphics(IGraphicsMac* graphics);

  bool isOpaque() const override { return mGraphics != nullptr; }
  bool acceptsFirstResponder() override { return true; }
  bool acceptsFirstMouse(NSEvent*) override { return true; }
  void viewDidMoveToWindow() override;
  void drawRect(NSRect rect) override;

  // The timer's action: asks for the repaint of what the controls marked dirty.
  void onTimer(NSTimer* timer);

  // The event's position in editor coordinates, remembered as the last mouse position.
  void getMouseXY(NSEvent* event, int* x, int* y);
  void mouseDown(NSEvent* event) override;
  void mouseUp(NSEvent* event) override;
  void mouseDragged(NSEvent* event) override;
  void rightMouseDown(NSEvent* event) override;
  void rightMouseUp(NSEvent* event) override;
  void rightMouseDragged(NSEvent* event) override;
  void mouseMoved(NSEvent* event) override;
  void keyDown(NSEvent* event) override;
  void scrollWheel(NSEvent* event) override;

  void killTimer();
  // Ends a text entry and detaches the view from its context, which closes its window.
  void removeFromSuperview() override;

  // Shows the menu modally over the view rectangle; the menu (or submenu) holding the item the
  // user picked, with its chosen index set, or null when the menu was dismissed.
  IPopupMenu* createIPopupMenu(IPopupMenu* menu, NSRect rect);
  // Opens a text field over the view rectangle for typing the control's value; nothing when a
  // field is already open.
  void createTextEntry(IControl* control, IParam* param, IText* text, const char* str, NSRect rect);
  // The field's end of editing (confirmed, or focus lost): the typed text goes to the control.
  void controlTextDidEndEditing(NSNotification* notification) override;
  void endUserInput();

  // A tooltip area over the editor rectangle, answered by stringForToolTip.
  void registerToolTip(IRECT rect);
  // The tooltip of the control under the mouse, or "".
  NSString* stringForToolTip(NSView* view, NSToolTipTag tag, NSPoint point,
                             void* userData) override;

  NSTimer* timer() const { return mTimer.get(); }
  NSTextField* textField() const { return mTextFieldView.get(); }
  IGraphicsMac* graphics() const { return mGraphics; }
  // Clears the reference to the context without closing anything (the context's CloseWindow).
  void detachGraphics() { mGraphics = nullptr; }

protected:
  IGraphicsCocoa() = default;

private:
  NSRef<NSTimer> mTimer;
  NSRef<NSTextField> mTextFieldView;
  IControl* mEdControl = nullptr;
  IParam* mEdParam = nullptr;
  int mPrevX = 0, mPrevY = 0;
  IGraphicsMac* mGraphics = nullptr;
};
