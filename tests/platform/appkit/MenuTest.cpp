// Context menus through the chooser, and their actions along the responder chain.

#include "tests/support/TestViews.h"

#include <AppKit/NSMenu.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSRunLoop.h>
#include <Foundation/NSTimer.h>

#include <gtest/gtest.h>

namespace
{

// A hidden view that records the item it is sent, as the editor's menu receiver does.
class Receiver : public NSView
{
  NS_DECLARE_CLASS(Receiver, NSView)
  void OnMenuSelection(NSMenuItem* sender) { mChosen = sender; }
  // A plain pointer that keeps nothing alive; it is good only while a menu or the test holds the
  // item.
  NSMenuItem* mChosen = nullptr;
};

} // namespace

// Links the method to the selector a menu item carries. An action left out of this list could not
// be reached by name.
NS_IMPLEMENT_CLASS(Receiver, "Receiver_vTest", NS_ACTION(Receiver, OnMenuSelection))

namespace
{

NSString* S(const char* text)
{
  return NSString::stringWithUTF8String(text);
}

// Builds a menu with four entries: Low at index 0, a separator at 1, the disabled Off at 2, and
// More at 3, which opens a submenu holding High. No one clicks it: each test installs a chooser
// that stands in for the user and then looks at what the receiver was sent.
class MenuTest : public WindowFixture, public ::testing::Test
{
protected:
  MenuTest()
  {
    mWindow = makeWindow(100, 100);
    mReceiver = NSRef<Receiver>(Receiver::alloc());
    mReceiver->initWithFrame(NSMakeRect(0, 0, 10, 10));
    mMenu = NSRef<NSMenu>(NSMenu::alloc()->initWithTitle(S("")));
    // With automatic enabling on, the responder chain would decide and the disabled state of Off
    // would not count.
    mMenu->setAutoenablesItems(false);
    // The trailing colon belongs to the selector and marks the one argument, the sender.
    SEL pick = sel_registerName("OnMenuSelection:");
    mMenu->addItemWithTitle(S("Low"), pick, S(""));
    mMenu->addItem(NSMenuItem::separatorItem());
    mMenu->addItemWithTitle(S("Off"), pick, S(""))->setEnabled(false);
    NSMenuItem* more = mMenu->addItemWithTitle(S("More"), nullptr, S(""));
    // This reference ends with the constructor, so the parent menu has to keep the submenu alive
    // from then on.
    NSRef<NSMenu> sub(NSMenu::alloc()->initWithTitle(S("")));
    sub->setAutoenablesItems(false);
    sub->addItemWithTitle(S("High"), pick, S(""));
    mMenu->setSubmenu(sub.get(), more);
    mEvent = NSEvent::otherEventWithType(NSApplicationDefined, NSMakePoint(20, 30), 15, 0,
                                         mWindow->windowNumber(), nullptr, 0, 0, 0);
  }
  // The chooser is shared by the process and may capture locals of a test, so it must not outlive
  // that test.
  ~MenuTest() override { StandIn::SetMenuChooser({}); }

  // Opens the menu with the given chooser and returns the item the receiver was sent, or null if
  // its action never ran. This works because the action has already run when popUpContextMenu
  // returns.
  NSMenuItem* popUp(StandIn::MenuChooser chooser)
  {
    StandIn::SetMenuChooser(std::move(chooser));
    // Cleared so that a second call in the same test cannot report the item from the first.
    mReceiver->mChosen = nullptr;
    NSMenu::popUpContextMenu(mMenu.get(), mEvent, mReceiver.get());
    return mReceiver->mChosen;
  }

  NSRef<NSWindow> mWindow;
  NSRef<Receiver> mReceiver;
  NSRef<NSMenu> mMenu;
  NSEvent* mEvent = nullptr;
};

TEST_F(MenuTest, TheDefaultChooserDismissesTheMenu)
{
  StandIn::SetMenuChooser({});
  NSMenu::popUpContextMenu(mMenu.get(), mEvent, mReceiver.get());
  EXPECT_EQ(mReceiver->mChosen, nullptr);
}

TEST_F(MenuTest, AChosenItemReachesTheReceiverWithItsMenuAndIndex)
{
  NSPoint seen{};
  NSMenuItem* low = popUp(
      [&](const StandIn::MenuPopUp& p)
      {
        seen = p.location;
        EXPECT_EQ(p.view, mReceiver.get());
        return p.menu->itemAtIndex(0);
      });
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->menu(), mMenu.get());
  EXPECT_EQ(mMenu->indexOfItem(low), 0);
  EXPECT_DOUBLE_EQ(seen.y, 30);

