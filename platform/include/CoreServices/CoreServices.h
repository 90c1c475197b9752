/* CoreServices stand-in: the Component Manager and what it uses of the Carbon services. */
#ifndef TOVRIX_CORESERVICES_H
#define TOVRIX_CORESERVICES_H

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/Components.h>
#include <CoreServices/MacErrors.h>
#include <CoreServices/MacMemory.h>

#endif
