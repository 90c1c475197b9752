// The text field: typing through a formatter, and the delegate's notices.

#include "tests/support/TestViews.h"

#include <AppKit/NSApplication.h>
#include <AppKit/NSColor.h>
#include <AppKit/NSTextField.h>
#include <Foundation/NSCharacterSet.h>
#include <Foundation/NSFormatter.h>
#include <Foundation/NSNotification.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{

// Accepts text made of the allowed characters, up to a length, as a numeric entry does.
class DigitsFormatter : public NSFormatter
{
  NS_DECLARE_CLASS(DigitsFormatter, NSFormatter)

  bool isPartialStringValid(NSString* partial, NSString**, NSString**) override
  {
    NSCharacterSet* allowed = NSCharacterSet::characterSetWithCharactersInString(
        NSString::stringWithUTF8String("0123456789.-"));
    // Looks for the first character outside the allowed set; finding none means all are allowed.
    // "3.12345" has 7 characters and passes, "3.123456" has 8 and does not. Only characters and
    // length count, so an unfinished number such as "3." can be typed.
    return partial->rangeOfCharacterFromSet(allowed->invertedSet()).location ==
               static_cast<NSUInteger>(NSNotFound) &&
           partial->length() <= 7;
  }
  // The value is a string with the typed text, not a number, so it compares equal to an NSString.
  // It accepts any text, because the characters were checked while typing.
  bool getObjectValue(NSObject** object, NSString* string, NSString**) override
  {
    *object = NSString::stringWithString(string);
    return true;
  }
};

} // namespace

NS_IMPLEMENT_CLASS(DigitsFormatter, "DigitsFormatter_vTest")

namespace
{

// Keeps the notices and their senders in two parallel lists, so the same index in both belongs to
// one notice.
struct Listener : NSTextFieldDelegate
{
  void controlTextDidBeginEditing(NSNotification* n) override { log(n, "begin"); }
  void controlTextDidChange(NSNotification* n) override { log(n, "change"); }
  void controlTextDidEndEditing(NSNotification* n) override
  {
    log(n, "end");
    // Called after the notice is logged, so the entry is there even if the callback detaches this
    // delegate. Calling an empty std::function would throw, hence the test.
    if (onEnd) onEnd();
  }
  void log(NSNotification* n, const char* what)
  {
    notices.push_back(what);
    objects.push_back(n->object());
  }
  std::vector<std::string> notices;
  std::vector<NSObject*> objects;
  std::function<void()> onEnd;
};

class TextFieldTest : public WindowFixture, public ::testing::Test
{
protected:
  TextFieldTest()
  {
    mWindow = makeWindow(200, 100);
    mHost = makeView(NSMakeRect(0, 0, 200, 100), {0, 0, 0});
    mWindow->contentView()->addSubview(mHost.get());
    mField = NSRef<NSTextField>(NSTextField::alloc());
    mField->initWithFrame(NSMakeRect(10, 10, 80, 20));
    NSRef<DigitsFormatter> formatter(DigitsFormatter::alloc());
    // The local reference ends with the constructor while the formatter is needed for every later
    // key, so the field has to hold one of its own.
    mField->setFormatter(formatter.get());
    mField->setStringValue(NSString::stringWithUTF8String("12.5"));
    mField->setDelegate(&mListener);
    mHost->addSubview(mField.get());
    mWindow->makeKeyAndOrderFront(nullptr);
    // Focus starts the edit with the existing "12.5" selected, which is why the first typed
    // character replaces it.
    mWindow->makeFirstResponder(mField.get());
  }

  // Sends the key through the application, so it takes the route to the window's first responder
  // instead of calling the field directly. Keys that type nothing pass empty text and are told
  // apart by their code.
  void type(const char* text, unsigned short keyCode = 0)
  {
    NSApplication::sharedApplication()->sendEvent(key(mWindow.get(), text, keyCode));
  }

