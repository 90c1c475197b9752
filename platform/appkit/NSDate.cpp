/*
 * Gives the program its own clock, which NSDate reads instead of the system time. It starts at the
 * system time on first use, then stands still until AdvanceClock or ClockAdvanceTo moves it
 * forward. Dates are plain seconds from the reference date.
 */
#include "Foundation/NSDate.h"

#include "Clock.h"

#include <atomic>
#include <chrono>

namespace
{

// Seconds between the Unix epoch and the reference date.
constexpr NSTimeInterval kReferenceOffset = 978307200.0;

std::atomic<NSTimeInterval>& Clock()
{
  static std::atomic<NSTimeInterval> clock{
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() -
      kReferenceOffset};
  return clock;
}

} // namespace

NSTimeInterval StandIn::ClockNow()
{
  return Clock().load();
}

void StandIn::AdvanceClock(NSTimeInterval seconds)
{
  // The negated test turns away NaN along with zero and negative values.
  if (!(seconds > 0)) return;
  std::atomic<NSTimeInterval>& clock = Clock();
  NSTimeInterval now = clock.load();
  // A failed exchange reloads now, so the sum is worked out afresh and threads adding 2 and 3
  // seconds together move the clock by 5.
  while (!clock.compare_exchange_weak(now, now + seconds))
  {
  }
}

void ClockAdvanceTo(NSTimeInterval time)
{
  std::atomic<NSTimeInterval>& clock = Clock();
  NSTimeInterval now = clock.load();
  // Testing now again after each failed exchange stops the loop if another thread has already
  // passed time, so the clock is not set back.
  while (now < time && !clock.compare_exchange_weak(now, time))
  {
  }
}

NS_IMPLEMENT_CLASS(NSDate, "NSDate")

NSDate* NSDate::dateWithTimeIntervalSinceReferenceDate(NSTimeInterval seconds)
{
  NSDate* date = alloc();
  date->mTime = seconds;
  return NSAutoreleased(date);
}

NSDate* NSDate::date()
{
  return dateWithTimeIntervalSinceReferenceDate(StandIn::ClockNow());
}

NSDate* NSDate::dateWithTimeIntervalSinceNow(NSTimeInterval seconds)
{
  return dateWithTimeIntervalSinceReferenceDate(StandIn::ClockNow() + seconds);
}

NSDate* NSDate::distantFuture()
{
  // Year 4001, as the platform's distant future.
  return dateWithTimeIntervalSinceReferenceDate(63113904000.0);
}

NSTimeInterval NSDate::timeIntervalSinceNow() const
{
  return mTime - StandIn::ClockNow();
}

NSDate* NSDate::dateByAddingTimeInterval(NSTimeInterval seconds) const
{
  return dateWithTimeIntervalSinceReferenceDate(mTime + seconds);
}

bool NSDate::isEqual(const NSObject* other) const
{
  auto* date = dynamic_cast<const NSDate*>(other);
  return date != nullptr && date->mTime == mTime;
}
