/* The Component Manager: a registry of components found in bundles, instances opened from them,
   and the dispatch of every call through a component's entry.

   Registration. macOS finds component bundles by scanning its folders; here a host names each
   bundle with RegisterComponentBundle. It reads <bundle>/Contents/Info.plist and registers one
   Component Manager component per entry of its "Components" array: the four-character strings
   "type", "subtype" and "manufacturer", the strings "name" and "description", the integer
   "version" and "entryPoint", the name of the entry symbol. The entries of its "AudioComponents"
   array (the same keys, with "factoryFunction" naming an AudioComponentFactoryFunction) are
   registered for the AudioComponent calls (AudioUnit/AudioComponent.h) and are not found here.
   The executable (Contents/MacOS/<CFBundleExecutable>) is loaded with dlopen when the first
   instance opens, and stays loaded.

   Entry and dispatch. A component's entry has the form of ComponentRoutineProcPtr and receives
   a ComponentParameters block and the instance storage. The block's what is the selector;
   params[0] holds the instance and params[1] on hold the call's arguments in the order of the
   call's declaration, one pointer-sized word each: integers converted to long (signed values
   sign-extended, unsigned ones zero-extended), pointers as their address, and a Float32 in the
   first four bytes of its word, the others zero (read it with
   memcpy(&value, &params->params[i], sizeof value)). paramSize is the byte count of the
   argument words after the instance word. The open selector finds the new instance in params[0]
   and params[1]; its storage argument is NULL.

   Instances are handles: a call on an instance that was closed, or on a value that never was
   an instance, answers badComponentInstance (ComponentResult) or invalidComponentID (OSErr)
   without touching anything. */
#ifndef TOVRIX_COMPONENTS_H
#define TOVRIX_COMPONENTS_H

#include <CoreFoundation/CFBase.h>
#include <CoreServices/MacErrors.h>
#include <CoreServices/MacMemory.h>

CF_EXTERN_C_BEGIN

typedef struct ComponentRecord* Component;
typedef struct ComponentInstanceRecord* ComponentInstance;
typedef SInt32 ComponentResult;

typedef struct ComponentDescription
{
  OSType componentType;
  OSType componentSubType;
  OSType componentManufacturer;
  UInt32 componentFlags;
  UInt32 componentFlagsMask;
} ComponentDescription;

typedef struct ComponentParameters
{
  UInt8 flags;
  UInt8 paramSize;
  SInt16 what;
  UInt32 padding;
  long params[1];
} ComponentParameters;

typedef ComponentResult (*ComponentRoutineProcPtr)(ComponentParameters* cp, void* componentStorage);

enum
{
  kComponentOpenSelect = -1,
  kComponentCloseSelect = -2,
  kComponentCanDoSelect = -3,
  kComponentVersionSelect = -4
};

/* Stand-in only: registers the components of the bundle folder at bundlePath (see above) and
   stores their number in *outComponentCount when that is not NULL. A bundle registered before
   (the same folder) is not registered again; the count is that of its components. Answers
   noErr, paramErr for a NULL path, fnfErr when the folder or its Contents/Info.plist is
   missing, and coreFoundationUnknownErr when the Info.plist is not a property list, has no
   CFBundleExecutable, declares no component in either array, or an entry lacks one of type,
   subtype, manufacturer, name, version and its symbol or has a code that is not four ASCII
   characters; nothing is registered then. */
CF_EXPORT OSStatus RegisterComponentBundle(const char* bundlePath, UInt32* outComponentCount);

/* The next registered component after aComponent (NULL: the first) whose description matches:
   a zero type, subtype or manufacturer in looking matches any, and the flags are compared
   under looking's componentFlagsMask. A NULL description matches every component. */
CF_EXPORT Component FindNextComponent(Component aComponent, ComponentDescription* looking);
CF_EXPORT long CountComponents(ComponentDescription* looking);

/* aComponent may also be an open ComponentInstance. The description as registered (flags mask
   0). Each non-NULL handle is resized and filled: componentName with the name and componentInfo
   with the description, as Pascal strings (a length byte, at most 255 bytes of text);
   componentIcon is left empty. */
CF_EXPORT OSErr GetComponentInfo(Component aComponent, ComponentDescription* cd,
                                 Handle componentName, Handle componentInfo, Handle componentIcon);

/* Loads the component's executable, resolves its entry and calls it with the open selector.
   unresolvedComponentDLLErr when the executable cannot be loaded or lacks the entry symbol; an
   open that answers an error is followed by the close selector, the instance is discarded and
   the error answered (cut to 16 bits). *ci is NULL on every failure. */
CF_EXPORT OSErr OpenAComponent(Component aComponent, ComponentInstance* ci);
CF_EXPORT ComponentInstance OpenComponent(Component aComponent);
/* Calls the close selector and discards the instance. */
CF_EXPORT OSErr CloseComponent(ComponentInstance aComponentInstance);

CF_EXPORT Handle GetComponentInstanceStorage(ComponentInstance aComponentInstance);
CF_EXPORT void SetComponentInstanceStorage(ComponentInstance aComponentInstance, Handle theStorage);

/* The can-do selector with ftnNumber as its argument. */
CF_EXPORT long ComponentFunctionImplemented(ComponentInstance ci, SInt16 ftnNumber);
CF_EXPORT long GetComponentVersion(ComponentInstance ci);

/* Calls the entry of the instance in cp->params[0] with cp as it stands. */
CF_EXPORT ComponentResult CallComponentDispatch(ComponentParameters* cp);

CF_EXTERN_C_END

#endif
