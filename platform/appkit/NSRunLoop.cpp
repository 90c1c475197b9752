/*
 * Runs timers and pass observers for a thread, one loop per thread, created on first use. addTimer
 * records the modes in which a timer fires; runModeBeforeDate alternates between firePass, which
 * fires what is due, and moving the clock to the next fire time. Loops retain their timers, while
 * timers hold plain pointers back, which the loop's destructor removes. Delayed selectors are
 * built on the same timers.
 */
#include "Foundation/NSRunLoop.h"

#include "Foundation/NSAutoreleasePool.h"
#include "Foundation/NSDate.h"
#include "Foundation/NSRef.h"
#include "Foundation/NSString.h"
#include "Foundation/NSTimer.h"

#include "Clock.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>

NSString* const NSDefaultRunLoopMode = NSString::constant("kCFRunLoopDefaultMode");
NSString* const NSRunLoopCommonModes = NSString::constant("kCFRunLoopCommonModes");
NSString* const NSEventTrackingRunLoopMode = NSString::constant("NSEventTrackingRunLoopMode");
NSString* const NSModalPanelRunLoopMode = NSString::constant("NSModalPanelRunLoopMode");

namespace
{

// The thread that loaded the library is the host's main thread.
const std::thread::id s_mainThread = std::this_thread::get_id();
// Lets other threads find the main loop. It is null until the main thread first asks for its loop,
// so mainRunLoop can return null elsewhere.
std::atomic<NSRunLoop*> s_mainRunLoop{nullptr};
thread_local NSRef<NSRunLoop> t_runLoop;

// The modes in which a timer added for NSRunLoopCommonModes fires.
bool IsCommonMode(NSString* mode)
{
  return mode->isEqualToString(NSDefaultRunLoopMode) ||
         mode->isEqualToString(NSEventTrackingRunLoopMode) ||
         mode->isEqualToString(NSModalPanelRunLoopMode);
}

} // namespace

NS_IMPLEMENT_CLASS(NSRunLoop, "NSRunLoop")

NSRunLoop* NSRunLoop::currentRunLoop()
{
  if (!t_runLoop)
  {
    t_runLoop = NSRef<NSRunLoop>(alloc());
    if (std::this_thread::get_id() == s_mainThread) s_mainRunLoop = t_runLoop.get();
  }
  return t_runLoop.get();
}

NSRunLoop* NSRunLoop::mainRunLoop()
{
  if (std::this_thread::get_id() == s_mainThread) return currentRunLoop();
  return s_mainRunLoop.load();
}

NSRunLoop::~NSRunLoop()
{
  if (s_mainRunLoop.load() == this) s_mainRunLoop = nullptr;
  for (Entry& entry : mTimers)
    std::erase(entry.timer->mRunLoops, this);
}

void NSRunLoop::addTimer(NSTimer* timer, NSString* mode)
{
  if (timer == nullptr || mode == nullptr || !timer->isValid()) return;
  auto found = std::find_if(mTimers.begin(), mTimers.end(),
                            [timer](const Entry& e) { return e.timer.get() == timer; });
  // A timer has one entry however often it is added; later calls extend its modes, and the back
  // pointer is stored once.
  if (found == mTimers.end())
  {
    timer->mRunLoops.push_back(this);
    found = mTimers.insert(mTimers.end(), Entry{NSRef<NSTimer>::retaining(timer), false, {}});
  }
  if (mode->isEqualToString(NSRunLoopCommonModes))
    found->common = true;
  else if (std::none_of(found->modes.begin(), found->modes.end(),
                        [mode](const NSRef<NSString>& m) { return m->isEqualToString(mode); }))
    found->modes.emplace_back(mode->copy());
}

void NSRunLoop::removeTimer(NSTimer* timer)
{
  // The entry goes before its references are released, as a release may reach this loop again.
  auto found = std::find_if(mTimers.begin(), mTimers.end(),
                            [timer](const Entry& e) { return e.timer.get() == timer; });
  if (found == mTimers.end()) return;
  Entry entry = std::move(*found);
  mTimers.erase(found);
}

