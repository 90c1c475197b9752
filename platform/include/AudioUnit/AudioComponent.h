/* The AudioComponent interface: how a host finds, describes and opens an Audio Unit since
   macOS 10.7, without the Component Manager.

   A bundle declares its units in the "AudioComponents" array of its Info.plist (type, subtype,
   manufacturer, name, version, and "factoryFunction", the name of an exported
   AudioComponentFactoryFunction). AudioComponentInstanceNew loads the executable, calls the
   factory with the component's description and then the interface's Open with the new
   instance. Every AudioUnit... and MusicDevice... call on such an instance asks the interface's
   Lookup for the method of its selector and calls it with the interface first, then the call's
   own arguments after the unit; a selector Lookup answers NULL for gets badComponentSelector.
   AudioComponentInstanceDispose calls Close, which releases the interface.

   The stand-in registers these entries with RegisterComponentBundle (CoreServices/Components.h),
   which also registers the bundle's Component Manager components. A component registered only
   for the Component Manager is found here too and opened through its entry, as on an Intel Mac.
   As there, an instance made through a factory is also a component instance to
   GetComponentInfo and the instance-storage calls; the Component Manager's dispatch
   (CallComponentDispatch, ComponentFunctionImplemented, GetComponentVersion) answers
   badComponentSelector for it. Components and instances are handles: a disposed or foreign one
   answers an error. */
#ifndef TOVRIX_AUDIOCOMPONENT_H
#define TOVRIX_AUDIOCOMPONENT_H

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/Components.h>

CF_EXTERN_C_BEGIN

typedef struct AudioComponentDescription
{
  OSType componentType;
  OSType componentSubType;
  OSType componentManufacturer;
  UInt32 componentFlags;
  UInt32 componentFlagsMask;
} AudioComponentDescription;

typedef struct OpaqueAudioComponent* AudioComponent;
typedef struct ComponentInstanceRecord* AudioComponentInstance;

typedef OSStatus (*AudioComponentMethod)(void* self, ...);

typedef struct AudioComponentPlugInInterface
{
  OSStatus (*Open)(void* self, AudioComponentInstance mInstance);
  OSStatus (*Close)(void* self);
  AudioComponentMethod (*Lookup)(SInt16 selector);
  void* reserved;
} AudioComponentPlugInInterface;

typedef AudioComponentPlugInInterface* (*AudioComponentFactoryFunction)(
    const AudioComponentDescription* inDesc);

/* The next component after inComponent (NULL: the first) matching inDesc as FindNextComponent
   matches; a NULL description matches every component. */
CF_EXPORT AudioComponent AudioComponentFindNext(AudioComponent inComponent,
                                                const AudioComponentDescription* inDesc);
CF_EXPORT UInt32 AudioComponentCount(const AudioComponentDescription* inDesc);
/* A new string the caller releases. */
CF_EXPORT OSStatus AudioComponentCopyName(AudioComponent inComponent, CFStringRef* outName);
CF_EXPORT OSStatus AudioComponentGetDescription(AudioComponent inComponent,
                                                AudioComponentDescription* outDesc);
CF_EXPORT OSStatus AudioComponentGetVersion(AudioComponent inComponent, UInt32* outVersion);

/* unresolvedComponentDLLErr when the executable or its factory cannot be loaded;
   kAudioUnitErr_FailedInitialization when the factory answers no interface or one without
   Open, Close and Lookup; Open's error when it fails (the interface is closed then).
   *outInstance is NULL on every failure. */
CF_EXPORT OSStatus AudioComponentInstanceNew(AudioComponent inComponent,
                                             AudioComponentInstance* outInstance);
CF_EXPORT OSStatus AudioComponentInstanceDispose(AudioComponentInstance inInstance);
CF_EXPORT AudioComponent AudioComponentInstanceGetComponent(AudioComponentInstance inInstance);
/* Whether Lookup hands out a method for the selector (through the entry: its can-do answer). */
CF_EXPORT Boolean AudioComponentInstanceCanDo(AudioComponentInstance inInstance,
                                              SInt16 inSelectorID);

CF_EXTERN_C_END

#endif
