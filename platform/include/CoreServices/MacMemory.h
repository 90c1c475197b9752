/* Relocatable blocks, as GetComponentInfo fills them. A Handle points at a pointer to its bytes;
   the caller owns it and disposes of it with DisposeHandle. */
#ifndef TOVRIX_MACMEMORY_H
#define TOVRIX_MACMEMORY_H

#include <CoreFoundation/CFBase.h>
#include <CoreServices/MacErrors.h>

CF_EXTERN_C_BEGIN

/* NULL for a negative size. */
CF_EXPORT Handle NewHandle(Size byteCount);
CF_EXPORT void DisposeHandle(Handle h);
CF_EXPORT Size GetHandleSize(Handle h);
/* Keeps the contents up to the new size; new bytes are zero. */
CF_EXPORT OSErr SetHandleSize(Handle h, Size newSize);

CF_EXTERN_C_END

#endif
