// Strings, character sets, arrays and standard paths.

#include <Foundation/NSArray.h>
#include <Foundation/NSAutoreleasePool.h>
#include <Foundation/NSCharacterSet.h>
#include <Foundation/NSPathUtilities.h>
#include <Foundation/NSRef.h>
#include <Foundation/NSString.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// Gives null for null or malformed UTF-8, as the first test checks, so only well-formed text may
// be followed by a method call.
NSString* S(const char* text)
{
  return NSString::stringWithUTF8String(text);
}

class FoundationTest : public ::testing::Test
{
  // Each test gets a new pool, which frees the autoreleased strings and arrays when the test ends.
  NSAutoreleasePool mPool;
};

TEST_F(FoundationTest, StringsCountUTF16UnitsAndRefuseMalformedUTF8)
{
  EXPECT_EQ(S("abc")->length(), 3u);
  EXPECT_EQ(S("\xC3\xA9")->length(), 1u);         // é
  EXPECT_EQ(S("\xF0\x9F\x8E\xB9")->length(), 2u); // a surrogate pair
  // The character is U+1F3B9. Less 0x10000 that is 0xF3B9, whose upper ten bits are 0x3C, and
  // 0xD800 + 0x3C = 0xD83C is the first half of the pair.
  EXPECT_EQ(S("\xF0\x9F\x8E\xB9")->characterAtIndex(0), 0xD83C);
  // In order: a two-byte sequence cut short, an overlong slash, an encoded surrogate, a byte that
  // UTF-8 never uses, and a three-byte sequence cut short.
  for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "a\xFFz", "\xE2\x82"})
    EXPECT_EQ(S(bad), nullptr) << bad;
  EXPECT_EQ(S(nullptr), nullptr);
  // A failed init returns null, so the caller has nothing left to release.
  EXPECT_EQ(NSString::alloc()->initWithUTF8String("\xC3"), nullptr);
}

TEST_F(FoundationTest, StringComparisonAndValues)
{
  EXPECT_TRUE(S("png")->isEqualToString(S("png")));
  EXPECT_TRUE(S("png")->isEqual(S("png")));
  EXPECT_EQ(S("PNG")->caseInsensitiveCompare(S("png")), NSOrderedSame);
  EXPECT_EQ(S("a")->compare(S("b")), NSOrderedAscending);
  EXPECT_TRUE(S("http://x")->hasPrefix(S("http")));
  EXPECT_EQ(S("see http here")->rangeOfString(S("http")).location, 4u);
  EXPECT_EQ(S("none")->rangeOfString(S("http")).location, static_cast<NSUInteger>(NSNotFound));

  struct Case
  {
    const char* text;
    int value;
  };
  // Parsing skips leading spaces, takes one sign and stops at the first character that is not a
  // digit: "  -17xyz" gives -17 and "1.9" gives 1. Without digits the value is 0, and a number too
  // large for int is held at 2147483647.
  for (Case c : {Case{"42", 42}, Case{"  -17xyz", -17}, Case{"+5", 5}, Case{"abc", 0}, Case{"", 0},
                 Case{"99999999999", 2147483647}, Case{"1.9", 1}})
    EXPECT_EQ(S(c.text)->intValue(), c.value) << c.text;
  EXPECT_DOUBLE_EQ(S("2.5dB")->doubleValue(), 2.5);
}

TEST_F(FoundationTest, PathOperations)
{
  // One path and the four results expected when it is taken apart.
  struct Case
  {
    const char* path;
    const char* last;
    const char* extension;
    const char* withoutExtension;
    const char* parent;
  };
  // A trailing slash is ignored, and the root is its own parent. A path without a slash has an
  // empty parent. Only the last dot of the last component starts an extension: "archive.tar.gz"
  // gives "gz", while "a.b/c" and ".hidden" have none.
  for (Case c : {
           Case{"resources/img/bg.png", "bg.png", "png", "resources/img/bg", "resources/img"},
           Case{"bg.PNG", "bg.PNG", "PNG", "bg", ""},
           Case{"/tmp/dir/", "dir", "", "/tmp/dir", "/tmp"},
           Case{"/file", "file", "", "/file", "/"},
           Case{"/", "/", "", "/", "/"},
           Case{"a.b/c", "c", "", "a.b/c", "a.b"},
           Case{".hidden", ".hidden", "", ".hidden", ""},
           Case{"archive.tar.gz", "archive.tar.gz", "gz", "archive.tar", ""},
       })
  {
    NSString* path = S(c.path);
    EXPECT_STREQ(path->lastPathComponent()->UTF8String(), c.last) << c.path;
    EXPECT_STREQ(path->pathExtension()->UTF8String(), c.extension) << c.path;
    EXPECT_STREQ(path->stringByDeletingPathExtension()->UTF8String(), c.withoutExtension) << c.path;
    EXPECT_STREQ(path->stringByDeletingLastPathComponent()->UTF8String(), c.parent) << c.path;
  }
  // Joining leaves exactly one slash, whether both sides bring one or, as with the root, only the
  // left does.
  EXPECT_STREQ(S("/a/")->stringByAppendingPathComponent(S("/b"))->UTF8String(), "/a/b");
  EXPECT_STREQ(S("/")->stringByAppendingPathComponent(S("b"))->UTF8String(), "/b");
}

