/* Points in time, in seconds relative to 1 January 2001 00:00:00 GMT (property-list dates). */
#ifndef TOVRIX_CFDATE_H
#define TOVRIX_CFDATE_H

#include <CoreFoundation/CFBase.h>

/* Wraps a count of seconds in a CF object and reads it back. */
CF_EXTERN_C_BEGIN

typedef double CFTimeInterval;
typedef CFTimeInterval CFAbsoluteTime;
typedef const struct CFDateObject* CFDateRef;

/* Add this to a CFAbsoluteTime to get seconds since 1 January 1970; subtract it to convert back. */
CF_EXPORT const CFTimeInterval kCFAbsoluteTimeIntervalSince1970;

CF_EXPORT CFAbsoluteTime CFAbsoluteTimeGetCurrent(void);
CF_EXPORT CFTypeID CFDateGetTypeID(void);
CF_EXPORT CFDateRef CFDateCreate(CFAllocatorRef allocator, CFAbsoluteTime at);
CF_EXPORT CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef theDate);

CF_EXTERN_C_END

#endif
