// Arrays and dictionaries: the standard callbacks, custom array callbacks, mutation and data.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A record kept in arrays through custom callbacks, as the factory-preset records are.
struct Record
{
  // Identifies the record: equality and description use nothing else.
  int number;
  // Starts at 1 for the test's own hold; each place in an array adds one.
  int references;
  // Shared by all records of a test, so it shows the order of events between them.
  std::vector<std::string>* log;
};

// The returned pointer is the one the array stores, so it must be the record itself.
const void* retainRecord(CFAllocatorRef, const void* value)
{
  auto* r = static_cast<Record*>(const_cast<void*>(value));
  ++r->references;
  r->log->push_back("retain " + std::to_string(r->number));
  return value;
}

// Nothing is freed at zero, since the records are locals of the test.
void releaseRecord(CFAllocatorRef, const void* value)
{
  auto* r = static_cast<Record*>(const_cast<void*>(value));
  --r->references;
  r->log->push_back("release " + std::to_string(r->number));
}

Boolean equalRecords(const void* a, const void* b)
{
  return static_cast<const Record*>(a)->number == static_cast<const Record*>(b)->number;
}

// Returns a new string that the caller has to release, as a description callback must.
CFStringRef describeRecord(const void* value)
{
  return CFStringCreateWithFormat(nullptr, nullptr, CFSTR("record %d"),
                                  static_cast<const Record*>(value)->number);
}

// The order is fixed by the structure: version, retain, release, describe, equal.
const CFArrayCallBacks kRecordCallBacks = {0, retainRecord, releaseRecord, describeRecord,
                                           equalRecords};

TEST(ArrayTest, CustomCallbacksRetainReleaseCompareAndDescribe)
{
  std::vector<std::string> log;
  Record one{1, 1, &log}, two{2, 1, &log}, otherTwo{2, 1, &log};
  // The capacity of 2 is no limit: three values go in below.
  CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 2, &kRecordCallBacks);
  CFArrayAppendValue(array, &one);
  CFArrayAppendValue(array, &two);
  // The array is now two, one, two. The same record is held twice, so its count is 1 + 2 = 3.
  CFArrayInsertValueAtIndex(array, 0, &two);
  EXPECT_EQ(CFArrayGetCount(array), 3);
  EXPECT_EQ(two.references, 3);
  EXPECT_EQ(CFArrayGetValueAtIndex(array, 1), &one);
  // An index just past the end answers null.
  EXPECT_EQ(CFArrayGetValueAtIndex(array, 3), nullptr);

  // Comparison goes through the equal callback: a different record with the same number is found.
  EXPECT_EQ(CFArrayGetFirstIndexOfValue(array, CFRangeMake(1, 2), &otherTwo), 2);
  EXPECT_TRUE(CFArrayContainsValue(array, CFRangeMake(0, 3), &otherTwo));
  // The range reaches beyond the three values, so nothing is found, although the record is at
  // index 1.
  EXPECT_EQ(CFArrayGetFirstIndexOfValue(array, CFRangeMake(0, 9), &one), kCFNotFound);

  CFHolder<CFStringRef> description(CFCopyDescription(array));
  const std::string text = utf8(description);
  EXPECT_NE(text.find("0 : record 2"), std::string::npos) << text;
  EXPECT_NE(text.find("1 : record 1"), std::string::npos) << text;

  // Leaves one, two, and gives back just one of the two holds on the second record.
  CFArrayRemoveValueAtIndex(array, 0);
  EXPECT_EQ(two.references, 2);
  // Emptied so that the log shows only what destroying the array does.
  log.clear();
  CFRelease(array);
  EXPECT_EQ(one.references, 1);
  EXPECT_EQ(two.references, 1);
  // The values are released from the last to the first.
  EXPECT_EQ(log, (std::vector<std::string>{"release 2", "release 1"}));
}

