// Reference counting, allocators, type identity and equality of CF objects.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// An allocator context that counts what passes through it.
struct Counts
{
  // Every callback writes here through the info pointer, so the counts must outlive the allocator
  // and all objects made with it.
  int allocations = 0;
  int deallocations = 0;
  // Retains and releases of info follow the allocator itself, not the objects it makes: one retain
  // when it is created and one release when it goes away.
  int infoRetains = 0;
  int infoReleases = 0;
};

// Memory comes from malloc and must go back through countedDeallocate, which frees it.
void* countedAllocate(CFIndex size, CFOptionFlags, void* info)
{
  ++static_cast<Counts*>(info)->allocations;
  return std::malloc(static_cast<size_t>(size));
}

void countedDeallocate(void* ptr, void* info)
{
  ++static_cast<Counts*>(info)->deallocations;
  std::free(ptr);
}

// The returned pointer is what the allocator keeps as its info, so it must be the same counts. The
// cast is needed because the callback type passes info as const.
const void* retainInfo(const void* info)
{
  ++static_cast<Counts*>(const_cast<void*>(info))->infoRetains;
  return info;
}

void releaseInfo(const void* info)
{
  ++static_cast<Counts*>(const_cast<void*>(info))->infoReleases;
}

// The caller owns the returned allocator and must release it. Callbacks not set here stay null
// from the zeroed context. The counts are held by address, not copied.
CFAllocatorRef countingAllocator(Counts& counts)
{
  CFAllocatorContext context{};
  context.info = &counts;
  context.retain = retainInfo;
  context.release = releaseInfo;
  context.allocate = countedAllocate;
  context.deallocate = countedDeallocate;
  return CFAllocatorCreate(kCFAllocatorDefault, &context);
}

TEST(ObjectTest, RetainAndReleaseCountAndTheLastReleaseFreesThroughTheAllocator)
{
  Counts counts;
  CFAllocatorRef allocator = countingAllocator(counts);
  ASSERT_NE(allocator, nullptr);
  EXPECT_EQ(counts.infoRetains, 1);

  const SInt32 value = 7;
  CFNumberRef number = CFNumberCreate(allocator, kCFNumberSInt32Type, &value);
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(counts.allocations, 1);
  EXPECT_EQ(CFGetAllocator(number), allocator);
  EXPECT_EQ(CFGetRetainCount(number), 1);
  EXPECT_EQ(CFRetain(number), number);
  EXPECT_EQ(CFGetRetainCount(number), 2);
  CFRelease(number);
  // The first release only takes the count from 2 to 1. Memory is given back by the second.
  EXPECT_EQ(counts.deallocations, 0);
  CFRelease(number);
  EXPECT_EQ(counts.deallocations, 1);

  // The allocator lives while an object made with it lives.
  CFStringRef text = CFStringCreateWithCString(allocator, "kept", kCFStringEncodingUTF8);
  // Drops the test's own reference. The string still needs the allocator to free itself later, so
  // info must not be released yet.
  CFRelease(allocator);
  EXPECT_EQ(counts.infoReleases, 0);
  EXPECT_EQ(utf8(text), "kept");
  CFRelease(text);
  // One deallocation for the number and one for the string.
  EXPECT_EQ(counts.deallocations, 2);
  EXPECT_EQ(counts.infoReleases, 1); // the allocator went with its last object
}

TEST(ObjectTest, TheNullAllocatorMakesNothingAndAnAllocatorNeedsAnAllocateCallback)
{
  // kCFAllocatorNull is a real allocator that refuses every request. It is not the same as passing
  // nullptr, which selects the default allocator, as other tests here do.
  EXPECT_EQ(CFStringCreateWithCString(kCFAllocatorNull, "x", kCFStringEncodingUTF8), nullptr);
  EXPECT_EQ(CFArrayCreateMutable(kCFAllocatorNull, 0, &kCFTypeArrayCallBacks), nullptr);
  EXPECT_EQ(CFAllocatorAllocate(kCFAllocatorNull, 16, 0), nullptr);
  CFAllocatorContext context{};
  EXPECT_EQ(CFAllocatorCreate(kCFAllocatorDefault, &context), nullptr);
}

TEST(ObjectTest, ConstantsLiveForTheProcess)
{
  CFStringRef constant = CFSTR("constant text");
  // Equal literals must give the same object, so this compares pointers, not text.
  EXPECT_EQ(constant, CFSTR("constant text"));
  const CFIndex count = CFGetRetainCount(constant);
  // Neither release is balanced by a retain. An ordinary object would be destroyed, but a constant
  // must ignore them and keep its count.
  CFRelease(constant);
  CFRelease(constant);
  EXPECT_EQ(CFGetRetainCount(constant), count);
  EXPECT_EQ(utf8(constant), "constant text");
  EXPECT_GT(CFGetRetainCount(kCFBooleanTrue), 1'000'000);
}

TEST(ObjectTest, NullIsToleratedWhereThePlatformWouldCrash)
{
  EXPECT_EQ(CFRetain(nullptr), nullptr);
  CFRelease(nullptr);
  EXPECT_EQ(CFGetRetainCount(nullptr), 0);
  // Zero stands for no type, so it matches none of the real type identifiers.
  EXPECT_EQ(CFGetTypeID(nullptr), 0u);
  EXPECT_FALSE(CFEqual(nullptr, CFSTR("x")));
  EXPECT_EQ(CFStringGetLength(nullptr), 0);
  // An object of the wrong type is refused, not misread.
  EXPECT_EQ(CFStringGetLength(reinterpret_cast<CFStringRef>(kCFBooleanTrue)), 0);
  EXPECT_EQ(CFArrayGetCount(reinterpret_cast<CFArrayRef>(CFSTR("not an array"))), 0);
}

