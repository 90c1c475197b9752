// Timers on run loops driven against the process clock.

#include <Foundation/NSAutoreleasePool.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSRef.h>
#include <Foundation/NSRunLoop.h>
#include <Foundation/NSString.h>
#include <Foundation/NSTimer.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Drives timers through the current run loop on a clock that moves only when the loop runs or a
// test advances it, so firings land on exact times and counts can be worked out beforehand. Ticker
// is the target for selector timers and logs when it was called; the other timers take a lambda
// that counts. The loop outlives a single test, so repeating timers are invalidated before a test
// ends. Tests that watch lifetimes zero the dealloc counter first.
class Ticker : public NSObject
{
  NS_DECLARE_CLASS(Ticker, NSObject)

  void onTimer(NSTimer* timer)
  {
    // Stored relative to mStart, since the clock is not reset between tests and absolute values
    // would depend on what ran before.
    mTimes.push_back(StandIn::ClockNow() - mStart);
    mLast = timer;
  }

  // Read when the Ticker is made. The logged times are multiples of the interval only if the timer
  // is created before the clock moves again.
  NSTimeInterval mStart = StandIn::ClockNow();
  std::vector<NSTimeInterval> mTimes;
  // Holds no reference, so it is good for comparing with a timer but not for using one that may
  // have gone.
  NSTimer* mLast = nullptr;

protected:
  ~Ticker() override { ++s_deallocs; }

public:
  static inline int s_deallocs = 0;
};

} // namespace

NS_IMPLEMENT_CLASS(Ticker, "Ticker_vTest", NS_ACTION(Ticker, onTimer))

namespace
{

// The colon is part of the selector's name and stands for the one argument. "onTimer" without it
// would be a different selector.
SEL OnTimer()
{
  return sel_registerName("onTimer:");
}

class RunLoopTest : public ::testing::Test
{
protected:
  void runFor(NSTimeInterval seconds, NSString* mode = NSDefaultRunLoopMode)
  {
    // One call serves all the timers that fall due up to the date; it does not return after the
    // first firing.
    mLoop->runModeBeforeDate(mode, NSDate::dateWithTimeIntervalSinceNow(seconds));
  }

