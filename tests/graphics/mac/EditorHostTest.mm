// The editor as a host opens it on the real AppKit (GNUstep on X): through the Cocoa UI property,
// the factory class found by name in the loaded bundle, and the view put into a window at scale
// 1 and 2 (the host's EditorWindow). Clicks and drags arrive as window events; typing, the wheel
// and menu choices as real X input (xdotool). What the host sees comes through the Audio Unit
// API.

#include "tests/support/EditorHost.h"
#include "Editor.h"
#include "tests/graphics/mac/MacTestEffect.h"
#include "tests/support/ParameterEvents.h"
#include "tests/support/XInput.h"

#import <AppKit/AppKit.h>
#include <AudioUnit/AUCocoaUIView.h>
#include <ImagingKit/KitMemBitmap.h>

#include <gtest/gtest.h>

#include <array>
#include <dirent.h>
#include <memory>
#include <string>
#include <vector>

// While a native menu tracks the mouse, clicks the item of the given title (or, with none,
// beside the menu) with real X input, as a person would. Its timer runs in the event-tracking
// mode the menu's loop runs in; it finds the menu's view among the application's windows.
@interface MenuChooser : NSObject
{
  NSString* mTitle;
  XdotoolLater* mInput;
  NSTimer* mTimer;
@public
  std::vector<std::string>* mSeen; // the items shown, "*" after a checked one
}
- (id)initChoosing:(NSString*)title;
@end

namespace
{

NSMenuView* FindMenuView(NSView* view)
{
  if ([view isKindOfClass:[NSMenuView class]]) return (NSMenuView*)view;
  NSArray* subviews = [view subviews];
  for (NSUInteger i = 0; i < [subviews count]; ++i)
    if (NSMenuView* found = FindMenuView([subviews objectAtIndex:i])) return found;
  return nil;
}

} // namespace

@implementation MenuChooser

- (id)initChoosing:(NSString*)title
{
  self = [super init];
  mTitle = [title copy];
  mSeen = new std::vector<std::string>;
  mTimer = [[NSTimer timerWithTimeInterval:0.2
                                    target:self
                                  selector:@selector(tick:)
                                  userInfo:nil
                                   repeats:YES] retain];
  [[NSRunLoop currentRunLoop] addTimer:mTimer forMode:NSEventTrackingRunLoopMode];
  return self;
}

- (void)tick:(NSTimer*)timer
{
  (void)timer;
  if (mInput != nullptr) return;
  NSArray* windows = [NSApp windows];
  for (NSUInteger i = 0; i < [windows count]; ++i)
  {
    NSWindow* w = [windows objectAtIndex:i];
    NSMenuView* view = [w isVisible] ? FindMenuView([w contentView]) : nil;
    if (view == nil || [[view menu] indexOfItemWithTitle:@"Square"] < 0) continue;
    NSArray* items = [[view menu] itemArray];
    for (NSUInteger k = 0; k < [items count]; ++k)
      mSeen->push_back(std::string([[[items objectAtIndex:k] title] UTF8String]) +
                       ([[items objectAtIndex:k] state] == NSOnState ? "*" : ""));
    if (mTitle == nil)
    {
      // A click beside the menu dismisses it.
      const NSRect frame = [w frame];
      const CGFloat screenHeight = [[w screen] frame].size.height;
      mInput = new XdotoolLater({"mousemove", std::to_string(static_cast<int>(NSMaxX(frame) + 40)),
                                 std::to_string(static_cast<int>(screenHeight - NSMidY(frame))),
                                 "sleep", "0.2", "click", "1"});
      return;
    }
    const NSInteger index = [[view menu] indexOfItemWithTitle:mTitle];
    const NSRect item = [view convertRect:[view rectOfItemAtIndex:index] toView:nil];
    const NSPoint centre = [w convertBaseToScreen:NSMakePoint(NSMidX(item), NSMidY(item))];
    const CGFloat screenHeight = [[w screen] frame].size.height;
    mInput = new XdotoolLater({"mousemove", std::to_string(static_cast<int>(centre.x)),
                               std::to_string(static_cast<int>(screenHeight - centre.y)), "sleep",
                               "0.2", "click", "1"});
    return;
  }
}

- (void)dealloc
{
  [mTimer invalidate];
  [mTimer release];
  delete mInput;
  [mTitle release];
  delete mSeen;
  [super dealloc];
}

@end

