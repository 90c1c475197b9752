/*
 * Keeps the application's windows, their front-to-back order and the key window, without retaining
 * any of them. A window enters through addWindow and must leave through removeWindow, which clears
 * it from all three places, before it is destroyed. Events are passed on to windows from here, and
 * an observer on the main run loop displays the visible ones.
 */
#include "AppKit/NSApplication.h"

#include "AppKit/NSEvent.h"
#include "AppKit/NSWindow.h"
#include "Foundation/NSRef.h"
#include "Foundation/NSRunLoop.h"

#include <algorithm>

NS_IMPLEMENT_CLASS(NSApplication, "NSApplication")

bool NSApplicationLoad()
{
  return NSApplication::sharedApplication() != nullptr;
}

NSApplication* NSApplication::sharedApplication()
{
  static NSApplication* const app = []
  {
    NSApplication* shared = alloc();
    shared->makeImmortal();
    return shared;
  }();
  return app;
}

NSArray<NSWindow>* NSApplication::windows() const
{
  auto* result = NSMutableArray<NSWindow>::array();
  for (NSWindow* window : mWindows)
    result->addObject(window);
  return result;
}

NSArray<NSWindow>* NSApplication::orderedWindows() const
{
  auto* result = NSMutableArray<NSWindow>::array();
  for (NSWindow* window : mOrdered)
    result->addObject(window);
  return result;
}

NSWindow* NSApplication::windowWithWindowNumber(NSInteger windowNumber) const
{
  auto found =
      std::find_if(mWindows.begin(), mWindows.end(),
                   [windowNumber](NSWindow* w) { return w->windowNumber() == windowNumber; });
  return found != mWindows.end() ? *found : nullptr;
}

void NSApplication::sendEvent(NSEvent* event)
{
  if (event == nullptr) return;
  // Key events go to the key window whatever window number they carry; other events go to the
  // window they name. With no such window the event is dropped.
  bool key = event->type() == NSKeyDown || event->type() == NSKeyUp;
  if (NSWindow* window = key ? mKeyWindow : windowWithWindowNumber(event->windowNumber()))
    window->sendEvent(event);
}

void NSApplication::addWindow(NSWindow* window)
{
  mWindows.push_back(window);
  // Windows are displayed as the main run loop finishes each pass, as AppKit's observer does.
  NSRunLoop* main = mObserving ? nullptr : NSRunLoop::mainRunLoop();
  // If there is no main run loop yet, mObserving stays false and the next addWindow tries again.
  // Once set, it prevents a second observer.
  if (main != nullptr)
  {
    mObserving = true;
    main->addPassObserver([this] { displayVisibleWindows(); });
  }
}

void NSApplication::removeWindow(NSWindow* window)
{
  std::erase(mWindows, window);
  std::erase(mOrdered, window);
  if (mKeyWindow == window) mKeyWindow = nullptr;
}

void NSApplication::orderFront(NSWindow* window)
{
  // Erasing first moves a window that is already listed, rather than listing it twice.
  std::erase(mOrdered, window);
  mOrdered.insert(mOrdered.begin(), window);
}

void NSApplication::orderOut(NSWindow* window)
{
  std::erase(mOrdered, window);
}

void NSApplication::setKeyWindow(NSWindow* window)
{
  if (window == mKeyWindow) return;
  // Keeps the old key window alive until its callback returns. mKeyWindow changes before either
  // callback, so both find the new value in place.
  NSRef<NSWindow> previous = NSRef<NSWindow>::retaining(mKeyWindow);
  mKeyWindow = window;
  if (previous) previous->resignKeyWindow();
  if (window != nullptr) window->becomeKeyWindow();
}

void NSApplication::displayVisibleWindows()
{
  // Displaying a window may run code that reorders or removes windows, which would invalidate a
  // loop over mOrdered, so a retained copy is walked instead.
  std::vector<NSRef<NSWindow>> visible;
  for (NSWindow* window : mOrdered)
    visible.push_back(NSRef<NSWindow>::retaining(window));
  for (const NSRef<NSWindow>& window : visible)
    if (window->isVisible()) window->displayIfNeeded();
}
