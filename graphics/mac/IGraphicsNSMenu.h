// A native menu built from an IPopupMenu, submenus included, that remembers the IPopupMenu it
// came from so that a chosen native item leads back to it.
#pragma once

#include <AppKit/NSMenu.h>

class IPopupMenu;
class NSView;

class IGraphicsNSMenu : public NSMenu
{
  NS_DECLARE_CLASS(IGraphicsNSMenu, NSMenu)

  // Items in the IPopupMenu's order, titled with its prefix numbering; items carry no target,
  // so their action OnMenuSelection: travels the responder chain of the view the menu is shown
  // for (the receiver). Items are enabled as their flags say, not automatically.
  IGraphicsNSMenu* initWithIPopupMenuAndReciever(IPopupMenu* menu, NSView* receiver);
  IPopupMenu* AssociatedIPopupMenu() const { return mIPopupMenu; }

protected:
  IGraphicsNSMenu() = default;

private:
  IPopupMenu* mIPopupMenu = nullptr; // not owned: the caller shows the menu while it lives
};
