// The per-process registry of the Component Manager: the components registered from bundles and
// the instances opened from them. Components and instances are handed out as handles (numbers
// that are never reused), so a stale or foreign handle is recognized and answered with an error.
#pragma once

#include "BundleComponents.h"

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
  std::mutex entryMutex;
  ComponentRoutineProcPtr entry = nullptr; // resolved at the first open
};

struct InstanceRecord
{
  std::shared_ptr<ComponentRecord> component;
  ComponentRoutineProcPtr entry;
  std::atomic<void*> storage{nullptr};
  std::atomic<bool> closing{false};
};

class ComponentRegistry
{
public:
  static ComponentRegistry& shared();

  OSStatus registerBundle(const char* path, UInt32* outCount);
  Component next(Component after, const ComponentDescription* looking) const;
  // The component itself, or the component of an open instance.
  std::shared_ptr<ComponentRecord> component(const void* handle) const;
  std::shared_ptr<InstanceRecord> instance(ComponentInstance handle) const;
  OSErr open(Component component, ComponentInstance* out);
  OSErr close(ComponentInstance instance);

private:
  static bool matches(const ComponentDescription& candidate, const ComponentDescription& looking);
  OSErr resolveEntry(ComponentRecord& component) const;
  ComponentInstance add(std::shared_ptr<InstanceRecord> record);
  void remove(ComponentInstance instance);

  mutable std::shared_mutex mutex_;
  uintptr_t lastHandle_ = 0;
  std::vector<std::pair<uintptr_t, std::shared_ptr<ComponentRecord>>> components_;
  std::unordered_map<uintptr_t, std::shared_ptr<InstanceRecord>> instances_;
  std::map<std::string, size_t> bundleCounts_; // registered bundle folders
};

} // namespace cm
