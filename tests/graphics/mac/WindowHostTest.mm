// The context's window-host services on GNUstep's AppKit under X: alerts and file panels
// answered with real clicks, the pasteboard, the cursor, tooltips, the child window, the paths,
// resizing and the bundle's images. The context (view layer built as TvxUnit) belongs to a
// recording plug-in; the suite's MacTestEffect bundle is loaded as a host loads it, for the
// bundle the context's resources and paths come from.

#include "Editor.h"
#include "graphics/mac/IGraphicsMac.h"
#include "tests/support/EditorHost.h"
#include "tests/support/GraphicsTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/XInput.h"

#import <AppKit/AppKit.h>
#include <ImagingKit/KitBitmap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a view that owns tooltip areas answers for them (NSView's informal protocol).
@protocol TooltipOwner
- (NSString*)view:(NSView*)view
    stringForToolTip:(NSToolTipTag)tag
               point:(NSPoint)point
            userData:(void*)userData;
@end

namespace
{

CGFloat ScreenHeight()
{
  return [[[NSScreen screens] objectAtIndex:0] frame].size.height;
}

using Answer = std::function<std::vector<std::string>(NSWindow*)>;

} // namespace

// While a modal loop runs (an alert or a file panel), hands its window to the answer once and
// runs the X input the answer gives, as a person would answer. A loop still running after ten
// seconds is aborted, so a lost answer fails the test instead of hanging it.
@interface ModalAnswerer : NSObject
{
  NSTimer* mTimer;
  int mTicks;
@public
  const void* mAnswer; // the Answer, kept by its Answering (not part of the class's encoding)
  XdotoolLater* mInput;
  bool mSeen;
}
- (id)initWithAnswer:(const Answer&)answer;
- (void)stop;
@end

@implementation ModalAnswerer

- (id)initWithAnswer:(const Answer&)answer
{
  self = [super init];
  mAnswer = &answer;
  mTimer = [[NSTimer timerWithTimeInterval:0.05
                                    target:self
                                  selector:@selector(tick:)
                                  userInfo:nil
                                   repeats:YES] retain];
  // GNUstep runs a modal session's loop in the default mode, a button's click in the
  // event-tracking mode.
  NSRunLoop* loop = [NSRunLoop currentRunLoop];
  [loop addTimer:mTimer forMode:NSDefaultRunLoopMode];
  [loop addTimer:mTimer forMode:NSModalPanelRunLoopMode];
  [loop addTimer:mTimer forMode:NSEventTrackingRunLoopMode];
  return self;
}

- (void)tick:(NSTimer*)timer
{
  (void)timer;
  NSWindow* window = [NSApp modalWindow];
  if (window != nil && ++mTicks > 200)
  {
    [NSApp abortModal];
    return;
  }
  if (mSeen || window == nil || ![window isVisible]) return;
  mSeen = true;
  mInput = new XdotoolLater((*static_cast<const Answer*>(mAnswer))(window));
}

- (void)stop
{
  [mTimer invalidate];
  [mTimer release];
  mTimer = nil;
  delete mInput;
  mInput = nullptr;
}

@end

