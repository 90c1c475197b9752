#pragma once
// Windows: a content view and a backing store of content size times the backing scale of the
// window's screen (1 or 2), with the first responder, key status, child windows and the display
// pass.
//
// The stand-in's windows have no frame decorations: the frame is the content rectangle, in
// screen coordinates (origin at the bottom left of the main screen, y up). Every window is
// buffered; the backing type and the defer flag play no part. Windows belong to the main thread.
//
// The display pass runs after every pass of the main run loop for visible windows that need it,
// when a window is ordered front, and on display(). It draws every view that asked for display,
// with the areas it asked for: a view that is not opaque is drawn from its nearest opaque
// ancestor (or the window's background) upwards, and the views above those areas are drawn
// after it. The backing store is read back with CGWindowListCreateImage (CoreGraphics/CGWindow.h).

#include "AppKit/NSResponder.h"
#include "CoreGraphics/CGContext.h"
#include "Foundation/NSArray.h"
#include "Foundation/NSGeometry.h"
#include "Foundation/NSRef.h"

#include <vector>

class NSColor;
class NSScreen;
class NSView;

enum : NSUInteger
{
  NSBorderlessWindowMask = 0,
  NSTitledWindowMask = 1 << 0,
  NSClosableWindowMask = 1 << 1,
  NSMiniaturizableWindowMask = 1 << 2,
  NSResizableWindowMask = 1 << 3
};

enum NSBackingStoreType : NSUInteger
{
  NSBackingStoreRetained = 0,
  NSBackingStoreNonretained = 1,
  NSBackingStoreBuffered = 2
};

enum NSWindowOrderingMode : NSInteger
{
  NSWindowBelow = -1,
  NSWindowOut = 0,
  NSWindowAbove = 1
};

// A window of the older window API, as hosts hand it over; here it always stands for a window of
// this process.
using WindowRef = struct OpaqueWindowPtr*;

class NS_EXPORT NSWindow : public NSResponder
{
  NS_DECLARE_CLASS(NSWindow, NSResponder)

  NSObject* init() override;
  // On the screen that holds most of the rectangle, or the main screen.
  NSWindow* initWithContentRect(NSRect contentRect, NSUInteger styleMask,
                                NSBackingStoreType backing, bool defer);
  NSWindow* initWithContentRect(NSRect contentRect, NSUInteger styleMask,
                                NSBackingStoreType backing, bool defer, NSScreen* screen);
  // The Cocoa window the reference stands for, with one more reference; this fresh object goes.
  NSWindow* initWithWindowRef(WindowRef windowRef);
  WindowRef windowRef() { return reinterpret_cast<WindowRef>(this); }

  NSView* contentView() const { return mContentView.get(); }
  // The view is sized to the content and becomes the root of the window's views.
  void setContentView(NSView* view);

  NSRect frame() const { return mFrame; }
  NSRect contentRectForFrameRect(NSRect frameRect) const { return frameRect; }
  // Child windows move along with their parent.
  void setFrameOrigin(NSPoint origin);
  // A new size makes a new backing store and redraws everything.
  void setFrame(NSRect frame, bool display);
  NSUInteger styleMask() const { return mStyleMask; }
  NSInteger windowNumber() const { return mWindowNumber; }
  NSScreen* screen() const;
  CGFloat backingScaleFactor() const { return mScale; }
  NSPoint convertBaseToScreen(NSPoint point) const;
  NSPoint convertScreenToBase(NSPoint point) const;

  void orderFront(NSObject* sender);
  void orderOut(NSObject* sender);
  void makeKeyAndOrderFront(NSObject* sender);
  void makeKeyWindow();
  bool isKeyWindow() const;
  bool isVisible() const { return mVisible; }
  // By default only windows with a title bar or a resize bar can become key.
  virtual bool canBecomeKeyWindow() const;
  virtual void becomeKeyWindow() {}
  virtual void resignKeyWindow() {}

  // nil makes the window its own first responder. False when the current first responder will
  // not resign, or the new one does not accept or is a view outside this window.
  bool makeFirstResponder(NSResponder* responder);
  NSResponder* firstResponder();

  // Dispatches as AppKit does: a mouse down goes to the view under it (which becomes first
  // responder if it accepts; a first click into a window that is not key reaches it only if it
  // accepts the first mouse), drags and the release go to the view that took the press, moves go
  // to the first responder when the window accepts mouse-moved events, the wheel goes to the
  // view under the mouse and keys to the first responder. Mouse events also move the cursor.
  virtual void sendEvent(NSEvent* event);
  bool acceptsMouseMovedEvents() const { return mAcceptsMouseMoved; }
  void setAcceptsMouseMovedEvents(bool accepts) { mAcceptsMouseMoved = accepts; }

  void addChildWindow(NSWindow* child, NSWindowOrderingMode place);
  void removeChildWindow(NSWindow* child);
  NSArray<NSWindow>* childWindows() const;
  NSWindow* parentWindow() const { return mParent; }

  // Orders the window out, detaches it from its parent and, if it is released when closed, gives
  // up the reference its creator holds.
  void close();
  bool isReleasedWhenClosed() const { return mReleasedWhenClosed; }
  void setReleasedWhenClosed(bool released) { mReleasedWhenClosed = released; }
  bool isOpaque() const { return mOpaque; }
  void setOpaque(bool opaque) { mOpaque = opaque; }
  bool hasShadow() const { return mHasShadow; }
  void setHasShadow(bool shadow) { mHasShadow = shadow; }
  bool canHide() const { return mCanHide; }
  void setCanHide(bool canHide) { mCanHide = canHide; }
  NSColor* backgroundColor() const { return mBackgroundColor.get(); }
  void setBackgroundColor(NSColor* color);

  // Redraws the whole content now.
  void display();
  // Runs the display pass for the views that asked for it.
  void displayIfNeeded();
  bool viewsNeedDisplay() const { return mViewsNeedDisplay; }
  void setViewsNeedDisplay(bool flag) { mViewsNeedDisplay = flag; }

  // The backing store (device pixels, origin at the bottom left); null for an empty window.
  CGContextRef backingStore() const { return mBackingStore; }

protected:
  NSWindow() = default;
  ~NSWindow() override;

private:
  void makeBackingStore();
  void dispatchMouse(NSEvent* event, int button, int phase);
  void moveCursor(NSEvent* event);
  // Draws the views from root on in painter order (all of them for a null root) over the areas.
  void drawViewTree(NSView* view, NSView* root, const std::vector<NSRect>& windowRects,
                    bool& started);
  void drawView(NSView* view, const std::vector<NSRect>& windowRects);
  void fillBackground(const std::vector<NSRect>& windowRects);

  NSRect mFrame{};
  NSUInteger mStyleMask = NSTitledWindowMask;
  NSInteger mWindowNumber = 0;
  std::uint32_t mDisplay = 1;
  CGFloat mScale = 1;
  CGContextRef mBackingStore = nullptr;
  NSRef<NSView> mContentView;
  NSResponder* mFirstResponder = nullptr;
  NSRef<NSView> mMouseDownView[3];
  NSRef<NSColor> mBackgroundColor;
  NSWindow* mParent = nullptr;
  std::vector<NSWindow*> mChildren;
  bool mVisible = false;
  bool mAcceptsMouseMoved = false;
  bool mReleasedWhenClosed = true;
  bool mOpaque = true;
  bool mHasShadow = true;
  bool mCanHide = true;
  bool mViewsNeedDisplay = false;
};
