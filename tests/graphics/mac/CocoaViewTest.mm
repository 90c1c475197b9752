// The view layer's classes in process, on GNUstep's AppKit: the editor's view over a context of
// recording controls (its view layer built as TvxUnit), in a window of its own, with events made
// as the window system makes them; the formatter and the native menu on their own.

#include "Editor.h"
#include "graphics/mac/CocoaFormatter.h"
#include "graphics/mac/IGraphicsCocoa.h"
#include "graphics/mac/IGraphicsMac.h"
#include "graphics/mac/IGraphicsMenuRcvr.h"
#include "graphics/mac/IGraphicsNSMenu.h"
#include "tests/support/GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr int kWidth = 140;
constexpr int kHeight = 617;

// Records each call with its point and modifiers: "down 50 14 L", "wheel 0 L", "key 3".
class ModProbe : public IControl
{
public:
  ModProbe(IEffectBase* plug, IRECT rect) : IControl(plug, rect) {}
  bool Draw(IGraphics*) override { return true; }
  void OnMouseDown(int x, int y, IMouseMod* m) override { Log("down", x, y, m); }
  void OnMouseUp(int x, int y, IMouseMod* m) override { Log("up", x, y, m); }
  void OnMouseDblClick(int x, int y, IMouseMod* m) override { Log("dblclick", x, y, m); }
  void OnMouseWheel(int, int, IMouseMod* m, int d) override { Log("wheel", d, 0, m); }
  bool OnKeyDown(int, int, int key) override
  {
    mCalls.push_back("key " + std::to_string(key));
    return true;
  }
  std::vector<std::string> mCalls;

private:
  void Log(const char* what, int a, int b, const IMouseMod* m)
  {
    std::string text = std::string(what) + " " + std::to_string(a) + " " + std::to_string(b);
    for (const auto& [set, name] :
         {std::pair{m->L, " L"}, {m->R, " R"}, {m->S, " S"}, {m->C, " C"}, {m->A, " A"}})
      if (set) text += name;
    mCalls.push_back(text);
  }
};

class CocoaViewTest : public ::testing::Test
{
protected:
  CocoaViewTest()
  {
    tovrix::host::startApplication();
    mGraphics = new IGraphicsMac(&mPlug, kWidth, kHeight);
    // The input dispatch gives keys to the control under the mouse unless that is the first.
    mGraphics->AttachControl(new ModProbe(&mPlug, IRECT(-10, -10, -5, -5)));
    mProbe = new ModProbe(&mPlug, IRECT(0, 0, kWidth, kHeight));
    mGraphics->AttachControl(mProbe);
    mPlug.AttachGraphics(mGraphics);
    mView = (IGraphicsCocoa*)mGraphics->OpenWindow(nullptr);
    mWindow = [[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, kWidth, kHeight)
                                          styleMask:NSTitledWindowMask
                                            backing:NSBackingStoreBuffered
                                              defer:NO];
    [mWindow setReleasedWhenClosed:NO];
    [[mWindow contentView] addSubview:mView];
  }
  ~CocoaViewTest() override
  {
    [mView removeFromSuperview];
    [mView release];
    [mWindow close];
    [mWindow release];
  }

  NSEvent* Mouse(NSEventType type, NSPoint at, NSUInteger flags, int clicks) const
  {
    return [NSEvent mouseEventWithType:type
                              location:at
                         modifierFlags:flags
                             timestamp:0
                          windowNumber:[mWindow windowNumber]
                               context:nil
                           eventNumber:0
                            clickCount:clicks
                              pressure:1];
  }
  NSEvent* Key(NSString* characters, unsigned short keyCode) const
  {
    return [NSEvent keyEventWithType:NSKeyDown
                            location:NSZeroPoint
                       modifierFlags:0
                           timestamp:0
                        windowNumber:[mWindow windowNumber]
                             context:nil
                          characters:characters
         charactersIgnoringModifiers:characters
                           isARepeat:NO
                             keyCode:keyCode];
  }

  TestPlug mPlug;
  IGraphicsMac* mGraphics;
  ModProbe* mProbe;
  IGraphicsCocoa* mView;
  NSWindow* mWindow;
};