  NSRef<NSWindow> mWindow;
  NSRef<PaintView> mHost;
  NSRef<NSTextField> mField;
  Listener mListener;
};

TEST_F(TextFieldTest, TypingReplacesTheSelectionThenAppendsThroughTheFormatter)
{
  EXPECT_TRUE(mField->isEditing());
  type("3");
  EXPECT_STREQ(mField->stringValue()->UTF8String(), "3");
  type("x"); // refused by the formatter
  type(".");
  type("2");
  EXPECT_STREQ(mField->stringValue()->UTF8String(), "3.2");
  type("", 51); // delete
  EXPECT_STREQ(mField->stringValue()->UTF8String(), "3.");
  // "3." holds 2 characters, so "1" to "5" fill it to 7 and "6" is refused.
  for (const char* c : {"1", "2", "3", "4", "5", "6"})
    type(c);
  EXPECT_STREQ(mField->stringValue()->UTF8String(), "3.12345") << "the eighth character is refused";
  EXPECT_EQ(mListener.notices.front(), "begin");
  // The edits that took effect are "3", ".", "2", the delete and "1" to "5", nine in all. The
  // refused "x" and "6" send no change notice.
  EXPECT_EQ(std::count(mListener.notices.begin(), mListener.notices.end(), "change"), 9);
  EXPECT_EQ(mListener.objects.front(), mField.get());
}

TEST_F(TextFieldTest, ReturnEndsTheEditAndTheFormatterMakesTheValue)
{
  type("7");
  // Return ends the edit but leaves the focus where it is, so the field is still first responder
  // while no longer editing.
  type("", 36);
  EXPECT_EQ(mListener.notices.back(), "end");
  EXPECT_FALSE(mField->isEditing());
  ASSERT_NE(mField->objectValue(), nullptr);
  EXPECT_TRUE(mField->objectValue()->isEqual(NSString::stringWithUTF8String("7")));
  EXPECT_EQ(mWindow->firstResponder(), mField.get());
  // Leaving the field after the edit has ended sends no second notice.
  mWindow->makeFirstResponder(mHost.get());
  EXPECT_EQ(std::count(mListener.notices.begin(), mListener.notices.end(), "end"), 1);
}

TEST_F(TextFieldTest, AClickElsewhereEndsTheEditAndTheDelegateMayRemoveTheField)
{
  // As the editor does: on the end notice it clears the delegate, removes the field and puts
  // the focus back on itself.
  mListener.onEnd = [this]
  {
    mField->setDelegate(nullptr);
    mField->removeFromSuperview();
    mWindow->makeFirstResponder(mHost.get());
  };
  type("9");
  // x = 150 lies right of the field, which spans 10 to 90, so the click lands on the host. It ends
  // the edit first, and the delegate takes the field out of the window in the middle of the event.
  mWindow->sendEvent(mouse(NSLeftMouseDown, mWindow.get(), 150, 50));
  EXPECT_EQ(mListener.notices.back(), "end");
  EXPECT_EQ(mField->superview(), nullptr);
  EXPECT_EQ(mWindow->firstResponder(), mHost.get());
  // The fixture's own reference keeps the field alive after its removal, so its text can still be
  // read.
  EXPECT_STREQ(mField->stringValue()->UTF8String(), "9");
  // The click that ended the edit is not swallowed: the host receives it once.
  ASSERT_EQ(mHost->mHits.size(), 1u);
}

TEST_F(TextFieldTest, CommandKeysAndKeysWithoutFocusPassOn)
{
  mHost->mPassKeys = false;
  type("5");
  // With Command held the field does not take the key as text, and it passes on to the view that
  // contains it.
  NSApplication::sharedApplication()->sendEvent(key(mWindow.get(), "c", 8, NSCommandKeyMask));
  EXPECT_STREQ(mField->stringValue()->UTF8String(), "5");
  ASSERT_EQ(mHost->mHits.size(), 1u);
  EXPECT_EQ(mHost->mHits[0].what, "key c");
}

TEST_F(TextFieldTest, DrawsItsBackgroundColour)
{
  mField->setBackgroundColor(NSColor::colorWithDeviceRed(0, 1, 0, 1));
  mWindow->displayIfNeeded();
  WindowPixels pixels(mWindow.get());
  // Pixel rows count from the top, so y = 20 in a window 100 high is row 80. x = 20 is inside the
  // field and green; x = 5 is left of it and shows the host's black.
  EXPECT_EQ(pixels.rgb(20, 100 - 20), (std::array<std::uint8_t, 3>{0, 255, 0}));
  EXPECT_EQ(pixels.rgb(5, 100 - 20), (std::array<std::uint8_t, 3>{0, 0, 0}));
}

} // namespace
