// The Component Manager's calls, on the per-process registry.
#include "ComponentCall.h"
#include "ComponentRegistry.h"

#include <algorithm>
#include <cstring>

namespace cm
{

// Looks up the instance named in params[0] and calls its component's entry with the instance's
// current storage. The local shared record keeps that data alive if another thread closes the
// instance during the call, and no registry lock is held while the entry runs, so the component
// may call back into the registry.
ComponentResult dispatch(ComponentParameters* params)
{
  if (!params) return paramErr;
  const auto record =
      ComponentRegistry::shared().instance(reinterpret_cast<ComponentInstance>(params->params[0]));
  if (!record || record->closing) return badComponentInstance;
  // An instance made by a factory has a plug-in interface and no entry, so selectors can't reach
  // it this way.
  if (!record->entry) return badComponentSelector;
  return record->entry(params, record->storage.load());
}

// Answers null for an unknown or closing instance and for one opened through an entry. The pointer
// is raw: it holds neither the record nor the plug-in, and close() ends its use.
AudioComponentPlugInInterface* pluginOf(ComponentInstance instance)
{
  const auto record = ComponentRegistry::shared().instance(instance);
  return record && !record->closing ? record->plugin : nullptr;
}

} // namespace cm

namespace
{

// Fills a handle with a Pascal string: a length byte, then at most 255 bytes of text.
void setPascalString(Handle handle, const std::string& text)
{
  if (!handle) return;
  const size_t length = std::min<size_t>(text.size(), 255);
  // A text of 300 bytes gives length 255 and a handle of 256 bytes. Resizing may move the bytes,
  // so *handle is read only afterwards; if it fails, the old contents stay.
  if (SetHandleSize(handle, static_cast<Size>(length + 1)) != noErr) return;
  (*handle)[0] = static_cast<char>(length);
  std::memcpy(*handle + 1, text.data(), length);
}

cm::ComponentRegistry& registry()
{
  return cm::ComponentRegistry::shared();
}

} // namespace

extern "C"
{

  OSStatus RegisterComponentBundle(const char* bundlePath, UInt32* outComponentCount)
  {
    return registry().registerBundle(bundlePath, outComponentCount);
  }

  Component FindNextComponent(Component aComponent, ComponentDescription* looking)
  {
    return registry().next(aComponent, looking, false);
  }

  long CountComponents(ComponentDescription* looking)
  {
    long count = 0;
    // Each step takes the registry lock anew, so a bundle registered during the count can still
    // add to it.
    for (Component c = registry().next(nullptr, looking, false); c;
         c = registry().next(c, looking, false))
      ++count;
    return count;
  }

  OSErr GetComponentInfo(Component aComponent, ComponentDescription* cd, Handle componentName,
                         Handle componentInfo, Handle componentIcon)
  {
    // An open instance's handle works here too, and gives its component's details.
    const auto record = registry().component(aComponent);
    if (!record) return invalidComponentID;
    if (cd) *cd = record->declaration.description;
    setPascalString(componentName, record->declaration.name);
    setPascalString(componentInfo, record->declaration.info);
    if (componentIcon) SetHandleSize(componentIcon, 0);
    return noErr;
  }

  OSErr OpenAComponent(Component aComponent, ComponentInstance* ci)
  {
    return registry().open(aComponent, ci);
  }

  ComponentInstance OpenComponent(Component aComponent)
  {
    ComponentInstance instance = nullptr;
    registry().open(aComponent, &instance);
    return instance;
  }

  OSErr CloseComponent(ComponentInstance aComponentInstance)
  {
    return registry().close(aComponentInstance);
  }

  Handle GetComponentInstanceStorage(ComponentInstance aComponentInstance)
  {
    // A closing instance is still found until it is removed, so a component can reach its storage
    // while handling its close call.
    const auto record = registry().instance(aComponentInstance);
    return record ? static_cast<Handle>(record->storage.load()) : nullptr;
  }

  void SetComponentInstanceStorage(ComponentInstance aComponentInstance, Handle theStorage)
  {
    if (const auto record = registry().instance(aComponentInstance))
      record->storage.store(theStorage);
  }

  long ComponentFunctionImplemented(ComponentInstance ci, SInt16 ftnNumber)
  {
    return cm::call(ci, kComponentCanDoSelect, ftnNumber);
  }

  long GetComponentVersion(ComponentInstance ci)
  {
    return cm::call(ci, kComponentVersionSelect);
  }

  ComponentResult CallComponentDispatch(ComponentParameters* cp)
  {
    return cm::dispatch(cp);
  }
}