namespace
{

using tovrix::host::EditorWindow;
using tovrix::host::MouseEvent;

using RGB = std::array<int, 3>;
// The background's quadrants (tests/graphics/mac/fixtures/bg.png).
constexpr RGB kTopLeft{200, 40, 40}, kTopRight{40, 160, 40}, kBottomLeft{40, 40, 200},
    kBottomRight{200, 200, 40};

RGB At(const KitBitmap& pixels, int x, int y)
{
  const KitPixel p = pixels.getBits()[y * pixels.getRowSpan() + x];
  return {KitPixelR(p), KitPixelG(p), KitPixelB(p)};
}

int OpenFileCount()
{
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd"))
  {
    while (readdir(dir) != nullptr)
      ++count;
    closedir(dir);
  }
  return count;
}

class EditorHostTest : public ::testing::Test
{
protected:
  void Open(int scale = 1) { mWindow = std::make_unique<EditorWindow>(mHost.Unit(), scale); }
  NSView* View() const { return (NSView*)mWindow->cocoaView(); }
  NSWindow* Window() const { return (NSWindow*)mWindow->cocoaWindow(); }
  NSTextField* Field() const
  {
    NSArray* subviews = [View() subviews];
    for (NSUInteger i = 0; i < [subviews count]; ++i)
      if ([[subviews objectAtIndex:i] isKindOfClass:[NSTextField class]])
        return [subviews objectAtIndex:i];
    return nil;
  }
  void Click(int x, int y) const
  {
    mWindow->mouse(MouseEvent::down, x, y);
    mWindow->mouse(MouseEvent::up, x, y);
    mWindow->settle();
  }
  // Real typing, to the window with the input focus.
  void Type(const std::string& text) const
  {
    ASSERT_TRUE(Xdotool({"type", "--delay", "30", text}));
    mWindow->settle(0.2);
  }
  void Key(const std::string& key) const
  {
    ASSERT_TRUE(Xdotool({"key", key}));
    mWindow->settle(0.2);
  }
  // The X pointer over editor pixel (x, y).
  std::vector<std::string> PointerAt(int x, int y) const
  {
    const auto [px, py] = mWindow->xPoint(x, y);
    return {"mousemove", "--window", std::to_string(mWindow->xWindow()), std::to_string(px),
            std::to_string(py)};
  }

  EditorHost mHost{MAC_TEST_BUNDLE, "Mac1", "Tvxt"};
  std::unique_ptr<EditorWindow> mWindow; // closed before the unit
};

TEST_F(EditorHostTest, TheHostFindsTheFactoryByNameAndGetsTheEditorView)
{
  CocoaViewInfo info;
  ASSERT_EQ(mHost.GetViewInfo(&info), noErr);
  EXPECT_EQ(info.className, "TvxMacTest_View");
  EXPECT_EQ(info.bundlePath, MAC_TEST_BUNDLE);

  Open();
  Class factoryClass = NSClassFromString(@"TvxMacTest_View");
  ASSERT_NE(factoryClass, Nil);
  EXPECT_TRUE(tovrix::host::isCocoaViewFactory("TvxMacTest_View"));
  EXPECT_FALSE(tovrix::host::isCocoaViewFactory("IGraphicsCocoa_vTvxMacTest_au"));
  id<AUCocoaUIBase> factory = [[factoryClass alloc] init];
  EXPECT_EQ([factory interfaceVersion], 0u);
  EXPECT_STREQ([[(NSObject*)factory description] UTF8String], "TvxMacTest View");
  EXPECT_EQ([factory uiViewForAudioUnit:nullptr withSize:NSMakeSize(0, 0)], nil);
  [(NSObject*)factory release];

  EXPECT_EQ(mWindow->viewClassName(), "IGraphicsCocoa_vTvxMacTest_au");
  // The editor's size, whatever the host asked for.
  EXPECT_TRUE(NSEqualRects([View() frame], NSMakeRect(0, 0, kMacTestWidth, kMacTestHeight)));
  EXPECT_FALSE([View() isFlipped]);
  EXPECT_TRUE([View() isOpaque]);
  EXPECT_EQ([Window() firstResponder], View());
  EXPECT_TRUE([Window() acceptsMouseMovedEvents]);
  for (const char* name : {"CocoaFormatter_vTvxMacTest_au", "IGraphicsNSMenu_vTvxMacTest_au",
                           "IGraphicsMenuRcvr_vTvxMacTest_au", "CustomCocoaWindow_vTvxMacTest_au"})
    EXPECT_NE(NSClassFromString([NSString stringWithUTF8String:name]), Nil) << name;
}

TEST_F(EditorHostTest, TheEditorIsDrawnAtScaleOneAndPixelDoubledAtScaleTwo)
{
  Open(1);
  const auto one = mWindow->pixels();
  ASSERT_EQ(one->getWidth(), kMacTestWidth);
  ASSERT_EQ(one->getHeight(), kMacTestHeight);
  // The background's quadrants the right way up, where no control covers them.
  EXPECT_EQ(At(*one, 55, 5), kTopLeft);
  EXPECT_EQ(At(*one, 62, 2), kTopRight);
  EXPECT_EQ(At(*one, 10, 90), kBottomLeft);
  EXPECT_EQ(At(*one, 100, 90), kBottomRight);
  // The knob's white line lies over the top-left quadrant.
  int white = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x)
      white += At(*one, x, y) == RGB{255, 255, 255};
  EXPECT_GT(white, 10);