namespace
{

constexpr int kWidth = 120;
constexpr int kHeight = 100;

// The context with its protected cursor and tooltip state in reach.
class HostGraphics : public IGraphicsMac
{
public:
  using IGraphicsMac::IGraphicsMac;
  bool CursorHidden() const { return mCursorHidden; }
  void EnableTooltips() { mTooltipsEnabled = true; }
};

// Answers a modal loop once, for the scope.
class Answering
{
public:
  explicit Answering(Answer answer)
      : mAnswer(std::move(answer)), mAnswerer([[ModalAnswerer alloc] initWithAnswer:mAnswer])
  {
  }
  ~Answering()
  {
    [mAnswerer stop];
    [mAnswerer release];
  }
  Answering(const Answering&) = delete;
  Answering& operator=(const Answering&) = delete;
  bool Seen() const { return mAnswerer->mSeen; }

private:
  Answer mAnswer;
  ModalAnswerer* mAnswerer;
};

// Runs the loop until done() holds or five seconds have passed; whether it holds.
bool RunUntil(const std::function<bool()>& done)
{
  NSDate* deadline = [NSDate dateWithTimeIntervalSinceNow:5];
  while (!done())
  {
    if ([deadline timeIntervalSinceNow] < 0) return false;
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    [[NSRunLoop currentRunLoop] runMode:NSDefaultRunLoopMode
                             beforeDate:[NSDate dateWithTimeIntervalSinceNow:0.02]];
    [pool release];
  }
  return true;
}

// The X pointer's position, y from the top of the screen.
std::pair<int, int> Pointer()
{
  const NSPoint at = [NSEvent mouseLocation];
  return {static_cast<int>(at.x), static_cast<int>(ScreenHeight() - at.y)};
}

// The X input that moves the pointer to the middle of the view and clicks it; the button is
// held a moment, as a hand holds it, for the button's own tracking loop to see it down.
std::vector<std::string> ClickOn(NSView* view)
{
  const NSRect rect = [view convertRect:[view bounds] toView:nil];
  const NSPoint centre =
      [[view window] convertBaseToScreen:NSMakePoint(NSMidX(rect), NSMidY(rect))];
  return {"mousemove",
          std::to_string(static_cast<int>(centre.x)),
          std::to_string(static_cast<int>(ScreenHeight() - centre.y)),
          "sleep",
          "0.1",
          "mousedown",
          "1",
          "sleep",
          "0.1",
          "mouseup",
          "1"};
}

// The visible push buttons with a title under the view (not an alert's icon), in any order.
void Buttons(NSView* view, std::vector<NSButton*>* out)
{
  if ([view isKindOfClass:[NSButton class]] && ![view isHiddenOrHasHiddenAncestor] &&
      [(NSButton*)view isBordered] && [[(NSButton*)view title] length] > 0)
    out->push_back((NSButton*)view);
  NSArray* subviews = [view subviews];
  for (NSUInteger i = 0; i < [subviews count]; ++i)
    Buttons([subviews objectAtIndex:i], out);
}

std::vector<std::string> ButtonTitles(NSWindow* window)
{
  std::vector<NSButton*> buttons;
  Buttons([window contentView], &buttons);
  std::vector<std::string> titles;
  for (NSButton* b : buttons)
    titles.push_back([[b title] UTF8String]);
  std::sort(titles.begin(), titles.end());
  return titles;
}

NSButton* ButtonTitled(NSWindow* window, const char* title)
{
  std::vector<NSButton*> buttons;
  Buttons([window contentView], &buttons);
  for (NSButton* b : buttons)
    if (std::string([[b title] UTF8String]) == title) return b;
  return nil;
}

// The texts shown under the view: labels and text views.
void Texts(NSView* view, std::string* out)
{
  if ([view isKindOfClass:[NSTextField class]])
    *out += std::string([[(NSTextField*)view stringValue] UTF8String]) + "|";
  else if ([view isKindOfClass:[NSTextView class]])
    *out += std::string([[(NSTextView*)view string] UTF8String]) + "|";
  NSArray* subviews = [view subviews];
  for (NSUInteger i = 0; i < [subviews count]; ++i)
    Texts([subviews objectAtIndex:i], out);
}

class WindowHostTest : public ::testing::Test
{
protected:
  WindowHostTest()
  {
    tovrix::host::startApplication();
    mGraphics = new HostGraphics(&mPlug, kWidth, kHeight);
    mGraphics->SetBundleID(MAC_TEST_BUNDLE_ID);
    mPlug.AttachGraphics(mGraphics);
    mWindow = [[NSWindow alloc] initWithContentRect:NSMakeRect(200, 200, kWidth, kHeight)
                                          styleMask:NSTitledWindowMask
                                            backing:NSBackingStoreBuffered
                                              defer:NO];
    [mWindow setReleasedWhenClosed:NO];
  }
  ~WindowHostTest() override
  {
    if (mView != nil)
    {
      [mView removeFromSuperview];
      [mView release];
    }
    [mWindow close];
    [mWindow release];
    [mPool release];
  }

  // The editor's view in the test's window, on screen.
  void Open()
  {
    mView = (NSView*)mGraphics->OpenWindow([mWindow contentView]);
    [mWindow makeKeyAndOrderFront:nil];
    ASSERT_TRUE(RunUntil([this] { return [mWindow isVisible] && [mWindow isKeyWindow]; }));
  }

