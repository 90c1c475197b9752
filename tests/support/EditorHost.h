#pragma once
// A host as Audio Unit hosts open a Cocoa editor: it registers a bundle with the Component
// Manager, opens a unit of it, asks for the Cocoa UI property, loads the bundle it names, finds
// the factory class by its name, makes a factory and asks it for the unit's view. Parameters
// are read and set through the Audio Unit API only.

#include <AppKit/NSView.h>
#include <AudioUnit/AUCocoaUIView.h>
#include <AudioUnit/AudioUnit.h>
#include <Foundation/NSRef.h>

#include <string>

// The Cocoa UI property, as plain text.
struct CocoaViewInfo
{
  std::string bundlePath;
  std::string className;
};

class EditorHost
{
public:
  // A unit of the effect component (type 'aufx') with the subtype and manufacturer codes.
  EditorHost(const char* bundlePath, const char* subtype, const char* manufacturer);
  ~EditorHost();
  EditorHost(const EditorHost&) = delete;
  EditorHost& operator=(const EditorHost&) = delete;

  AudioUnit Unit() const { return mUnit; }
  // Closes the unit, as a host does when the user removes the plug-in.
  void CloseUnit();

  // The answer to kAudioUnitProperty_CocoaUI, and its status.
  OSStatus GetViewInfo(CocoaViewInfo* info) const;
  // Loads the property's bundle and makes an instance of its factory class (nil when the class
  // is missing or does not conform).
  NSRef<NSObject> MakeFactory() const;
  // The editor view, with the reference the factory hands over.
  NSRef<NSView> OpenEditor() const;

  float Param(AudioUnitParameterID id) const;
  void SetParam(AudioUnitParameterID id, float value) const;

private:
  AudioUnit mUnit = nullptr;
};

// Lets the main run loop run for the time (the clock moves as it waits), as a host's event loop
// does between the user's actions: timers fire and windows are displayed.
void RunMainLoop(double seconds);
