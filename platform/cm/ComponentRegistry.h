// The per-process registry of the Component Manager and of the AudioComponent calls: the
// components registered from bundles and the instances opened from them, through a component's
// entry or through its factory's plug-in interface. Components and instances are handed out as
// handles (numbers that are never reused), so a stale or foreign handle is recognized and answered
// with an error.
#pragma once

#include "BundleComponents.h"

#include <AudioUnit/AudioComponent.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace cm
{

struct ComponentRecord
{
  ComponentDeclaration declaration;
  CFBundleRef bundle; // held by the registry for the life of the process
  std::mutex symbolMutex;
  void* symbol = nullptr; // the entry or the factory, resolved at the first open
};

// An instance is called through its entry, or through the plug-in interface its factory made.
struct InstanceRecord
{
  std::shared_ptr<ComponentRecord> component;
  ComponentRoutineProcPtr entry = nullptr;
  AudioComponentPlugInInterface* plugin = nullptr;
  std::atomic<void*> storage{nullptr};
  std::atomic<bool> closing{false};
};

class ComponentRegistry
{
public:
  static ComponentRegistry& shared();

  OSStatus registerBundle(const char* path, UInt32* outCount);
  using Door = ComponentDeclaration::Door;
  // The Component Manager sees the entry components; the AudioComponent calls see the factory
  // components and every entry component no factory component of the same codes stands for.
  Component next(Component after, const ComponentDescription* looking, bool audioComponents) const;
  // The component itself, or the component of an open instance.
  std::shared_ptr<ComponentRecord> component(const void* handle) const;
  std::shared_ptr<InstanceRecord> instance(ComponentInstance handle) const;
  // The component of this handle (not an instance's), and the handle of a component.
  std::shared_ptr<ComponentRecord> registered(Component component) const;
  Component handleOf(const ComponentRecord& component) const;
  // Through the entry (an entry component only).
  OSErr open(Component component, ComponentInstance* out);
  // Through the factory, or the entry of an entry component.
  OSStatus newInstance(Component component, ComponentInstance* out);
  OSErr close(ComponentInstance instance);

private:
  static bool matches(const ComponentDescription& candidate, const ComponentDescription& looking);
  bool visible(const ComponentRecord& record, bool audioComponents) const;
  OSErr resolve(ComponentRecord& component) const;
  ComponentInstance add(std::shared_ptr<InstanceRecord> record);
  void remove(ComponentInstance instance);

  mutable std::shared_mutex mutex_;
  uintptr_t lastHandle_ = 0;
  std::vector<std::pair<uintptr_t, std::shared_ptr<ComponentRecord>>> components_;
  std::unordered_map<uintptr_t, std::shared_ptr<InstanceRecord>> instances_;
  std::map<std::string, size_t> bundleCounts_; // registered bundle folders
};

} // namespace cm