  // The host closes the editor and opens it again in a window at scale 2.
  mWindow.reset();
  Open(2);
  const auto two = mWindow->pixels();
  ASSERT_EQ(two->getWidth(), 2 * kMacTestWidth);
  ASSERT_EQ(two->getHeight(), 2 * kMacTestHeight);
  int mismatches = 0;
  for (int y = 0; y < two->getHeight(); ++y)
    for (int x = 0; x < two->getWidth(); ++x)
      mismatches += At(*two, x, y) != At(*one, x / 2, y / 2);
  EXPECT_EQ(mismatches, 0);
}

TEST_F(EditorHostTest, AHostChangeIsRedrawnOnTheNextTimerTick)
{
  Open();
  const auto before = mWindow->pixels();
  mHost.SetParam(kMacTestLevel, 0.0f);
  const auto waiting = mWindow->pixels();
  mWindow->settle(0.1);
  const auto after = mWindow->pixels();

  int changedWaiting = 0, changedKnob = 0, changedElsewhere = 0;
  for (int y = 0; y < kMacTestHeight; ++y)
    for (int x = 0; x < kMacTestWidth; ++x)
    {
      changedWaiting += At(*waiting, x, y) != At(*before, x, y);
      const bool inKnob = kMacTestKnob.Contains(x, y);
      const bool inCaption = kMacTestLevelCaption.Contains(x, y);
      const bool changed = At(*after, x, y) != At(*before, x, y);
      changedKnob += inKnob && changed;
      changedElsewhere += !inKnob && !inCaption && changed;
    }
  EXPECT_EQ(changedWaiting, 0);
  EXPECT_GT(changedKnob, 10);
  EXPECT_EQ(changedElsewhere, 0);
}

TEST_F(EditorHostTest, DraggingTheKnobIsOneGestureForTheHost)
{
  ParameterEvents events(mHost.Unit(), kMacTestLevel);
  Open();
  mWindow->replay({25, 25, 0, -20, true});
  EXPECT_TRUE(events.AreOneGesture(10));
  EXPECT_GT(mHost.Param(kMacTestLevel), 5.0f);
  EXPECT_FLOAT_EQ(events.LastValue(), mHost.Param(kMacTestLevel));
}

TEST_F(EditorHostTest, TypingIntoTheDoubleCaptionSetsTheTypedValue)
{
  Open();
  Click(95, 7);
  NSTextField* field = Field();
  ASSERT_NE(field, nil);
  // Over the caption, one pixel larger to the right and downwards.
  EXPECT_TRUE(NSEqualRects([field frame], NSMakeRect(70, 84, 51, 16)));
  EXPECT_TRUE([Window() isKeyWindow]);
  EXPECT_STREQ([[field stringValue] UTF8String], "5.00");
  EXPECT_FALSE([field isBordered]);
  EXPECT_EQ([field delegate], View());

  [field setStringValue:@""];
  Type("7.25");
  Key("Return");
  EXPECT_FLOAT_EQ(mHost.Param(kMacTestLevel), 7.25f);
  EXPECT_EQ(Field(), nil);
  EXPECT_EQ([Window() firstResponder], View());
}

TEST_F(EditorHostTest, TheIntegerCaptionRefusesAPointAndAnEighthCharacter)
{
  Open();
  Click(95, 37);
  ASSERT_NE(Field(), nil);
  [Field() setStringValue:@""];
  Type("4.2");
  EXPECT_STREQ([[Field() stringValue] UTF8String], "42");
  Key("Return");
  EXPECT_FLOAT_EQ(mHost.Param(kMacTestSteps), 42.0f);

  Click(95, 37);
  ASSERT_NE(Field(), nil);
  [Field() setStringValue:@""];
  Type("12345678");
  EXPECT_STREQ([[Field() stringValue] UTF8String], "1234567");
  Key("Return");
  EXPECT_FLOAT_EQ(mHost.Param(kMacTestSteps), 100.0f); // clamped to the range
}