  NSAutoreleasePool mPool;
  NSRunLoop* mLoop = NSRunLoop::currentRunLoop();
  NSRef<Ticker> mTicker{Ticker::alloc()};
};

TEST_F(RunLoopTest, ARepeatingTimerFiresAtItsIntervalAsTimePasses)
{
  NSTimer* timer = NSTimer::timerWithTimeInterval(0.04, mTicker.get(), OnTimer(), nullptr, true);
  mLoop->addTimer(timer, NSRunLoopCommonModes);
  EXPECT_DOUBLE_EQ(timer->timeInterval(), 0.04);

  runFor(1.0);
  // 1.0 / 0.04 = 25, and the last tick falls on the end of the run itself, so a timer due exactly
  // at the limit still fires.
  ASSERT_EQ(mTicker->mTimes.size(), 25u);
  for (std::size_t i = 0; i < mTicker->mTimes.size(); ++i)
    EXPECT_NEAR(mTicker->mTimes[i], 0.04 * static_cast<double>(i + 1), 1e-6) << i;
  EXPECT_EQ(mTicker->mLast, timer);
  EXPECT_NEAR(StandIn::ClockNow() - mTicker->mStart, 1.0, 1e-6);

  timer->invalidate();
  EXPECT_FALSE(timer->isValid());
  // With no timer left the loop returns at once and time stands still.
  NSTimeInterval before = StandIn::ClockNow();
  EXPECT_FALSE(
      mLoop->runModeBeforeDate(NSDefaultRunLoopMode, NSDate::dateWithTimeIntervalSinceNow(1)));
  // Exact equality, because the clock must not have moved at all.
  EXPECT_EQ(StandIn::ClockNow(), before);
  EXPECT_EQ(mTicker->mTimes.size(), 25u);
}

TEST_F(RunLoopTest, ALateLoopFiresOnceAndKeepsTheSchedule)
{
  NSTimer* timer =
      NSTimer::scheduledTimerWithTimeInterval(0.04, mTicker.get(), OnTimer(), nullptr, true);
  NSTimeInterval firstFire = timer->fireDate()->timeIntervalSinceReferenceDate();
  // 0.039 s is 0.001 s short of the first tick. A run of zero seconds fires what is already due
  // and nothing else.
  StandIn::AdvanceClock(0.039);
  runFor(0);
  EXPECT_TRUE(mTicker->mTimes.empty());

  // The clock now stands at 0.239 s, past the ticks at 0.04, 0.08, 0.12, 0.16 and 0.20 s. The five
  // become a single firing.
  StandIn::AdvanceClock(0.2);
  runFor(0);
  EXPECT_EQ(mTicker->mTimes.size(), 1u);
  // Next fire: the first scheduled time after now (0.239 s), the tick at 0.24 s.
  EXPECT_NEAR(timer->fireDate()->timeIntervalSinceReferenceDate() - firstFire, 5 * 0.04, 1e-6);
  timer->invalidate();
}

TEST_F(RunLoopTest, InvalidationStopsATimerAndReleasesItsTarget)
{
  Ticker::s_deallocs = 0;
  Ticker* target = Ticker::alloc();
  NSTimer* timer = NSTimer::scheduledTimerWithTimeInterval(0.01, target, OnTimer(), nullptr, true);
  // From here the timer holds the only reference. The raw pointer stays usable until the timer is
  // invalidated, and must not be touched afterwards.
  target->release();
  runFor(0.05);
  EXPECT_EQ(target->mTimes.size(), 5u);
  EXPECT_EQ(Ticker::s_deallocs, 0);

  int fired = 0;
  // Due at 0.05 + 0.015 = 0.065 s, between two ticks of the first timer. Its callback invalidates
  // that timer while the loop is running, which drops the target.
  NSTimer::scheduledTimerWithTimeInterval(0.015, false,
                                          [&](NSTimer*)
                                          {
                                            ++fired;
                                            timer->invalidate();
                                          });
  runFor(0.1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(Ticker::s_deallocs, 1);
}

TEST_F(RunLoopTest, AOneShotTimerFiresOnceAndInvalidatesItself)
{
  int fired = 0;
  NSTimer* timer = NSTimer::scheduledTimerWithTimeInterval(0.5, false, [&](NSTimer*) { ++fired; });
  // The loop lets go of a one-shot timer once it has fired. This reference keeps the pointer valid
  // for the checks after the run.
  timer->retain();
  // A one-shot timer reports an interval of 0, not its delay of 0.5 s.
  EXPECT_EQ(timer->timeInterval(), 0);
  runFor(2);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer->isValid());
  // Firing an invalid timer by hand does nothing, so the count stays at 1.
  timer->fire();
  EXPECT_EQ(fired, 1);
  timer->release();
}

TEST_F(RunLoopTest, TimersFireOnlyInTheirModes)
{
  int common = 0;
  int defaultOnly = 0;
  int tracking = 0;
  NSTimer* a = NSTimer::timerWithTimeInterval(0.1, true, [&](NSTimer*) { ++common; });
  NSTimer* b = NSTimer::timerWithTimeInterval(0.1, true, [&](NSTimer*) { ++defaultOnly; });
  NSTimer* c = NSTimer::timerWithTimeInterval(0.1, true, [&](NSTimer*) { ++tracking; });
  // The common modes take in both the default and the tracking mode, so this timer runs in either
  // of the two runs below.
  mLoop->addTimer(a, NSRunLoopCommonModes);
  mLoop->addTimer(b, NSDefaultRunLoopMode);
  mLoop->addTimer(c, NSEventTrackingRunLoopMode);

  // Ticks at 0.1, 0.2 and 0.3 s fall within 0.35 s, giving three firings for each timer that
  // belongs to this mode.
  runFor(0.35, NSEventTrackingRunLoopMode);
  EXPECT_EQ(common, 3);
  EXPECT_EQ(defaultOnly, 0);
  EXPECT_EQ(tracking, 3);

  // This run covers 0.35 to 0.55 s. The common timer adds its ticks at 0.4 and 0.5 s, going from 3
  // to 5.
  runFor(0.2, NSDefaultRunLoopMode);
  EXPECT_EQ(common, 5);
  // b fell due during the tracking run: it fires once for the time it missed, then on schedule.
  EXPECT_EQ(defaultOnly, 3);
  EXPECT_EQ(tracking, 3);

  // A mode that is not a common one runs only its own timers.
  NSString* custom = NSString::stringWithUTF8String("custom");
  // Adding a timer to the common modes does not put it in this one, so the loop finds nothing to
  // run and returns false.
  EXPECT_FALSE(mLoop->runModeBeforeDate(custom, NSDate::dateWithTimeIntervalSinceNow(1)));
  for (NSTimer* t : {a, b, c})
    t->invalidate();
}

TEST_F(RunLoopTest, ANestedRunLetsOtherTimersFireButNotTheRunningOne)
{
  int outer = 0;
  int inner = 0;
  NSTimer* ticking = NSTimer::timerWithTimeInterval(0.04, true, [&](NSTimer*) { ++inner; });
  mLoop->addTimer(ticking, NSRunLoopCommonModes);
  NSTimer* modal = NSTimer::scheduledTimerWithTimeInterval(
      0.1, false,
      [&](NSTimer*)
      {
        ++outer;
        EXPECT_EQ(mLoop->currentMode(), NSDefaultRunLoopMode);
        // Runs the loop again from inside a firing, moving the clock from 0.1 to 0.5 s. The mode
        // must return to the outer one when the inner run ends.
        runFor(0.4, NSEventTrackingRunLoopMode);
        EXPECT_TRUE(mLoop->currentMode()->isEqualToString(NSDefaultRunLoopMode));
      });
  (void)modal;
  runFor(0.1);
  EXPECT_EQ(outer, 1);
  // Two ticks come before the nested run, at 0.04 and 0.08 s, and ten during it, from 0.12 to 0.48
  // s.
  EXPECT_EQ(inner, 12);
  // The loop has a mode only while it is running.
  EXPECT_EQ(mLoop->currentMode(), nullptr);
  ticking->invalidate();
}

TEST_F(RunLoopTest, EachFiringRunsInsideAnAutoreleasePool)
{
  NSUInteger depthInside = 0;
  NSTimer::scheduledTimerWithTimeInterval(
      0.01, false, [&](NSTimer*) { depthInside = NSAutoreleasePool::depth(); });
  runFor(0.02);
  // Objects a callback autoreleases are thus freed when that firing ends, and do not pile up in
  // the fixture's pool during a long run.
  EXPECT_EQ(depthInside, NSAutoreleasePool::depth() + 1);
}

TEST_F(RunLoopTest, PerformAfterDelayKeepsTheReceiverUntilItRuns)
{
  Ticker::s_deallocs = 0;
  Ticker* target = Ticker::alloc();
  // The pending call retains the receiver, so after the release below it is the only owner.
  target->performSelectorAfterDelay(OnTimer(), nullptr, 0.05);
  target->release();
  // 0.04 s stops short of the 0.05 s delay. The next run reaches 0.06 s, where the call is made
  // and the receiver freed.
  runFor(0.04);
  EXPECT_EQ(Ticker::s_deallocs, 0);
  runFor(0.02);
  EXPECT_EQ(Ticker::s_deallocs, 1);
}

TEST(DateTest, DatesAreOnTheProcessClock)
{
  NSAutoreleasePool pool;
  NSDate* soon = NSDate::dateWithTimeIntervalSinceNow(2);
  StandIn::AdvanceClock(0.5);
  EXPECT_NEAR(soon->timeIntervalSinceNow(), 1.5, 1e-6);
  // The clock does not go backwards: a negative advance is ignored, otherwise the date would now
  // be 11.5 s away.
  StandIn::AdvanceClock(-10);
  EXPECT_NEAR(soon->timeIntervalSinceNow(), 1.5, 1e-6);
  EXPECT_TRUE(soon->isEqual(soon->dateByAddingTimeInterval(0)));
  EXPECT_GT(NSDate::distantFuture()->timeIntervalSinceNow(), 1e10);
}

} // namespace
