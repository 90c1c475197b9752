// Event delivery: the right view, with its flags, click counts and locations.

#include "tests/support/TestViews.h"

#include <AppKit/NSApplication.h>
#include <CoreGraphics/CGDirectDisplay.h>

#include <gtest/gtest.h>

namespace
{

// Puts two recording views side by side in a key window, so that a test can send an event to the
// window and read from each view's mHits who got it. The members are destroyed before the
// WindowFixture base, so the window and views are let go while the base is still there.
class EventTest : public WindowFixture, public ::testing::Test
{
protected:
  EventTest()
  {
    mWindow = makeWindow(200, 100);
    // In window coordinates mLeft covers x from 0 to 100 and mRight from 100 to 200, so x alone
    // decides which view is hit. As mLeft sits at the origin, its local coordinates equal the
    // window's.
    mLeft = makeView(NSMakeRect(0, 0, 100, 100), {0, 0, 0});
    mRight = makeView(NSMakeRect(100, 0, 100, 100), {0, 0, 0});
    mWindow->contentView()->addSubview(mLeft.get());
    mWindow->contentView()->addSubview(mRight.get());
    // The window has to be key, or the first press in a test could be spent on activating it.
    mWindow->makeKeyAndOrderFront(nullptr);
  }

  NSRef<NSWindow> mWindow;
  NSRef<PaintView> mLeft;
  NSRef<PaintView> mRight;
};

TEST_F(EventTest, APressGoesToTheViewUnderItAndTheDragAndReleaseFollowIt)
{
  // Fractional positions show that nothing rounds them on the way. The last two arguments are the
  // flags and the click count.
  mWindow->sendEvent(mouse(NSLeftMouseDown, mWindow.get(), 52.7, 60.2, NSCommandKeyMask, 2));
  // x = 150 is over mRight, but the press began in mLeft, which keeps the drag and the release.
  mWindow->sendEvent(mouse(NSLeftMouseDragged, mWindow.get(), 150, 60));
  mWindow->sendEvent(mouse(NSLeftMouseUp, mWindow.get(), 160, 70, NSShiftKeyMask));
  ASSERT_EQ(mLeft->mHits.size(), 3u);
  EXPECT_TRUE(mRight->mHits.empty());
  EXPECT_EQ(mLeft->mHits[0].what, "down");
  EXPECT_DOUBLE_EQ(mLeft->mHits[0].local.x, 52.7);
  EXPECT_DOUBLE_EQ(mLeft->mHits[0].local.y, 60.2);
  EXPECT_EQ(mLeft->mHits[0].flags, NSCommandKeyMask);
  EXPECT_EQ(mLeft->mHits[0].clicks, 2);
  EXPECT_EQ(mLeft->mHits[1].what, "drag");
  // The location is not clamped: 150 lies outside the view's own width of 100.
  EXPECT_DOUBLE_EQ(mLeft->mHits[1].local.x, 150);
  EXPECT_EQ(mLeft->mHits[2].what, "up");
  EXPECT_EQ(mLeft->mHits[2].flags, NSShiftKeyMask);
  // The press also gave mLeft the focus.
  EXPECT_EQ(mWindow->firstResponder(), mLeft.get());

  // A release with no press before it goes to the view under the mouse.
  mWindow->sendEvent(mouse(NSLeftMouseUp, mWindow.get(), 150, 50));
  // This would have gone to mLeft if the earlier release had not ended its hold on the mouse.
  ASSERT_EQ(mRight->mHits.size(), 1u);
  // A drag without a press reaches nobody.
  mWindow->sendEvent(mouse(NSLeftMouseDragged, mWindow.get(), 150, 50));
  EXPECT_EQ(mRight->mHits.size(), 1u);
}

TEST_F(EventTest, MouseEventsMoveTheCursorInScreenCoordinates)
{
  // The window's content starts at (100, 100) on a main screen 800 points high.
  mWindow->sendEvent(mouse(NSLeftMouseDown, mWindow.get(), 10, 20));
  // The window origin is added to the position: 100 + 10 = 110 and 100 + 20 = 120.
  EXPECT_DOUBLE_EQ(NSEvent::mouseLocation().x, 110);
  EXPECT_DOUBLE_EQ(NSEvent::mouseLocation().y, 120);
  // CoreGraphics measures y down from the top of the main screen, so the same point is at 680
  // there.
  EXPECT_DOUBLE_EQ(StandIn::CursorLocation().y, 800 - 120);
}

TEST_F(EventTest, RightClicksAndTheWheelGoToTheViewUnderTheMouse)
{
  // x = 120 is over mRight, while the wheel event at (30, 30) is over mLeft, so each view must
  // record exactly one of the two.
  mWindow->sendEvent(mouse(NSRightMouseDown, mWindow.get(), 120, 10, NSControlKeyMask));
  mWindow->sendEvent(StandIn::ScrollWheelEvent(NSMakePoint(30, 30), NSAlternateKeyMask,
                                               mWindow->windowNumber(), 0.6));
  ASSERT_EQ(mRight->mHits.size(), 1u);
  EXPECT_EQ(mRight->mHits[0].what, "rdown");
  EXPECT_EQ(mRight->mHits[0].flags, NSControlKeyMask);
  ASSERT_EQ(mLeft->mHits.size(), 1u);
  EXPECT_EQ(mLeft->mHits[0].what, "wheel");
  EXPECT_DOUBLE_EQ(mLeft->mHits[0].deltaY, 0.6);
  EXPECT_EQ(mLeft->mHits[0].flags, NSAlternateKeyMask);
  // A right click does not take the focus.
  EXPECT_EQ(mWindow->firstResponder(), mWindow.get());
}

TEST_F(EventTest, MovesReachTheFirstResponderOnlyWhenTheWindowAcceptsThem)
{
  // The mouse is over mLeft while mRight has the focus, which shows that moves follow the focus
  // and not the position.
  mWindow->makeFirstResponder(mRight.get());
  mWindow->sendEvent(mouse(NSMouseMoved, mWindow.get(), 10, 10, 0, 0));
  EXPECT_TRUE(mRight->mHits.empty());
  mWindow->setAcceptsMouseMovedEvents(true);
  mWindow->sendEvent(mouse(NSMouseMoved, mWindow.get(), 10, 10, 0, 0));
  ASSERT_EQ(mRight->mHits.size(), 1u);
  EXPECT_EQ(mRight->mHits[0].what, "moved");
  EXPECT_TRUE(mLeft->mHits.empty());
}

TEST_F(EventTest, KeysGoToTheFirstResponderAndPassUpTheChain)
{
  NSRef<PaintView> inner = makeView(NSMakeRect(10, 10, 20, 20), {0, 0, 0});
  mLeft->addSubview(inner.get());
  // The inner view records the key and hands it on, so its parent mLeft must record the same key
  // with the same flags.
  inner->mPassKeys = true;
  ASSERT_TRUE(mWindow->makeFirstResponder(inner.get()));
  // Sent through the application and not the window, so the step from one to the other is covered
  // too.
  NSApplication::sharedApplication()->sendEvent(key(mWindow.get(), "a", 0, NSShiftKeyMask));
  ASSERT_EQ(inner->mHits.size(), 1u);
  EXPECT_EQ(inner->mHits[0].what, "key a");
  ASSERT_EQ(mLeft->mHits.size(), 1u);
  EXPECT_EQ(mLeft->mHits[0].flags, NSShiftKeyMask);

  // A view outside the window, or a responder that does not accept, cannot take the focus.
  NSRef<PaintView> outside = makeView(NSMakeRect(0, 0, 5, 5), {0, 0, 0});
  EXPECT_FALSE(mWindow->makeFirstResponder(outside.get()));
  inner->mAcceptsFirstResponder = false;
  // The inner view still has the focus here. Clearing it makes the window its own first responder,
  // so the refusal that follows can be seen to leave that unchanged.
  mWindow->makeFirstResponder(nullptr);
  EXPECT_FALSE(mWindow->makeFirstResponder(inner.get()));
  EXPECT_EQ(mWindow->firstResponder(), mWindow.get());
}

TEST_F(EventTest, TheFirstClickIntoAnInactiveWindowNeedsAcceptsFirstMouse)
{
  NSRef<NSWindow> other = makeWindow(10, 10);
  // Making the other window key takes that state from mWindow, which the test needs for a first
  // click.
  other->makeKeyAndOrderFront(nullptr);
  ASSERT_FALSE(mWindow->isKeyWindow());
  mLeft->mAcceptsFirstMouse = false;
  // The click activates the window but is kept from the view. The same click repeated below
  // arrives, because the window is key by then.
  mWindow->sendEvent(mouse(NSLeftMouseDown, mWindow.get(), 10, 10));
  EXPECT_TRUE(mWindow->isKeyWindow());
  EXPECT_TRUE(mLeft->mHits.empty());
  mWindow->sendEvent(mouse(NSLeftMouseDown, mWindow.get(), 10, 10));
  EXPECT_EQ(mLeft->mHits.size(), 1u);

  other->makeKeyAndOrderFront(nullptr);
  // A view that accepts the first click gets the press that activates the window.
  mRight->mAcceptsFirstMouse = true;
  mWindow->sendEvent(mouse(NSLeftMouseDown, mWindow.get(), 150, 10));
  EXPECT_EQ(mRight->mHits.size(), 1u);
}

TEST_F(EventTest, FactoriesCheckTheKindOfEvent)
{
  // The mouse factory gives null for a key type, and the key factory below gives null for a mouse
  // type.
  EXPECT_EQ(mouse(NSKeyDown, mWindow.get(), 0, 0), nullptr);
  EXPECT_EQ(NSEvent::keyEventWithType(NSLeftMouseDown, NSZeroPoint, 0, 0, 0, nullptr, nullptr,
                                      nullptr, false, 0),
            nullptr);
  NSEvent* app = NSEvent::otherEventWithType(NSApplicationDefined, NSMakePoint(1, 2), 15, 0,
                                             mWindow->windowNumber(), nullptr, 0, 0, 0);
  ASSERT_NE(app, nullptr);
  // The event was given only a window number and finds the window from it.
  EXPECT_EQ(app->window(), mWindow.get());
  EXPECT_EQ(app->modifierFlags(), 15u);
  // An event that is not a key event has no characters and returns null.
  EXPECT_EQ(app->characters(), nullptr);
  NSEvent* k = key(mWindow.get(), "xy", 7);
  EXPECT_EQ(k->keyCode(), 7);
  EXPECT_EQ(k->charactersIgnoringModifiers()->length(), 2u);
  // The right button is number 1, taken from the event type, since the call passes no button.
  EXPECT_EQ(mouse(NSRightMouseUp, mWindow.get(), 0, 0)->buttonNumber(), 1);
}

} // namespace
