// Pasteboard, cursor, screens, URLs and the workspace.

#include "tests/support/TestViews.h"

#include <AppKit/NSCursor.h>
#include <AppKit/NSPasteboard.h>
#include <AppKit/NSScreen.h>
#include <AppKit/NSWorkspace.h>
#include <CoreGraphics/CGDirectDisplay.h>
#include <Foundation/NSURL.h>

#include <gtest/gtest.h>

namespace
{

// Exercises services that keep one state for the whole process: the general pasteboard, the
// displays, the cursor and the URL opener, with URL parsing alongside. Because that state outlasts
// a test, the pasteboard is measured from the count it starts with, each hide is paired with an
// unhide, and the opener is taken out again.
NSString* S(const char* text)
{
  return NSString::stringWithUTF8String(text);
}

TEST(Pasteboard, HoldsStringsByTypeAndCountsChanges)
{
  NSAutoreleasePool pool;
  NSPasteboard* board = NSPasteboard::generalPasteboard();
  EXPECT_EQ(board, NSPasteboard::generalPasteboard());
  // Only the difference matters; the count depends on what used the pasteboard earlier in the
  // process.
  NSInteger before = board->changeCount();
  EXPECT_EQ(board->clearContents(), before + 1);
  EXPECT_EQ(board->stringForType(NSPasteboardTypeString), nullptr);
  EXPECT_TRUE(board->setString(S("-3.5"), NSPasteboardTypeString));
  // The older type name reads what was stored under the newer one. Both stand for one entry, which
  // is why types() counts 1.
  EXPECT_STREQ(board->stringForType(NSStringPboardType)->UTF8String(), "-3.5");
  EXPECT_EQ(board->stringForType(S("public.png")), nullptr);
  EXPECT_EQ(board->types()->count(), 1u);
  EXPECT_FALSE(board->setString(nullptr, NSPasteboardTypeString));
  board->clearContents();
  EXPECT_EQ(board->stringForType(NSPasteboardTypeString), nullptr);
}

class ScreenTest : public WindowFixture, public ::testing::Test
{
};

TEST_F(ScreenTest, ScreensAreTheDisplaysInBottomUpCoordinates)
{
  StandIn::SetDisplays({{CGRectMake(0, 0, 1000, 800), 2}, {CGRectMake(1000, 100, 500, 400), 1}});
  NSArray<NSScreen>* screens = NSScreen::screens();
  ASSERT_EQ(screens->count(), 2u);
  EXPECT_EQ(screens->objectAtIndex(0)->backingScaleFactor(), 2);
  NSRect second = screens->objectAtIndex(1)->frame();
  // Displays are given with y running down from the top of the first one, and screens with y
  // running up from its bottom: 800 - (100 + 400) = 300.
  EXPECT_TRUE(NSEqualRects(second, NSMakeRect(1000, 300, 500, 400)));
  EXPECT_TRUE(NSScreen::mainScreen()->isEqual(screens->objectAtIndex(0)));

  NSRef<NSWindow> window = makeWindow(10, 10, 2);
  EXPECT_EQ(window->backingScaleFactor(), 1);
  window->makeKeyAndOrderFront(nullptr);
  // The main screen follows the key window. It was the first display while no window was key.
  EXPECT_TRUE(NSScreen::mainScreen()->isEqual(screens->objectAtIndex(1)));
  EXPECT_EQ(NSScreen::screenForRect(NSMakeRect(5000, 5000, 10, 10)), nullptr);
}

TEST(Cursor, HidingIsCountedAndTheCursorMoves)
{
  NSCursor::hide();
  // Both ways of hiding share one count. It reaches 2, the first unhide leaves 1 and the cursor
  // stays hidden, and the second brings it back.
  CGDisplayHideCursor(CGMainDisplayID());
  NSCursor::unhide();
  EXPECT_FALSE(CGCursorIsVisible());
  NSCursor::unhide();
  EXPECT_TRUE(CGCursorIsVisible());
  CGWarpMouseCursorPosition(CGPointMake(30, 40));
  EXPECT_DOUBLE_EQ(NSEvent::mouseLocation().x, 30);
  // The warp measures y from the top and mouseLocation from the bottom. On a display 800 high, 40
  // becomes 760.
  EXPECT_DOUBLE_EQ(NSEvent::mouseLocation().y, CGDisplayPixelsHigh(CGMainDisplayID()) - 40.0);
}

TEST(URL, ParsesWebAddressesAndRefusesMalformedOnes)
{
  NSAutoreleasePool pool;
  NSURL* web = NSURL::URLWithString(S("http://www.example.com/a%20b/c?x=1#top"));
  ASSERT_NE(web, nullptr);
  EXPECT_STREQ(web->scheme()->UTF8String(), "http");
  // The path comes back with its escapes decoded, and ends before the query and the fragment.
  EXPECT_STREQ(web->path()->UTF8String(), "/a b/c");
  EXPECT_FALSE(web->isFileURL());
  // A percent sign needs two hex digits after it, so "50%" and "a%zz" fail. Spaces, angle brackets
  // and raw bytes outside ASCII must arrive already escaped.
  for (const char* bad : {"", "has space", "50%", "a%zz", "<x>", "caf\xC3\xA9"})
    EXPECT_EQ(NSURL::URLWithString(S(bad)), nullptr) << bad;
  NSURL* relative = NSURL::URLWithString(S("docs/manual.html"));
  ASSERT_NE(relative, nullptr);
  EXPECT_EQ(relative->scheme(), nullptr);
}

TEST(URL, FileURLsEscapeTheirPath)
{
  NSAutoreleasePool pool;
  NSURL* file = NSURL::fileURLWithPath(S("/tmp/My Presets/a#1.fxp"));
  EXPECT_TRUE(file->isFileURL());
  // An unescaped # would start a fragment and cut the path short at "a", so it is written as %23.
  EXPECT_STREQ(file->absoluteString()->UTF8String(), "file:///tmp/My%20Presets/a%231.fxp");
  EXPECT_STREQ(file->path()->UTF8String(), "/tmp/My Presets/a#1.fxp");
  EXPECT_TRUE(NSURL::URLWithString(file->absoluteString())->isEqual(file));
  EXPECT_STREQ(NSURL::URLWithString(file->absoluteString())->path()->UTF8String(),
               "/tmp/My Presets/a#1.fxp");
  // A relative path is made absolute, so a file URL's path starts with a slash.
  EXPECT_EQ(NSURL::fileURLWithPath(S("rel"))->path()->utf8().front(), '/');
}

TEST(Workspace, OpensURLsThroughTheInstalledOpener)
{
  NSAutoreleasePool pool;
  NSWorkspace* workspace = NSWorkspace::sharedWorkspace();
  NSURL* url = NSURL::URLWithString(S("https://example.com"));
  EXPECT_FALSE(workspace->openURL(url));
  std::string opened;
  StandIn::SetURLOpener(
      [&](NSURL* u)
      {
        opened = u->absoluteString()->utf8();
        return true;
      });
  EXPECT_TRUE(workspace->openURL(url));
  EXPECT_EQ(opened, "https://example.com");
  // An opener is installed at this point and would dereference its argument, so the null must be
  // turned away before it is called.
  EXPECT_FALSE(workspace->openURL(nullptr));
  // The opener refers to a local string and has to go before the test returns.
  StandIn::SetURLOpener({});
  EXPECT_FALSE(workspace->openURL(url));
}

} // namespace
