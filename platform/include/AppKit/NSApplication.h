#pragma once
// The application: the process's windows, their order on screen and the key window.

#include "AppKit/NSResponder.h"
#include "Foundation/NSArray.h"

#include <vector>

class NSWindow;

// What a modal panel or alert answers.
using NSModalResponse = NSInteger;
enum : NSModalResponse
{
  NSModalResponseCancel = 0,
  NSModalResponseOK = 1
};

// Sets up Cocoa for a host that is not itself a Cocoa application; true when it is ready.
NS_EXPORT bool NSApplicationLoad();

class NS_EXPORT NSApplication : public NSResponder
{
  NS_DECLARE_CLASS(NSApplication, NSResponder)

  static NSApplication* sharedApplication();

  NSWindow* keyWindow() const { return mKeyWindow; }
  // Every window of the process, in the order they were made.
  NSArray<NSWindow>* windows() const;
  // The visible windows, front to back.
  NSArray<NSWindow>* orderedWindows() const;
  NSWindow* windowWithWindowNumber(NSInteger windowNumber) const;
  // Key events go to the key window, other events to the window they name.
  void sendEvent(NSEvent* event);

protected:
  NSApplication() = default;

private:
  friend class NSWindow;
  void addWindow(NSWindow* window);
  void removeWindow(NSWindow* window);
  void orderFront(NSWindow* window);
  void orderOut(NSWindow* window);
  void setKeyWindow(NSWindow* window);
  void displayVisibleWindows();

  std::vector<NSWindow*> mWindows;
  std::vector<NSWindow*> mOrdered;
  NSWindow* mKeyWindow = nullptr;
  bool mObserving = false;
};
