/*
 * Numbers are kept in one of two wide forms, a 64-bit integer or a double, and narrowed only when
 * a caller asks for another type. Creation normalizes the requested type, loads the raw bytes and
 * widens them; reading runs the other way and reports whether the value survived. Comparison,
 * equality and hashing work on the wide value and ignore the type the number was created with, so
 * an 8-bit 5 equals a 64-bit 5.
 */
#include "NumberObject.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// The fixed-size type a CFNumberType stands for (kCFNumberIntType → kCFNumberSInt32Type, ...);
// 0 for an unknown type.
CFNumberType canonicalNumberType(CFNumberType type)
{
  // The cases assume a 64-bit platform, where long, CFIndex and NSInteger have 64 bits and CGFloat
  // is a double.
  switch (type)
  {
  case kCFNumberSInt8Type:
  case kCFNumberCharType:
    return kCFNumberSInt8Type;
  case kCFNumberSInt16Type:
  case kCFNumberShortType:
    return kCFNumberSInt16Type;
  case kCFNumberSInt32Type:
  case kCFNumberIntType:
    return kCFNumberSInt32Type;
  case kCFNumberSInt64Type:
  case kCFNumberLongType:
  case kCFNumberLongLongType:
  case kCFNumberCFIndexType:
  case kCFNumberNSIntegerType:
    return kCFNumberSInt64Type;
  case kCFNumberFloat32Type:
  case kCFNumberFloatType:
    return kCFNumberFloat32Type;
  case kCFNumberFloat64Type:
  case kCFNumberDoubleType:
  case kCFNumberCGFloatType:
    return kCFNumberFloat64Type;
  default:
    return 0;
  }
}

// Stores the low bits even when the value does not fit, then widens them back to see whether
// anything was lost: 300 as int8_t stores 44 and returns false.
template <class T> bool storeInteger(int64_t value, void* out)
{
  const T converted = static_cast<T>(value);
  std::memcpy(out, &converted, sizeof converted);
  return static_cast<int64_t>(converted) == value;
}

// Clamps to the range of T and drops the fraction, since casting a double outside the range is
// undefined. For int8_t, 200 stores 127 and 3.5 stores 3, both returning false; NaN stores 0.
template <class T> bool storeIntegerFromReal(double value, void* out)
{
  constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
  // The maximum of int64_t has no exact double and would round up to 2^63, so the upper bound is
  // the exclusive power of two, reached by negating the minimum.
  constexpr double high = -low; // 2^(bits − 1), the first value beyond the range
  T converted = 0;
  if (std::isnan(value))
    converted = 0;
  else if (value < low)
    converted = std::numeric_limits<T>::min();
  else if (value >= high)
    converted = std::numeric_limits<T>::max();
  else
    converted = static_cast<T>(value);
  std::memcpy(out, &converted, sizeof converted);
  return !std::isnan(value) && value >= low && value < high && std::trunc(value) == value;
}

// exactSource carries in a loss that happened before this call, when an integer became a double.
// NaN never equals itself, so it is accepted separately.
template <class T> bool storeReal(double value, bool exactSource, void* out)
{
  const T converted = static_cast<T>(value);
  std::memcpy(out, &converted, sizeof converted);
  return exactSource && (std::isnan(value) || static_cast<double>(converted) == value);
}

} // namespace

CFNumberObject::CFNumberObject(CFAllocatorRef allocator, CFNumberType type, int64_t value)
    : Object(kTypeID, allocator), type_(type), isFloat_(false), integer_(value)
{
}

CFNumberObject::CFNumberObject(CFAllocatorRef allocator, CFNumberType type, double value)
    : Object(kTypeID, allocator), type_(type), isFloat_(true), real_(value)
{
}

bool CFNumberObject::get(CFNumberType type, void* out) const
{
  // Large integers can lose digits here: 2^53 + 1 becomes 2^53, and converting back exposes the
  // difference. The integer cases below therefore start from integer_ and not from this value.
  const double asReal = isFloat_ ? real_ : static_cast<double>(integer_);
  // 2^63 itself is the one double an int64 can round to and not convert back from.
  const bool exact =
      isFloat_ || (asReal < 9223372036854775808.0 && static_cast<int64_t>(asReal) == integer_);
  switch (canonicalNumberType(type))
  {
  case kCFNumberSInt8Type:
    return isFloat_ ? storeIntegerFromReal<int8_t>(real_, out)
                    : storeInteger<int8_t>(integer_, out);
  case kCFNumberSInt16Type:
    return isFloat_ ? storeIntegerFromReal<int16_t>(real_, out)
                    : storeInteger<int16_t>(integer_, out);
  case kCFNumberSInt32Type:
    return isFloat_ ? storeIntegerFromReal<int32_t>(real_, out)
                    : storeInteger<int32_t>(integer_, out);
  case kCFNumberSInt64Type:
    return isFloat_ ? storeIntegerFromReal<int64_t>(real_, out)
                    : storeInteger<int64_t>(integer_, out);
  case kCFNumberFloat32Type:
    return storeReal<float>(asReal, exact, out);
  case kCFNumberFloat64Type:
    return storeReal<double>(asReal, exact, out);
  default:
    return false;
  }
}

