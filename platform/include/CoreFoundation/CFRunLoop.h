/* Run loops. The Audio Unit event listeners take a run loop and mode as on the platform; the
   stand-in delivers their events synchronously, so NULL is as good as any run loop there. */
#ifndef TOVRIX_CFRUNLOOP_H
#define TOVRIX_CFRUNLOOP_H

#include <CoreFoundation/CFBase.h>

CF_EXTERN_C_BEGIN

typedef struct CFRunLoopObject* CFRunLoopRef;

CF_EXPORT const CFStringRef kCFRunLoopDefaultMode;
CF_EXPORT const CFStringRef kCFRunLoopCommonModes;

CF_EXTERN_C_END

#endif
