/* The system's answers to questions by selector. The stand-in knows one: the system version. */
#ifndef TOVRIX_GESTALT_H
#define TOVRIX_GESTALT_H

#include <CoreFoundation/CFBase.h>
#include <CoreServices/MacErrors.h>

CF_EXTERN_C_BEGIN

enum
{
  /* 'sysv': the system version in hexadecimal digits, 0x1095 for 10.9.5. */
  gestaltSystemVersion = 0x73797376
};

enum
{
  gestaltUndefSelectorErr = -5551
};

/* The answer for the selector in *response; gestaltUndefSelectorErr for an unknown selector and
   paramErr without a place for the answer, leaving *response as it was. */
CF_EXPORT OSErr Gestalt(OSType selector, SInt32* response);

CF_EXTERN_C_END

#endif
