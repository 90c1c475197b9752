/* Property lists (strings, numbers, booleans, dates, data, arrays and dictionaries with string
   keys) read from and written to the XML and binary formats, through libplist. Reading
   recognizes the format by its first bytes. Integers are 64-bit signed; the XML format keeps
   dates to the whole second, as on the platform. */
#ifndef TOVRIX_CFPROPERTYLIST_H
#define TOVRIX_CFPROPERTYLIST_H

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFData.h>
#include <CoreFoundation/CFError.h>

CF_EXTERN_C_BEGIN

typedef CFIndex CFPropertyListFormat;
enum
{
  kCFPropertyListOpenStepFormat = 1,
  kCFPropertyListXMLFormat_v1_0 = 100,
  kCFPropertyListBinaryFormat_v1_0 = 200
};

typedef CFOptionFlags CFPropertyListMutabilityOptions;
enum
{
  kCFPropertyListImmutable = 0,
  kCFPropertyListMutableContainers = 1,
  kCFPropertyListMutableContainersAndLeaves = 2
};

/* Codes of the errors below, in kCFErrorDomainCocoa. */
enum
{
  kCFPropertyListReadCorruptError = 3840,
  kCFPropertyListReadUnknownVersionError = 3841,
  kCFPropertyListReadStreamError = 3842,
  kCFPropertyListWriteStreamError = 3851
};

/* NULL (with *error set when error is not NULL) for data that is not a property list. The
   OpenStep format is neither read nor written. */
CF_EXPORT CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef allocator, CFDataRef data,
                                                         CFOptionFlags options,
                                                         CFPropertyListFormat* format,
                                                         CFErrorRef* error);
/* NULL (with *error set) when the object is not a valid property list: an unsupported type
   anywhere inside, or a dictionary key that is not a string. XML output lists dictionary keys
   in sorted order. */
CF_EXPORT CFDataRef CFPropertyListCreateData(CFAllocatorRef allocator,
                                             CFPropertyListRef propertyList,
                                             CFPropertyListFormat format, CFOptionFlags options,
                                             CFErrorRef* error);
CF_EXPORT Boolean CFPropertyListIsValid(CFPropertyListRef plist, CFPropertyListFormat format);

CF_EXTERN_C_END

#endif
