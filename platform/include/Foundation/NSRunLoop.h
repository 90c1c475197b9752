#pragma once
// Run loops: each thread has one; the host's main thread has the main run loop, on which the
// windows are displayed. The stand-in has no input sources, only timers: running a loop fires the
// timers of the running mode as their fire dates come, moving the process clock (NSDate.h) from
// one fire date to the next until the limit date.
//
// Modes are names. A timer added for NSRunLoopCommonModes fires in every common mode: the default
// mode, the event-tracking mode (a control being dragged, a menu open) and the modal-panel mode.

#include "Foundation/NSObject.h"
#include "Foundation/NSRef.h"

#include <functional>
#include <vector>

class NSDate;
class NSString;
class NSTimer;

NS_EXPORT extern NSString* const NSDefaultRunLoopMode;
NS_EXPORT extern NSString* const NSRunLoopCommonModes;
NS_EXPORT extern NSString* const NSEventTrackingRunLoopMode;
NS_EXPORT extern NSString* const NSModalPanelRunLoopMode;

class NS_EXPORT NSRunLoop : public NSObject
{
  NS_DECLARE_CLASS(NSRunLoop, NSObject)

  static NSRunLoop* currentRunLoop();
  static NSRunLoop* mainRunLoop();

  // The loop retains the timer until it is invalidated.
  void addTimer(NSTimer* timer, NSString* mode);

  // Fires what is due, then lets time pass until the limit date, firing timers of the mode as
  // they come due. False, without waiting, when the mode has no timers. Each firing runs inside
  // an autorelease pool, and after each pass the windows that need it are displayed.
  bool runModeBeforeDate(NSString* mode, NSDate* limitDate);
  // runModeBeforeDate in the default mode.
  void runUntilDate(NSDate* limitDate);
  // The mode being run, or nil.
  NSString* currentMode() const { return mCurrentMode; }

  // Runs after every pass of the loop, as the window system's display observer does.
  void addPassObserver(std::function<void()> observer);

protected:
  NSRunLoop() = default;
  ~NSRunLoop() override;

private:
  friend class NSTimer;
  struct Entry
  {
    NSRef<NSTimer> timer;
    bool common;
    std::vector<NSRef<NSString>> modes;
  };
  bool firesIn(const Entry& entry, NSString* mode) const;
  void removeTimer(NSTimer* timer);
  void firePass(NSString* mode);

  std::vector<Entry> mTimers;
  std::vector<std::function<void()>> mObservers;
  NSString* mCurrentMode = nullptr;
};
