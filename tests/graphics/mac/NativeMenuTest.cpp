// Native menus built from IPopupMenu and shown through the context, and the text field's
// formatter.

#include "graphics/IPopupMenu.h"
#include "graphics/mac/CocoaFormatter.h"
#include "graphics/mac/IGraphicsMenuRcvr.h"
#include "graphics/mac/IGraphicsNSMenu.h"
#include "tests/graphics/mac/MacTestSupport.h"

#include <AppKit/NSMenu.h>
#include <Foundation/NSCharacterSet.h>

#include <gtest/gtest.h>

namespace
{

// The string is autoreleased, as Cocoa's convenience constructors are, so the tests outside the
// fixture open an NSAutoreleasePool before they call this.
NSString* S(const char* text)
{
  return NSString::stringWithUTF8String(text);
}

// Title, then "-" for a separator, ">" for a submenu holder, "x" checked, "i" indented and
// "d" disabled.
std::string Describe(NSMenuItem* item)
{
  if (item->isSeparatorItem()) return "-";
  std::string text = item->title()->utf8();
  if (item->hasSubmenu()) text += " >";
  if (item->state() == NSOnState) text += " x";
  // Level 1 alone is marked; a deeper indentation would add nothing to the text.
  if (item->indentationLevel() == 1) text += " i";
  if (!item->isEnabled()) text += " d";
  return text;
}

class NativeMenuTest : public MacEditorTest
{
protected:
  // The separator takes an index of its own, so "More" sits at 2 and "Four" at 3. Items given -1
  // as second argument land at the end, as the expected order below shows.
  NativeMenuTest()
  {
    mSub.AddItem("Two");
    mSub.AddItem("Three", -1, IPopupMenuItem::kChecked);
    mTop.AddItem("One");
    mTop.AddSeparator();
    // The submenu goes in by address, and the tests compare results with &mSub, so the menu model
    // has to refer to this very object.
    mTop.AddItem("More", &mSub);
    mTop.AddItem("Four", -1, IPopupMenuItem::kIndented | IPopupMenuItem::kDisabled);
  }
  // The chooser is set through a static function and would outlast the test; the dismissal test
  // relies on finding the default one.
  ~NativeMenuTest() override { StandIn::SetMenuChooser({}); }

  IPopupMenu mTop, mSub;
};

TEST_F(NativeMenuTest, ItemsFollowTheMenuModelWithItsPrefixNumbering)
{
  NSRef<IGraphicsMenuRcvr> receiver(IGraphicsMenuRcvr::alloc());
  receiver->initWithFrame(NSMakeRect(0, 0, 10, 10));
  // The prefix is the least number of digits: 0 gives no number, 3 gives "001: ". It also serves
  // as the index into the arrays of expected titles.
  for (int prefix : {0, 1, 2, 3})
  {
    mTop.SetPrefix(prefix);
    NSRef<IGraphicsNSMenu> menu(IGraphicsNSMenu::alloc());
    menu->initWithIPopupMenuAndReciever(&mTop, receiver.get());
    EXPECT_EQ(menu->AssociatedIPopupMenu(), &mTop);
    // With auto-enabling on, AppKit would work out each item's enabled state itself and override
    // the model's kDisabled flag.
    EXPECT_FALSE(menu->autoenablesItems());
    std::vector<std::string> items;
    for (NSMenuItem* item : *menu->itemArray())
      items.push_back(Describe(item));
    const char* first[] = {"One", "1: One", "01: One", "001: One"};
    const char* fourth[] = {"Four i d", "4: Four i d", "04: Four i d", "004: Four i d"};
    const char* third[] = {"More >", "3: More >", "03: More >", "003: More >"};
    // The separator shows no number but still counts, so "More" is 3 and "Four" is 4.
    EXPECT_EQ(items, (std::vector<std::string>{first[prefix], "-", third[prefix], fourth[prefix]}));

    // Items carry the selection action and no target; the submenu holder neither.
    EXPECT_EQ(menu->itemAtIndex(0)->action(), sel_registerName("OnMenuSelection:"));
    EXPECT_EQ(menu->itemAtIndex(0)->target(), nullptr);
    EXPECT_EQ(menu->itemAtIndex(2)->action(), nullptr);
    // The submenu must be of the same class, as its AssociatedIPopupMenu is what leads from a
    // native menu back to the model.
    auto* sub = dynamic_cast<IGraphicsNSMenu*>(menu->itemAtIndex(2)->submenu());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->AssociatedIPopupMenu(), &mSub);
    // No number appears here whatever the loop's prefix is: SetPrefix on mTop does not reach mSub.
    EXPECT_EQ(Describe(sub->itemAtIndex(1)), "Three x");
  }
}