TEST_F(FoundationTest, TildeExpandsToTheHomeDirectory)
{
  const char* saved = std::getenv("HOME");
  // Copied, because the pointer from getenv may no longer be valid after setenv.
  std::string restore = saved != nullptr ? saved : "";
  setenv("HOME", "/home/tester", 1);
  EXPECT_STREQ(S("~/Desktop")->stringByExpandingTildeInPath()->UTF8String(),
               "/home/tester/Desktop");
  EXPECT_STREQ(S("~")->stringByExpandingTildeInPath()->UTF8String(), "/home/tester");
  // Only a lone tilde or one followed by a slash stands for HOME; a tilde with a user name is left
  // as it is.
  EXPECT_STREQ(S("~user/x")->stringByExpandingTildeInPath()->UTF8String(), "~user/x");

  NSArray<NSString>* support =
      NSSearchPathForDirectoriesInDomains(NSApplicationSupportDirectory, NSUserDomainMask, true);
  ASSERT_EQ(support->count(), 1u);
  EXPECT_STREQ(support->firstObject()->UTF8String(), "/home/tester/Library/Application Support");
  // Two domains give two paths, the user's first. With false as the last argument the tilde is
  // kept.
  NSArray<NSString>* both = NSSearchPathForDirectoriesInDomains(
      NSApplicationSupportDirectory, NSUserDomainMask | NSLocalDomainMask, false);
  ASSERT_EQ(both->count(), 2u);
  EXPECT_STREQ(both->objectAtIndex(0)->UTF8String(), "~/Library/Application Support");
  EXPECT_STREQ(both->objectAtIndex(1)->UTF8String(), "/Library/Application Support");
  // A folder that does not exist in a domain gives an empty array and not null.
  EXPECT_EQ(
      NSSearchPathForDirectoriesInDomains(NSDesktopDirectory, NSLocalDomainMask, true)->count(),
      0u);
  setenv("HOME", restore.c_str(), 1);
}

TEST_F(FoundationTest, ComponentsSeparatedByAString)
{
  // The double space yields an empty part, so the number of parts is always one more than the
  // number of separators. An empty string therefore has one part.
  NSArray<NSString>* parts = S("fxp fxb  aupreset")->componentsSeparatedByString(S(" "));
  std::vector<std::string> got;
  for (NSString* part : *parts)
    got.push_back(part->UTF8String());
  EXPECT_EQ(got, (std::vector<std::string>{"fxp", "fxb", "", "aupreset"}));
  EXPECT_EQ(S("")->componentsSeparatedByString(S(" "))->count(), 1u);
}

TEST_F(FoundationTest, CharacterSetsAndTheirInverse)
{
  NSCharacterSet* digits = NSCharacterSet::characterSetWithCharactersInString(S("0123456789-+"));
  EXPECT_TRUE(digits->characterIsMember('7'));
  EXPECT_FALSE(digits->characterIsMember('.'));
  // Searching for the inverse finds the first character that is not allowed: the dot at index 2 in
  // "12.5", and none in "-125".
  NSCharacterSet* others = digits->invertedSet();
  EXPECT_EQ(S("12.5")->rangeOfCharacterFromSet(others).location, 2u);
  EXPECT_EQ(S("-125")->rangeOfCharacterFromSet(others).location,
            static_cast<NSUInteger>(NSNotFound));
  // A null string makes a set with no members.
  NSCharacterSet* empty = NSCharacterSet::characterSetWithCharactersInString(nullptr);
  EXPECT_FALSE(empty->characterIsMember('1'));
}

TEST_F(FoundationTest, ArraysRetainTheirElements)
{
  // Taken with alloc and init, so no pool holds a reference and the retain counts below are exact.
  NSString* item = NSString::alloc()->initWithUTF8String("item");
  {
    NSRef<NSMutableArray<NSString>> array(NSMutableArray<NSString>::alloc()->init());
    array->addObject(item);
    array->addObject(item);
    // One reference is the test's own, and the array adds one for each of the two entries.
    EXPECT_EQ(item->retainCount(), 3u);
    // Found by equality, as the argument is made separately from the stored item.
    EXPECT_TRUE(array->containsObject(S("item")));
    // Removes both entries at once, so both references are given back.
    array->removeObject(item);
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(item->retainCount(), 1u);
    // Added again so that the array still holds a reference when the block ends. The count of 1
    // afterwards shows that destroying the array releases its elements.
    array->insertObjectAtIndex(item, 0);
  }
  EXPECT_EQ(item->retainCount(), 1u);
  item->release();
}

TEST(FoundationDeathTest, IndexingPastTheEndAborts)
{
  NSAutoreleasePool pool;
  NSArray<NSString>* array = NSArray<NSString>::arrayWithObjects({S("one")});
  // The statement runs in a child process, so the abort does not end the test run. With one
  // element, index 1 is the first one out of range.
  EXPECT_DEATH(array->objectAtIndex(1), "beyond bounds");
}

} // namespace