bool NSRunLoop::firesIn(const Entry& entry, NSString* mode) const
{
  if (entry.common && IsCommonMode(mode)) return true;
  return std::any_of(entry.modes.begin(), entry.modes.end(),
                     [mode](const NSRef<NSString>& m) { return m->isEqualToString(mode); });
}

void NSRunLoop::firePass(NSString* mode)
{
  NSTimeInterval now = StandIn::ClockNow();
  // Due timers are collected with references of their own before any fires, because a callback may
  // add or remove timers and so change mTimers.
  std::vector<NSRef<NSTimer>> due;
  for (const Entry& entry : mTimers)
    if (firesIn(entry, mode) && entry.timer->fireTime() <= now) due.push_back(entry.timer);
  // The sort is stable, so timers with equal fire times fire in the order they were added.
  std::stable_sort(due.begin(), due.end(),
                   [](const NSRef<NSTimer>& a, const NSRef<NSTimer>& b)
                   { return a->fireTime() < b->fireTime(); });
  for (const NSRef<NSTimer>& timer : due)
  {
    NSAutoreleasePool pool;
    // Checked again because a timer fired earlier in this pass may have invalidated this one.
    if (timer->isValid()) timer->fireScheduled(now);
  }
  // Observers may add or remove observers of their own; run the ones present now.
  std::vector<std::function<void()>> observers = mObservers;
  for (const std::function<void()>& observer : observers)
  {
    NSAutoreleasePool pool;
    observer();
  }
}

bool NSRunLoop::runModeBeforeDate(NSString* mode, NSDate* limitDate)
{
  // Without a timer for this mode there is nothing to run: no pass is made, observers are not
  // called and the result is false.
  if (mode == nullptr || std::none_of(mTimers.begin(), mTimers.end(),
                                      [&](const Entry& e) { return firesIn(e, mode); }))
    return false;
  // A callback may release the last other reference to this loop, whose members are still used
  // below.
  NSRef<NSRunLoop> keep = NSRef<NSRunLoop>::retaining(this);
  // Callbacks may run the loop again in another mode, so the outer mode is remembered and put back
  // at the end.
  NSString* outerMode = mCurrentMode;
  mCurrentMode = mode;
  NSTimeInterval limit =
      limitDate != nullptr ? limitDate->timeIntervalSinceReferenceDate() : StandIn::ClockNow();
  for (;;)
  {
    firePass(mode);
    bool pending = false;
    NSTimeInterval next = std::numeric_limits<NSTimeInterval>::infinity();
    for (const Entry& entry : mTimers)
      if (firesIn(entry, mode) && !entry.timer->mFiring)
      {
        pending = true;
        next = std::min(next, entry.timer->fireTime());
      }
    // With nothing left to wait for the loop returns at once, as a loop without sources does.
    if (!pending) break;
    // With a limit of 10 and fire times 4, 8 and 12, the clock is moved to 4 and 8 with a pass at
    // each, then to 10, where the loop ends because 12 is past the limit. A timer due exactly at
    // the limit still gets its pass.
    ClockAdvanceTo(std::min(next, limit));
    if (next > limit) break;
  }
  mCurrentMode = outerMode;
  return true;
}

void NSRunLoop::runUntilDate(NSDate* limitDate)
{
  runModeBeforeDate(NSDefaultRunLoopMode, limitDate);
}

void NSRunLoop::addPassObserver(std::function<void()> observer)
{
  mObservers.push_back(std::move(observer));
}

void NSObject::performSelectorAfterDelay(SEL sel, NSObject* argument, NSTimeInterval delay)
{
  // The closure owns both references, so receiver and argument stay alive until the timer lets go
  // of it.
  NSRef<NSObject> receiver = NSRef<NSObject>::retaining(this);
  NSRef<NSObject> held = NSRef<NSObject>::retaining(argument);
  NSTimer::scheduledTimerWithTimeInterval(delay, false,
                                          [receiver, held, sel](NSTimer*)
                                          { receiver->performSelector(sel, held.get()); });
}
