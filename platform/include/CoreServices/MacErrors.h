/* Result codes of the Carbon services the stand-in offers. */
#ifndef TOVRIX_MACERRORS_H
#define TOVRIX_MACERRORS_H

#include <MacTypes.h>

enum
{
  fnfErr = -43,
  paramErr = -50,
  memFullErr = -108,
  nilHandleErr = -109,

  invalidComponentID = -3000,
  validInstancesExist = -3001,
  componentNotCaptured = -3002,
  componentDontRegister = -3003,
  unresolvedComponentDLLErr = -3004,
  retryComponentRegistrationErr = -3005,

  coreFoundationUnknownErr = -4960
};

/* 32-bit ComponentResult codes. */
enum
{
  badComponentInstance = (int)0x80008001,
  badComponentSelector = (int)0x80008002
};

#endif
