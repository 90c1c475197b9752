/* Byte buffers, immutable and mutable. */
#ifndef TOVRIX_CFDATA_H
#define TOVRIX_CFDATA_H

#include <CoreFoundation/CFBase.h>

CF_EXTERN_C_BEGIN

typedef const struct CFDataObject* CFDataRef;
typedef struct CFDataObject* CFMutableDataRef;

CF_EXPORT CFTypeID CFDataGetTypeID(void);
/* NULL bytes with a length of 0 give an empty data object; a negative length answers NULL. */
CF_EXPORT CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length);
CF_EXPORT CFMutableDataRef CFDataCreateMutable(CFAllocatorRef allocator, CFIndex capacity);
CF_EXPORT CFIndex CFDataGetLength(CFDataRef theData);
/* Valid until the data is released or mutated; not NULL for a data object, even an empty one. */
CF_EXPORT const UInt8* CFDataGetBytePtr(CFDataRef theData);
/* A range outside the data copies nothing. */
CF_EXPORT void CFDataGetBytes(CFDataRef theData, CFRange range, UInt8* buffer);
/* Mutation of an immutable data object does nothing; its byte pointer answers NULL. */
CF_EXPORT UInt8* CFDataGetMutableBytePtr(CFMutableDataRef theData);
CF_EXPORT void CFDataSetLength(CFMutableDataRef theData, CFIndex length);
CF_EXPORT void CFDataAppendBytes(CFMutableDataRef theData, const UInt8* bytes, CFIndex length);

CF_EXTERN_C_END

#endif
