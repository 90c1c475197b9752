/*
 * Registers the components that bundles declare, finds them by description and opens and closes
 * instances of them. Registration appends one record per declaration; opening resolves the
 * record's symbol once, adds an instance record under a new handle and only then lets the
 * component's code run. Closing goes the other way: mark, call, remove. One shared mutex guards
 * both tables, the bundle counts and the handle counter, and it is released before an entry, a
 * factory or a plug-in method is called, since such code may come back into the registry.
 */
#include "ComponentRegistry.h"

#include "ComponentCall.h"
#include "cf/ProcessLifetime.h"

#include <AudioUnit/AUComponent.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace cm
{
namespace
{

bool isRegularFile(const std::string& path)
{
  struct stat info
  {
  };
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

CFBundleRef createBundle(const std::string& folder)
{
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(
      kCFAllocatorDefault, reinterpret_cast<const UInt8*>(folder.c_str()),
      static_cast<CFIndex>(folder.size()), true);
  CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
  CFRelease(url);
  return bundle;
}

// Handles are plain numbers in pointer clothing and are never dereferenced here. Counting starts
// at 1, so a null handle, key 0, matches nothing.
uintptr_t key(const void* handle)
{
  return reinterpret_cast<uintptr_t>(handle);
}

} // namespace

ComponentRegistry& ComponentRegistry::shared()
{
  return cf::processLifetime<ComponentRegistry>();
}

OSStatus ComponentRegistry::registerBundle(const char* path, UInt32* outCount)
{
  if (outCount) *outCount = 0;
  if (!path) return paramErr;
  char resolved[PATH_MAX];
  // Resolving links and relative parts gives one bundle a single key in bundleCounts_, however its
  // path is spelled.
  if (!realpath(path, resolved) || !isRegularFile(std::string(resolved) + "/Contents/Info.plist"))
    return fnfErr;
  const std::string folder = resolved;
  // Reads bundleCounts_, so the caller must hold mutex_, shared or exclusive. When the folder is
  // known it also fills in the count of the first registration.
  auto known = [&]
  {
    const auto it = bundleCounts_.find(folder);
    if (it != bundleCounts_.end() && outCount) *outCount = static_cast<UInt32>(it->second);
    return it != bundleCounts_.end();
  };
  {
    std::shared_lock lock(mutex_);
    if (known()) return noErr;
  }
  // The bundle is read with no lock held, so lookups aren't held up by file access.
  CFBundleRef bundle = createBundle(folder);
  const auto declarations = bundle ? componentsOf(CFBundleGetInfoDictionary(bundle)) : std::nullopt;
  if (!declarations)
  {
    CFRelease(bundle);
    return coreFoundationUnknownErr;
  }
  std::unique_lock lock(mutex_);
  // Another thread may have registered the same folder between the two locks. Without this second
  // check its components would be listed twice; the bundle made here is dropped instead.
  if (known())
  {
    CFRelease(bundle);
    return noErr;
  }
  for (const ComponentDeclaration& declaration : *declarations)
  {
    auto record = std::make_shared<ComponentRecord>();
    record->declaration = declaration;
    // All records of the bundle share this one reference, which is not released after this point
    // because symbols are looked up through it later.
    record->bundle = bundle;
    components_.emplace_back(++lastHandle_, std::move(record));
  }
  bundleCounts_[folder] = declarations->size();
  if (outCount) *outCount = static_cast<UInt32>(declarations->size());
  return noErr;
}

// A code of 0 in the request matches any value, and flags count only where the mask has a bit.
// With mask 3 and flags 1, a candidate with flags 5 matches (5 & 3 is 1) and one with flags 3 does
// not. A mask of 0 accepts all flags.
bool ComponentRegistry::matches(const ComponentDescription& candidate,
                                const ComponentDescription& looking)
{
  auto field = [](OSType have, OSType want) { return want == 0 || have == want; };
  const UInt32 mask = looking.componentFlagsMask;
  return field(candidate.componentType, looking.componentType) &&
         field(candidate.componentSubType, looking.componentSubType) &&
         field(candidate.componentManufacturer, looking.componentManufacturer) &&
         (candidate.componentFlags & mask) == (looking.componentFlags & mask);
}

// Scans components_, so the caller must hold mutex_; next() does. Taking the lock again here could
// deadlock.
bool ComponentRegistry::visible(const ComponentRecord& record, bool audioComponents) const
{
  if (!audioComponents) return record.declaration.door == Door::Entry;
  if (record.declaration.door == Door::Factory) return true;
  const ComponentDescription& codes = record.declaration.description;
  // Only the three codes are compared, not the flags: a factory component with the same type,
  // subtype and manufacturer hides this entry component, whichever was registered first.
  return std::none_of(components_.begin(), components_.end(),
                      [&](const auto& entry)
                      {
                        const ComponentDeclaration& other = entry.second->declaration;
                        return other.door == Door::Factory &&
                               other.description.componentType == codes.componentType &&
                               other.description.componentSubType == codes.componentSubType &&
                               other.description.componentManufacturer ==
                                   codes.componentManufacturer;
                      });
}

// Walks in registration order, starting just past the given handle, or at the front for null. The
// component passed in need not match the description itself. An unknown handle ends the search
// instead of restarting it, so a loop over the results can't run forever.
Component ComponentRegistry::next(Component after, const ComponentDescription* looking,
                                  bool audioComponents) const
{
  std::shared_lock lock(mutex_);
  auto it = components_.begin();
  if (after)
  {
    it = std::find_if(components_.begin(), components_.end(),
                      [&](const auto& entry) { return entry.first == key(after); });
    if (it == components_.end()) return nullptr;
    ++it;
  }
  for (; it != components_.end(); ++it)
    if (visible(*it->second, audioComponents) &&
        (!looking || matches(it->second->declaration.description, *looking)))
      return reinterpret_cast<Component>(it->first);
  return nullptr;
}

// Components and instances draw their handles from the same counter, so a number is found in at
// most one of the two tables.
std::shared_ptr<ComponentRecord> ComponentRegistry::component(const void* handle) const
{
  std::shared_lock lock(mutex_);
  for (const auto& [id, record] : components_)
    if (id == key(handle)) return record;
  const auto it = instances_.find(key(handle));
  return it != instances_.end() && !it->second->closing ? it->second->component : nullptr;
}

std::shared_ptr<InstanceRecord> ComponentRegistry::instance(ComponentInstance handle) const
{
  std::shared_lock lock(mutex_);
  const auto it = instances_.find(key(handle));
  return it != instances_.end() ? it->second : nullptr;
}

// Looks the symbol up under the component's own mutex, so simultaneous first opens do it once and
// mutex_ stays free meanwhile. A failed lookup leaves the symbol null, and the next open tries
// again.
OSErr ComponentRegistry::resolve(ComponentRecord& component) const
{
  std::lock_guard lock(component.symbolMutex);
  if (!component.symbol)
  {
    CFStringRef name = CFStringCreateWithCString(
        kCFAllocatorDefault, component.declaration.symbol.c_str(), kCFStringEncodingUTF8);
    component.symbol = CFBundleGetFunctionPointerForName(component.bundle, name);
    CFRelease(name);
  }
  return component.symbol ? OSErr{noErr} : OSErr{unresolvedComponentDLLErr};
}

std::shared_ptr<ComponentRecord> ComponentRegistry::registered(Component component) const
{
  std::shared_lock lock(mutex_);
  for (const auto& [id, candidate] : components_)
    if (id == key(component)) return candidate;
  return nullptr;
}

// Compares addresses, so it needs the registry's own record; a copy with equal fields gives null.
Component ComponentRegistry::handleOf(const ComponentRecord& component) const
{
  std::shared_lock lock(mutex_);
  for (const auto& [id, candidate] : components_)
    if (candidate.get() == &component) return reinterpret_cast<Component>(id);
  return nullptr;
}

ComponentInstance ComponentRegistry::add(std::shared_ptr<InstanceRecord> record)
{
  std::unique_lock lock(mutex_);
  const uintptr_t id = ++lastHandle_;
  instances_.emplace(id, std::move(record));
  return reinterpret_cast<ComponentInstance>(id);
}

// Drops only the table's reference. A call in progress that holds the record keeps it until it
// returns.
void ComponentRegistry::remove(ComponentInstance instance)
{
  std::unique_lock lock(mutex_);
  instances_.erase(key(instance));
}

OSErr ComponentRegistry::open(Component component, ComponentInstance* out)
{
  if (!out) return paramErr;
  *out = nullptr;
  const std::shared_ptr<ComponentRecord> record = registered(component);
  // A factory's symbol has another signature, so it must not be called as an entry.
  if (!record || record->declaration.door != Door::Entry) return invalidComponentID;
  if (const OSErr err = resolve(*record)) return err;
  auto instanceRecord = std::make_shared<InstanceRecord>();
  instanceRecord->component = record;
  instanceRecord->entry = reinterpret_cast<ComponentRoutineProcPtr>(record->symbol);
  // The instance is registered before the open call, so the component can already use its handle,
  // for example to set its storage.
  const ComponentInstance instance = add(instanceRecord);
  const ComponentResult result = call(instance, kComponentOpenSelect, instance);
  if (result != noErr)
  {
    // A failed open still gets a close call, which lets the component free what it had set up;
    // *out stays null.
    close(instance);
    return static_cast<OSErr>(result);
  }
  *out = instance;
  return noErr;
}

OSStatus ComponentRegistry::newInstance(Component component, ComponentInstance* out)
{
  if (!out) return paramErr;
  *out = nullptr;
  const std::shared_ptr<ComponentRecord> record = registered(component);
  if (!record) return invalidComponentID;
  if (record->declaration.door == Door::Entry) return open(component, out);
  if (const OSErr err = resolve(*record)) return err;
  const auto factory = reinterpret_cast<AudioComponentFactoryFunction>(record->symbol);
  const AudioComponentDescription description{record->declaration.description.componentType,
                                              record->declaration.description.componentSubType,
                                              record->declaration.description.componentManufacturer,
                                              0, 0};
  AudioComponentPlugInInterface* plugin = factory(&description);
  if (!plugin) return kAudioUnitErr_FailedInitialization;
  // Checked before a handle exists, so close() can't be used here and the plug-in is closed
  // directly.
  if (!plugin->Open || !plugin->Close || !plugin->Lookup)
  {
    if (plugin->Close) plugin->Close(plugin);
    return kAudioUnitErr_FailedInitialization;
  }
  auto instanceRecord = std::make_shared<InstanceRecord>();
  instanceRecord->component = record;
  instanceRecord->plugin = plugin;
  const ComponentInstance instance = add(instanceRecord);
  const OSStatus result = plugin->Open(plugin, instance);
  if (result != noErr)
  {
    // Goes through close() so that the plug-in's Close runs and the handle is removed.
    close(instance);
    return result;
  }
  *out = instance;
  return noErr;
}

OSErr ComponentRegistry::close(ComponentInstance instance)
{
  const auto record = this->instance(instance);
  // The exchange lets one caller through; a second or nested close gets an error, and the
  // component is closed only once.
  if (!record || record->closing.exchange(true)) return invalidComponentID;
  ComponentResult result = noErr;
  if (record->plugin)
    result = record->plugin->Close(record->plugin);
  else
  {
    ParameterBlock block(instance, kComponentCloseSelect);
    // The entry is called directly because dispatch() refuses an instance once closing is set.
    result = record->entry(block.get(), record->storage.load());
  }
  // Removal comes last, so the handle still resolves during the component's close code, and it
  // happens even when that code reports an error.
  remove(instance);
  return static_cast<OSErr>(result);
}

} // namespace cm
