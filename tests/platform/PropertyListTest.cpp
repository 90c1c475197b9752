// Property lists through libplist: every value type survives both formats; bad input and
// objects that are no property list give a clear error.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Builds lists in memory or as raw bytes, passes them through CFPropertyListCreateData and
// CFPropertyListCreateWithData, and checks either the object that returns or the error code.
// sampleList supplies the valid dictionary; its caller owns the result, while the holders inside
// it drop their own references once the containers have retained the values. The parameterized
// fixture runs each of its tests once for XML and once for binary. The remaining tests feed
// hand-made bytes to the reader or unsuitable objects to the writer, and the byte constants and
// nesting helpers exist for them.
CFDictionaryRef sampleList()
{
  // Too large for 32 bits, so a reader or writer that narrows integers would change it.
  const SInt64 negative = -1234567890123LL;
  const SInt32 version = 0x10000;
  // A power of two has an exact binary form and a short decimal one, so the value can come back
  // bit for bit even through XML text.
  const Float64 real = -0.125;
  // The zero bytes sit at the start and in the middle, so code that treats the data as a C string
  // would lose part of it.
  const UInt8 bytes[] = {0, 1, 2, 0, 0xFF, 0x80};
  CFHolder<CFNumberRef> negativeNumber(CFNumberCreate(nullptr, kCFNumberSInt64Type, &negative));
  CFHolder<CFNumberRef> versionNumber(CFNumberCreate(nullptr, kCFNumberSInt32Type, &version));
  CFHolder<CFNumberRef> realNumber(CFNumberCreate(nullptr, kCFNumberFloat64Type, &real));
  CFHolder<CFDataRef> data(CFDataCreate(nullptr, bytes, sizeof bytes));
  CFHolder<CFDataRef> emptyData(CFDataCreate(nullptr, nullptr, 0));
  // Whole seconds: the XML format writes dates to the second, as on the platform.
  CFHolder<CFDateRef> date(CFDateCreate(nullptr, 700000000.0));
  // The markup characters have to be escaped in XML, and the letters outside ASCII need a wider
  // encoding than one byte each in the binary format.
  CFHolder<CFStringRef> name(makeString("Gr\xC3\xBCn <&> \xE2\x82\xAC"));

  CFHolder<CFMutableArrayRef> inner(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
  CFArrayAppendValue(inner, kCFBooleanTrue);
  CFArrayAppendValue(inner, kCFBooleanFalse);
  CFArrayAppendValue(inner, emptyData);
  CFHolder<CFMutableDictionaryRef> nested(CFDictionaryCreateMutable(
      nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  CFDictionarySetValue(nested, CFSTR("flags"), inner);
  CFDictionarySetValue(nested, CFSTR(""), CFSTR(""));

  // Not put in a holder, because this reference is handed to the caller.
  CFMutableDictionaryRef root = CFDictionaryCreateMutable(
      nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  CFDictionarySetValue(root, CFSTR("name"), name);
  CFDictionarySetValue(root, CFSTR("version"), versionNumber);
  CFDictionarySetValue(root, CFSTR("negative"), negativeNumber);
  CFDictionarySetValue(root, CFSTR("real"), realNumber);
  CFDictionarySetValue(root, CFSTR("data"), data);
  CFDictionarySetValue(root, CFSTR("date"), date);
  CFDictionarySetValue(root, CFSTR("nested"), nested);
  return root;
}

// A binary class-info list found by fuzzing: among its dictionary keys are UTF-16 texts holding
// U+0000, on which libplist's key reading aborts the process.
const std::string kFuzzedNulKeyList(
    "\x62\x70\x6C\x69\x73\x74\x30\x30\xD6\x01\x03\x05\x07\x09\x0B\x02\x04\x06\x08\x0A\x0C\x54"
    "\x64\x00\x5C\x6D\x61\x6E\x75\x66\x61\x63\x74\x75\x72\x65\x72\x12\x50\x6C\x73\x67\x54\x6E"
    "\x61\x6D\x65\x5A\x42\x72\x69\x67\x68\x74\x20\x00\x80\x78\x57\x73\x75\x62\x74\x79\x70\x65"
    "\x12\x54\x76\x78\x31\x54\x74\x79\x70\x65\x12\x61\x75\x66\x78\x57\x76\x65\x72\x73\x69\x6F"
    "\x6E\x12\x00\x08\x40\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\xF0\x3F\x00\x00\x00\x00\x00\x00\x00\x00\x5C\x6D\x61\x6E\x75\x66\x61"
    "\x63\x74\x75\x72\x65\x72\x12\x58\x6C\x73\x67\x54\x6E\x61\x6D\x65\x5A\x42\x72\x69\x67\x68"
    "\x74\x20\x6D\x69\x78\x57\x73\x75\x62\x74\x79\x70\x65\x12\x54\x76\x78\x31\x54\x74\x79\x70"
    "\x65\x12\x61\x75\x66\x78\x57\x74\x79\x70\x65\x69\x6F\x6E\x12\x00\x01\x00\x00\x08\x15\x1A"
    "\x7D\x56\x56\x56\x56\x56\x56\x56\x56\x56\x56\x56\x56\x00\x00\x00\x01\x01\x00\x00\x00\x00"
    "\x00\x00\x00\x0D\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xC3",
    240);

// One-entry binary lists {key: true}: the key "a\0b" in UTF-16 and in ASCII, and "a1b".
const std::string kUtf16NulKeyList(
    "\x62\x70\x6C\x69\x73\x74\x30\x30\xD1\x01\x02\x63\x00\x61\x00\x00\x00\x62\x09\x08\x0B\x12"
    "\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x13",
    54);
// The length is passed explicitly because the bytes contain zeros; built from the pointer alone,
// the string would end at the first of them.
const std::string kAsciiNulKeyList(
    "\x62\x70\x6C\x69\x73\x74\x30\x30\xD1\x01\x02\x53\x61\x00\x62\x09\x08\x0B\x0F\x00\x00\x00"
    "\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x10",
    51);
// Differs from kAsciiNulKeyList in a single byte, 0x31 where that one has 0x00. Since this list is
// read and the other refused, the refusal can only come from the NUL in the key.
const std::string kAsciiKeyList(
    "\x62\x70\x6C\x69\x73\x74\x30\x30\xD1\x01\x02\x53\x61\x31\x62\x09\x08\x0B\x0F\x00\x00\x00"
    "\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x10",
    51);

// Holds no state; it only carries the format as the test parameter, which the tests fetch with
// GetParam().
class PropertyListRoundTrip : public testing::TestWithParam<CFPropertyListFormat>
{
};

// Writes the sample, reads it back and compares, first as a whole with CFEqual and then value by
// value against literals, so the result does not rest on CFEqual alone.
TEST_P(PropertyListRoundTrip, EveryValueTypeSurvives)
{
  CFHolder<CFDictionaryRef> original(sampleList());
  CFHolder<CFErrorRef> error;
  CFHolder<CFDataRef> bytes(
      CFPropertyListCreateData(nullptr, original, GetParam(), 0, error.out()));
  // The message is evaluated only when the assertion fails, which is the case where an error to
  // describe is expected; on success the holder is still null.
  ASSERT_NE(bytes.get(), nullptr) << utf8(CFHolder<CFStringRef>(CFErrorCopyDescription(error)));
  EXPECT_EQ(error.get(), nullptr);

  // Starts as 0, which is neither of the two formats under test, so the comparison below passes
  // only if the reader stored the format it detected.
  CFPropertyListFormat format = 0;
  // The error holder is used a second time here. Its out() gives the bare slot without releasing
  // what is in it, so it should be null at this point, as the check above expects.
  CFHolder<CFPropertyListRef> back(
      CFPropertyListCreateWithData(nullptr, bytes, kCFPropertyListImmutable, &format, error.out()));
  ASSERT_NE(back.get(), nullptr);
  EXPECT_EQ(format, GetParam());
  EXPECT_TRUE(CFEqual(original, back)) << utf8(CFHolder<CFStringRef>(CFCopyDescription(back)));

  const auto dict = static_cast<CFDictionaryRef>(back.get());
  EXPECT_EQ(utf8(static_cast<CFStringRef>(CFDictionaryGetValue(dict, CFSTR("name")))),
            "Gr\xC3\xBCn <&> \xE2\x82\xAC");
  SInt64 negative = 0;
  EXPECT_TRUE(
      CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(dict, CFSTR("negative"))),
                       kCFNumberSInt64Type, &negative));
  EXPECT_EQ(negative, -1234567890123LL);
  EXPECT_EQ(CFDataGetLength(static_cast<CFDataRef>(CFDictionaryGetValue(dict, CFSTR("data")))), 6);
  // Read as immutable: the containers refuse changes.
  CFDictionarySetValue(const_cast<CFMutableDictionaryRef>(dict), CFSTR("added"), kCFBooleanTrue);
  // The attempt to add a key must leave the dictionary as it was and return normally; the cast
  // only gets the call past the compiler.
  EXPECT_FALSE(CFDictionaryContainsKey(dict, CFSTR("added")));
}

// Counterpart of the immutable read above: with kCFPropertyListMutableContainers the same kind of
// change has to take effect.
TEST_P(PropertyListRoundTrip, MutableContainersCanBeChangedAfterReading)
{
  CFHolder<CFDictionaryRef> original(sampleList());
  CFHolder<CFDataRef> bytes(CFPropertyListCreateData(nullptr, original, GetParam(), 0, nullptr));
  CFHolder<CFPropertyListRef> back(CFPropertyListCreateWithData(
      nullptr, bytes, kCFPropertyListMutableContainers, nullptr, nullptr));
  // CFPropertyListRef is a pointer to const void, so constness is removed first and the type is
  // restored afterwards.
  const auto dict = static_cast<CFMutableDictionaryRef>(const_cast<void*>(back.get()));
  CFDictionarySetValue(dict, CFSTR("added"), kCFBooleanTrue);
  // Comparing pointers is enough, because kCFBooleanTrue is a single shared object and the
  // dictionary retains its values without copying them.
  EXPECT_EQ(CFDictionaryGetValue(dict, CFSTR("added")), kCFBooleanTrue);
}

INSTANTIATE_TEST_SUITE_P(Formats, PropertyListRoundTrip,
                         testing::Values(kCFPropertyListXMLFormat_v1_0,
                                         kCFPropertyListBinaryFormat_v1_0),
                         [](const auto& info) {
                           // The returned text becomes the end of the test name, as in
                           // EveryValueTypeSurvives/XML. GoogleTest accepts only letters, digits
                           // and underscores there.
                           return info.param == kCFPropertyListXMLFormat_v1_0 ? "XML" : "Binary";
                         });

// Dictionaries have no order of their own, so the writer has to sort the keys for its output to be
// repeatable.
TEST(PropertyListTest, XmlListsDictionaryKeysInOrder)
{
  CFHolder<CFMutableDictionaryRef> dict(CFDictionaryCreateMutable(
      nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  // Inserted out of alphabetical order on purpose: output that merely followed insertion would put
  // version first and fail.
  for (const char* key : {"version", "data", "name", "type"})
  {
    CFHolder<CFStringRef> k(makeString(key));
    CFDictionarySetValue(dict, k, kCFBooleanTrue);
  }
  CFHolder<CFDataRef> xml(
      CFPropertyListCreateData(nullptr, dict, kCFPropertyListXMLFormat_v1_0, 0, nullptr));
  // CFData bytes carry no terminator, so the text is built from pointer and length.
  const std::string text(reinterpret_cast<const char*>(CFDataGetBytePtr(xml)),
                         static_cast<size_t>(CFDataGetLength(xml)));
  EXPECT_LT(text.find("<key>data</key>"), text.find("<key>name</key>"));
  EXPECT_LT(text.find("<key>name</key>"), text.find("<key>type</key>"));
  EXPECT_LT(text.find("<key>type</key>"), text.find("<key>version</key>"));
}

// Each input must give a null list together with a Cocoa read-corrupt error, and none may bring
// the process down.
TEST(PropertyListTest, MalformedDataIsRefusedWithAnError)
{
  std::string deep;
  // Opening tags alone, 700 000 bytes of them, so this input is both far too deep and never
  // closed.
  for (int i = 0; i < 100000; ++i)
    deep += "<array>";
  // The cases cover text that is no list, XML cut off inside a tag, a UTF-8 lead byte without its
  // continuation, and binary headers followed by too little or by nonsense. The explicit length 11
  // counts the eight header characters and three more bytes, one of which is zero.
  const std::string cases[] = {
      "",
      "not a property list",
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><integer>1</int",
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><string>\xC3</string></plist>",
      std::string("bplist00\x00\x01\x02", 11),
      std::string("bplist00") + std::string(40, '\xFF'),
      // A key holding a NUL character cannot be read whole through libplist.
      kFuzzedNulKeyList,
      kUtf16NulKeyList,
      kAsciiNulKeyList,
      "<?xml version=\"1.0\"?><plist version=\"1.0\">" + deep,
  };
  for (const std::string& bytes : cases)
  {
    CFHolder<CFDataRef> data(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()),
                                          static_cast<CFIndex>(bytes.size())));
    CFHolder<CFErrorRef> error;
    CFHolder<CFPropertyListRef> plist(CFPropertyListCreateWithData(
        nullptr, data, kCFPropertyListImmutable, nullptr, error.out()));
    // Only the first 60 bytes go into a failure message, as the nested case would otherwise print
    // hundreds of thousands of characters.
    EXPECT_EQ(plist.get(), nullptr) << bytes.substr(0, 60);
    // Fatal, unlike the check before it, because the next lines read the error's code and domain.
    ASSERT_NE(error.get(), nullptr) << bytes.substr(0, 60);
    EXPECT_EQ(CFErrorGetCode(error), kCFPropertyListReadCorruptError);
    EXPECT_TRUE(CFEqual(CFErrorGetDomain(error), kCFErrorDomainCocoa));
  }
  // Null data is refused as well, and a caller that passes no place for the error must not cause a
  // crash.
  EXPECT_EQ(CFPropertyListCreateWithData(nullptr, nullptr, 0, nullptr, nullptr), nullptr);
}

// The nesting a reader accepts: 513 containers, counted from the top one as 0 .. 512.
constexpr int kDeepest = 513;

// Tests both sides of the limit in both formats. A value inside the innermost array counts as a
// level of its own: 513 arrays alone are accepted, 513 arrays around a string are not, and 512
// arrays around a true value are.
TEST(PropertyListTest, NestingIsLimitedBeforeTheParserRecursesIntoIt)
{
  struct Case
  {
    const char* what;
    std::string bytes;
    bool accepted;
  };
  const std::string comment = "<!-- <array><dict> -->";
  std::string manyComments;
  // Gives 2000 opening tags inside comments, well above the limit, so a depth count that looked
  // into comments would refuse the list.
  for (int i = 0; i < 1000; ++i)
    manyComments += comment;
  // The deep XML lists are properly closed, so depth is the only reason to refuse them. In the
  // case with comments, 512 arrays are open and the empty array and dictionary inside take the
  // last permitted level; the tags in CDATA, in the attribute and in escaped text must add
  // nothing.
  const Case cases[] = {
      {"XML, 200 000 deep", nestedXmlList(200000), false},
      {"XML, one level too deep", nestedXmlList(kDeepest + 1), false},
      {"XML, a value one level too deep", nestedXmlList(kDeepest, "<string>x</string>"), false},
      {"XML, as deep as allowed", nestedXmlList(kDeepest), true},
      {"XML, a value as deep as allowed", nestedXmlList(kDeepest - 1, "<true/>"), true},
      {"XML, tags in comments, text and empty elements do not nest",
       nestedXmlList(kDeepest - 1,
                     manyComments + "<string><![CDATA[<array><array>]]></string>" +
                         "<array/><dict/><string a=\"<array>\">&lt;array&gt;</string>"),
       true},
      {"binary, 100 000 deep", nestedBinaryList(100000), false},
      {"binary, one level too deep", nestedBinaryList(kDeepest + 1), false},
      {"binary, as deep as allowed", nestedBinaryList(kDeepest), true},
  };
  for (const Case& c : cases)
  {
    // Adds the case's name to each failure in this round of the loop.
    SCOPED_TRACE(c.what);
    CFHolder<CFDataRef> data(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(c.bytes.data()),
                                          static_cast<CFIndex>(c.bytes.size())));
    CFHolder<CFErrorRef> error;
    CFHolder<CFPropertyListRef> plist(CFPropertyListCreateWithData(
        nullptr, data, kCFPropertyListImmutable, nullptr, error.out()));
    EXPECT_EQ(plist.get() != nullptr, c.accepted);
    if (c.accepted)
    {
      int depth = 0;
      // Follows the first element downwards and counts each array once, stopping at an empty array
      // or at a value that is no array. Three nested empty arrays would give 3. The walk is a
      // loop, so its own stack use does not grow with the depth.
      for (CFTypeRef node = plist.get(); node && CFGetTypeID(node) == CFArrayGetTypeID(); ++depth)
        node = CFArrayGetCount(static_cast<CFArrayRef>(node)) > 0
                   ? CFArrayGetValueAtIndex(static_cast<CFArrayRef>(node), 0)
                   : nullptr;
      // Accepted lists have 513 arrays, or 512 when a value takes the last level, so 512 is the
      // smallest count allowed. It shows that the reader kept the whole nesting and did not cut it
      // short.
      EXPECT_GE(depth, kDeepest - 1);
    }
    else
    {
      ASSERT_NE(error.get(), nullptr);
      EXPECT_EQ(CFErrorGetCode(error), kCFPropertyListReadCorruptError);
    }
  }
}

// Guards against a NUL check that is too strict: an ordinary ASCII key must still be read.
TEST(PropertyListTest, BinaryKeysWithoutNulAreReadWhole)
{
  CFHolder<CFDataRef> data(CFDataCreate(nullptr,
                                        reinterpret_cast<const UInt8*>(kAsciiKeyList.data()),
                                        static_cast<CFIndex>(kAsciiKeyList.size())));
  // Preset to the other format, so the binary answer below must have been written by the reader.
  CFPropertyListFormat format = kCFPropertyListXMLFormat_v1_0;
  CFHolder<CFPropertyListRef> plist(
      CFPropertyListCreateWithData(nullptr, data, kCFPropertyListImmutable, &format, nullptr));
  ASSERT_NE(plist.get(), nullptr);
  EXPECT_EQ(format, kCFPropertyListBinaryFormat_v1_0);
  auto dict = static_cast<CFDictionaryRef>(plist.get());
  EXPECT_EQ(CFDictionaryGetCount(dict), 1);
  EXPECT_EQ(CFDictionaryGetValue(dict, CFSTR("a1b")), kCFBooleanTrue);
}

// The writer and CFPropertyListIsValid have to agree: whatever one refuses, the other must call
// invalid, in both formats.
TEST(PropertyListTest, ObjectsThatAreNoPropertyListAreNotWritten)
{
  CFHolder<CFURLRef> url(CFURLCreateWithString(nullptr, CFSTR("http://example.invalid/"), nullptr));
  CFHolder<CFMutableArrayRef> withURL(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
  // The URL is placed inside an array, so looking at the top object's type is not enough; the
  // elements must be checked too.
  CFArrayAppendValue(withURL, url);

  const SInt32 one = 1;
  CFHolder<CFNumberRef> number(CFNumberCreate(nullptr, kCFNumberSInt32Type, &one));
  CFHolder<CFMutableDictionaryRef> numberKey(CFDictionaryCreateMutable(
      nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  // The value is acceptable and only the key is wrong, since property list keys have to be
  // strings.
  CFDictionarySetValue(numberKey, number, kCFBooleanTrue);

  // An array that holds itself: written naively it would never end.
  CFMutableArrayRef cycle = CFArrayCreateMutable(nullptr, 0, nullptr);
  // Created without callbacks, the array does not retain itself, so the one CFRelease below frees
  // it. With the usual type callbacks its own reference would keep it alive for good.
  CFArrayAppendValue(cycle, cycle);

  // The casts give the elements one common type, which the braced list needs; the last entry
  // stands for a missing object.
  for (CFTypeRef list :
       {static_cast<CFTypeRef>(withURL.get()), static_cast<CFTypeRef>(numberKey.get()),
        static_cast<CFTypeRef>(cycle), static_cast<CFTypeRef>(nullptr)})
  {
    for (CFPropertyListFormat format :
         {kCFPropertyListXMLFormat_v1_0, kCFPropertyListBinaryFormat_v1_0})
    {
      // Declared inside the loop, so each attempt starts with an empty slot and its error is
      // released before the next one.
      CFHolder<CFErrorRef> error;
      EXPECT_EQ(CFPropertyListCreateData(nullptr, list, format, 0, error.out()), nullptr);
      EXPECT_EQ(CFErrorGetCode(error), kCFPropertyListWriteStreamError);
      EXPECT_FALSE(CFPropertyListIsValid(list, format));
    }
  }
  CFRelease(cycle);
  CFHolder<CFDictionaryRef> good(sampleList());
  EXPECT_TRUE(CFPropertyListIsValid(good, kCFPropertyListBinaryFormat_v1_0));
  // Validity depends on the format asked about: the list accepted for binary in the line above is
  // refused for OpenStep.
  EXPECT_FALSE(CFPropertyListIsValid(good, kCFPropertyListOpenStepFormat));
}

} // namespace
