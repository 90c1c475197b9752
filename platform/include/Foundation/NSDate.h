#pragma once
// Dates on the process clock, in seconds since the reference date (1 January 2001).
//
// The stand-in's clock starts at the wall-clock time when the process first reads it and then
// moves only when a run loop waits for its next timer (time passes while the host lets the loop
// run) or when a host or test advances it. Runs are therefore reproducible: a 25-per-second timer
// fires exactly 25 times while the loop runs for one second, however fast the machine is.

#include "Foundation/NSObject.h"

class NS_EXPORT NSDate : public NSObject
{
  NS_DECLARE_CLASS(NSDate, NSObject)

  static NSDate* date();
  static NSDate* dateWithTimeIntervalSinceNow(NSTimeInterval seconds);
  static NSDate* dateWithTimeIntervalSinceReferenceDate(NSTimeInterval seconds);
  static NSDate* distantFuture();

  NSTimeInterval timeIntervalSinceReferenceDate() const { return mTime; }
  NSTimeInterval timeIntervalSinceNow() const;
  NSDate* dateByAddingTimeInterval(NSTimeInterval seconds) const;

  bool isEqual(const NSObject* other) const override;

protected:
  NSDate() = default;

private:
  NSTimeInterval mTime = 0;
};

namespace StandIn
{

// The clock's current time, in seconds since the reference date.
NS_EXPORT NSTimeInterval ClockNow();
// Moves the clock forward without running anything; timers that fall due fire the next time a
// run loop runs. A negative amount is ignored.
NS_EXPORT void AdvanceClock(NSTimeInterval seconds);

} // namespace StandIn