TEST(ArrayTest, WithoutCallbacksValuesArePlainPointers)
{
  int a = 0, b = 0;
  const void* values[] = {&a, &b};
  CFHolder<CFArrayRef> array(CFArrayCreate(nullptr, values, 2, nullptr));
  const void* back[2] = {};
  CFArrayGetValues(array, CFRangeMake(0, 2), back);
  EXPECT_EQ(back[0], &a);
  EXPECT_EQ(back[1], &b);
  // Both ints are 0, so finding the second at index 1 shows that addresses are compared, not
  // contents.
  EXPECT_EQ(CFArrayGetFirstIndexOfValue(array, CFRangeMake(0, 2), &b), 1);
  // An immutable array refuses mutation.
  CFArrayAppendValue(const_cast<CFMutableArrayRef>(array.get()), &a);
  EXPECT_EQ(CFArrayGetCount(array), 2);
}

TEST(ArrayTest, TypeCallbacksOwnTheirObjects)
{
  CFStringRef text = makeString("element");
  CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
  CFArrayAppendValue(array, text);
  // One reference is the test's, the other the array's.
  EXPECT_EQ(CFGetRetainCount(text), 2);
  CFHolder<CFMutableArrayRef> same(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
  CFHolder<CFStringRef> equalText(makeString("element"));
  CFArrayAppendValue(same, equalText);
  // The strings are two objects with the same text; arrays are equal when their elements are, in
  // order.
  EXPECT_TRUE(CFEqual(array, same));
  CFRelease(array);
  EXPECT_EQ(CFGetRetainCount(text), 1);
  CFRelease(text);
}

TEST(DictionaryTest, StandardCallbacksRetainReplaceAndRelease)
{
  CFMutableDictionaryRef dict = CFDictionaryCreateMutable(
      nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  CFStringRef first = makeString("first");
  CFStringRef second = makeString("second");
  CFDictionarySetValue(dict, CFSTR("name"), first);
  EXPECT_EQ(CFGetRetainCount(first), 2);
  // A different key object with the same text finds the entry.
  CFHolder<CFStringRef> key(makeString("name"));
  EXPECT_EQ(CFDictionaryGetValue(dict, key), first);
  // Replacing through an equal key keeps one entry, releases the old value (2 to 1) and retains
  // the new one (1 to 2).
  CFDictionarySetValue(dict, key, second);
  EXPECT_EQ(CFDictionaryGetCount(dict), 1);
  EXPECT_EQ(CFGetRetainCount(first), 1);
  EXPECT_EQ(CFGetRetainCount(second), 2);

  EXPECT_EQ(CFDictionaryGetValue(dict, CFSTR("missing")), nullptr);
  // The variable points at itself, a value no lookup could give, so the check below shows that a
  // miss leaves it untouched.
  const void* value = &value;
  EXPECT_FALSE(CFDictionaryGetValueIfPresent(dict, CFSTR("missing"), &value));
  EXPECT_EQ(value, &value);
  EXPECT_TRUE(CFDictionaryContainsKey(dict, CFSTR("name")));

  CFDictionarySetValue(dict, CFSTR("other"), first);
  const void* keys[2] = {};
  const void* values[2] = {};
  // The order of the entries is not defined, so each value is checked against its own key, not
  // against a position.
  CFDictionaryGetKeysAndValues(dict, keys, values);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(values[i], CFDictionaryGetValue(dict, keys[i]));

  // Removing the entry gives up the dictionary's hold on its value at once, without waiting for
  // the dictionary to go.
  CFDictionaryRemoveValue(dict, CFSTR("name"));
  EXPECT_EQ(CFGetRetainCount(second), 1);
  CFRelease(dict);
  EXPECT_EQ(CFGetRetainCount(first), 1);
  CFRelease(first);
  CFRelease(second);
}

TEST(DictionaryTest, CopyStringKeysAreCopiedSoLaterChangesDoNotMoveTheEntry)
{
  CFHolder<CFMutableDictionaryRef> dict(CFDictionaryCreateMutable(
      nullptr, 0, &kCFCopyStringDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  CFHolder<CFMutableStringRef> key(CFStringCreateMutable(nullptr, 0));
  CFStringAppend(key, CFSTR("gain"));
  CFDictionarySetValue(dict, key, kCFBooleanTrue);
  // The caller's key now reads "gainL" while the dictionary keeps its copy, "gain". Had it kept
  // the same object, the entry would have changed its text while filed under the old hash.
  CFStringAppend(key, CFSTR("L"));
  EXPECT_EQ(CFDictionaryGetValue(dict, CFSTR("gain")), kCFBooleanTrue);
  EXPECT_EQ(CFDictionaryGetValue(dict, key), nullptr);
}

TEST(DictionaryTest, EqualityComparesEntriesAndImmutableOnesRefuseChange)
{
  const void* keys[] = {CFSTR("a"), CFSTR("b")};
  const void* values[] = {kCFBooleanTrue, kCFBooleanFalse};
  CFHolder<CFDictionaryRef> fixed(CFDictionaryCreate(
      nullptr, keys, values, 2, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  CFHolder<CFMutableDictionaryRef> built(CFDictionaryCreateMutable(
      nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  // Filled in the opposite order, since equality must not depend on it.
  CFDictionarySetValue(built, CFSTR("b"), kCFBooleanFalse);
  CFDictionarySetValue(built, CFSTR("a"), kCFBooleanTrue);
  EXPECT_TRUE(CFEqual(fixed, built));
  // The keys still match; one different value is enough to make them unequal.
  CFDictionarySetValue(built, CFSTR("a"), kCFBooleanFalse);
  EXPECT_FALSE(CFEqual(fixed, built));

  // Neither call may take effect: the count would otherwise be 3 after the first or 0 after the
  // second.
  CFDictionarySetValue(const_cast<CFMutableDictionaryRef>(fixed.get()), CFSTR("c"), kCFBooleanTrue);
  CFDictionaryRemoveAllValues(const_cast<CFMutableDictionaryRef>(fixed.get()));
  EXPECT_EQ(CFDictionaryGetCount(fixed), 2);
}

TEST(DataTest, BytesAreCopiedInAndMutableDataGrows)
{
  UInt8 bytes[] = {0, 1, 2, 0, 255};
  CFHolder<CFDataRef> data(CFDataCreate(nullptr, bytes, 5));
  // Changed after the copy was made, so the data must still read 1 here, while the later append
  // sees 99.
  bytes[1] = 99;
  ASSERT_EQ(CFDataGetLength(data), 5);
  EXPECT_EQ(CFDataGetBytePtr(data)[1], 1);
  UInt8 part[2] = {};
  // Offset 3 and length 2 select the last two bytes, 0 and 255.
  CFDataGetBytes(data, CFRangeMake(3, 2), part);
  EXPECT_EQ(part[1], 255);
  // A negative length gives no object, while a length of zero gives an empty one whose byte
  // pointer is still not null.
  EXPECT_EQ(CFDataCreate(nullptr, nullptr, -1), nullptr);
  CFHolder<CFDataRef> empty(CFDataCreate(nullptr, nullptr, 0));
  EXPECT_EQ(CFDataGetLength(empty), 0);
  EXPECT_NE(CFDataGetBytePtr(empty), nullptr);
  EXPECT_EQ(CFDataGetMutableBytePtr(const_cast<CFMutableDataRef>(data.get())), nullptr);

  CFHolder<CFMutableDataRef> growing(CFDataCreateMutable(nullptr, 0));
  CFDataAppendBytes(growing, bytes, 2);
  // Growing from 2 to 4 bytes keeps 0 and 99 and fills the rest with zeros.
  CFDataSetLength(growing, 4);
  ASSERT_EQ(CFDataGetLength(growing), 4);
  EXPECT_EQ(CFDataGetMutableBytePtr(growing)[1], 99);
  EXPECT_EQ(CFDataGetBytePtr(growing)[3], 0);
}

} // namespace