TEST_F(EditorHostTest, WhileTypingDragsAreIgnoredAndTheWheelEndsTheEntryUnconfirmed)
{
  Open();
  mWindow->mouse(MouseEvent::down, 95, 7);
  ASSERT_NE(Field(), nil);
  mWindow->mouse(MouseEvent::dragged, 95, 60);
  mWindow->mouse(MouseEvent::up, 95, 60);
  EXPECT_FLOAT_EQ(mHost.Param(kMacTestLevel), 5.0f);

  std::vector<std::string> wheel = PointerAt(25, 25);
  wheel.insert(wheel.end(), {"click", "4"});
  ASSERT_TRUE(Xdotool(wheel));
  mWindow->settle(0.2);
  EXPECT_EQ(Field(), nil);
  // The wheel turned the knob a hundredth of its range; nothing typed went anywhere.
  EXPECT_NEAR(mHost.Param(kMacTestLevel), 5.1f, 1e-4);
}

// The caption's click opens the native menu, which runs modally until the user chooses; the
// choice arrives as a real click while the caption's click is still being handled.
TEST_F(EditorHostTest, TheEnumeratedCaptionOpensAMenuOfItsTexts)
{
  Open();
  MenuChooser* square = [[MenuChooser alloc] initChoosing:@"Square"];
  Click(95, 22);
  EXPECT_EQ(*square->mSeen, (std::vector<std::string>{"Sine*", "Square", "Saw"}));
  [square release];
  EXPECT_FLOAT_EQ(mHost.Param(kMacTestShape), 1.0f);

  // Dismissed without a choice: nothing changes.
  MenuChooser* dismiss = [[MenuChooser alloc] initChoosing:nil];
  Click(95, 22);
  EXPECT_EQ(dismiss->mSeen->size(), 3u);
  [dismiss release];
  EXPECT_FLOAT_EQ(mHost.Param(kMacTestShape), 1.0f);
  mWindow->settle();
}

TEST_F(EditorHostTest, RemovingTheEditorStopsItsTimerAndLeavesTheHostsViewInert)
{
  Open();
  NSView* editor = [View() retain];
  EXPECT_GT([editor retainCount], 3u); // the host, the window, the timer, this test
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  [editor removeFromSuperview];
  [pool release];
  EXPECT_EQ([editor retainCount], 2u); // the host's and this test's
  EXPECT_FALSE([editor isOpaque]);
  // Events that still reach the detached view change nothing.
  NSEvent* down = [NSEvent mouseEventWithType:NSLeftMouseDown
                                     location:NSMakePoint(27, 72)
                                modifierFlags:0
                                    timestamp:0
                                 windowNumber:[Window() windowNumber]
                                      context:nil
                                  eventNumber:0
                                   clickCount:1
                                     pressure:1];
  [editor mouseDown:down];
  [editor mouseDragged:down];
  [editor mouseUp:down];
  EXPECT_FLOAT_EQ(mHost.Param(kMacTestLevel), 5.0f);
  [editor release];

  // The editor opens again as new.
  mWindow.reset();
  Open();
  EXPECT_EQ(At(*mWindow->pixels(), 10, 90), kBottomLeft);
}

TEST_F(EditorHostTest, ClosingTheUnitWithTheEditorOpenTakesTheEditorDown)
{
  Open();
  Click(95, 7); // a text entry open as well
  ASSERT_NE(Field(), nil);
  mHost.CloseUnit();
  EXPECT_FALSE(mWindow->viewInWindow());
  EXPECT_EQ(Field(), nil);
  EXPECT_FALSE([View() isOpaque]);
  mWindow->settle();
}

TEST_F(EditorHostTest, TheHostMayDestroyItsWindowFirst)
{
  Open();
  Click(95, 7);
  mWindow->destroyWindowFirst();
  mWindow->settle(0.1);
  // The plug-in closes its editor when the unit goes; the view has nothing left to draw into.
  mHost.CloseUnit();
  EXPECT_FALSE([View() isOpaque]);
}

TEST_F(EditorHostTest, OpeningAndClosingManyTimesLeavesNoWindowTimerOrFileBehind)
{
  Open();
  mWindow.reset();
  const NSUInteger windows = [[NSApp windows] count];
  const int files = OpenFileCount();
  for (int i = 0; i < 20; ++i)
  {
    Open(1 + i % 2);
    NSView* view = [View() retain];
    NSTimer* timer = [[view performSelector:@selector(timer)] retain];
    EXPECT_TRUE([timer isValid]);
    mWindow.reset();
    EXPECT_FALSE([timer isValid]);
    // Nothing but this test holds the view or its timer any more.
    EXPECT_EQ([timer retainCount], 1u);
    EXPECT_EQ([view retainCount], 1u);
    [timer release];
    [view release];
  }
  // Closed windows leave the application's list once the loop has run.
  Open();
  mWindow.reset();
  EXPECT_LE([[NSApp windows] count], windows);
  EXPECT_EQ(OpenFileCount(), files);
}

} // namespace
