// The Cocoa view in a window, in process: events as the window delivers them, translated into
// editor coordinates and modifiers; keys mapped or passed on; the redraw timer; removal and a
// second opening; tooltips.

#include "tests/graphics/mac/MacTestSupport.h"
#include "tests/support/EditorHost.h"

#include <AppKit/NSApplication.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

// View points and the editor points they reach in a 617-pixel-high editor: x = trunc(x) - 2,
// y = 617 - trunc(y) - 3.
constexpr NSPoint kP{52.7, 600.2};   // (50, 14)
// From kP this lies 55 - 52 = 3 to the right and 24 - 14 = 10 down in editor points, which is
// where the drag deltas "3 10" in the cases come from.
constexpr NSPoint kQ{55.2, 590.9};   // (53, 24)
constexpr NSPoint kBg{120.5, 300.5}; // (118, 314): over the background only

// One window event to send. The defaults describe a plain single click, so a case spells out only
// what differs; deltaY is read for wheel events alone.
struct Event
{
  NSEventType type;
  NSPoint at;
  NSUInteger flags = 0;
  NSInteger clicks = 1;
  CGFloat deltaY = 0;
};

// Events to send in order, and the exact calls the probe must then have recorded. Since hover
// comes last and defaults to false, a case that does not need it can leave it out.
struct EventCase
{
  const char* name;
  std::vector<Event> events;
  std::vector<std::string> calls;
  bool hover = false;
};

class EventTranslation : public MacEditorTest, public ::testing::WithParamInterface<EventCase>
{
};

TEST_P(EventTranslation, ReachesTheControlInEditorCoordinatesWithItsModifiers)
{
  // Wheel events take another builder because they carry a delta, which mouse() has no argument
  // for. Everything goes through the window, so its own dispatch to the view is tested too.
  const EventCase& c = GetParam();
  mGfx->HandleMouseOver(c.hover);
  Show();
  for (const Event& e : c.events)
    Send(e.type == NSScrollWheel
             ? StandIn::ScrollWheelEvent(e.at, e.flags, mWindow->windowNumber(), e.deltaY)
             : mouse(e.type, mWindow.get(), e.at.x, e.at.y, e.flags, e.clicks));
  // The whole list is compared, so an extra, missing or reordered call fails. Both probes cover kP
  // and kQ; the empty list of mBack shows that the control attached later takes the event alone.
  EXPECT_EQ(mProbe->mCalls, c.calls);
  EXPECT_TRUE(mBack->mCalls.empty());
}

constexpr NSUInteger kCmd = NSCommandKeyMask, kShift = NSShiftKeyMask;

