#pragma once

// Counts the clicks of one button as a desktop does, since X11 reports each press on its own: a
// press soon after the previous one and close to it continues the series (2 for a double
// click, 3 for a triple), any other press starts a new series at 1.
class X11ClickCounter
{
public:
  // A press no later than this after the previous one continues the series.
  static constexpr unsigned long kIntervalMillis = 400;
  // ... when it is no more than this many pixels away from it on either axis.
  static constexpr int kSlopPixels = 4;

  // The press at server time `time` (milliseconds, wrapping) and point (x, y): its click count.
  int Press(unsigned long time, int x, int y);
  // Starts the next press afresh (the pointer left, another button was pressed).
  void Reset() { mCount = 0; }

private:
  int mCount = 0;
  unsigned long mTime = 0;
  int mX = 0, mY = 0;
};
