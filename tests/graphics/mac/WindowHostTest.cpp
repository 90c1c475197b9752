// The window host in process: resources from the bundle, message boxes, file prompts, URLs,
// clipboard, paths, cursor, resizing, the screen blit's failures and the child-window path.

#include "tests/graphics/mac/MacTestSupport.h"

#include <AppKit/NSAlert.h>
#include <AppKit/NSApplication.h>
#include <AppKit/NSOpenPanel.h>
#include <AppKit/NSPasteboard.h>
#include <AppKit/NSWorkspace.h>
#include <CoreGraphics/CGDirectDisplay.h>
#include <CoreServices/CoreServices.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSPathUtilities.h>
#include <Foundation/NSRunLoop.h>
#include <Foundation/NSURL.h>
#include <ImagingKit/KitBitmap.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace
{

// The editor context of MacEditorTest with its bundle identifier set to the test plug-in's
// bundle, which this process knows by opening it.
class WindowHostTest : public MacEditorTest
{
protected:
  // bundleWithPath returns an object the caller does not own, so it is retained for as long as the
  // fixture lives.
  WindowHostTest()
      : mBundle(NSRef<NSBundle>::retaining(
            NSBundle::bundleWithPath(NSString::stringWithUTF8String(MAC_TEST_BUNDLE))))
  {
    mGfx->SetBundleID(MAC_TEST_BUNDLE_ID);
  }

  NSRef<NSBundle> mBundle;
};

struct BitmapCase
{
  const char* name;
  int width; // 0: no bitmap
  int height;
};

TEST_F(WindowHostTest, BitmapsAreFoundByBaseNameAmongTheBundlesPNGResources)
{
  // The sizes tell the two files apart: bg.png is 120 by 100 and BG.png is 3 by 2, so a lookup
  // that mixed them up would show.
  const BitmapCase cases[] = {
      {"resources/img/bg.png", 120, 100}, // directories play no part
      {"bg.png", 120, 100},
      {"resources/img/BG.PNG", 3, 2}, // a PNG all the same, looked up as BG.png
      {"bg.jpg", 0, 0},               // refused by its extension though bg.png exists
      {"resources/img/missing.png", 0, 0},
      {"png", 0, 0}, // no extension: the whole name is taken as one, and png.png is missing
  };
  for (const BitmapCase& c : cases)
  {
    // The same number goes in with every name, so the name alone decides what is found. The caller
    // owns the returned bitmap.
    std::unique_ptr<KitBitmap> bitmap(mGfx->OSLoadBitmap(103, c.name));
    if (c.width == 0)
    {
      EXPECT_EQ(bitmap, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(bitmap, nullptr) << c.name;
    EXPECT_EQ(bitmap->getWidth(), c.width) << c.name;
    EXPECT_EQ(bitmap->getHeight(), c.height) << c.name;
  }
  EXPECT_EQ(mGfx->OSLoadBitmap(103, nullptr), nullptr);
  // The name is one that was found above; only the bundle identifier changes, so the null result
  // comes from the bundle lookup.
  mGfx->SetBundleID("com.tovrix.tests.none");
  EXPECT_EQ(mGfx->OSLoadBitmap(103, "bg.png"), nullptr);
}

struct MessageBoxCase
{
  int type;
  const char* press;
  std::vector<std::string> buttons;
  int result;
};

TEST_F(WindowHostTest, MessageBoxesOfferTheButtonsOfTheirTypeAndAnswerThePressedOne)
{
  // In these rows the result follows the button's position: 1 for the first, 7 for the second, 2
  // for the third. Cancel therefore answers 2 in a box of type 3 but 7 in a box of type 1.
  const MessageBoxCase cases[] = {
      {4, "Yes", {"Yes", "No"}, 1},
      {4, "No", {"Yes", "No"}, 7},
      {3, "No", {"Yes", "No", "Cancel"}, 7},
      {3, "Cancel", {"Yes", "No", "Cancel"}, 2},
      {1, "OK", {"OK", "Cancel"}, 1},
      {1, "Cancel", {"OK", "Cancel"}, 7},
      {0, "OK", {"OK"}, 1},
  };
  for (const MessageBoxCase& c : cases)
  {
    std::vector<std::string> offered;
    std::string header, message;
    // The responder runs inside ShowMessageBox and holds references to this iteration's locals, so
    // each iteration installs a new one.
    StandIn::SetAlertResponder(
        [&](NSAlert& alert)
        {
          header = alert.messageText()->utf8();
          message = alert.informativeText()->utf8();
          for (NSString* title : *alert.buttonTitles())
            offered.push_back(title->utf8());
          EXPECT_EQ(alert.alertStyle(), NSInformationalAlertStyle);
          // PressButtonTitled makes a responder, which is called at once to get the answer for
          // this alert.
          return StandIn::PressButtonTitled(c.press)(alert);
        });
    // The text comes first and the caption second; the alert shows the caption as its message text
    // and the text as its informative text.
    EXPECT_EQ(mGfx->ShowMessageBox("Reset all?", "TOVRIX", c.type), c.result) << c.type;
    EXPECT_EQ(offered, c.buttons) << c.type;
    EXPECT_EQ(header, "TOVRIX");
    EXPECT_EQ(message, "Reset all?");
  }
  // The last responder refers to locals that are gone by now and must not stay installed.
  StandIn::SetAlertResponder({});
}

class FilePromptTest : public WindowHostTest
{
protected:
  FilePromptTest()
  {
    std::filesystem::create_directories(mFolder);
    // canonical throws for a path that does not exist, so the folder is created first. Resolving
    // links here keeps the path comparisons from failing over two spellings of one folder.
    mFolder = std::filesystem::canonical(mFolder);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test looks for it.
    std::ofstream(mFolder / "a.aif") << "aif";
  }
  ~FilePromptTest() override
  {
    // The tests' responders capture their locals by reference; clearing here covers a test that
    // ends early as well.
    StandIn::SetPanelResponder({});
    std::filesystem::remove_all(mFolder);
  }

  // One folder per test process: ctest runs the tests side by side.
  std::filesystem::path mFolder =
      std::filesystem::temp_directory_path() / ("mac-prompt-" + std::to_string(getpid()));
};

// Show is not called, so no prompt can appear: the proposed name is lost, while the folder stays
// as given.
TEST_F(FilePromptTest, WithoutAnOpenEditorTheFileIsCleared)
{
  StrBuf file("take1"), dir("/somewhere/");
  mGfx->PromptForFile(&file, kFileOpen, &dir, "wav");
  EXPECT_STREQ(file.Get(), "");
  EXPECT_STREQ(dir.Get(), "/somewhere/");
}

TEST_F(FilePromptTest, AnEmptyFolderBecomesTheDesktopEvenWhenTheUserCancels)
{
  Show();
  std::string startedIn;
  StandIn::SetPanelResponder(
      [&](NSSavePanel& panel)
      {
        startedIn = panel.directoryURL()->path()->utf8();
        // An empty list of choices stands for the user's cancel.
        return std::vector<std::string>();
      });
  StrBuf file("take1"), dir;
  mGfx->PromptForFile(&file, kFileOpen, &dir, "wav");
  EXPECT_STREQ(file.Get(), "");
  // The caller's folder keeps the short form with the tilde, while the panel itself was started in
  // the expanded path.
  EXPECT_STREQ(dir.Get(), "~/Desktop");
  EXPECT_EQ(startedIn, NSHomeDirectory()->utf8() + "/Desktop");
}

TEST_F(FilePromptTest, ASaveChoiceGetsAnAllowedTypeAndSetsTheFileAndItsFolder)
{
  Show();
  std::string seen;
  StandIn::SetPanelResponder(
      [&](NSSavePanel& panel)
      {
        // NSOpenPanel derives from NSSavePanel, so the responder gets both as a save panel and the
        // cast tells which one was made.
        seen = (dynamic_cast<NSOpenPanel*>(&panel) ? "open " : "save ") +
               panel.directoryURL()->path()->utf8() + " " + panel.nameFieldStringValue()->utf8();
        for (NSString* type : *panel.allowedFileTypes())
          seen += " ." + type->utf8();
        seen += panel.allowsOtherFileTypes() ? " others" : " only";
        // The choice has no extension; the prompt is given "wav aif", and the first type completes
        // it to "mix.wav".
        return std::vector<std::string>{"mix"};
      });
  // A canonical folder path ends without a slash, so one is added; the folder handed back after a
  // choice ends with one too.
  StrBuf file("take2"), dir((mFolder.string() + "/").c_str());
  mGfx->PromptForFile(&file, kFileSave, &dir, "wav aif");
  EXPECT_EQ(seen, "save " + mFolder.string() + "/ take2 .wav .aif only");
  EXPECT_EQ(std::string(file.Get()), (mFolder / "mix.wav").string());
  EXPECT_EQ(std::string(dir.Get()), mFolder.string() + "/");
}

TEST_F(FilePromptTest, AnOpenChoiceIsAnExistingFileOfTheTypes)
{
  Show();
  bool filesOnly = false;
  StandIn::SetPanelResponder(
      [&](NSSavePanel& panel)
      {
        // The cast to a reference throws if the prompt made a plain save panel, so the test cannot
        // pass with the wrong kind.
        auto& open = dynamic_cast<NSOpenPanel&>(panel);
        filesOnly = open.canChooseFiles() && !open.canChooseDirectories() && open.resolvesAliases();
        return std::vector<std::string>{"a.aif"};
      });
  StrBuf file, dir((mFolder.string() + "/").c_str());
  mGfx->PromptForFile(&file, kFileOpen, &dir, "wav aif");
  EXPECT_TRUE(filesOnly);
  EXPECT_EQ(std::string(file.Get()), (mFolder / "a.aif").string());
  EXPECT_EQ(std::string(dir.Get()), mFolder.string() + "/");

  // A file of another type is not among the choices: the prompt ends without one.
  mGfx->PromptForFile(&file, kFileOpen, &dir, "wav");
  // The responder still answers "a.aif", but only "wav" is allowed now. The name left from the
  // first prompt must be cleared, or the caller would take it for a new choice.
  EXPECT_STREQ(file.Get(), "");
}

TEST_F(WindowHostTest, URLsWithHttpOpenAsWebAddressesOthersAsFiles)
{
  std::vector<std::string> opened;
  StandIn::SetURLOpener(
      [&](NSURL* url)
      {
        opened.push_back(url->absoluteString()->utf8());
        return true;
      });
  EXPECT_TRUE(mGfx->OpenURL("http://www.example.com/manual"));
  EXPECT_TRUE(mGfx->OpenURL("/tmp/read me.txt"));
  // Without "http" this is a relative file path. Its folder depends on where the process runs, so
  // only the start and the end of the address are checked below.
  EXPECT_TRUE(mGfx->OpenURL("www.example.com"));
  // No address can be formed: nothing is opened.
  EXPECT_FALSE(mGfx->OpenURL("http://www.example.com/a b"));
  EXPECT_FALSE(mGfx->OpenURL(nullptr));
  StandIn::SetURLOpener({});
  // The address is the one that opened before; with the opener removed the call has to report
  // failure.
  EXPECT_FALSE(mGfx->OpenURL("http://www.example.com/manual"));

  // The three calls that returned false added nothing to the list.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], "http://www.example.com/manual");
  EXPECT_EQ(opened[1], "file:///tmp/read%20me.txt");
  EXPECT_TRUE(opened[2].starts_with("file:///")) << opened[2];
  EXPECT_TRUE(opened[2].ends_with("/www.example.com")) << opened[2];
}

TEST_F(WindowHostTest, TheClipboardsPlainText)
{
  NSPasteboard* board = NSPasteboard::generalPasteboard();
  // NSPasteboard takes new content only after clearContents, so this has to come before setString.
  board->clearContents();
  board->setString(NSString::stringWithUTF8String("4.5 dB"), NSPasteboardTypeString);
  StrBuf text;
  EXPECT_TRUE(mGfx->GetTextFromClipboard(&text));
  EXPECT_STREQ(text.Get(), "4.5 dB");
  board->clearContents();
  EXPECT_FALSE(mGfx->GetTextFromClipboard(&text));
  // A failed read empties the text, so "4.5 dB" from the read before does not linger.
  EXPECT_STREQ(text.Get(), "");
}

TEST_F(WindowHostTest, PathsOfTheBundleAndOfTheUser)
{
  StrBuf path;
  // HostPath gives the executable inside the bundle, PluginPath the folder that holds the bundle,
  // with a closing slash. Each call replaces the text of the one before.
  mGfx->HostPath(&path);
  EXPECT_EQ(std::string(path.Get()),
            std::string(MAC_TEST_BUNDLE) + "/Contents/MacOS/MacTestEffect");
  mGfx->PluginPath(&path);
  EXPECT_EQ(std::string(path.Get()),
            std::filesystem::path(MAC_TEST_BUNDLE).parent_path().string() + "/");

  const std::string home = NSHomeDirectory()->utf8();
  mGfx->DesktopPath(&path);
  EXPECT_EQ(std::string(path.Get()), home + "/Desktop");
  mGfx->AppSupportPath(&path);
  EXPECT_EQ(std::string(path.Get()), home + "/Library/Application Support");
  // With true the folder is the one shared by all users, so the home directory drops out.
  mGfx->AppSupportPath(&path, true);
  EXPECT_STREQ(path.Get(), "/Library/Application Support");
  mGfx->SandboxSafeAppSupportPath(&path);
  EXPECT_EQ(std::string(path.Get()), home + "/Music");

  // A bundle that is not there leaves the text as it was.
  mGfx->SetBundleID("com.tovrix.tests.none");
  // A known text is set first, so that a call which cleared it or wrote a partial path would be
  // noticed.
  path.Set("unchanged");
  mGfx->HostPath(&path);
  mGfx->PluginPath(&path);
  EXPECT_STREQ(path.Get(), "unchanged");
}

TEST_F(WindowHostTest, AHiddenCursorComesBackWhereItWasHidden)
{
  // This is the place to come back to: the cursor is hidden at (300, 200), moved to (10, 10) while
  // hidden, and must reappear at (300, 200).
  CGWarpMouseCursorPosition(CGPointMake(300, 200));
  mGfx->HideMouseCursor();
  EXPECT_FALSE(CGCursorIsVisible());
  // Core Graphics counts hide calls, so passing this one on would leave the cursor hidden after
  // the single ShowMouseCursor below.
  mGfx->HideMouseCursor(); // counted once
  CGWarpMouseCursorPosition(CGPointMake(10, 10));
  mGfx->ShowMouseCursor();
  EXPECT_TRUE(CGCursorIsVisible());
  EXPECT_DOUBLE_EQ(StandIn::CursorLocation().x, 300);
  EXPECT_DOUBLE_EQ(StandIn::CursorLocation().y, 200);
  CGWarpMouseCursorPosition(CGPointMake(50, 60));
  mGfx->ShowMouseCursor(); // not hidden: stays where it is
  EXPECT_DOUBLE_EQ(StandIn::CursorLocation().x, 50);
}

TEST_F(WindowHostTest, ResizingToTheSameSizeChangesNothingNotEvenTheMouseCapture)
{
  Show();
  // The press captures control 1, which makes a needless rebuild visible: a real resize drops the
  // capture, as the second half shows.
  Send(mouse(NSLeftMouseDown, mWindow.get(), 52.7, 600.2));
  ASSERT_EQ(mGfx->GetMouseCapture(), 1);
  mGfx->Resize(kWidth, kHeight);
  EXPECT_EQ(mGfx->GetMouseCapture(), 1);
  EXPECT_EQ(mGfx->GetNControls(), 2);
  EXPECT_TRUE(mPlug->mHostLog.empty());

  // A new size drops the capture and removes the controls, tells the plug-in's host and resizes
  // the view, so nothing may hold on to a control across this call.
  mGfx->Resize(200, 300);
  EXPECT_EQ(mGfx->GetMouseCapture(), -1);
  EXPECT_EQ(mGfx->GetNControls(), 0);
  EXPECT_EQ(mPlug->mHostLog.back(), "resize 200 300");
  EXPECT_TRUE(NSEqualRects(mView->frame(), NSMakeRect(0, 0, 200, 300)));
}

TEST_F(WindowHostTest, TheScreenBlitNeedsAViewAndADrawingContext)
{
  IRECT all(0, 0, kWidth, kHeight);
  EXPECT_FALSE(mGfx->DrawScreen(&all)); // no view
  Show();
  // The view exists now, but no drawing pass is running, so there is no context to draw into.
  EXPECT_FALSE(mGfx->DrawScreen(&all)); // outside the window's drawing
  EXPECT_FALSE(mGfx->Draw(&all));       // the pass reports the blit; the controls drew
  // The false result of Draw concerns the blit only, so it must not be read as a sign that no
  // control was drawn.
  EXPECT_GT(mProbe->mDraws, 0);
}

TEST_F(WindowHostTest, AHostWindowGetsTheEditorInABorderlessChildWindowAboveIt)
{
  NSRef<NSWindow> host = makeWindow(400, 700);
  host->orderFront(nullptr);
  mGfx->AttachSubWindow(host->windowRef());

  NSArray<NSWindow>* children = host->childWindows();
  ASSERT_EQ(children->count(), 1u);
  NSWindow* child = children->firstObject();
  EXPECT_EQ(child->styleMask(), NSBorderlessWindowMask);
  EXPECT_TRUE(child->canBecomeKeyWindow());
  EXPECT_FALSE(child->hasShadow());
  EXPECT_STREQ(child->getClass()->name(), "CustomCocoaWindow_vTvxUnit_au");
  // Centred over the host: (400 - 140) / 2 to the right, the editor's size.
  EXPECT_TRUE(NSEqualRects(child->frame(), NSMakeRect(host->frame().origin.x + 130,
                                                      host->frame().origin.y, kWidth, kHeight)));
  auto* view = static_cast<NSView*>(mGfx->GetWindow());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->superview(), child->contentView());
  // The run loop turns for 0.06 seconds so that timers due in that time can fire before the
  // child's visibility is checked.
  NSRunLoop::currentRunLoop()->runUntilDate(NSDate::dateWithTimeIntervalSinceNow(0.06));
  EXPECT_TRUE(child->isVisible());

  mGfx->RemoveSubWindow();
  EXPECT_EQ(mGfx->GetWindow(), nullptr);
  EXPECT_EQ(host->childWindows()->count(), 0u);
  // Removing the editor also takes the host window off the screen, though the host is still owned
  // here.
  EXPECT_FALSE(host->isVisible());
  mGfx->RemoveSubWindow(); // nothing attached any more
}

TEST_F(WindowHostTest, TheSmallerPlatformAnswers)
{
  EXPECT_STREQ(mGfx->GetGUIAPI(), "Cocoa GUI");
  IColor color;
  EXPECT_FALSE(mGfx->PromptForColor(&color, "Colour"));
  // The host window of this platform is opened through AttachSubWindow above; null handles given
  // to OpenWindow yield no window.
  EXPECT_EQ(mGfx->OpenWindow(nullptr, nullptr, 0, 0), nullptr);
  SInt32 version = 0;
  // The expected version is asked of the running system, so the test is not tied to one release.
  ASSERT_EQ(Gestalt(gestaltSystemVersion, &version), noErr);
  EXPECT_EQ(IGraphicsMac::GetUserOSVersion(), version);
}

} // namespace
