/*
 * Expands a printf-style format into UTF-8 text and wraps the result as CFString functions.
 * formatUtf8 copies literal text up to each '%', has parseDirective split the directive into a
 * Directive, then has appendDirective fetch the value and write it. Numbers and C strings go back
 * through snprintf, while CF objects and UTF-16 text are padded here. One va_list, passed by
 * pointer, runs through all these steps, so arguments must be read strictly in format order: a '*'
 * width, a '*' precision, then the value.
 */
#include "StringFormat.h"

#include "Encoding.h"
#include "Object.h"
#include "StringObject.h"

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cwchar>

namespace cf
{
namespace
{

// The size of the argument as the modifier in the format states it: hh, h, l, ll or q, z, t, j, L.
// It decides which type va_arg reads, and a wrong type there would misread that argument and the
// ones after it.
enum class Length
{
  None,
  Char,
  Short,
  Long,
  LongLong,
  Size,
  PtrDiff,
  IntMax,
  LongDouble
};

// One parsed directive. A width or precision of -1 means it was not given, which differs from 0:
// "%.0f" prints no decimals, while "%f" prints six.
struct Directive
{
  std::string flags;
  int width = -1;
  int precision = -1;
  Length length = Length::None;
  char conversion = 0;
};

// snprintf of one directive rebuilt from its parts, with the given length modifier.
template <class T>
void appendPrintf(std::string& out, const Directive& d, const char* lengthModifier, T value)
{
  // Appended piece by piece: GCC 12 misreads `"literal" + std::string` when optimizing and
  // reports an overlapping copy (-Wrestrict) that cannot happen.
  std::string pattern(1, '%');
  // Flags "-", width 8, precision 3, modifier "j" and conversion 'd' rebuild "%-8.3jd".
  pattern += d.flags;
  if (d.width >= 0) pattern += std::to_string(d.width);
  if (d.precision >= 0)
  {
    pattern += '.';
    pattern += std::to_string(d.precision);
  }
  pattern += lengthModifier;
  pattern += d.conversion;
  // The first call only measures. An empty result or an snprintf error appends nothing.
  const int size = std::snprintf(nullptr, 0, pattern.c_str(), value);
  if (size <= 0) return;
  const size_t start = out.size();
  // The extra byte holds the terminator snprintf writes; the last resize drops it again.
  out.resize(start + static_cast<size_t>(size) + 1);
  std::snprintf(out.data() + start, static_cast<size_t>(size) + 1, pattern.c_str(), value);
  out.resize(start + static_cast<size_t>(size));
}

// Text padded to the directive's width, counted in UTF-16 units as string lengths are.
void appendPadded(std::string& out, const Directive& d, const std::string& text)
{
  // With width 4, "é" is two bytes but one unit, so it gets three spaces. Text that fails to
  // convert counts as zero units.
  const auto units = static_cast<int>(utf16FromUtf8(text).value_or(std::u16string()).size());
  const size_t padding = d.width > units ? static_cast<size_t>(d.width - units) : 0;
  const bool left = d.flags.find('-') != std::string::npos;
  if (!left) out.append(padding, ' ');
  out += text;
  if (left) out.append(padding, ' ');
}

// Variadic calls promote char and short to int, so both are read as int and then cut down: 300
// under %hhd gives 44. The result is widened to intmax_t so that one printf modifier serves each
// length.
intmax_t signedArgument(Length length, va_list* args)
{
  switch (length)
  {
  case Length::Char:
    return static_cast<signed char>(va_arg(*args, int));
  case Length::Short:
    return static_cast<short>(va_arg(*args, int));
  case Length::Long:
    return va_arg(*args, long);
  case Length::LongLong:
    return va_arg(*args, long long);
  case Length::Size:
  case Length::PtrDiff:
    return va_arg(*args, ptrdiff_t);
  case Length::IntMax:
    return va_arg(*args, intmax_t);
  default:
    return va_arg(*args, int);
  }
}

// The unsigned counterpart of signedArgument; the narrowing casts make -1 under %hhu print as 255.
uintmax_t unsignedArgument(Length length, va_list* args)
{
  switch (length)
  {
  case Length::Char:
    return static_cast<unsigned char>(va_arg(*args, unsigned int));
  case Length::Short:
    return static_cast<unsigned short>(va_arg(*args, unsigned int));
  case Length::Long:
    return va_arg(*args, unsigned long);
  case Length::LongLong:
    return va_arg(*args, unsigned long long);
  case Length::Size:
    return va_arg(*args, size_t);
  case Length::PtrDiff:
    return static_cast<uintmax_t>(va_arg(*args, ptrdiff_t));
  case Length::IntMax:
    return va_arg(*args, uintmax_t);
  default:
    return va_arg(*args, unsigned int);
  }
}

// Reads up to a zero unit, so the text must be terminated; a null pointer gives "(null)".
std::string utf8OfUnichars(const UniChar* chars)
{
  if (!chars) return "(null)";
  std::u16string text;
  while (*chars)
    text.push_back(*chars++);
  return utf8FromUtf16(text);
}

// Parses the directive after a '%' from format[i]; false for an unsupported form.
bool parseDirective(std::string_view format, size_t& i, va_list* args, Directive& d)
{
  // Resets the value from -1 to 0 first, so a '.' without digits means precision 0, as in C.
  auto digits = [&](int& value)
  {
    value = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9')
      value = value * 10 + (format[i++] - '0');
  };
  // Zeros here are flags, which is why a literal width must start with 1 to 9: "%08d" gives flags
  // "0" and width 8.
  while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos)
    d.flags += format[i++];
  if (i < format.size() && format[i] == '*')
  {
    ++i;
    d.width = va_arg(*args, int);
    // As in C, a negative '*' width means left alignment: -6 becomes the flag '-' and width 6.
    if (d.width < 0)
    {
      d.flags += '-';
      d.width = -d.width;
    }
  }
  else if (i < format.size() && format[i] >= '1' && format[i] <= '9')
    digits(d.width);
  // In "%1$d" the 1 has just been read as a width; the '$' shows that it was an argument position,
  // which is refused.
  if (i < format.size() && format[i] == '$') return false;
  if (i < format.size() && format[i] == '.')
  {
    ++i;
    if (i < format.size() && format[i] == '*')
    {
      ++i;
      const int precision = va_arg(*args, int);
      // A negative '*' precision counts as not given.
      d.precision = precision < 0 ? -1 : precision;
    }
    else
      digits(d.precision);
  }
  // Consumes c if it comes next, so a doubled letter such as "hh" or "ll" is recognized by a
  // second call.
  auto next = [&](char c)
  {
    if (i < format.size() && format[i] == c)
    {
      ++i;
      return true;
    }
    return false;
  };
  if (next('h'))
    d.length = next('h') ? Length::Char : Length::Short;
  else if (next('l'))
    d.length = next('l') ? Length::LongLong : Length::Long;
  else if (next('q'))
    d.length = Length::LongLong;
  else if (next('z'))
    d.length = Length::Size;
  else if (next('t'))
    d.length = Length::PtrDiff;
  else if (next('j'))
    d.length = Length::IntMax;
  else if (next('L'))
    d.length = Length::LongDouble;
  // The format ended inside a directive, as in "50%" or "%5l".
  if (i >= format.size()) return false;
  d.conversion = format[i++];
  return true;
}

// Must follow parseDirective, which has already taken any '*' arguments from the same list. False
// means the conversion is not supported.
bool appendDirective(std::string& out, const Directive& d, va_list* args)
{
  switch (d.conversion)
  {
  case 'd':
  case 'i':
    // "j" replaces the modifier from the format because the value is now an intmax_t; the original
    // one would make snprintf read the wrong size.
    appendPrintf(out, d, "j", signedArgument(d.length, args));
    return true;
  case 'u':
  case 'o':
  case 'x':
  case 'X':
    appendPrintf(out, d, "j", unsignedArgument(d.length, args));
    return true;
  case 'e':
  case 'E':
  case 'f':
  case 'F':
  case 'g':
  case 'G':
  case 'a':
  case 'A':
    if (d.length == Length::LongDouble)
      appendPrintf(out, d, "L", va_arg(*args, long double));
    else
      appendPrintf(out, d, "", va_arg(*args, double));
    return true;
  case 'c':
    if (d.length == Length::Long)
    {
      std::string text;
      appendUtf8(text, static_cast<char32_t>(va_arg(*args, wint_t)));
      appendPadded(out, d, text);
    }
    else
      appendPrintf(out, d, "", va_arg(*args, int));
    return true;
  case 'C':
  {
    std::string text;
    const auto unit = static_cast<char16_t>(va_arg(*args, int));
    // A lone surrogate has no valid UTF-8 form, so U+FFFD takes its place.
    appendUtf8(text, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
    appendPadded(out, d, text);
    return true;
  }
  case 's':
  {
    // Wide C strings (%ls) are refused; UTF-16 text goes through %S.
    if (d.length == Length::Long) return false;
    const char* text = va_arg(*args, const char*);
    appendPrintf(out, d, "", text ? text : "(null)");
    return true;
  }
  case 'S':
    appendPadded(out, d, utf8OfUnichars(va_arg(*args, const UniChar*)));
    return true;
  case 'p':
    appendPrintf(out, d, "", va_arg(*args, void*));
    return true;
  case '@':
    appendPadded(out, d, describe(va_arg(*args, CFTypeRef)));
    return true;
  case '%':
    out += '%';
    return true;
  default:
    return false;
  }
}

} // namespace

std::optional<std::string> formatUtf8(std::string_view format, va_list* args)
{
  std::string out;
  size_t i = 0;
  while (i < format.size())
  {
    const size_t percent = format.find('%', i);
    // Copies the literal run before the '%', or the whole remainder when there is none.
    out.append(
        format.substr(i, percent == std::string_view::npos ? std::string_view::npos : percent - i));
    if (percent == std::string_view::npos) break;
    i = percent + 1;
    Directive d;
    // One unsupported directive discards the text built so far, so callers get a complete result
    // or none.
    if (!parseDirective(format, i, args, d) || !appendDirective(out, d, args)) return std::nullopt;
  }
  return out;
}

} // namespace cf

