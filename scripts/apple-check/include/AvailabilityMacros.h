/* For the Apple-target check only: the version macros FreeType's configuration reads on macOS. */
#ifndef TOVRIX_CHECK_AVAILABILITYMACROS_H
#define TOVRIX_CHECK_AVAILABILITYMACROS_H

#define MAC_OS_X_VERSION_10_4 1040
#define MAC_OS_X_VERSION_MIN_REQUIRED __ENVIRONMENT_MAC_OS_X_VERSION_MIN_REQUIRED__

#endif
