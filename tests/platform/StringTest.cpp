// Strings: encodings in and out, lengths in UTF-16 units, comparison, mutation and formats.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>

namespace
{

// Turns C strings and UTF-16 arrays into CFStrings, applies one group of operations per test, and
// compares the result mostly as UTF-8 text. makeString and utf8 are the way in and out, and
// CFHolder releases what the calls create. Tables of cases cover lengths and comparisons. Refused
// input shows up as a null reference, a false result or an unchanged buffer, depending on the
// call, and utf8 turns a null reference into "<null>" so that it can be compared like any text.
TEST(StringTest, LengthsCountUtf16UnitsAndUtf8ComesBackWhole)
{
  struct Case
  {
    const char* utf8;
    CFIndex length;
  };
  // The accented word has five bytes but four units, the euro sign three bytes but one unit, and
  // the clef, beyond U+FFFF, four bytes and two units.
  const Case cases[] = {
      {"", 0}, {"ascii", 5}, {"caf\xC3\xA9", 4}, {"\xE2\x82\xAC", 1}, {"\xF0\x9D\x84\x9E", 2}};
  for (const Case& c : cases)
  {
    CFHolder<CFStringRef> s(makeString(c.utf8));
    ASSERT_NE(s.get(), nullptr) << c.utf8;
    EXPECT_EQ(CFStringGetLength(s), c.length) << c.utf8;
    EXPECT_EQ(utf8(s), c.utf8);
    // The pointer belongs to the string, so it is not freed and must not be used after s is gone.
    EXPECT_STREQ(CFStringGetCStringPtr(s, kCFStringEncodingUTF8), c.utf8);
  }
  CFHolder<CFStringRef> clef(makeString("\xF0\x9D\x84\x9E"));
  // The clef is U+1D11E. Less 0x10000 that is 0xD11E: its upper bits, 0x34, are added to 0xD800
  // and its lower ten, 0x11E, to 0xDC00.
  EXPECT_EQ(CFStringGetCharacterAtIndex(clef, 0), 0xD834);
  EXPECT_EQ(CFStringGetCharacterAtIndex(clef, 1), 0xDD1E);
  // Index 2 is one past the end and answers 0.
  EXPECT_EQ(CFStringGetCharacterAtIndex(clef, 2), 0);
}

TEST(StringTest, InvalidInputAndUnsupportedEncodingsAnswerNull)
{
  // In order: a lead byte with nothing after it, an overlong form of the slash, an encoded
  // surrogate, a code point above U+10FFFF, and a byte that UTF-8 never uses.
  const char* invalid[] = {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xFF"};
  for (const char* bytes : invalid)
    EXPECT_EQ(makeString(bytes), nullptr);
  EXPECT_EQ(CFStringCreateWithCString(nullptr, "caf\xE9", kCFStringEncodingASCII), nullptr);
  EXPECT_EQ(CFStringCreateWithCString(nullptr, "x", kCFStringEncodingMacRoman), nullptr);
  EXPECT_EQ(CFStringCreateWithCString(nullptr, nullptr, kCFStringEncodingUTF8), nullptr);

  CFHolder<CFStringRef> latin(
      CFStringCreateWithCString(nullptr, "caf\xE9", kCFStringEncodingISOLatin1));
  EXPECT_EQ(utf8(latin), "caf\xC3\xA9");
  char ascii[8];
  // The string itself is valid, but its last letter has no ASCII form, so the conversion fails.
  EXPECT_FALSE(CFStringGetCString(latin, ascii, sizeof ascii, kCFStringEncodingASCII));
}

TEST(StringTest, GetCStringNeedsRoomForTheTextAndItsTerminator)
{
  CFHolder<CFStringRef> s(makeString("caf\xC3\xA9")); // five bytes in UTF-8
  char buffer[6] = "xxxxx";
  // Five bytes would hold the text but not its terminator. The call fails and leaves an empty
  // string, not a truncated one.
  EXPECT_FALSE(CFStringGetCString(s, buffer, 5, kCFStringEncodingUTF8));
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(CFStringGetCString(s, buffer, 6, kCFStringEncodingUTF8));
  EXPECT_STREQ(buffer, "caf\xC3\xA9");
  // Four units need five bytes here. This size does not include the terminator, which is why utf8
  // in the helpers adds one.
  EXPECT_GE(CFStringGetMaximumSizeForEncoding(CFStringGetLength(s), kCFStringEncodingUTF8), 5);
}

TEST(StringTest, CharactersRoundTripAndRangesOutsideAreRefused)
{
  const UniChar chars[] = {u'A', 0x00E9, 0xD834, 0xDD1E};
  CFHolder<CFStringRef> s(CFStringCreateWithCharacters(nullptr, chars, 4));
  UniChar back[4] = {};
  CFStringGetCharacters(s, CFRangeMake(0, 4), back);
  EXPECT_TRUE(std::equal(std::begin(chars), std::end(chars), back));
  UniChar untouched[2] = {1, 1};
  // The range covers positions 3 and 4 of a four-unit string. Position 3 exists, yet nothing is
  // copied, because a range is taken whole or not at all.
  CFStringGetCharacters(s, CFRangeMake(3, 2), untouched);
  EXPECT_EQ(untouched[0], 1);
}

TEST(StringTest, CopiesAndMutableStrings)
{
  // A maximum length of 0 means no limit.
  CFHolder<CFMutableStringRef> text(CFStringCreateMutable(nullptr, 0));
  CFStringAppendCString(text, "gain ", kCFStringEncodingUTF8);
  CFStringAppend(text, CFSTR("low"));
  CFStringAppendFormat(text, nullptr, CFSTR(" %d dB"), -3);
  EXPECT_EQ(utf8(text), "gain low -3 dB");

  // The copy must be independent: the text appended to the original afterwards may not appear in
  // it.
  CFHolder<CFStringRef> copy(CFStringCreateCopy(nullptr, text));
  CFStringAppend(text, CFSTR("!"));
  EXPECT_EQ(utf8(copy), "gain low -3 dB");

  // An immutable string stays as it is.
  CFHolder<CFStringRef> fixed(makeString("fixed"));
  CFStringAppend(const_cast<CFMutableStringRef>(fixed.get()), CFSTR("?"));
  EXPECT_EQ(utf8(fixed), "fixed");
}

TEST(StringTest, CompareOrdersByUnitsWithCaseFoldingAndNumbersOnRequest)
{
  struct Case
  {
    const char* a;
    const char* b;
    CFStringCompareFlags flags;
    CFComparisonResult result;
  };
  // Without flags the units decide: A (0x41) sorts before a (0x61), and "preset 10" before "preset
  // 9" because 1 is below 9. With the numeric flag whole digit runs are compared, so 10 is above
  // 9, and 007 equals 7.
  const Case cases[] = {
      {"abc", "abc", 0, kCFCompareEqualTo},
      {"abc", "abd", 0, kCFCompareLessThan},
      {"abc", "ab", 0, kCFCompareGreaterThan},
      {"ABC", "abc", 0, kCFCompareLessThan},
      {"ABC", "abc", kCFCompareCaseInsensitive, kCFCompareEqualTo},
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9", kCFCompareCaseInsensitive, kCFCompareEqualTo},
      {"preset 10", "preset 9", 0, kCFCompareLessThan},
      {"preset 10", "preset 9", kCFCompareNumerically, kCFCompareGreaterThan},
      {"preset 007", "preset 7", kCFCompareNumerically, kCFCompareEqualTo},
  };
  for (const Case& c : cases)
  {
    CFHolder<CFStringRef> a(makeString(c.a));
    CFHolder<CFStringRef> b(makeString(c.b));
    EXPECT_EQ(CFStringCompare(a, b, c.flags), c.result) << c.a << " / " << c.b;
  }
}

TEST(StringTest, FormatsPrintfDirectivesAndObjects)
{
  const SInt32 seven = 7;
  CFHolder<CFNumberRef> number(CFNumberCreate(nullptr, kCFNumberSInt32Type, &seven));
  const Float64 half = 0.5;
  CFHolder<CFNumberRef> real(CFNumberCreate(nullptr, kCFNumberFloat64Type, &half));
  const UniChar wide[] = {u'd', 0x00E9, u'j', u'\0'};
  // The holder releases the string after utf8 has copied its text; a refused format comes out as
  // "<null>".
  auto format = [](CFStringRef f, auto... args)
  { return utf8(CFHolder<CFStringRef>(CFStringCreateWithFormat(nullptr, nullptr, f, args...))); };

  EXPECT_EQ(format(CFSTR("%d|%i|%u|%x|%X|%o"), -42, 5, 4000000000u, 255u, 255u, 8u),
            "-42|5|4000000000|ff|FF|10");
  // The short lengths cut the argument down: 70000 - 65536 = 4464 and 300 - 256 = 44.
  EXPECT_EQ(format(CFSTR("%ld|%lld|%zu|%hd|%hhd"), LONG_MIN, -1LL, size_t{12}, 70000, 300),
            std::to_string(LONG_MIN) + "|-1|12|4464|44");
  EXPECT_EQ(format(CFSTR("[%5d][%-5d][%05d][%+d][%*d]"), 42, 42, 42, 42, 4, 1),
            "[   42][42   ][00042][+42][   1]");
  // The last directive takes its precision, 1, from the arguments. 2.25 is exact in binary and
  // lies halfway, so it rounds to the even digit, 2.2.
  EXPECT_EQ(format(CFSTR("%.2f|%e|%g|%.*f"), 3.14159, 1500.0, 0.0001, 1, 2.25),
            "3.14|1.500000e+03|0.0001|2.2");
  EXPECT_EQ(format(CFSTR("%s|%c|%C|%S|%%"), "text", 'x', 0x00E9, wide),
            "text|x|\xC3\xA9|d\xC3\xA9j|%");
  EXPECT_EQ(format(CFSTR("%@ %@ %@ %@"), CFSTR("str"), number.get(), real.get(), nullptr),
            "str 7 0.5 (null)");
  EXPECT_EQ(format(CFSTR("[%6@][%-6@]"), CFSTR("ab"), CFSTR("ab")), "[    ab][ab    ]");
  EXPECT_EQ(format(CFSTR("AUPreset:\npreset number = %d\npreset name = %@"), 3, CFSTR("Warm")),
            "AUPreset:\npreset number = 3\npreset name = Warm");
  // Positional arguments, %n and a lone percent sign each make the whole format fail, with no
  // partial text.
  EXPECT_EQ(format(CFSTR("%1$d"), 1), "<null>");
  EXPECT_EQ(format(CFSTR("%n"), nullptr), "<null>");
  EXPECT_EQ(format(CFSTR("%"), 1), "<null>");
  EXPECT_EQ(CFStringCreateWithFormat(nullptr, nullptr, nullptr), nullptr);
}

} // namespace