TEST_F(CocoaViewTest, MouseEventsReachTheControlsAtEditorPointsWithTheirModifiers)
{
  struct Case
  {
    NSEventType type;
    NSUInteger flags;
    int clicks;
    const char* expected;
  };
  const Case cases[] = {
      {NSLeftMouseDown, 0, 1, "down 50 14 L"},
      {NSLeftMouseDown, NSCommandKeyMask, 1, "down 50 14 L R"},
      {NSLeftMouseDown, NSShiftKeyMask | NSControlKeyMask, 1, "down 50 14 L S C"},
      {NSLeftMouseDown, NSAlternateKeyMask, 2, "dblclick 50 14 L A"},
      {NSLeftMouseUp, NSShiftKeyMask, 1, "up 50 14 L S"},
      {NSRightMouseDown, 0, 2, "down 50 14 R"}, // never a double click
      {NSRightMouseDown, NSCommandKeyMask | NSShiftKeyMask, 1, "down 50 14 R S"},
      {NSRightMouseUp, NSAlternateKeyMask, 1, "up 50 14 R A"},
  };
  // A view point (52.7, 600.2) in a 617-pixel-high editor is editor point (50, 14).
  const NSPoint at = [mView convertPoint:NSMakePoint(52.7, 600.2) toView:nil];
  for (const Case& c : cases)
  {
    mProbe->mCalls.clear();
    NSEvent* event = Mouse(c.type, at, c.flags, c.clicks);
    if (c.type == NSLeftMouseDown)
      [mView mouseDown:event];
    else if (c.type == NSLeftMouseUp)
      [mView mouseUp:event];
    else if (c.type == NSRightMouseDown)
      [mView rightMouseDown:event];
    else
      [mView rightMouseUp:event];
    ASSERT_FALSE(mProbe->mCalls.empty()) << c.expected;
    EXPECT_EQ(mProbe->mCalls.back(), c.expected);
  }
}

TEST_F(CocoaViewTest, TheWheelAmountIsTheVerticalDeltaTruncated)
{
  for (const auto& [delta, expected] :
       {std::pair{0.6, "wheel 0 0 L"}, {1.0, "wheel 1 0 L"}, {-3.7, "wheel -3 0 L"}})
  {
    mProbe->mCalls.clear();
    // GNUstep's own constructor is the one that takes a wheel's deltas.
    NSEvent* wheel = [NSEvent mouseEventWithType:NSScrollWheel
                                        location:NSMakePoint(20, 20)
                                   modifierFlags:0
                                       timestamp:0
                                    windowNumber:[mWindow windowNumber]
                                         context:nil
                                     eventNumber:0
                                      clickCount:1
                                        pressure:1
                                    buttonNumber:0
                                          deltaX:0
                                          deltaY:delta
                                          deltaZ:0];
    [mView scrollWheel:wheel];
    ASSERT_EQ(mProbe->mCalls.size(), 1u);
    EXPECT_EQ(mProbe->mCalls[0], expected) << delta;
  }
}

TEST_F(CocoaViewTest, KeysMapToTheDispatchCodesAndOthersAreNotTaken)
{
  struct Case
  {
    NSString* characters;
    unsigned short keyCode;
    const char* expected; // nullptr: nothing reaches the controls
  };
  const unichar left = NSLeftArrowFunctionKey, up = NSUpArrowFunctionKey, f1 = NSF1FunctionKey;
  const Case cases[] = {
      {[NSString stringWithCharacters:&left length:1], 123, "key 3"},
      {[NSString stringWithCharacters:&up length:1], 126, "key 1"},
      {@" ", 49, "key 0"},
      {@"7", 26, "key 12"},
      {@"q", 12, "key 31"},
      {@"Q", 12, "key 31"},
      {@".", 47, nullptr},
      {[NSString stringWithCharacters:&f1 length:1], 122, nullptr},
      {@"ab", 0, nullptr}, // two characters: dropped
  };
  for (const Case& c : cases)
  {
    mProbe->mCalls.clear();
    [mView keyDown:Key(c.characters, c.keyCode)];
    if (c.expected == nullptr)
      EXPECT_TRUE(mProbe->mCalls.empty()) << [c.characters UTF8String];
    else
      EXPECT_EQ(mProbe->mCalls, std::vector<std::string>{c.expected}) << c.expected;
  }
}

TEST_F(CocoaViewTest, RectanglesConvertBetweenEditorAndView)
{
  const NSRect view = ToViewRect(kHeight, IRECT(10, 20, 30, 40));
  EXPECT_TRUE(NSEqualRects(view, NSMakeRect(10, 576, 21, 21)));
  const IRECT back = ToIRECT(kHeight, NSMakeRect(10.9, 576.5, 21.2, 21.9));
  EXPECT_EQ(back, IRECT(10, 20, 31, 41));
}

