#include "graphics/x11/X11ClickCounter.h"

#include <cstdlib>

int X11ClickCounter::Press(unsigned long time, int x, int y)
{
  // Server time is 32-bit milliseconds; the unsigned difference stays right across its wrap.
  const unsigned long elapsed = (time - mTime) & 0xFFFFFFFFUL;
  const bool continues = mCount > 0 && elapsed <= kIntervalMillis &&
                         std::abs(x - mX) <= kSlopPixels && std::abs(y - mY) <= kSlopPixels;
  mCount = continues ? mCount + 1 : 1;
  mTime = time;
  mX = x;
  mY = y;
  return mCount;
}
