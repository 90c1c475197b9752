// The editor as a host opens it: through the Cocoa UI property, the factory class found by name
// in the loaded bundle, and the view put into a window at scale 1 and 2. What the user does
// arrives as window events; what the host sees comes through the Audio Unit API.

#include "tests/support/EditorHost.h"
#include "tests/graphics/mac/MacTestEffect.h"
#include "tests/support/ParameterEvents.h"
#include "tests/support/TestViews.h"

#include <AppKit/NSApplication.h>
#include <AppKit/NSFont.h>
#include <AppKit/NSMenu.h>
#include <AppKit/NSTextField.h>
#include <AudioToolbox/AudioToolbox.h>

#include <gtest/gtest.h>

#include <objc/runtime.h>

#include <array>
#include <vector>

namespace
{

using RGB = std::array<std::uint8_t, 3>;
// The background's quadrants (tests/graphics/mac/fixtures/bg.png).
constexpr RGB kTopLeft{200, 40, 40}, kTopRight{40, 160, 40}, kBottomLeft{40, 40, 200},
    kBottomRight{200, 200, 40};

// Opens the bundle afresh for each test, so parameters start at their defaults: level 5, shape
// "Sine", steps 3. The helpers turn editor points into window events.
class EditorHostTest : public WindowFixture, public ::testing::Test
{
protected:
  // The editor in a window of its size on screen 1 or 2, displayed after the loop ran a while.
  NSRef<NSWindow> Show(NSView* editor, int screen = 1)
  {
    NSRef<NSWindow> window = makeWindow(kMacTestWidth, kMacTestHeight, screen);
    window->contentView()->addSubview(editor);
    window->makeKeyAndOrderFront(nullptr);
    // Long enough for the 0.04 second redraw timer to fire before a test looks at pixels or sends
    // events.
    RunMainLoop(0.1);
    return window;
  }

  // The window location whose event reaches the editor point (x, y).
  static NSPoint At(int x, int y) { return NSMakePoint(x + 2.5, kMacTestHeight - 3 - y + 0.5); }
  // The press alone can already open a text entry or a menu on a caption, so the release may
  // arrive while an entry is open.
  void Click(NSWindow* window, int x, int y, NSUInteger flags = 0, NSInteger clicks = 1)
  {
    window->sendEvent(mouse(NSLeftMouseDown, window, At(x, y).x, At(x, y).y, flags, clicks));
    window->sendEvent(mouse(NSLeftMouseUp, window, At(x, y).x, At(x, y).y, flags, clicks));
  }
  // Sends one key event per character, with key code 0 for all of them, so the text field has to
  // go by the characters.
  void Type(NSWindow* window, const char* characters)
  {
    for (const char* c = characters; *c != '\0'; ++c)
    {
      const char one[2] = {*c, '\0'};
      NSApplication::sharedApplication()->sendEvent(key(window, one, 0));
    }
  }
  void Return(NSWindow* window)
  {
    NSApplication::sharedApplication()->sendEvent(key(window, "\r", 36));
  }
  // The open text entry, or null. An editor without an entry has no subviews, so this also tells
  // whether an entry is open.
  static NSTextField* Field(NSView* editor)
  {
    return editor->subviews()->count() > 0
               ? dynamic_cast<NSTextField*>(editor->subviews()->firstObject())
               : nullptr;
  }

