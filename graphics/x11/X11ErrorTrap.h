#pragma once

// Keeps the X errors of one connection away from the rest of the process while it lives. Xlib
// has one error handler per process, and its default one ends the process; an editor inside a
// host must end neither the host nor show its errors to the host's handler. A trap installs its
// handler for its own life (set it around every use of the editor's connection, so that errors
// arriving late are caught too): an error of its connection is recorded, one of any other
// connection goes to the handler that was set before, and the destructor sets that one again.
// Traps nest (the innermost one of a connection records its errors), last in, first out, on
// the thread that uses the editor's connection.

#include <X11/Xlib.h>

#include <atomic>

class X11ErrorTrap
{
public:
  explicit X11ErrorTrap(Display* display);
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // Whether an error of the connection has arrived since the trap was set. An error arrives
  // when Xlib reads it: XSync first to wait for those of every request made so far.
  bool Caught() const { return mCaught; }

private:
  static int Handle(Display* display, XErrorEvent* error);

  Display* mDisplay;
  X11ErrorTrap* mOuter;
  XErrorHandler mPrevious;
  // The first handler not of a trap: where errors of other connections go.
  XErrorHandler mForeign;
  bool mCaught = false;

  // The innermost trap; read by the handler on whichever thread Xlib reports an error.
  static std::atomic<X11ErrorTrap*> sInnermost;
};