TEST_F(NativeMenuTest, AChoiceInASubmenuComesBackAsThatSubmenuWithTheChosenIndex)
{
  Show();
  // The titles form a path from the outer menu inwards: open "More", then pick "Three", which is
  // index 1 of mSub.
  StandIn::SetMenuChooser(StandIn::ChooseItemTitled({"More", "Three"}));
  IRECT rect(10, 20, 60, 35);
  EXPECT_EQ(mGfx->CreateIPopupMenu(&mTop, &rect), &mSub);
  EXPECT_EQ(mSub.GetChosenItemIdx(), 1);

  StandIn::SetMenuChooser(StandIn::ChooseItemTitled({"One"}));
  // The result now names the top menu, so the earlier choice in the submenu has no lasting effect
  // on it.
  EXPECT_EQ(mGfx->CreateIPopupMenu(&mTop, &rect), &mTop);
  EXPECT_EQ(mTop.GetChosenItemIdx(), 0);
}

TEST_F(NativeMenuTest, ADismissedOrDisabledChoiceAndAClosedEditorGiveNothing)
{
  Show();
  IRECT rect(10, 20, 60, 35);
  // A menu releases the mouse capture; the default chooser dismisses it, as Escape does.
  IMouseMod mod(true);
  mGfx->OnMouseDown(50, 14, &mod);
  // Without a capture to begin with, the -1 expected after the menu would prove nothing.
  ASSERT_EQ(mGfx->GetMouseCapture(), 1);
  EXPECT_EQ(mGfx->CreateIPopupMenu(&mTop, &rect), nullptr);
  EXPECT_EQ(mGfx->GetMouseCapture(), -1);
  StandIn::SetMenuChooser(StandIn::ChooseItemTitled({"Four"}));
  EXPECT_EQ(mGfx->CreateIPopupMenu(&mTop, &rect), nullptr);
  EXPECT_EQ(mTop.GetChosenItemIdx(), -1);

  mGfx->CloseWindow();
  // "One" is an enabled item that could be chosen, so the null result below comes from the closed
  // window and not from the choice.
  StandIn::SetMenuChooser(StandIn::ChooseItemTitled({"One"}));
  EXPECT_EQ(mGfx->CreateIPopupMenu(&mTop, &rect), nullptr);
  EXPECT_EQ(mTop.GetChosenItemIdx(), -1);
}

struct FormatterCase
{
  const char* accepted; // nullptr: no character set
  // 0 sets no limit, here and for maxValue: "-12" passes with both at 0.
  int maxLength;
  int maxValue;
  const char* text;
  bool valid;
};

TEST(CocoaFormatterTest, RefusesCharactersOutsideTheSetTooLongTextAndTooLargeValues)
{
  NSAutoreleasePool pool;
  // An empty set differs from no set: it refuses "1" but accepts the empty text, which has no
  // character to refuse. The value limit is inclusive, so 99 passes and 100 fails at 99, and
  // "12abc" passes because trailing letters do not count against it.
  const FormatterCase cases[] = {
      {"0123456789-+", 0, 0, "-12", true},
      {"0123456789-+", 0, 0, "1.5", false},
      {"0123456789.-+", 0, 0, "1.5", true},
      {"", 0, 0, "1", false},
      {"", 0, 0, "", true},
      {nullptr, 0, 0, "any text", true},
      {nullptr, 7, 0, "1234567", true},
      {nullptr, 7, 0, "12345678", false},
      {nullptr, 0, 99, "99", true},
      {nullptr, 0, 99, "100", false},
      {nullptr, 0, 99, "12abc", true},
  };
  for (const FormatterCase& c : cases)
  {
    NSRef<CocoaFormatter> formatter(CocoaFormatter::alloc());
    if (c.accepted != nullptr)
      formatter->setAcceptableCharacterSet(
          NSCharacterSet::characterSetWithCharactersInString(S(c.accepted)));
    formatter->setMaximumLength(c.maxLength);
    formatter->setMaximumValue(c.maxValue);
    NSString* replacement = nullptr;
    NSString* error = nullptr;
    EXPECT_EQ(formatter->isPartialStringValid(S(c.text), &replacement, &error), c.valid)
        << (c.accepted ? c.accepted : "(no set)") << " " << c.maxLength << " " << c.maxValue
        << " \"" << c.text << "\"";
    // This holds for refused text too: the formatter proposes no corrected string.
    EXPECT_EQ(replacement, nullptr);
  }
}

TEST(CocoaFormatterTest, ValuesAreTheTextItself)
{
  NSAutoreleasePool pool;
  NSRef<CocoaFormatter> formatter(CocoaFormatter::alloc());
  NSObject* value = nullptr;
  EXPECT_TRUE(formatter->getObjectValue(&value, S("4.25"), nullptr));
  ASSERT_NE(dynamic_cast<NSString*>(value), nullptr);
  EXPECT_STREQ(static_cast<NSString*>(value)->UTF8String(), "4.25");
  NSString* text = S("x");
  // The pointers are compared, so the same object must come back and not an equal copy.
  EXPECT_EQ(formatter->stringForObjectValue(text), text);
  // An object that is not a string has no text and gives null.
  EXPECT_EQ(
      formatter->stringForObjectValue(NSCharacterSet::characterSetWithCharactersInString(text)),
      nullptr);
}

} // namespace
