/* CoreServices stand-in: the Component Manager, what it uses of the Carbon services, and the
   system version query. */
#ifndef TOVRIX_CORESERVICES_H
#define TOVRIX_CORESERVICES_H

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/Components.h>
#include <CoreServices/Gestalt.h>
#include <CoreServices/MacErrors.h>
#include <CoreServices/MacMemory.h>

#endif
