#pragma once
// Timers fire on the run loops they are added to, at their fire date and then every interval.
// A repeating timer keeps its schedule: when the loop comes late by several intervals the timer
// fires once and its next fire date is the first scheduled one still ahead. A timer retains its
// target (and user info) until it is invalidated; a one-shot timer invalidates itself after
// firing.

#include "Foundation/NSObject.h"
#include "Foundation/NSRef.h"

#include <functional>
#include <vector>

class NSDate;
class NSRunLoop;

class NS_EXPORT NSTimer : public NSObject
{
  NS_DECLARE_CLASS(NSTimer, NSObject)

  using Block = std::function<void(NSTimer*)>;

  // Autoreleased, not yet on a run loop. The selector is an action method of the target, sent
  // with the timer as its argument. An interval of 0 or less is taken as 0.1 milliseconds.
  static NSTimer* timerWithTimeInterval(NSTimeInterval interval, NSObject* target, SEL selector,
                                        NSObject* userInfo, bool repeats);
  static NSTimer* timerWithTimeInterval(NSTimeInterval interval, bool repeats, Block block);
  // As above, and added to the current run loop in the default mode.
  static NSTimer* scheduledTimerWithTimeInterval(NSTimeInterval interval, NSObject* target,
                                                 SEL selector, NSObject* userInfo, bool repeats);
  static NSTimer* scheduledTimerWithTimeInterval(NSTimeInterval interval, bool repeats,
                                                 Block block);

  // Fires now. A repeating timer keeps its schedule; a one-shot timer is invalidated.
  void fire();
  // Removes the timer from its run loops and releases its target; it never fires again.
  void invalidate();
  bool isValid() const { return mValid; }

  // 0 for a one-shot timer, as on the platform.
  NSTimeInterval timeInterval() const { return mRepeats ? mInterval : 0; }
  NSDate* fireDate() const;
  void setFireDate(NSDate* date);
  NSObject* userInfo() const { return mUserInfo.get(); }

protected:
  NSTimer() = default;
  ~NSTimer() override;

private:
  friend class NSRunLoop;
  static NSTimer* make(NSTimeInterval interval, bool repeats, Block block, NSObject* userInfo);
  // Called by a run loop when the fire date has come.
  void fireScheduled(NSTimeInterval now);
  void releaseReferences();

  NSTimeInterval fireTime() const { return mBase + static_cast<double>(mCount) * mInterval; }

  NSTimeInterval mInterval = 0;
  NSTimeInterval mBase = 0;
  long long mCount = 0;
  bool mRepeats = false;
  bool mValid = true;
  bool mFiring = false;
  Block mBlock;
  NSRef<NSObject> mUserInfo;
  std::vector<NSRunLoop*> mRunLoops;
};
