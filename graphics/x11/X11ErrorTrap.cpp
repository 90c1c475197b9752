/*
 * Catches the X errors of a display within a scope: nested traps form a stack from sInnermost, and
 * an error marks the innermost trap for its display or goes on to the foreign handler.
 */
#include "graphics/x11/X11ErrorTrap.h"

std::atomic<X11ErrorTrap*> X11ErrorTrap::sInnermost{nullptr};

X11ErrorTrap::X11ErrorTrap(Display* display)
    : mDisplay(display), mOuter(sInnermost.load()), mPrevious(XSetErrorHandler(Handle))
{
  // A nested trap finds Handle itself as the previous handler; forwarding to it would recurse, so
  // it inherits the outer trap's foreign one.
  mForeign = mPrevious == Handle && mOuter != nullptr ? mOuter->mForeign : mPrevious;
  sInnermost.store(this);
}

X11ErrorTrap::~X11ErrorTrap()
{
  sInnermost.store(mOuter);
  XSetErrorHandler(mPrevious);
}

int X11ErrorTrap::Handle(Display* display, XErrorEvent* error)
{
  X11ErrorTrap* const innermost = sInnermost.load();
  for (X11ErrorTrap* trap = innermost; trap != nullptr; trap = trap->mOuter)
  {
    if (trap->mDisplay == display)
    {
      trap->mCaught = true;
      return 0;
    }
  }
  return innermost != nullptr && innermost->mForeign != nullptr
             ? innermost->mForeign(display, error)
             : 0;
}
