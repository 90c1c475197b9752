/*
 * Implements timers that run a block once or repeatedly, with fire dates counted from a base time.
 * The target and selector form is wrapped in a block, so both kinds go through make and fire
 * alike. A run loop holding the timer is expected to call fireScheduled, which advances a
 * repeating timer before running it. Invalidation is final: it takes the timer out of its run
 * loops and drops the block and user info.
 */
#include "Foundation/NSTimer.h"

#include "Foundation/NSDate.h"
#include "Foundation/NSRef.h"
#include "Foundation/NSRunLoop.h"

#include <cmath>

namespace
{
// The platform's floor for intervals of 0 or less.
constexpr NSTimeInterval kMinimumInterval = 0.0001;
} // namespace

NS_IMPLEMENT_CLASS(NSTimer, "NSTimer")

NSTimer::~NSTimer()
{
  releaseReferences();
}

NSTimer* NSTimer::make(NSTimeInterval interval, bool repeats, Block block, NSObject* userInfo)
{
  NSTimer* timer = alloc();
  timer->mInterval = interval > 0 ? interval : kMinimumInterval;
  timer->mBase = StandIn::ClockNow();
  // The first firing is due one interval after the base, not at once.
  timer->mCount = 1;
  timer->mRepeats = repeats;
  timer->mBlock = std::move(block);
  timer->mUserInfo = NSRef<NSObject>::retaining(userInfo);
  return NSAutoreleased(timer);
}

NSTimer* NSTimer::timerWithTimeInterval(NSTimeInterval interval, NSObject* target, SEL selector,
                                        NSObject* userInfo, bool repeats)
{
  // The block owns a reference to the target, which goes when the timer is invalidated.
  NSRef<NSObject> owner = NSRef<NSObject>::retaining(target);
  return make(
      interval, repeats,
      [owner, selector](NSTimer* timer) { owner->performSelector(selector, timer); }, userInfo);
}

NSTimer* NSTimer::timerWithTimeInterval(NSTimeInterval interval, bool repeats, Block block)
{
  return make(interval, repeats, std::move(block), nullptr);
}

NSTimer* NSTimer::scheduledTimerWithTimeInterval(NSTimeInterval interval, NSObject* target,
                                                 SEL selector, NSObject* userInfo, bool repeats)
{
  NSTimer* timer = timerWithTimeInterval(interval, target, selector, userInfo, repeats);
  NSRunLoop::currentRunLoop()->addTimer(timer, NSDefaultRunLoopMode);
  return timer;
}

NSTimer* NSTimer::scheduledTimerWithTimeInterval(NSTimeInterval interval, bool repeats, Block block)
{
  NSTimer* timer = timerWithTimeInterval(interval, repeats, std::move(block));
  NSRunLoop::currentRunLoop()->addTimer(timer, NSDefaultRunLoopMode);
  return timer;
}

void NSTimer::fire()
{
  // A block that fires its own timer again, directly or through a nested run loop, is ignored
  // here.
  if (!mValid || mFiring) return;
  NSRef<NSTimer> keep = NSRef<NSTimer>::retaining(this);
  mFiring = true;
  // The block may invalidate the timer, which empties mBlock. Running a copy keeps the closure and
  // its captures alive until it returns.
  Block block = mBlock;
  block(this);
  mFiring = false;
  if (!mRepeats) invalidate();
}

void NSTimer::fireScheduled(NSTimeInterval now)
{
  if (mRepeats)
  {
    // Fire once however late, then move to the first scheduled time still ahead. Fire dates
    // are counted from the base, so they do not drift.
    mCount = std::max(mCount, static_cast<long long>(std::floor((now - mBase) / mInterval)));
    // With base 10, interval 2 and now 15.5, floor(2.75) gives 2, and the loop steps to 3, due at
    // 16. The max above keeps the count from going backwards.
    while (fireTime() <= now)
      ++mCount;
  }
  fire();
}

void NSTimer::invalidate()
{
  if (!mValid) return;
  NSRef<NSTimer> keep = NSRef<NSTimer>::retaining(this);
  mValid = false;
  std::vector<NSRunLoop*> loops;
  // The list is emptied before the loops are called, so removeTimer cannot disturb the iteration.
  loops.swap(mRunLoops);
  for (NSRunLoop* loop : loops)
    loop->removeTimer(this);
  releaseReferences();
}

void NSTimer::releaseReferences()
{
  // The swap leaves mBlock empty before the old closure is destroyed, so code run by releasing the
  // target finds no block here.
  Block().swap(mBlock);
  mUserInfo.reset();
}

NSDate* NSTimer::fireDate() const
{
  return NSDate::dateWithTimeIntervalSinceReferenceDate(fireTime());
}

void NSTimer::setFireDate(NSDate* date)
{
  if (date == nullptr) return;
  mBase = date->timeIntervalSinceReferenceDate();
  // Count 0 makes the given date itself the next fire date; later ones follow at whole intervals
  // from it.
  mCount = 0;
}