  // The titles are a path from the outer menu inwards, so High is looked for in the submenu of
  // More.
  NSMenuItem* high = popUp(StandIn::ChooseItemTitled({"More", "High"}));
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->menu()->supermenu(), mMenu.get());
  EXPECT_EQ(high->menu()->indexOfItem(high), 0);
}

TEST_F(MenuTest, ItemsAUserCannotPickChangeNothing)
{
  EXPECT_EQ(popUp(StandIn::ChooseItemTitled({"Off"})), nullptr);  // disabled
  EXPECT_EQ(popUp(StandIn::ChooseItemTitled({"More"})), nullptr); // holds a submenu
  EXPECT_EQ(popUp(StandIn::ChooseItemTitled({"Nothing"})), nullptr);
  // The chooser hands back the separator itself, and it is still refused.
  EXPECT_EQ(popUp([](const StandIn::MenuPopUp& p) { return p.menu->itemAtIndex(1); }), nullptr);
  // This item has the right action but is in no menu, so being returned by the chooser is not
  // enough.
  NSRef<NSMenuItem> stranger(NSMenuItem::alloc()->initWithTitle(
      S("Stranger"), sel_registerName("OnMenuSelection:"), S("")));
  EXPECT_EQ(popUp([&](const StandIn::MenuPopUp&) { return stranger.get(); }), nullptr);
}

TEST_F(MenuTest, AutomaticEnablingAsksTheResponderChain)
{
  mMenu->setAutoenablesItems(true);
  // "Off" is enabled by the chain although its own flag is off.
  EXPECT_NE(popUp(StandIn::ChooseItemTitled({"Off"})), nullptr);
  NSMenuItem* silent =
      mMenu->addItemWithTitle(S("Silent"), sel_registerName("noSuchAction:"), S(""));
  // No responder implements noSuchAction:, so automatic enabling turns the item off and choosing
  // it sends nothing.
  EXPECT_EQ(popUp([&](const StandIn::MenuPopUp&) { return silent; }), nullptr);
}

TEST_F(MenuTest, TimersInTheCommonModesKeepFiringWhileTheMenuIsOpen)
{
  int common = 0;
  int defaultOnly = 0;
  NSTimer* a = NSTimer::timerWithTimeInterval(0.04, true, [&](NSTimer*) { ++common; });
  NSRunLoop::currentRunLoop()->addTimer(a, NSRunLoopCommonModes);
  // A scheduled timer is added in the default mode only, unlike the first one, which is in the
  // common modes.
  NSTimer* b =
      NSTimer::scheduledTimerWithTimeInterval(0.04, true, [&](NSTimer*) { ++defaultOnly; });
  // The chooser runs the loop in the tracking mode for 0.2 seconds, as an open menu would. A timer
  // due every 0.04 seconds fires 0.2 / 0.04 = 5 times in that span, and the one in the default
  // mode not at all.
  popUp(
      [](const StandIn::MenuPopUp&) -> NSMenuItem*
      {
        NSRunLoop::currentRunLoop()->runModeBeforeDate(NSEventTrackingRunLoopMode,
                                                       NSDate::dateWithTimeIntervalSinceNow(0.2));
        return nullptr;
      });
  // Both blocks refer to local counters, so the timers must be stopped before the test returns.
  a->invalidate();
  b->invalidate();
  EXPECT_EQ(common, 5);
  EXPECT_EQ(defaultOnly, 0);
}

TEST(MenuDeathTest, AnItemBelongsToOneMenu)
{
  NSAutoreleasePool pool;
  NSRef<NSMenu> first(NSMenu::alloc()->initWithTitle(nullptr));
  NSRef<NSMenu> second(NSMenu::alloc()->initWithTitle(nullptr));
  NSMenuItem* item = first->addItemWithTitle(S("x"), nullptr, nullptr);
  // The item already belongs to the first menu, and adding it to another aborts with this message
  // instead of moving it.
  EXPECT_DEATH(second->addItem(item), "already in another menu");
}

} // namespace