CFComparisonResult CFNumberObject::compare(const CFNumberObject& other) const
{
  // Two integers are compared as integers, because as doubles 2^53 and 2^53 + 1 would look equal.
  // A mixed pair is compared as doubles.
  if (!isFloat_ && !other.isFloat_)
    return integer_ < other.integer_
               ? kCFCompareLessThan
               : (integer_ > other.integer_ ? kCFCompareGreaterThan : kCFCompareEqualTo);
  const double a = isFloat_ ? real_ : static_cast<double>(integer_);
  const double b = other.isFloat_ ? other.real_ : static_cast<double>(other.integer_);
  if (a < b) return kCFCompareLessThan;
  if (a > b) return kCFCompareGreaterThan;
  return kCFCompareEqualTo;
}

bool CFNumberObject::equals(const Object& other) const
{
  return compare(static_cast<const CFNumberObject&>(other)) == kCFCompareEqualTo;
}

CFHashCode CFNumberObject::hash() const
{
  if (!isFloat_) return static_cast<CFHashCode>(integer_);
  // A whole real hashes like the integer it equals, so 3.0 and 3 land in the same bucket. The
  // bound stays just under 2^63, keeping the cast defined; fractions, huge values and infinities
  // hash by their bits.
  if (std::trunc(real_) == real_ && std::fabs(real_) < 9.2e18)
    return static_cast<CFHashCode>(static_cast<int64_t>(real_));
  uint64_t bits;
  std::memcpy(&bits, &real_, sizeof bits);
  return static_cast<CFHashCode>(bits);
}

std::string CFNumberObject::describe() const
{
  char text[64];
  const auto result = isFloat_ ? std::to_chars(text, text + sizeof text, real_)
                               : std::to_chars(text, text + sizeof text, integer_);
  // to_chars writes no terminator, so the end pointer sets the length. The buffer has ample room
  // for the shortest form of a double and for the 20 characters of the longest integer.
  return std::string(text, result.ptr);
}

namespace
{

const CFNumberObject* number(CFNumberRef ref)
{
  return cf::as<CFNumberObject>(ref);
}

// Copying the bytes avoids any demand on the alignment of the caller's pointer.
template <class T> T load(const void* valuePtr)
{
  T value;
  std::memcpy(&value, valuePtr, sizeof value);
  return value;
}

} // namespace

extern "C"
{

  CFTypeID CFNumberGetTypeID(void)
  {
    return CFNumberObject::kTypeID;
  }

  CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType theType, const void* valuePtr)
  {
    const CFNumberType type = canonicalNumberType(theType);
    if (!valuePtr) return nullptr;
    switch (type)
    {
    case kCFNumberSInt8Type:
      // Widening to int64_t first selects the integer constructor; a bare int8_t would convert
      // equally well to int64_t or double and be ambiguous.
      return cf::make<CFNumberObject>(allocator, type, int64_t{load<int8_t>(valuePtr)});
    case kCFNumberSInt16Type:
      return cf::make<CFNumberObject>(allocator, type, int64_t{load<int16_t>(valuePtr)});
    case kCFNumberSInt32Type:
      return cf::make<CFNumberObject>(allocator, type, int64_t{load<int32_t>(valuePtr)});
    case kCFNumberSInt64Type:
      return cf::make<CFNumberObject>(allocator, type, load<int64_t>(valuePtr));
    case kCFNumberFloat32Type:
      return cf::make<CFNumberObject>(allocator, type, double{load<float>(valuePtr)});
    case kCFNumberFloat64Type:
      return cf::make<CFNumberObject>(allocator, type, load<double>(valuePtr));
    default:
      return nullptr;
    }
  }

  CFNumberType CFNumberGetType(CFNumberRef number)
  {
    // The parameter hides the helper of the same name, hence the leading colons.
    const CFNumberObject* n = ::number(number);
    return n ? n->type() : 0;
  }

  CFIndex CFNumberGetByteSize(CFNumberRef number)
  {
    // The stored type is already normalized, so the fixed-size cases suffice. A reference that is
    // not a number has type 0 and size 0.
    switch (CFNumberGetType(number))
    {
    case kCFNumberSInt8Type:
      return 1;
    case kCFNumberSInt16Type:
      return 2;
    case kCFNumberSInt32Type:
    case kCFNumberFloat32Type:
      return 4;
    case kCFNumberSInt64Type:
    case kCFNumberFloat64Type:
      return 8;
    default:
      return 0;
    }
  }

  Boolean CFNumberIsFloatType(CFNumberRef number)
  {
    const CFNumberObject* n = ::number(number);
    return n && n->isFloat();
  }

  Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr)
  {
    const CFNumberObject* n = ::number(number);
    // A false result does not mean nothing was written: a lossy conversion stores its nearest or
    // truncated value before it reports false.
    return n && valuePtr && n->get(theType, valuePtr);
  }

  CFComparisonResult CFNumberCompare(CFNumberRef number, CFNumberRef otherNumber, void*)
  {
    const CFNumberObject* a = ::number(number);
    const CFNumberObject* b = ::number(otherNumber);
    // If either side is NULL or not a number, the answer is equal.
    return a && b ? a->compare(*b) : CFComparisonResult{kCFCompareEqualTo};
  }
}