TEST(ObjectTest, EachTypeHasItsOwnIdAndName)
{
  const CFTypeID ids[] = {CFStringGetTypeID(), CFNumberGetTypeID(),   CFBooleanGetTypeID(),
                          CFDataGetTypeID(),   CFArrayGetTypeID(),    CFDictionaryGetTypeID(),
                          CFDateGetTypeID(),   CFErrorGetTypeID(),    CFURLGetTypeID(),
                          CFBundleGetTypeID(), CFAllocatorGetTypeID()};
  // Compares each pair once: 11 types make 55 comparisons.
  for (size_t i = 0; i < std::size(ids); ++i)
    for (size_t j = i + 1; j < std::size(ids); ++j)
      EXPECT_NE(ids[i], ids[j]);
  CFHolder<CFStringRef> name(CFCopyTypeIDDescription(CFDictionaryGetTypeID()));
  EXPECT_EQ(utf8(name), "CFDictionary");
  EXPECT_EQ(CFGetTypeID(kCFBooleanFalse), CFBooleanGetTypeID());
}

TEST(ObjectTest, EqualityFollowsValuesAcrossObjects)
{
  const SInt32 three = 3;
  const Float64 threeReal = 3.0;
  const Float64 threeAndAHalf = 3.5;
  CFHolder<CFNumberRef> intThree(CFNumberCreate(nullptr, kCFNumberSInt32Type, &three));
  // The same value as intThree, stored as floating point. Numbers compare by value, so the two
  // must be equal and have equal hashes.
  CFHolder<CFNumberRef> realThree(CFNumberCreate(nullptr, kCFNumberFloat64Type, &threeReal));
  CFHolder<CFNumberRef> realOther(CFNumberCreate(nullptr, kCFNumberFloat64Type, &threeAndAHalf));
  CFHolder<CFStringRef> a(makeString("same"));
  CFHolder<CFStringRef> b(makeString("same"));
  CFHolder<CFStringRef> c(makeString("other"));
  const UInt8 bytes[] = {1, 2, 3};
  CFHolder<CFDataRef> d1(CFDataCreate(nullptr, bytes, 3));
  CFHolder<CFDataRef> d2(CFDataCreate(nullptr, bytes, 3));
  // A prefix of the same bytes, so only the length tells it from the other two.
  CFHolder<CFDataRef> d3(CFDataCreate(nullptr, bytes, 2));

  struct Case
  {
    CFTypeRef left;
    CFTypeRef right;
    bool equal;
  };
  const Case cases[] = {
      {a, b, true},
      {a, c, false},
      {intThree, realThree, true},
      {intThree, realOther, false},
      {d1, d2, true},
      {d1, d3, false},
      {a, d1, false},
      {kCFBooleanTrue, kCFBooleanFalse, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(static_cast<bool>(CFEqual(c.left, c.right)), c.equal)
        << utf8(CFHolder<CFStringRef>(CFCopyDescription(c.left))) << " vs "
        << utf8(CFHolder<CFStringRef>(CFCopyDescription(c.right)));
    // Equal objects must share a hash to work as dictionary keys. Unequal ones may collide, so
    // nothing is asked of them.
    if (c.equal)
    {
      EXPECT_EQ(CFHash(c.left), CFHash(c.right));
    }
  }
}

TEST(ObjectTest, NumbersConvertAndSayWhenTheyLoseInformation)
{
  const SInt64 big = 300;
  const Float64 fraction = 2.75;
  CFHolder<CFNumberRef> bigNumber(CFNumberCreate(nullptr, kCFNumberSInt64Type, &big));
  CFHolder<CFNumberRef> fractionNumber(CFNumberCreate(nullptr, kCFNumberDoubleType, &fraction));

  SInt8 small = 0;
  // 300 is 0x12C and doesn't fit in 8 bits. The call reports the loss but still stores the low
  // byte, 0x2C or 44.
  EXPECT_FALSE(CFNumberGetValue(bigNumber, kCFNumberSInt8Type, &small));
  EXPECT_EQ(small, static_cast<SInt8>(300 & 0xFF));
  SInt32 whole = 0;
  EXPECT_TRUE(CFNumberGetValue(bigNumber, kCFNumberSInt32Type, &whole));
  EXPECT_EQ(whole, 300);
  // The fraction is cut off, not rounded: 2.75 gives 2, and the false result reports the loss.
  EXPECT_FALSE(CFNumberGetValue(fractionNumber, kCFNumberSInt32Type, &whole));
  EXPECT_EQ(whole, 2);
  Float32 single = 0;
  // 2.75 is exact in single precision, so narrowing to 32 bits loses nothing and succeeds.
  EXPECT_TRUE(CFNumberGetValue(fractionNumber, kCFNumberFloat32Type, &single));
  EXPECT_EQ(single, 2.75f);

  EXPECT_EQ(CFNumberGetType(bigNumber), kCFNumberSInt64Type);
  // The number was created as a double but reports the fixed-size type of the same width.
  EXPECT_EQ(CFNumberGetType(fractionNumber), kCFNumberFloat64Type);
  EXPECT_TRUE(CFNumberIsFloatType(fractionNumber));
  EXPECT_EQ(CFNumberCompare(bigNumber, fractionNumber, nullptr), kCFCompareGreaterThan);
  // An unknown number type gives no object, since the size of the value to read can't be known.
  EXPECT_EQ(CFNumberCreate(nullptr, 99, &big), nullptr);
}

} // namespace
