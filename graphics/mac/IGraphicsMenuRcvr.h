// The view a native popup menu is shown for; never itself on screen. The chosen item's action
// reaches it along the responder chain and it keeps the item for the view to read.
#pragma once

#include <AppKit/NSMenuItem.h>
#include <AppKit/NSView.h>
#include <Foundation/NSRef.h>

class IGraphicsMenuRcvr : public NSView
{
  NS_DECLARE_CLASS(IGraphicsMenuRcvr, NSView)

  IGraphicsMenuRcvr* initWithFrame(NSRect frame) override;
  void OnMenuSelection(NSMenuItem* sender);
  // The item chosen, or nil while none was.
  NSMenuItem* MenuItem() const { return nsMenuItem.get(); }

protected:
  IGraphicsMenuRcvr() = default;

private:
  NSRef<NSMenuItem> nsMenuItem;
};
