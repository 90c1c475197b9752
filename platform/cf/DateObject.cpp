/*
 * Stores a date as one floating-point number of seconds and converts to and from Unix time by a
 * fixed offset. Equality is exact, with no tolerance.
 */
#include "DateObject.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

CFDateObject::CFDateObject(CFAllocatorRef allocator, CFAbsoluteTime time)
    : Object(kTypeID, allocator), time_(time)
{
}

bool CFDateObject::equals(const Object& other) const
{
  return time_ == static_cast<const CFDateObject&>(other).time_;
}

CFHashCode CFDateObject::hash() const
{
  // Converting NaN or infinity to an integer is undefined, so they hash to 0. The fraction is
  // dropped: 5.2 and 5.9 both hash to 5 but are not equal.
  return std::isfinite(time_) ? static_cast<CFHashCode>(static_cast<int64_t>(time_)) : 0;
}

std::string CFDateObject::describe() const
{
  const double unixTime = std::floor(time_ + kCFAbsoluteTimeIntervalSince1970);
  // Rules out values that gmtime_r could not turn into a calendar date. Time 0 becomes 978307200
  // and prints as 2001-01-01 00:00:00 +0000.
  if (!std::isfinite(unixTime) || std::fabs(unixTime) > 1e15) return "<CFDate>";
  const auto seconds = static_cast<std::time_t>(unixTime);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &parts);
  return text;
}

extern "C"
{

  const CFTimeInterval kCFAbsoluteTimeIntervalSince1970 = 978307200.0;

  CFAbsoluteTime CFAbsoluteTimeGetCurrent(void)
  {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count() - kCFAbsoluteTimeIntervalSince1970;
  }

  CFTypeID CFDateGetTypeID(void)
  {
    return CFDateObject::kTypeID;
  }

  CFDateRef CFDateCreate(CFAllocatorRef allocator, CFAbsoluteTime at)
  {
    return cf::make<CFDateObject>(allocator, at);
  }

  CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef theDate)
  {
    const CFDateObject* d = cf::as<CFDateObject>(theDate);
    return d ? d->time() : 0;
  }
}