TEST_F(CocoaViewTest, TheTimerTicksAtTheFrameRateUntilTheViewLeaves)
{
  NSTimer* timer = [[mView timer] retain];
  EXPECT_DOUBLE_EQ([timer timeInterval], 0.04);
  EXPECT_TRUE([timer isValid]);
  [mView removeFromSuperview];
  EXPECT_FALSE([timer isValid]);
  EXPECT_EQ([mView timer], nil);
  EXPECT_FALSE(mGraphics->WindowIsOpen());
  [timer release];
}

TEST(CocoaFormatterTest, RefusesWhatTheParameterCannotReadAndTooLongText)
{
  CocoaFormatter* formatter = [[CocoaFormatter alloc] init];
  [formatter setAcceptableCharacterSet:[NSCharacterSet
                                           characterSetWithCharactersInString:@"0123456789-+"]];
  [formatter setMaximumLength:7];
  struct Case
  {
    NSString* text;
    BOOL accepted;
  };
  for (const Case& c : {Case{@"42", YES}, Case{@"-4", YES}, Case{@"4.2", NO}, Case{@"1234567", YES},
                        Case{@"12345678", NO}, Case{@"", YES}})
    EXPECT_EQ([formatter isPartialStringValid:c.text newEditingString:NULL errorDescription:NULL],
              c.accepted)
        << [c.text UTF8String];
  [formatter setMaximumValue:50];
  EXPECT_FALSE([formatter isPartialStringValid:@"51" newEditingString:NULL errorDescription:NULL]);
  EXPECT_TRUE([formatter isPartialStringValid:@"50" newEditingString:NULL errorDescription:NULL]);
  [formatter setAcceptableCharacterSet:nil];
  EXPECT_TRUE([formatter isPartialStringValid:@"4.2" newEditingString:NULL errorDescription:NULL]);
  EXPECT_EQ([formatter stringForObjectValue:@"x"], @"x");
  EXPECT_EQ([formatter stringForObjectValue:[NSNumber numberWithInt:1]], nil);
  [formatter release];
}

TEST(NativeMenuTest, IsBuiltFromThePopupMenuWithItsPrefixesFlagsAndSubmenus)
{
  tovrix::host::startApplication();
  IPopupMenu menu;
  menu.SetPrefix(2);
  menu.AddItem("Low", -1, IPopupMenuItem::kChecked);
  menu.AddSeparator();
  menu.AddItem("Off", -1, IPopupMenuItem::kDisabled | IPopupMenuItem::kIndented);
  auto* more = new IPopupMenu;
  more->AddItem("Deep");
  menu.AddItem("More", more);
  IGraphicsMenuRcvr* receiver = [[IGraphicsMenuRcvr alloc] initWithFrame:NSMakeRect(0, 0, 1, 1)];
  IGraphicsNSMenu* native = [[IGraphicsNSMenu alloc] initWithIPopupMenuAndReciever:(&menu
                                                                                    ):(receiver)];

  EXPECT_EQ([native AssociatedIPopupMenu], &menu);
  EXPECT_FALSE([native autoenablesItems]);
  ASSERT_EQ([native numberOfItems], 4);
  NSMenuItem* low = (NSMenuItem*)[native itemAtIndex:0];
  EXPECT_STREQ([[low title] UTF8String], "01: Low");
  EXPECT_EQ([low state], NSOnState);
  EXPECT_TRUE(sel_isEqual([low action], @selector(OnMenuSelection:)));
  EXPECT_TRUE([[native itemAtIndex:1] isSeparatorItem]);
  NSMenuItem* off = (NSMenuItem*)[native itemAtIndex:2];
  EXPECT_STREQ([[off title] UTF8String], "03: Off");
  EXPECT_FALSE([off isEnabled]);
  EXPECT_EQ([off indentationLevel], 1);
  EXPECT_EQ([off state], NSOffState);
  NSMenuItem* holder = (NSMenuItem*)[native itemAtIndex:3];
  EXPECT_STREQ([[holder title] UTF8String], "04: More");
  IGraphicsNSMenu* sub = (IGraphicsNSMenu*)[holder submenu];
  ASSERT_TRUE([sub isKindOfClass:[IGraphicsNSMenu class]]);
  EXPECT_EQ([sub AssociatedIPopupMenu], more);
  EXPECT_STREQ([[[sub itemAtIndex:0] title] UTF8String], "Deep");

  // The chosen item reaches the receiver, which keeps it for the view to read.
  [receiver OnMenuSelection:[sub itemAtIndex:0]];
  EXPECT_STREQ([[[receiver MenuItem] title] UTF8String], "Deep");
  [native release];
  [receiver release];
}

} // namespace
