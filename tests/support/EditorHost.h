#pragma once
// A host as Audio Unit hosts open a unit with a Cocoa editor: it registers a bundle with the
// Component Manager, opens a unit of it and reads the Cocoa UI property; the editor itself opens
// in the host's EditorWindow (host/Editor.h). Parameters are read and set through the Audio Unit
// API only.

#include <AudioUnit/AudioUnit.h>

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

  float Param(AudioUnitParameterID id) const;
  void SetParam(AudioUnitParameterID id, float value) const;

private:
  AudioUnit mUnit = nullptr;
};
