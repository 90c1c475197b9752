/* Bundles: a folder laid out as on macOS (Contents/Info.plist, Contents/MacOS/<executable>,
   Contents/Resources/). One bundle object exists per folder: CFBundleCreate on a folder already
   known answers that object, retained.

   CFBundleGetBundleWithIdentifier finds the main bundle and every bundle alive in the process;
   the Component Manager keeps each bundle it registered (RegisterComponentBundle in
   CoreServices/Components.h), so a plug-in finds its own bundle by identifier.

   The main bundle is the running program's: the folder X.app when the program sits in
   X.app/Contents/MacOS/ (its Info.plist is read), otherwise the folder of the program, without an
   information dictionary, whose identifier is NULL. */
#ifndef TOVRIX_CFBUNDLE_H
#define TOVRIX_CFBUNDLE_H

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFDictionary.h>
#include <CoreFoundation/CFError.h>
#include <CoreFoundation/CFURL.h>

CF_EXTERN_C_BEGIN

typedef struct CFBundleObject* CFBundleRef;

CF_EXPORT const CFStringRef kCFBundleInfoDictionaryVersionKey;
CF_EXPORT const CFStringRef kCFBundleExecutableKey;
CF_EXPORT const CFStringRef kCFBundleIdentifierKey;
CF_EXPORT const CFStringRef kCFBundleVersionKey;
CF_EXPORT const CFStringRef kCFBundleNameKey;

CF_EXPORT CFTypeID CFBundleGetTypeID(void);
/* Not owned by the caller. */
CF_EXPORT CFBundleRef CFBundleGetMainBundle(void);
/* Not owned by the caller; NULL when no bundle alive has that identifier. */
CF_EXPORT CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID);
/* NULL when the URL is not a file URL of an existing folder. A missing or unreadable
   Info.plist gives a bundle with an empty information dictionary. */
CF_EXPORT CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);

CF_EXPORT CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);
CF_EXPORT CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle);
CF_EXPORT CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key);

CF_EXPORT CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
/* Contents/MacOS/<CFBundleExecutable>, whether or not the file exists; NULL without that key. */
CF_EXPORT CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle);
CF_EXPORT CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);
/* The existing file Contents/Resources/[subDirName/]resourceName[.resourceType], or NULL. A
   resourceType of NULL or "" means the name is taken whole. */
CF_EXPORT CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef resourceName,
                                           CFStringRef resourceType, CFStringRef subDirName);

/* Loads the executable with dlopen (once; it stays loaded for the life of the process, so code
   and callbacks handed out by a bundle never dangle). The error, when asked for, is in
   kCFErrorDomainCocoa with the loader's message as its description. */
CF_EXPORT Boolean CFBundleLoadExecutable(CFBundleRef bundle);
CF_EXPORT Boolean CFBundleLoadExecutableAndReturnError(CFBundleRef bundle, CFErrorRef* error);
CF_EXPORT Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle);
/* Loads the executable when needed; NULL when it cannot be loaded or has no such symbol. */
CF_EXPORT void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);

CF_EXTERN_C_END

#endif
