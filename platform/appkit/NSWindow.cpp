// Windows: creation, frame and screen, ordering, key status, first responder, child windows.

#include "AppKit/NSWindow.h"

#include "AppKit/NSApplication.h"
#include "AppKit/NSColor.h"
#include "AppKit/NSScreen.h"
#include "AppKit/NSView.h"
#include "CoreGraphics/CGBitmapContext.h"

#include <algorithm>
#include <cmath>

namespace
{
// Shared by all windows; numbers are handed out in rising order and not returned when a window
// goes away.
NSInteger s_nextWindowNumber = 1;
}

NS_IMPLEMENT_CLASS(NSWindow, "NSWindow", NS_ACTION(NSWindow, orderFront),
                   NS_ACTION(NSWindow, orderOut), NS_ACTION(NSWindow, makeKeyAndOrderFront))

NSObject* NSWindow::init()
{
  return initWithContentRect(NSZeroRect, NSTitledWindowMask, NSBackingStoreBuffered, false);
}

NSWindow* NSWindow::initWithContentRect(NSRect contentRect, NSUInteger styleMask,
                                        NSBackingStoreType backing, bool defer)
{
  return initWithContentRect(contentRect, styleMask, backing, defer, nullptr);
}

NSWindow* NSWindow::initWithContentRect(NSRect contentRect, NSUInteger styleMask,
                                        NSBackingStoreType, bool, NSScreen* screen)
{
  mFrame = CGRectStandardize(contentRect);
  if (screen != nullptr)
  {
    // With a screen given, the rectangle is relative to that screen.
    mFrame.origin.x += screen->frame().origin.x;
    mFrame.origin.y += screen->frame().origin.y;
  }
  else
    screen = NSScreen::screenForRect(mFrame);
  // The display and scale must be known before makeBackingStore, which sizes the bitmap from the
  // scale. Without a matching screen the main display is used.
  mDisplay = screen != nullptr ? screen->displayID() : CGMainDisplayID();
  mScale = StandIn::DisplayScale(mDisplay);
  mStyleMask = styleMask;
  mWindowNumber = s_nextWindowNumber++;
  mBackgroundColor = NSRef<NSColor>::retaining(NSColor::windowBackgroundColor());
  NSApplication::sharedApplication()->addWindow(this);
  makeBackingStore();
  // The zero frame is only a start, since setContentView resizes the view to the window. The
  // window then holds its own reference, so the one from alloc is released.
  NSView* content = NSView::alloc()->initWithFrame(NSZeroRect);
  setContentView(content);
  content->release();
  return this;
}

NSWindow* NSWindow::initWithWindowRef(WindowRef windowRef)
{
  // The reference is the window object's own address, so the existing window is returned,
  // retained, in place of this new one. Callers must use the result and not the object they called
  // this on; a null reference gives null.
  auto* existing = reinterpret_cast<NSWindow*>(windowRef);
  if (existing != nullptr) existing->retain();
  release();
  return existing;
}

NSWindow::~NSWindow()
{
  NSApplication::sharedApplication()->removeWindow(this);
  // Parent and child windows point at each other without holding references, so both sides must be
  // unlinked here or they would keep a dangling pointer.
  for (NSWindow* child : mChildren)
    child->mParent = nullptr;
  if (mParent != nullptr) std::erase(mParent->mChildren, this);
  // The content view may live on through another reference and must forget this window.
  if (mContentView) mContentView->moveToWindow(nullptr);
  CGContextRelease(mBackingStore);
}

void NSWindow::makeBackingStore()
{
  CGContextRelease(std::exchange(mBackingStore, nullptr));
  // Rounds up to whole pixels so a fractional edge still has room: 100.3 points at scale 2 gives
  // 201 pixels. With a zero width or height there is no backing store and the pointer stays null.
  auto width = static_cast<size_t>(std::ceil(mFrame.size.width * mScale));
  auto height = static_cast<size_t>(std::ceil(mFrame.size.height * mScale));
  if (width == 0 || height == 0) return;
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  mBackingStore = CGBitmapContextCreate(nullptr, width, height, 8, 0, space,
                                        kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Big);
  // The bitmap context holds its own reference to the colour space.
  CGColorSpaceRelease(space);
  fillBackground({NSMakeRect(0, 0, mFrame.size.width, mFrame.size.height)});
}

void NSWindow::setContentView(NSView* view)
{
  if (view == nullptr || view == mContentView.get()) return;
  // The new view may sit inside the old content view or another view, and removing it there could
  // release its last reference.
  NSRef<NSView> keep = NSRef<NSView>::retaining(view);
  if (mContentView)
  {
    auto* focused = dynamic_cast<NSView*>(firstResponder());
    // The old view gives up the focus while it is still part of the window.
    if (focused != nullptr && focused->isDescendantOf(mContentView.get()))
      makeFirstResponder(nullptr);
    mContentView->moveToWindow(nullptr);
  }
  view->removeFromSuperview();
  // Set before moveToWindow, so hooks that ask for the window's content view already get the new
  // one.
  mContentView = keep;
  view->mFrame = NSMakeRect(0, 0, mFrame.size.width, mFrame.size.height);
  view->moveToWindow(this);
  view->setNeedsDisplay(true);
}