INSTANTIATE_TEST_SUITE_P(
    Events, EventTranslation,
    ::testing::Values(
        EventCase{"PrimaryClick",
                  {{NSLeftMouseDown, kP}, {NSLeftMouseUp, kP}},
                  {"down 50 14 L", "up 50 14 L"}},
        EventCase{"CommandClickIsAlsoSecondary",
                  {{NSLeftMouseDown, kP, kCmd}, {NSLeftMouseUp, kP, kCmd}},
                  {"down 50 14 LR", "up 50 14 LR"}},
        EventCase{"ShiftControlOption",
                  {{NSLeftMouseDown, kP, kShift | NSControlKeyMask | NSAlternateKeyMask},
                   {NSLeftMouseUp, kP}},
                  {"down 50 14 LSCA", "up 50 14 L"}},
        EventCase{"DoubleClick",
                  {{NSLeftMouseDown, kP, 0, 2}, {NSLeftMouseUp, kP, 0, 2}},
                  {"dblclick 50 14 L", "up 50 14 L"}},
        EventCase{"SecondaryDoubleClickIsAPress",
                  {{NSRightMouseDown, kP, 0, 2}, {NSRightMouseUp, kP, 0, 2}},
                  {"down 50 14 R", "up 50 14 R"}},
        EventCase{"PrimaryDrag",
                  {{NSLeftMouseDown, kP}, {NSLeftMouseDragged, kQ}, {NSLeftMouseUp, kQ}},
                  {"down 50 14 L", "drag 3 10 L", "up 53 24 L"}},
        EventCase{"SecondaryDragWithShift",
                  {{NSRightMouseDown, kP, kShift},
                   {NSRightMouseDragged, kQ, kShift},
                   {NSRightMouseUp, kQ, kShift}},
                  {"down 50 14 RS", "drag 3 10 RS", "up 53 24 RS"}},
        EventCase{"WheelBelowOneUnit", {{NSScrollWheel, kP, 0, 0, 0.6}}, {"wheel 0 L"}},
        EventCase{
            "WheelTruncatedTowardZero", {{NSScrollWheel, kP, kShift, 0, -2.7}}, {"wheel -2 LS"}},
        EventCase{"MoveWithHoverTracking", {{NSMouseMoved, kP}}, {"over 50 14 L"}, true},
        EventCase{"MoveWithoutHoverTracking", {{NSMouseMoved, kP}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// One key press and where it must end up. An empty probeCall together with passedOn false means
// that the key is dropped and reaches neither the control nor the container.
struct KeyCase
{
  const char* name;
  const char* characters;
  unsigned short keyCode;
  const char* probeCall; // what the control under the mouse receives, or ""
  bool passedOn;         // the container (the next responder) receives the key
};

class KeyMapping : public MacEditorTest, public ::testing::WithParamInterface<KeyCase>
{
};

// The mouse is moved first because a key goes to the control under it. That move adds no call of
// its own, as hover tracking is not switched on here, so the probe's list holds the key alone.
TEST_P(KeyMapping, MapsToTheDispatchCodesOrPassesTheKeyOn)
{
  const KeyCase& c = GetParam();
  Show();
  Send(mouse(NSMouseMoved, mWindow.get(), kP.x, kP.y));
  NSApplication::sharedApplication()->sendEvent(key(mWindow.get(), c.characters, c.keyCode));
  EXPECT_EQ(mProbe->mCalls,
            *c.probeCall ? std::vector<std::string>{c.probeCall} : std::vector<std::string>{});
  EXPECT_EQ(mContainer->mHits.size(), c.passedOn ? 1u : 0u);
}

// Digits count up from 5 and letters from 15 without regard to case: "9" gives 5 + 9 = 14, "A"
// gives 15 and "z" gives 15 + 25 = 40. A key outside the mapping goes on to the container, but an
// event with two characters goes nowhere.
INSTANTIATE_TEST_SUITE_P(Keys, KeyMapping,
                         ::testing::Values(KeyCase{"Space", " ", 49, "key 0", false},
                                           KeyCase{"Up", "\xEF\x9C\x80", 126, "key 1", false},
                                           KeyCase{"Down", "\xEF\x9C\x81", 125, "key 2", false},
                                           KeyCase{"Left", "\xEF\x9C\x82", 123, "key 3", false},
                                           KeyCase{"Right", "\xEF\x9C\x83", 124, "key 4", false},
                                           KeyCase{"Digit0", "0", 29, "key 5", false},
                                           KeyCase{"Digit9", "9", 25, "key 14", false},
                                           KeyCase{"LetterA", "A", 0, "key 15", false},
                                           KeyCase{"LetterLowerZ", "z", 6, "key 40", false},
                                           KeyCase{"Punctuation", ",", 43, "", true},
                                           KeyCase{"FunctionKey", "\xEF\x9C\x84", 122, "", true},
                                           KeyCase{"TwoCharactersAreDropped", "ab", 0, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two ways for a key to reach the container: no control is asked, or the control asked declines
// it.
TEST_F(MacEditorTest, AKeyNoControlTakesGoesToTheNextResponder)
{
  Show();
  // Over the background (control 0), with no key catcher: the context does not use the key.
  Send(mouse(NSMouseMoved, mWindow.get(), kBg.x, kBg.y));
  NSApplication::sharedApplication()->sendEvent(key(mWindow.get(), "a", 0));
  // ASSERT rather than EXPECT, because the next check indexes the first hit.
  ASSERT_EQ(mContainer->mHits.size(), 1u);
  EXPECT_EQ(mContainer->mHits[0].what, "key a");
  EXPECT_TRUE(mBack->mCalls.empty());
  // Over a control that declines it.
  mProbe->mTakesKeys = false;
  Send(mouse(NSMouseMoved, mWindow.get(), kP.x, kP.y));
  NSApplication::sharedApplication()->sendEvent(key(mWindow.get(), "b", 11));
  // The declined key is recorded all the same: the control is offered "b" as 15 + 1 = 16 first,
  // and only its refusal sends the key on. The container's count is now 2 because the hit from the
  // first half is still there.
  EXPECT_EQ(mProbe->mCalls, std::vector<std::string>{"key 16"});
  EXPECT_EQ(mContainer->mHits.size(), 2u);
}

// The view is opened without a parent, so no window draws it and the areas marked for display stay
// in the list where the test can read them.
TEST_F(MacEditorTest, TheTimerTicksEveryFortiethOfASecondAndAsksForTheDirtyArea)
{
  auto* small = new ModProbe(mPlug.get(), IRECT(10, 20, 30, 40));
  mGfx->AttachControl(small);
  NSRef<NSView> view(static_cast<NSView*>(mGfx->OpenWindow(nullptr)));
  auto* cocoa = static_cast<IGraphicsCocoa*>(view.get());
  ASSERT_NE(cocoa->timer(), nullptr);
  // An interval of 0.04 seconds makes 25 ticks a second; the run times below are chosen around
  // multiples of it.
  EXPECT_DOUBLE_EQ(cocoa->timer()->timeInterval(), 0.04);

  // A drawing pass outside the window system cleans every control; then one is dirty.
  IRECT all(0, 0, kWidth, kHeight);
  mGfx->Draw(&all);
  // The argument does not clear the flag. This call makes the control dirty, and its area is what
  // the first tick must ask for.
  small->SetDirty(false);

  // One millisecond short of the first tick, so nothing may have been checked or marked yet. The
  // next run ends at 0.041, just past it.
  RunMainLoop(0.039);
  EXPECT_EQ(small->mDirtyChecks, 0);
  EXPECT_TRUE(view->rectsNeedingDisplay().empty());
  RunMainLoop(0.002);
  EXPECT_EQ(small->mDirtyChecks, 1);
  ASSERT_EQ(view->rectsNeedingDisplay().size(), 1u);
  // Editor rows count down and view rows count up, so the lower edge 40 becomes 617 - 40 - 1 =
  // 576. Both sides are one larger than the 20 of the IRECT.
  EXPECT_TRUE(NSEqualRects(view->rectsNeedingDisplay()[0], NSMakeRect(10, 576, 21, 21)));
  RunMainLoop(1.0);
  // The loop has now run for 1.041 seconds in all, and 26 ticks of 0.04 end at 1.04.
  EXPECT_EQ(small->mDirtyChecks, 26);
}

// The two conversions are not inverse: (10, 20, 30, 40) comes back as (10, 20, 31, 41), because
// the way out adds one to each side and the way back does not take it off. Code that sends a
// rectangle both ways must expect it to grow.
TEST(RectConversion, ViewRectanglesCoverTheEditorRectangleAndTruncateOnTheWayBack)
{
  EXPECT_TRUE(NSEqualRects(ToViewRect(617, IRECT(10, 20, 30, 40)), NSMakeRect(10, 576, 21, 21)));
  EXPECT_TRUE(NSEqualRects(ToViewRect(617, IRECT(0, 0, 140, 617)), NSMakeRect(0, -1, 141, 618)));
  EXPECT_EQ(ToIRECT(617, NSMakeRect(10, 576, 21, 21)), IRECT(10, 20, 31, 41));
  // Origin and size are truncated separately: the right edge is 10 + 21 = 31, although 10.7 + 21.5
  // would reach 32. Vertically the bottom is 617 - 575 = 42 and the top 42 - 21 = 21.
  EXPECT_EQ(ToIRECT(617, NSMakeRect(10.7, 575.9, 21.5, 21.9)), IRECT(10, 21, 31, 42));
  EXPECT_EQ(ToIRECT(617, NSMakeRect(0, 0, 140, 617)), IRECT(0, 0, 140, 617));
}

TEST_F(MacEditorTest, RemovalStopsTheTimerAndLeavesAnInertView)
{
  Show();
  NSTimer* timer = View()->timer();
  // An extra reference keeps the timer alive after the view has let go of it, so that it can still
  // be asked whether it is valid.
  NSRef<NSTimer> heldTimer = NSRef<NSTimer>::retaining(timer);
  RunMainLoop(0.1);
  const int ticks = mProbe->mDirtyChecks;
  // Without a tick before the removal, the unchanged count further down would prove nothing.
  EXPECT_GT(ticks, 0);

  mView->removeFromSuperview();
  EXPECT_EQ(mGfx->GetWindow(), nullptr);
  EXPECT_FALSE(mGfx->WindowIsOpen());
  EXPECT_FALSE(heldTimer->isValid());
  EXPECT_EQ(View()->graphics(), nullptr);
  EXPECT_FALSE(View()->isOpaque());
  // The timer let go of the view: the host's reference is the last.
  EXPECT_EQ(mView->retainCount(), 1u);

  // Half a second would have held about twelve more ticks.
  RunMainLoop(0.5);
  EXPECT_EQ(mProbe->mDirtyChecks, ticks);
  // The view is called directly, since the window no longer delivers events to a view that has
  // left it. With no graphics context behind it, the view must ignore them.
  View()->mouseDown(mouse(NSLeftMouseDown, mWindow.get(), kP.x, kP.y));
  View()->scrollWheel(StandIn::ScrollWheelEvent(kP, 0, mWindow->windowNumber(), 3));
  EXPECT_TRUE(mProbe->mCalls.empty());
}

// mView keeps the host's reference to the first view throughout, which is why that view can still
// be examined after the second opening has detached it.
TEST_F(MacEditorTest, ASecondOpeningClosesTheFirstView)
{
  Show();
  NSRef<NSView> second(static_cast<NSView*>(mGfx->OpenWindow(mContainer.get())));
  EXPECT_EQ(mView->superview(), nullptr);
  EXPECT_EQ(View()->graphics(), nullptr);
  EXPECT_EQ(View()->timer(), nullptr);
  EXPECT_EQ(mView->retainCount(), 1u);
  EXPECT_EQ(mGfx->GetWindow(), second.get());
  EXPECT_EQ(second->superview(), mContainer.get());

  // The new view is the one that works.
  Send(mouse(NSLeftMouseDown, mWindow.get(), kP.x, kP.y));
  Send(mouse(NSLeftMouseUp, mWindow.get(), kP.x, kP.y));
  EXPECT_EQ(mProbe->mCalls, (std::vector<std::string>{"down 50 14 L", "up 50 14 L"}));
}

// The test sets none of this itself; putting the view into the window has to do it. A window does
// not deliver mouse moves by default, and without them hovering and the choice of the control for
// a key would not work.
TEST_F(MacEditorTest, TheViewTakesTheFocusAndMouseMovesWhenItEntersAWindow)
{
  Show();
  EXPECT_EQ(mWindow->firstResponder(), mView.get());
  EXPECT_TRUE(mWindow->acceptsMouseMovedEvents());
  EXPECT_TRUE(View()->isOpaque());
}

// An editor context with tooltips on, as a plug-in would switch them on in its subclass.
class TooltipGraphics : public IGraphicsMac
{
public:
  TooltipGraphics(IEffectBase* plug) : IGraphicsMac(plug, 140, 617) { mTooltipsEnabled = true; }
};

// Built on WindowFixture rather than MacEditorTest, whose constructor already attaches a plain
// IGraphicsMac to its plug-in.
class TooltipTest : public WindowFixture, public ::testing::Test
{
};

TEST_F(TooltipTest, VisibleControlsWithATargetAreaAnswerTheHoveredControlsTooltip)
{
  // Declared before the window and the view, so it is destroyed after both references are
  // released.
  TestPlug plug;
  auto* graphics = new TooltipGraphics(&plug);
  auto* probe = new ModProbe(&plug, IRECT(0, 0, 100, 100));
  probe->SetTooltip("Probe tip");
  auto* hidden = new ModProbe(&plug, IRECT(0, 200, 140, 300));
  hidden->SetTooltip("Hidden tip");
  hidden->Hide(true);
  auto* untargeted = new ModProbe(&plug, IRECT(0, 400, 140, 500));
  untargeted->SetTargetArea(IRECT());
  graphics->AttachControl(probe);
  graphics->AttachControl(hidden);
  graphics->AttachControl(untargeted);
  graphics->HandleMouseOver(true);
  plug.AttachGraphics(graphics);

  NSRef<NSWindow> window = makeWindow(140, 617);
  NSRef<NSView> view(static_cast<NSView*>(graphics->OpenWindow(window->contentView())));
  // View (50, 566) lies over editor (50, 50), the probe; nothing is hovered yet.
  const NSPoint overProbe = NSMakePoint(50, 566);
  // The area exists as soon as the view is open, but its text is worked out when asked for. Before
  // any hover the answer is an empty string, which differs from the null returned where there is
  // no area.
  ASSERT_NE(view->toolTipAtPoint(overProbe), nullptr);
  EXPECT_STREQ(view->toolTipAtPoint(overProbe)->UTF8String(), "");
  // The event reaches the editor at x = 52 - 2 = 50 and y = 617 - 566 - 3 = 48, inside the probe,
  // which becomes the hovered control.
  window->sendEvent(mouse(NSMouseMoved, window.get(), 52.5, 566.5));
  EXPECT_STREQ(view->toolTipAtPoint(overProbe)->UTF8String(), "Probe tip");
  // No area over the hidden control or over the one without a target area.
  EXPECT_EQ(view->toolTipAtPoint(NSMakePoint(50, 617 - 250)), nullptr);
  // Each point is the middle row of its control: 250 for the hidden one at 200 to 300, and 450 for
  // the untargeted one at 400 to 500.
  EXPECT_EQ(view->toolTipAtPoint(NSMakePoint(50, 617 - 450)), nullptr);

  graphics->CloseWindow();
  EXPECT_EQ(view->toolTipAtPoint(overProbe), nullptr);
}

} // namespace
