/* Strings: immutable and mutable Unicode text. Lengths, ranges and indexes count UTF-16 code
   units, as on the platform (a character outside the Basic Multilingual Plane counts 2).

   Encodings converted: kCFStringEncodingUTF8, kCFStringEncodingASCII and
   kCFStringEncodingISOLatin1. Any other encoding answers NULL or false. Invalid input (malformed
   UTF-8, non-ASCII bytes for ASCII) answers NULL. */
#ifndef TOVRIX_CFSTRING_H
#define TOVRIX_CFSTRING_H

#include <CoreFoundation/CFBase.h>

CF_EXTERN_C_BEGIN

typedef const struct CFDictionaryObject* CFDictionaryRef;

typedef UInt32 CFStringEncoding;
enum
{
  kCFStringEncodingMacRoman = 0,
  kCFStringEncodingISOLatin1 = 0x0201,
  kCFStringEncodingASCII = 0x0600,
  kCFStringEncodingUTF8 = 0x08000100
};
#define kCFStringEncodingInvalidId ((CFStringEncoding)0xffffffffU)

typedef CFOptionFlags CFStringCompareFlags;
enum
{
  kCFCompareCaseInsensitive = 1,
  kCFCompareBackwards = 4,
  kCFCompareAnchored = 8,
  kCFCompareNonliteral = 16,
  kCFCompareLocalized = 32,
  kCFCompareNumerically = 64
};

/* Compile-time strings: CFSTR("text") gives one immortal string per distinct UTF-8 text. */
CF_EXPORT CFStringRef __CFStringMakeConstantString(const char* cStr);
#define CFSTR(cStr) __CFStringMakeConstantString("" cStr "")

CF_EXPORT CFTypeID CFStringGetTypeID(void);

CF_EXPORT CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cStr,
                                                CFStringEncoding encoding);
CF_EXPORT CFStringRef CFStringCreateWithCharacters(CFAllocatorRef alloc, const UniChar* chars,
                                                   CFIndex numChars);
CF_EXPORT CFStringRef CFStringCreateCopy(CFAllocatorRef alloc, CFStringRef theString);

/* isExternalRepresentation is ignored: the encodings above have no byte-order mark. */
CF_EXPORT CFStringRef CFStringCreateWithBytes(CFAllocatorRef alloc, const UInt8* bytes,
                                              CFIndex numBytes, CFStringEncoding encoding,
                                              Boolean isExternalRepresentation);
/* Formats as printf does, plus %@ (the CFCopyDescription text of a CF object; "(null)" for
   NULL). Supported: the flags - + space # 0, width and precision (also as *), the length
   modifiers hh h l ll z t j q L, and the conversions d i u o x X c s p e E f F g G a A C S % @.
   %C takes a UniChar, %S a NUL-terminated UniChar array. Positional arguments (%1$d) and %n are
   not supported: such a format answers NULL. The format options dictionary is not used. */
CF_EXPORT CFStringRef CFStringCreateWithFormat(CFAllocatorRef alloc, CFDictionaryRef formatOptions,
                                               CFStringRef format, ...);
CF_EXPORT CFStringRef CFStringCreateWithFormatAndArguments(CFAllocatorRef alloc,
                                                           CFDictionaryRef formatOptions,
                                                           CFStringRef format, va_list arguments);

CF_EXPORT CFMutableStringRef CFStringCreateMutable(CFAllocatorRef alloc, CFIndex maxLength);
CF_EXPORT CFMutableStringRef CFStringCreateMutableCopy(CFAllocatorRef alloc, CFIndex maxLength,
                                                       CFStringRef theString);
/* Mutation of an immutable string does nothing. */
CF_EXPORT void CFStringAppend(CFMutableStringRef theString, CFStringRef appendedString);
CF_EXPORT void CFStringAppendCString(CFMutableStringRef theString, const char* cStr,
                                     CFStringEncoding encoding);
CF_EXPORT void CFStringAppendFormat(CFMutableStringRef theString, CFDictionaryRef formatOptions,
                                    CFStringRef format, ...);

CF_EXPORT CFIndex CFStringGetLength(CFStringRef theString);
/* Out of range: 0. */
CF_EXPORT UniChar CFStringGetCharacterAtIndex(CFStringRef theString, CFIndex idx);
CF_EXPORT void CFStringGetCharacters(CFStringRef theString, CFRange range, UniChar* buffer);
/* False when the text and its NUL do not fit bufferSize bytes (the buffer then holds ""). */
CF_EXPORT Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize,
                                     CFStringEncoding encoding);
/* UTF-8 (and ASCII for pure ASCII text): a pointer valid while the string is not released or
   mutated. Other encodings: NULL. */
CF_EXPORT const char* CFStringGetCStringPtr(CFStringRef theString, CFStringEncoding encoding);
CF_EXPORT CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);

/* Compares UTF-16 code units. kCFCompareCaseInsensitive folds case; kCFCompareNumerically
   compares runs of decimal digits by value; the other flags are accepted and do not change
   the result. */
CF_EXPORT CFComparisonResult CFStringCompare(CFStringRef theString1, CFStringRef theString2,
                                             CFStringCompareFlags compareOptions);

CF_EXTERN_C_END

#endif
