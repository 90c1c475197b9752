// The borderless child window that carries the editor above a host's window. Borderless
// windows cannot become key by default; this one can, so the editor's text fields take typing.
#pragma once

#include <AppKit/NSWindow.h>

class CustomCocoaWindow : public NSWindow
{
  NS_DECLARE_CLASS(CustomCocoaWindow, NSWindow)

  bool canBecomeKeyWindow() const override { return true; }

protected:
  CustomCocoaWindow() = default;
};