  NSAutoreleasePool* mPool = [[NSAutoreleasePool alloc] init];
  EditorHost mHost{MAC_TEST_BUNDLE, "Mac1", "Tvxt"}; // loads the bundle of MAC_TEST_BUNDLE_ID
  TestPlug mPlug;
  HostGraphics* mGraphics;
  NSWindow* mWindow;
  NSView* mView = nil;
};

TEST_F(WindowHostTest, MessageBoxesOfEachTypeAnswerWithTheButtonPressed)
{
  struct Case
  {
    int type;
    const char* press;
    int expected;
    std::vector<std::string> buttons;
  };
  const std::vector<Case> cases = {
      {4, "Yes", 1, {"No", "Yes"}},
      {4, "No", 7, {"No", "Yes"}},
      {3, "Yes", 1, {"Cancel", "No", "Yes"}},
      {3, "No", 7, {"Cancel", "No", "Yes"}},
      {3, "Cancel", 2, {"Cancel", "No", "Yes"}},
      {1, "OK", 1, {"Cancel", "OK"}},
      {1, "Cancel", 7, {"Cancel", "OK"}},
      {0, "OK", 1, {"OK"}},
  };
  for (const Case& c : cases)
  {
    std::vector<std::string> shown;
    std::string texts, title;
    Answering answering(
        [&](NSWindow* alert)
        {
          shown = ButtonTitles(alert);
          title = [[alert title] UTF8String];
          Texts([alert contentView], &texts);
          NSButton* button = ButtonTitled(alert, c.press);
          return button != nil ? ClickOn(button) : std::vector<std::string>{"key", "Escape"};
        });
    EXPECT_EQ(mGraphics->ShowMessageBox("Load the preset?", "TOVRIX", c.type), c.expected)
        << c.type << " " << c.press;
    EXPECT_EQ(shown, c.buttons) << c.type;
    EXPECT_NE(texts.find("Load the preset?"), std::string::npos) << texts;
    EXPECT_NE(texts.find("TOVRIX"), std::string::npos) << texts;
    EXPECT_EQ(title, "Information"); // GNUstep's title for an alert of the note level
  }
}

TEST_F(WindowHostTest, TheSavePanelIsRestrictedToTheTypesAndGivesTheFileAndItsFolder)
{
  TempDir dir;
  Open();
  NSSavePanel* seen = nil;
  std::vector<std::string> types;
  Answering answering(
      [&](NSWindow* window)
      {
        seen = (NSSavePanel*)window;
        NSArray* allowed = [seen allowedFileTypes];
        for (NSUInteger i = 0; i < [allowed count]; ++i)
          types.push_back([[allowed objectAtIndex:i] UTF8String]);
        EXPECT_FALSE([seen allowsOtherFileTypes]);
        EXPECT_STREQ([[seen directory] UTF8String], dir.path().c_str());
        EXPECT_STREQ([[seen nameFieldStringValue] UTF8String], "bright");
        NSButton* ok = ButtonTitled(window, "Save");
        if (ok == nil) ok = ButtonTitled(window, "OK");
        return ok != nil ? ClickOn(ok) : std::vector<std::string>{"key", "Escape"};
      });
  StrBuf file, folder;
  file.Set("bright");
  folder.Set(dir.path().c_str());
  mGraphics->PromptForFile(&file, kFileSave, &folder, "tvxp txt");
  ASSERT_TRUE(answering.Seen());
  EXPECT_FALSE([seen isKindOfClass:[NSOpenPanel class]]);
  EXPECT_EQ(types, (std::vector<std::string>{"tvxp", "txt"}));
  EXPECT_EQ(std::string(file.Get()), dir.path().string() + "/bright.tvxp");
  EXPECT_EQ(std::string(folder.Get()), dir.path().string() + "/");
}

TEST_F(WindowHostTest, TheOpenPanelChoosesAFileOfTheTypes)
{
  TempDir dir;
  std::ofstream(dir.path().string() + "/take.wav") << "RIFF";
  Open();
  Answering answering(
      [&](NSWindow* window)
      {
        NSOpenPanel* panel = (NSOpenPanel*)window;
        EXPECT_TRUE([panel isKindOfClass:[NSOpenPanel class]]);
        EXPECT_TRUE([panel canChooseFiles]);
        EXPECT_FALSE([panel canChooseDirectories]);
        EXPECT_TRUE([panel resolvesAliases]);
        EXPECT_EQ([[panel allowedFileTypes] count], 1u);
        NSButton* ok = ButtonTitled(window, "OK");
        if (ok == nil) ok = ButtonTitled(window, "Open");
        return ok != nil ? ClickOn(ok) : std::vector<std::string>{"key", "Escape"};
      });
  StrBuf file, folder;
  file.Set("take.wav");
  folder.Set(dir.path().c_str());
  mGraphics->PromptForFile(&file, kFileOpen, &folder, "wav");
  ASSERT_TRUE(answering.Seen());
  EXPECT_EQ(std::string(file.Get()), dir.path().string() + "/take.wav");
  EXPECT_EQ(std::string(folder.Get()), dir.path().string() + "/");
}

TEST_F(WindowHostTest, ACancelledPanelLeavesNoFileAndAnEmptyFolderBecomesTheDesktop)
{
  Open();
  Answering answering(
      [](NSWindow* window)
      {
        NSButton* cancel = ButtonTitled(window, "Cancel");
        return cancel != nil ? ClickOn(cancel) : std::vector<std::string>{"key", "Escape"};
      });
  StrBuf file, folder;
  file.Set("old.wav");
  mGraphics->PromptForFile(&file, kFileOpen, &folder, "wav");
  EXPECT_TRUE(answering.Seen());
  EXPECT_STREQ(file.Get(), "");
  EXPECT_STREQ(folder.Get(), "~/Desktop");
}

TEST_F(WindowHostTest, WithoutAnOpenEditorThereIsNoPanelAndNoFile)
{
  Answering answering([](NSWindow*) { return std::vector<std::string>{"key", "Escape"}; });
  StrBuf file, folder;
  file.Set("old.wav");
  mGraphics->PromptForFile(&file, kFileOpen, &folder, "wav");
  EXPECT_FALSE(answering.Seen());
  EXPECT_STREQ(file.Get(), "");
  EXPECT_STREQ(folder.Get(), "");
}

TEST_F(WindowHostTest, TheClipboardGivesThePasteboardsPlainText)
{
  NSPasteboard* board = [NSPasteboard generalPasteboard];
  for (const char* text : {"7.25", "Größe ♪", ""})
  {
    [board declareTypes:[NSArray arrayWithObject:NSPasteboardTypeString] owner:nil];
    ASSERT_TRUE([board setString:[NSString stringWithUTF8String:text]
                         forType:NSPasteboardTypeString]);
    StrBuf read;
    read.Set("before");
    EXPECT_TRUE(mGraphics->GetTextFromClipboard(&read)) << text;
    EXPECT_STREQ(read.Get(), text);
  }
  // A pasteboard holding no text.
  [board declareTypes:[NSArray arrayWithObject:NSTIFFPboardType] owner:nil];
  ASSERT_TRUE([board setData:[NSData dataWithBytes:"II*" length:3] forType:NSTIFFPboardType]);
  StrBuf read;
  read.Set("before");
  EXPECT_FALSE(mGraphics->GetTextFromClipboard(&read));
  EXPECT_STREQ(read.Get(), "");
}

TEST_F(WindowHostTest, TheCursorComesBackWhereItWasHidden)
{
  ASSERT_TRUE(Xdotool({"mousemove", "310", "220"}));
  ASSERT_TRUE(RunUntil([] { return Pointer() == std::pair{310, 220}; }));
  mGraphics->HideMouseCursor();
  EXPECT_TRUE(mGraphics->CursorHidden());
  ASSERT_TRUE(Xdotool({"mousemove", "40", "30"}));
  ASSERT_TRUE(RunUntil([] { return Pointer() == std::pair{40, 30}; }));
  mGraphics->HideMouseCursor(); // already hidden: the first position stays
  mGraphics->ShowMouseCursor();
  EXPECT_FALSE(mGraphics->CursorHidden());
  EXPECT_TRUE(RunUntil(
      [] {
        return Pointer() == std::pair{310, 220};
      }))
      << Pointer().first << "," << Pointer().second;

  // Shown already: the cursor stays where it is.
  ASSERT_TRUE(Xdotool({"mousemove", "40", "30"}));
  ASSERT_TRUE(RunUntil([] { return Pointer() == std::pair{40, 30}; }));
  mGraphics->ShowMouseCursor();
  EXPECT_EQ(Pointer(), (std::pair{40, 30}));
}

TEST_F(WindowHostTest, ResizingTakesTheViewAlongAndTheSameSizeChangesNothing)
{
  mGraphics->AttachControl(new ProbeControl(&mPlug, IRECT(0, 0, kWidth, kHeight)));
  Open();
  IMouseMod mod;
  mGraphics->OnMouseDown(10, 10, &mod);
  ASSERT_EQ(mGraphics->GetMouseCapture(), 0);
  mGraphics->Resize(kWidth, kHeight);
  EXPECT_EQ(mGraphics->GetMouseCapture(), 0);

  mGraphics->Resize(200, 150);
  EXPECT_EQ(mGraphics->Width(), 200);
  EXPECT_EQ(mGraphics->Height(), 150);
  EXPECT_TRUE(NSEqualSizes([mView frame].size, NSMakeSize(200, 150)));
  // Closed, the size waits for the next view.
  mGraphics->CloseWindow();
  mGraphics->Resize(90, 80);
  [mView release];
  mView = (NSView*)mGraphics->OpenWindow([mWindow contentView]);
  EXPECT_TRUE(NSEqualSizes([mView frame].size, NSMakeSize(90, 80)));
}

TEST_F(WindowHostTest, ThePathsComeFromTheBundleAndTheUsersFolders)
{
  const std::string bundle = MAC_TEST_BUNDLE;
  const std::string home = [NSHomeDirectory() UTF8String];
  StrBuf host, plugin, desktop, user, system, sandbox;
  mGraphics->HostPath(&host);
  mGraphics->PluginPath(&plugin);
  mGraphics->DesktopPath(&desktop);
  mGraphics->AppSupportPath(&user, false);
  mGraphics->AppSupportPath(&system, true);
  mGraphics->SandboxSafeAppSupportPath(&sandbox);
  EXPECT_EQ(std::string(host.Get()).rfind(bundle + "/Contents/", 0), 0u) << host.Get();
  EXPECT_EQ(std::string(plugin.Get()), bundle.substr(0, bundle.rfind('/') + 1));
  EXPECT_EQ(std::string(desktop.Get()), home + "/Desktop");
  EXPECT_EQ(std::string(user.Get()).rfind(home + "/", 0), 0u) << user.Get();
  EXPECT_NE(std::string(user.Get()).find("ApplicationSupport"), std::string::npos) << user.Get();
  EXPECT_NE(std::string(system.Get()).find("ApplicationSupport"), std::string::npos);
  EXPECT_EQ(std::string(system.Get()).rfind(home + "/", 0), std::string::npos) << system.Get();
  EXPECT_EQ(std::string(sandbox.Get()), home + "/Music");

  // A bundle that is not loaded leaves the strings as they were.
  mGraphics->SetBundleID("com.tovrix.tests.NotLoaded");
  host.Set("kept");
  plugin.Set("kept");
  mGraphics->HostPath(&host);
  mGraphics->PluginPath(&plugin);
  EXPECT_STREQ(host.Get(), "kept");
  EXPECT_STREQ(plugin.Get(), "kept");
}

TEST_F(WindowHostTest, BitmapsAreTheBundlesPngsByTheirBaseNames)
{
  struct Case
  {
    const char* bundleID;
    const char* name;
    int width; // 0: no bitmap
    int height;
  };
  const Case cases[] = {
      {MAC_TEST_BUNDLE_ID, "resources/img/bg.png", 120, 100},
      {MAC_TEST_BUNDLE_ID, "bg.PNG", 120, 100},
      {MAC_TEST_BUNDLE_ID, "img/BG.PNG", 3, 2}, // looked up as BG
      {MAC_TEST_BUNDLE_ID, "bg.jpg", 0, 0},
      {MAC_TEST_BUNDLE_ID, "png", 0, 0}, // no extension: the whole name is none
      {MAC_TEST_BUNDLE_ID, "missing.png", 0, 0},
      {MAC_TEST_BUNDLE_ID, nullptr, 0, 0},
      {"com.tovrix.tests.NotLoaded", "bg.png", 0, 0},
  };
  for (const Case& c : cases)
  {
    mGraphics->SetBundleID(c.bundleID);
    const std::unique_ptr<KitBitmap> bitmap(mGraphics->OSLoadBitmap(103, c.name));
    const char* name = c.name != nullptr ? c.name : "(null)";
    if (c.width == 0)
    {
      EXPECT_EQ(bitmap, nullptr) << name;
      continue;
    }
    ASSERT_NE(bitmap, nullptr) << name;
    EXPECT_EQ(bitmap->getWidth(), c.width) << name;
    EXPECT_EQ(bitmap->getHeight(), c.height) << name;
  }
}

TEST_F(WindowHostTest, ASubWindowCentresTheEditorAboveTheHostsWindowUntilRemoved)
{
  NSWindow* host = [[NSWindow alloc] initWithContentRect:NSMakeRect(150, 180, 301, 240)
                                               styleMask:NSTitledWindowMask
                                                 backing:NSBackingStoreBuffered
                                                   defer:NO];
  [host setReleasedWhenClosed:NO];
  [host makeKeyAndOrderFront:nil];
  ASSERT_TRUE(RunUntil([host] { return [host isVisible]; }));
  const NSUInteger hostReferences = [host retainCount];
  const NSRect frame = [host frame];
  mGraphics->AttachSubWindow([host windowRef]);
  ASSERT_TRUE(mGraphics->WindowIsOpen());
  NSView* view = (NSView*)mGraphics->GetWindow();
  NSWindow* child = [view window];
  ASSERT_NE(child, nil);
  EXPECT_NE(child, host);
  EXPECT_TRUE([child isKindOfClass:NSClassFromString(@"CustomCocoaWindow_vTvxUnit_au")]);
  EXPECT_EQ([view superview], [child contentView]);
  EXPECT_TRUE([child canBecomeKeyWindow]);
  EXPECT_EQ([child styleMask], NSBorderlessWindowMask);
  EXPECT_TRUE(NSEqualRects([child frame],
                           NSMakeRect(frame.origin.x + std::floor((frame.size.width - kWidth) / 2),
                                      frame.origin.y, kWidth, kHeight)));
  EXPECT_TRUE(RunUntil([child] { return [child isVisible]; }));
  EXPECT_EQ([[host childWindows] count], 1u);

  [view retain];
  [child retain];
  mGraphics->RemoveSubWindow();
  EXPECT_FALSE(mGraphics->WindowIsOpen());
  EXPECT_EQ([view superview], nil);
  EXPECT_FALSE([child isVisible]);
  EXPECT_FALSE([host isVisible]);
  EXPECT_EQ([[host childWindows] count], 0u);
  // The host's window object is the host's alone again.
  EXPECT_EQ([host retainCount], hostReferences);
  [child release];
  [view release];
  [host release];
}

TEST_F(WindowHostTest, TooltipsNameTheControlUnderTheMouse)
{
  auto* level = new ProbeControl(&mPlug, IRECT(0, 0, 60, 50));
  level->SetTooltip("Level");
  auto* silent = new ProbeControl(&mPlug, IRECT(60, 0, 120, 50));
  mGraphics->AttachControl(level);
  mGraphics->AttachControl(silent);
  mGraphics->EnableTooltips();
  mGraphics->HandleMouseOver(true);
  Open();
  id<TooltipOwner> view = (id<TooltipOwner>)mView;
  struct Case
  {
    int x, y;
    const char* expected;
  };
  for (const Case& c : {Case{30, 20, "Level"}, Case{90, 20, ""}, Case{30, 80, ""}})
  {
    IMouseMod mod;
    mGraphics->OnMouseOver(c.x, c.y, &mod);
    NSString* tip = [view view:mView stringForToolTip:0 point:NSMakePoint(c.x, c.y) userData:NULL];
    EXPECT_STREQ([tip UTF8String], c.expected) << c.x << "," << c.y;
  }
}

// Opening an address starts another program, which a test must not; only the refusals, made
// before the workspace is asked, are checked.
TEST_F(WindowHostTest, OpenURLRefusesATextThatFormsNoAddress)
{
  EXPECT_FALSE(mGraphics->OpenURL(nullptr));
  ASSERT_EQ([NSURL URLWithString:@"http://exa mple.com"], nil);
  EXPECT_FALSE(mGraphics->OpenURL("http://exa mple.com"));
}

} // namespace