namespace
{

// Copies the list because a va_list parameter may have decayed to a pointer on some platforms,
// where its address would not be a va_list*. The caller's own list is left unread.
std::optional<std::string> format(CFStringRef format, va_list arguments)
{
  const CFStringObject* f = cf::as<CFStringObject>(format);
  if (!f) return std::nullopt;
  va_list args;
  va_copy(args, arguments);
  auto text = cf::formatUtf8(f->utf8(), &args);
  va_end(args);
  return text;
}

} // namespace

extern "C"
{

  // The options dictionary is ignored. The result is NULL for an unsupported format, and also when
  // the formatted bytes are not valid UTF-8, which a %s argument can cause.
  CFStringRef CFStringCreateWithFormatAndArguments(CFAllocatorRef alloc, CFDictionaryRef,
                                                   CFStringRef format, va_list arguments)
  {
    // The leading :: reaches the helper above; a plain format would name the parameter.
    auto text = ::format(format, arguments);
    return text ? cf::createString(alloc, *text) : nullptr;
  }

  CFStringRef CFStringCreateWithFormat(CFAllocatorRef alloc, CFDictionaryRef formatOptions,
                                       CFStringRef format, ...)
  {
    va_list arguments;
    va_start(arguments, format);
    CFStringRef result =
        CFStringCreateWithFormatAndArguments(alloc, formatOptions, format, arguments);
    va_end(arguments);
    return result;
  }

  void CFStringAppendFormat(CFMutableStringRef theString, CFDictionaryRef formatOptions,
                            CFStringRef format, ...)
  {
    va_list arguments;
    va_start(arguments, format);
    CFStringRef text =
        CFStringCreateWithFormatAndArguments(kCFAllocatorDefault, formatOptions, format, arguments);
    va_end(arguments);
    CFStringAppend(theString, text);
    CFRelease(text);
  }
}