  // The two codes must match mUniqueID and mMfrID in the plug-in's description.
  EditorHost mHost{MAC_TEST_BUNDLE, "Mac1", "Tvxt"};
};

TEST_F(EditorHostTest, TheHostFindsTheFactoryByNameAndGetsTheEditorView)
{
  CocoaViewInfo info;
  ASSERT_EQ(mHost.GetViewInfo(&info), noErr);
  EXPECT_EQ(info.className, "TvxMacTest_View");
  EXPECT_EQ(info.bundlePath, MAC_TEST_BUNDLE);

  NSRef<NSObject> factory = mHost.MakeFactory();
  ASSERT_TRUE(factory);
  auto* cocoaUI = dynamic_cast<AUCocoaUIBase*>(factory.get());
  EXPECT_EQ(cocoaUI->interfaceVersion(), 0u);
  EXPECT_STREQ(factory->description()->UTF8String(), "TvxMacTest View");
  // Without an audio unit the factory answers with no view.
  EXPECT_EQ(cocoaUI->uiViewForAudioUnit(nullptr, NSMakeSize(0, 0)), nullptr);

  NSRef<NSView> view(cocoaUI->uiViewForAudioUnit(mHost.Unit(), NSMakeSize(400, 300)));
  ASSERT_TRUE(view);
  // Objective-C classes share one flat set of names per process, so the product's name in the
  // class name keeps the view classes of different plug-ins apart.
  EXPECT_STREQ(view->getClass()->name(), "IGraphicsCocoa_vTvxMacTest_au");
  // The editor's size, whatever the host asked for.
  EXPECT_TRUE(NSEqualRects(view->frame(), NSMakeRect(0, 0, kMacTestWidth, kMacTestHeight)));
  EXPECT_FALSE(view->isFlipped());
  // Loading the bundle must have registered the helper classes as well, under the same suffix.
  for (const char* name : {"CocoaFormatter_vTvxMacTest_au", "IGraphicsNSMenu_vTvxMacTest_au",
                           "IGraphicsMenuRcvr_vTvxMacTest_au", "CustomCocoaWindow_vTvxMacTest_au"})
    EXPECT_NE(objc_getClass(name), nullptr) << name;
}

TEST_F(EditorHostTest, TheEditorIsDrawnAtScaleOneAndPixelDoubledAtScaleTwo)
{
  NSRef<NSView> first = mHost.OpenEditor();
  ASSERT_TRUE(first);
  NSRef<NSWindow> window1 = Show(first.get(), 1);
  WindowPixels one(window1.get());
  ASSERT_EQ(one.width(), static_cast<size_t>(kMacTestWidth));
  ASSERT_EQ(one.height(), static_cast<size_t>(kMacTestHeight));
  // The background's quadrants the right way up, where no control covers them.
  EXPECT_EQ(one.rgb(55, 5), kTopLeft);
  // The quadrants meet at (60, 50). Columns 50 to 59 lie between the knob and that line, and 60 to
  // 69 between the line and the captions, so these two samples see bare background.
  EXPECT_EQ(one.rgb(62, 2), kTopRight);
  EXPECT_EQ(one.rgb(10, 90), kBottomLeft);
  EXPECT_EQ(one.rgb(100, 90), kBottomRight);
  // The knob's white line lies over the top-left quadrant.
  int white = 0;
  // The scan covers the knob's rectangle, and the low threshold asks for a visible line without
  // fixing its exact shape.
  for (size_t y = 0; y < 50; ++y)
    for (size_t x = 0; x < 50; ++x)
      white += one.rgb(x, y) == RGB{255, 255, 255};
  EXPECT_GT(white, 10);

  // The host closes the editor and opens it again in a window on the high-resolution screen.
  first->removeFromSuperview();
  // No parameter has changed in between, so the second editor must show the same picture as the
  // first.
  NSRef<NSView> second = mHost.OpenEditor();
  ASSERT_TRUE(second);
  NSRef<NSWindow> window2 = Show(second.get(), 2);
  WindowPixels two(window2.get());
  ASSERT_EQ(two.width(), 2u * kMacTestWidth);
  ASSERT_EQ(two.height(), 2u * kMacTestHeight);
  int mismatches = 0;
  // Each editor pixel must fill a block of two by two: columns 6 and 7 are both compared with
  // column 3. Mismatches are counted so that a failure gives one message instead of thousands.
  for (size_t y = 0; y < two.height(); ++y)
    for (size_t x = 0; x < two.width(); ++x)
      mismatches += two.rgb(x, y) != one.rgb(x / 2, y / 2);
  EXPECT_EQ(mismatches, 0);
}

// Compares three pictures: before the change, after it but before the loop has run, and after one
// timer period.
TEST_F(EditorHostTest, AHostChangeIsRedrawnOnTheNextTimerTick)
{
  NSRef<NSView> editor = mHost.OpenEditor();
  NSRef<NSWindow> window = Show(editor.get());
  WindowPixels before(window.get());

  mHost.SetParam(kMacTestLevel, 0.0f);
  // This redraws areas already marked, and the parameter change alone must not have marked one;
  // that is left to the timer.
  window->displayIfNeeded();
  WindowPixels waiting(window.get());
  // A full period, so a tick falls into it wherever the timer stood when the parameter changed.
  RunMainLoop(0.04);
  WindowPixels after(window.get());

  int changedWaiting = 0, changedKnob = 0, changedElsewhere = 0;
  for (size_t y = 0; y < before.height(); ++y)
    for (size_t x = 0; x < before.width(); ++x)
    {
      changedWaiting += waiting.rgb(x, y) != before.rgb(x, y);
      const bool inKnob = kMacTestKnob.Contains(static_cast<int>(x), static_cast<int>(y));
      // The caption shows the value and may change too, so it is left out of both counts.
      const bool inCaption =
          kMacTestLevelCaption.Contains(static_cast<int>(x), static_cast<int>(y));
      const bool changed = after.rgb(x, y) != before.rgb(x, y);
      changedKnob += inKnob && changed;
      changedElsewhere += !inKnob && !inCaption && changed;
    }
  EXPECT_EQ(changedWaiting, 0);
  EXPECT_GT(changedKnob, 10);
  EXPECT_EQ(changedElsewhere, 0);
}

TEST_F(EditorHostTest, DraggingTheKnobIsOneGestureForTheHost)
{
  // Listens from before the editor opens, so that no event of the gesture is missed.
  ParameterEvents events(mHost.Unit(), kMacTestLevel);
  NSRef<NSView> editor = mHost.OpenEditor();
  NSRef<NSWindow> window = Show(editor.get());
  window->sendEvent(mouse(NSLeftMouseDown, window.get(), At(25, 25).x, At(25, 25).y));
  window->sendEvent(mouse(NSLeftMouseDragged, window.get(), At(25, 15).x, At(25, 15).y));
  window->sendEvent(mouse(NSLeftMouseDragged, window.get(), At(25, 5).x, At(25, 5).y));
  window->sendEvent(mouse(NSLeftMouseUp, window.get(), At(25, 5).x, At(25, 5).y));

  EXPECT_TRUE(events.AreOneGesture(4));
  // Two drags of 10 pixels upwards raise the level from its default of 5.
  EXPECT_GT(mHost.Param(kMacTestLevel), 5.0f);
  EXPECT_FLOAT_EQ(events.LastValue(), mHost.Param(kMacTestLevel));
}

// Follows one entry from the click to Return: the field takes the focus, typed characters replace
// the old text, and Return sets the parameter, removes the field and gives the focus back to the
// editor.
TEST_F(EditorHostTest, TypingIntoTheDoubleCaptionSetsTheTypedValue)
{
  NSRef<NSView> editor = mHost.OpenEditor();
  NSRef<NSWindow> window = Show(editor.get());
  Click(window.get(), 95, 7);
  NSTextField* field = Field(editor.get());
  ASSERT_NE(field, nullptr);
  // Over the caption, one pixel larger to the right and downwards.
  EXPECT_TRUE(NSEqualRects(field->frame(), NSMakeRect(70, 84, 51, 16)));
  EXPECT_EQ(window->firstResponder(), field);
  EXPECT_TRUE(window->isKeyWindow());
  EXPECT_STREQ(field->stringValue()->UTF8String(), "5.00");
  EXPECT_EQ(field->font()->pointSize(), 9);

  Type(window.get(), "7.25");
  // The result is not "5.007.25": the first character typed replaces the old value as a whole.
  EXPECT_STREQ(field->stringValue()->UTF8String(), "7.25");
  Return(window.get());
  EXPECT_FLOAT_EQ(mHost.Param(kMacTestLevel), 7.25f);
  EXPECT_EQ(Field(editor.get()), nullptr);
  EXPECT_EQ(window->firstResponder(), editor.get());
}

// Refused characters are dropped one by one and typing goes on, so "4.2" leaves "42" and
// "12345678" leaves its first seven digits.
TEST_F(EditorHostTest, TheIntegerCaptionRefusesAPointAndAnEighthCharacter)
{
  NSRef<NSView> editor = mHost.OpenEditor();
  NSRef<NSWindow> window = Show(editor.get());
  Click(window.get(), 95, 37);
  ASSERT_NE(Field(editor.get()), nullptr);
  Type(window.get(), "4.2");
  EXPECT_STREQ(Field(editor.get())->stringValue()->UTF8String(), "42");
  Return(window.get());
  EXPECT_FLOAT_EQ(mHost.Param(kMacTestSteps), 42.0f);

  Click(window.get(), 95, 37);
  Type(window.get(), "12345678");
  EXPECT_STREQ(Field(editor.get())->stringValue()->UTF8String(), "1234567");
  Return(window.get());
  // The field accepts 1234567, and the limit of 100 applies when the entry is confirmed.
  EXPECT_FLOAT_EQ(mHost.Param(kMacTestSteps), 100.0f); // clamped to the range
}

TEST_F(EditorHostTest, WhileTypingDragsAreIgnoredAndTheWheelEndsTheEntryUnconfirmed)
{
  NSRef<NSView> editor = mHost.OpenEditor();
  NSRef<NSWindow> window = Show(editor.get());
  // The press is sent without its release, because the entry must already be open when the drag
  // arrives.
  window->sendEvent(mouse(NSLeftMouseDown, window.get(), At(95, 7).x, At(95, 7).y));
  ASSERT_NE(Field(editor.get()), nullptr);
  window->sendEvent(mouse(NSLeftMouseDragged, window.get(), At(95, 60).x, At(95, 60).y));
  window->sendEvent(mouse(NSLeftMouseUp, window.get(), At(95, 60).x, At(95, 60).y));
  Type(window.get(), "9");
  // Typed text stays in the field until it is confirmed, so the parameter still has its default.
  EXPECT_FLOAT_EQ(mHost.Param(kMacTestLevel), 5.0f);

  window->sendEvent(StandIn::ScrollWheelEvent(At(25, 25), 0, window->windowNumber(), 1.0));
  EXPECT_EQ(Field(editor.get()), nullptr);
  // The wheel turned the knob a hundredth of its range; the typed 9 went nowhere.
  EXPECT_NEAR(mHost.Param(kMacTestLevel), 5.1f, 1e-4);
}

// The chooser stands in for the user: it notes the menu's items and position, then picks an item.
// The menu is handled within the click, so the results are there when Click returns.
TEST_F(EditorHostTest, TheEnumeratedCaptionOpensAMenuOfItsTexts)
{
  NSRef<NSView> editor = mHost.OpenEditor();
  NSRef<NSWindow> window = Show(editor.get(), 2);
  std::vector<std::string> items;
  NSPoint location{};
  StandIn::MenuChooser pickSquare = StandIn::ChooseItemTitled({"Square"});
  // The chooser refers to local variables of this test, so it must not outlive them. Setting an
  // empty one further down replaces it as well as dismissing the next menu.
  StandIn::SetMenuChooser(
      [&](const StandIn::MenuPopUp& popUp)
      {
        // A star marks the item that is switched on, which must be the parameter's current value.
        for (NSMenuItem* item : *popUp.menu->itemArray())
          items.push_back(item->title()->utf8() + (item->state() == NSOnState ? "*" : ""));
        location = popUp.location;
        return pickSquare(popUp);
      });
  Click(window.get(), 95, 22);
  EXPECT_EQ(items, (std::vector<std::string>{"Sine*", "Square", "Saw"}));
  // Four points below the caption's view rectangle (70, 69), in window points at scale 2 too.
  EXPECT_DOUBLE_EQ(location.x, 70);
  // The caption's lower edge 30 gives 100 - 30 - 1 = 69 in the view, and four below that is 65.
  EXPECT_DOUBLE_EQ(location.y, 65);
  // The second text has index 1, which is the value the host sees.
  EXPECT_FLOAT_EQ(mHost.Param(kMacTestShape), 1.0f);

  // Dismissed, as with the Escape key: nothing changes.
  StandIn::SetMenuChooser({});
  Click(window.get(), 95, 22);
  EXPECT_FLOAT_EQ(mHost.Param(kMacTestShape), 1.0f);
}

TEST_F(EditorHostTest, RemovingTheEditorStopsItsTimerAndLeavesTheHostsViewInert)
{
  NSRef<NSView> editor = mHost.OpenEditor();
  NSRef<NSWindow> window = Show(editor.get());
  // A lower bound, since AppKit may hold references of its own while the view is in a window.
  EXPECT_GT(editor->retainCount(), 2u); // the host, the window, the timer

  editor->removeFromSuperview();
  EXPECT_EQ(editor->retainCount(), 1u);
  EXPECT_FALSE(editor->isOpaque());
  // Events that still reach the detached view change nothing.
  editor->mouseDown(mouse(NSLeftMouseDown, window.get(), At(25, 25).x, At(25, 25).y));
  editor->mouseDragged(mouse(NSLeftMouseDragged, window.get(), At(25, 5).x, At(25, 5).y));
  editor->mouseUp(mouse(NSLeftMouseUp, window.get(), At(25, 5).x, At(25, 5).y));
  EXPECT_FLOAT_EQ(mHost.Param(kMacTestLevel), 5.0f);

  // The editor opens again as new.
  NSRef<NSView> again = mHost.OpenEditor();
  // The window is reused, and the pixel below shows that the new view draws in it.
  window->contentView()->addSubview(again.get());
  RunMainLoop(0.1);
  WindowPixels pixels(window.get());
  EXPECT_EQ(pixels.rgb(10, 90), kBottomLeft);
}

// Here the plug-in goes first while the host still holds its view. The view and the open text
// entry must be taken down with it, leaving the host's reference as the last.
TEST_F(EditorHostTest, ClosingTheUnitWithTheEditorOpenTakesTheEditorDown)
{
  NSRef<NSView> editor = mHost.OpenEditor();
  NSRef<NSWindow> window = Show(editor.get());
  Click(window.get(), 95, 7); // a text entry open as well
  ASSERT_NE(Field(editor.get()), nullptr);

  mHost.CloseUnit();
  EXPECT_EQ(editor->superview(), nullptr);
  EXPECT_EQ(Field(editor.get()), nullptr);
  EXPECT_EQ(editor->retainCount(), 1u);
  // The effect behind the view is gone, so the press must end in the view. Running the loop
  // afterwards gives a timer left behind the chance to fire.
  editor->mouseDown(mouse(NSLeftMouseDown, window.get(), At(25, 25).x, At(25, 25).y));
  RunMainLoop(0.1);
}

} // namespace
