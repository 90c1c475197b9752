// The component glue: packs a call's arguments into a ComponentParameters block (the instance,
// then one word per argument in declaration order) and dispatches it to the instance's entry;
// for an instance made through a factory, calls the method its plug-in interface hands out.
#pragma once

#include <AudioUnit/AudioComponent.h>
#include <CoreServices/Components.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

namespace cm
{

template <class T> long word(T value)
{
  if constexpr (std::is_pointer_v<T>)
    return reinterpret_cast<long>(value);
  else if constexpr (std::is_floating_point_v<T>)
  {
    static_assert(sizeof(T) <= sizeof(long), "a float argument fits one word");
    long w = 0;
    std::memcpy(&w, &value, sizeof value);
    return w;
  }
  else
  {
    static_assert(std::is_integral_v<T>, "arguments are integers, floats or pointers");
    return static_cast<long>(value);
  }
}

// A ComponentParameters block with room for the instance word and kArguments argument words.
template <size_t kArguments> class ParameterBlock
{
public:
  template <class... Args> ParameterBlock(ComponentInstance instance, SInt16 selector, Args... args)
  {
    static_assert(sizeof...(Args) == kArguments);
    auto* params = new (storage_) ComponentParameters{};
    params->paramSize = static_cast<UInt8>(kArguments * sizeof(long));
    params->what = selector;
    const long words[] = {word(instance), word(args)...};
    std::memcpy(storage_ + offsetof(ComponentParameters, params), words, sizeof words);
  }
  ComponentParameters* get()
  {
    return std::launder(reinterpret_cast<ComponentParameters*>(storage_));
  }

private:
  alignas(ComponentParameters) unsigned char storage_[offsetof(ComponentParameters, params) +
                                                      (1 + kArguments) * sizeof(long)];
};

template <class... Args>
ParameterBlock(ComponentInstance, SInt16, Args...) -> ParameterBlock<sizeof...(Args)>;

// Calls the entry of the instance in params[0]; badComponentInstance for an unknown or closed
// instance.
ComponentResult dispatch(ComponentParameters* params);

// The plug-in interface of an open instance made through a factory, else null.
AudioComponentPlugInInterface* pluginOf(ComponentInstance instance);

// A plug-in interface has no Component Manager selectors (open, close, can-do, version): those
// and a selector its Lookup answers null for get badComponentSelector.
template <class... Args>
ComponentResult call(ComponentInstance instance, SInt16 selector, Args... args)
{
  if (AudioComponentPlugInInterface* plugin = pluginOf(instance))
  {
    const AudioComponentMethod method = selector < 0 ? nullptr : plugin->Lookup(selector);
    if (!method) return badComponentSelector;
    using Method = OSStatus (*)(void*, Args...);
    return reinterpret_cast<Method>(reinterpret_cast<void (*)()>(method))(plugin, args...);
  }
  ParameterBlock block(instance, selector, args...);
  return dispatch(block.get());
}

} // namespace cm