void NSWindow::setFrameOrigin(NSPoint origin)
{
  CGFloat dx = origin.x - mFrame.origin.x;
  CGFloat dy = origin.y - mFrame.origin.y;
  mFrame.origin = origin;
  // Children keep their offset from the parent, and theirs follow by recursion. Moving from
  // (100,100) to (200,150) shifts a child at (130,90) to (230,140).
  for (NSWindow* child : mChildren)
    child->setFrameOrigin(NSMakePoint(child->mFrame.origin.x + dx, child->mFrame.origin.y + dy));
  // A move onto a screen of another scale needs a new backing store.
  NSScreen* screen = NSScreen::screenForRect(mFrame);
  if (screen != nullptr && screen->displayID() != mDisplay)
  {
    mDisplay = screen->displayID();
    // Screens of equal scale can share the same bitmap, so just the display is updated. A rebuilt
    // store holds nothing but background, hence the full redraw.
    if (screen->backingScaleFactor() != mScale)
    {
      mScale = screen->backingScaleFactor();
      makeBackingStore();
      mContentView->setNeedsDisplay(true);
    }
  }
}

void NSWindow::setFrame(NSRect frame, bool display)
{
  frame = CGRectStandardize(frame);
  // Moves first, so child windows follow and a change of scale is settled before the bitmap is
  // rebuilt for the new size.
  setFrameOrigin(frame.origin);
  if (!CGSizeEqualToSize(frame.size, mFrame.size))
  {
    mFrame.size = frame.size;
    makeBackingStore();
    mContentView->mFrame = NSMakeRect(0, 0, frame.size.width, frame.size.height);
    mContentView->setNeedsDisplay(true);
  }
  if (display) displayIfNeeded();
}

NSScreen* NSWindow::screen() const
{
  return NSScreen::screenForDisplay(mDisplay);
}

NSPoint NSWindow::convertBaseToScreen(NSPoint point) const
{
  return NSMakePoint(point.x + mFrame.origin.x, point.y + mFrame.origin.y);
}

NSPoint NSWindow::convertScreenToBase(NSPoint point) const
{
  return NSMakePoint(point.x - mFrame.origin.x, point.y - mFrame.origin.y);
}

void NSWindow::orderFront(NSObject*)
{
  mVisible = true;
  NSApplication::sharedApplication()->orderFront(this);
  // Children are ordered after their parent, so they end up in front of it.
  for (NSWindow* child : mChildren)
    child->orderFront(nullptr);
  displayIfNeeded();
}

void NSWindow::orderOut(NSObject*)
{
  for (NSWindow* child : mChildren)
    child->orderOut(nullptr);
  mVisible = false;
  NSApplication* app = NSApplication::sharedApplication();
  app->orderOut(this);
  // A window off the screen must not stay key; the application is left without a key window rather
  // than picking another.
  if (app->keyWindow() == this) app->setKeyWindow(nullptr);
}

void NSWindow::makeKeyAndOrderFront(NSObject* sender)
{
  orderFront(sender);
  makeKeyWindow();
}

void NSWindow::makeKeyWindow()
{
  if (canBecomeKeyWindow()) NSApplication::sharedApplication()->setKeyWindow(this);
}

bool NSWindow::isKeyWindow() const
{
  return NSApplication::sharedApplication()->keyWindow() == this;
}

bool NSWindow::canBecomeKeyWindow() const
{
  // Either style bit is enough; a window with neither, such as a plain borderless one, is passed
  // over by makeKeyWindow.
  return (mStyleMask & (NSTitledWindowMask | NSResizableWindowMask)) != 0;
}

bool NSWindow::makeFirstResponder(NSResponder* responder)
{
  // The window itself stands for no focused responder, which is stored as null and reported as the
  // window by firstResponder.
  if (responder == this) responder = nullptr;
  if (responder == mFirstResponder) return true;
  // The current responder may refuse to resign, and then nothing changes. Once it has resigned it
  // is not restored, so if the new one is turned down below, the window itself is left as first
  // responder.
  if (mFirstResponder != nullptr && !mFirstResponder->resignFirstResponder()) return false;
  mFirstResponder = nullptr;
  if (responder == nullptr) return true;
  // A view of another window, or of none, cannot take this window's focus.
  auto* view = dynamic_cast<NSView*>(responder);
  if ((view != nullptr && view->window() != this) || !responder->acceptsFirstResponder())
    return false;
  // Stored before the call so that code run by becomeFirstResponder already finds the new
  // responder in place; undone if it refuses.
  mFirstResponder = responder;
  if (!responder->becomeFirstResponder())
  {
    mFirstResponder = nullptr;
    return false;
  }
  return true;
}

NSResponder* NSWindow::firstResponder()
{
  return mFirstResponder != nullptr ? mFirstResponder : this;
}

void NSWindow::addChildWindow(NSWindow* child, NSWindowOrderingMode)
{
  if (child == nullptr || child == this) return;
  // A child has one parent at a time, so it leaves the old one first. The ordering mode is not
  // used.
  if (child->mParent != nullptr) child->mParent->removeChildWindow(child);
  child->mParent = this;
  mChildren.push_back(child);
  if (mVisible) child->orderFront(nullptr);
}

void NSWindow::removeChildWindow(NSWindow* child)
{
  if (child == nullptr || child->mParent != this) return;
  std::erase(mChildren, child);
  child->mParent = nullptr;
}

NSArray<NSWindow>* NSWindow::childWindows() const
{
  // Returns a fresh array, so changing it does not alter the window's own list.
  auto* children = NSMutableArray<NSWindow>::array();
  for (NSWindow* child : mChildren)
    children->addObject(child);
  return children;
}

void NSWindow::close()
{
  // Ordering out and the release below may drop the last reference, so the window holds itself
  // until the end. Children are taken off the screen with it but stay attached.
  NSRef<NSWindow> keep = NSRef<NSWindow>::retaining(this);
  orderOut(nullptr);
  if (mParent != nullptr) mParent->removeChildWindow(this);
  if (mReleasedWhenClosed) release();
}

void NSWindow::setBackgroundColor(NSColor* color)
{
  mBackgroundColor = NSRef<NSColor>::retaining(color);
  mContentView->setNeedsDisplay(true);
}
