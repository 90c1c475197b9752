/*
 * Builds the table of LV2 descriptors and routes the host's C callbacks to the plug-in object
 * behind the handle. A host picks an entry, instantiates through it and passes the returned handle
 * to the other callbacks until Cleanup destroys the object. Calls that reach the object run inside
 * CatchForHost, because a C++ exception must not unwind into a C host.
 */
#include "lv2/LV2Descriptors.h"

#include "core/HostBoundary.h"
#include "lv2/IEffectLV2.h"
#include "lv2/LV2Identity.h"

#include <lv2/state/state.h>

#include <cstring>

namespace
{
IEffectLV2* Plug(LV2_Handle instance)
{
  // Instantiate made the handle from an IEffectLV2 pointer, so the cast back must name that same
  // type.
  return static_cast<IEffectLV2*>(instance);
}

void ConnectPort(LV2_Handle instance, uint32_t port, void* data)
{
  CatchForHost("connect_port", [&] { Plug(instance)->ConnectPort(port, data); });
}

void Activate(LV2_Handle instance)
{
  CatchForHost("activate", [&] { Plug(instance)->Activate(); });
}

void Run(LV2_Handle instance, uint32_t nFrames)
{
  CatchForHost("run", [&] { Plug(instance)->Run(nFrames); });
}

void Deactivate(LV2_Handle instance)
{
  CatchForHost("deactivate", [&] { Plug(instance)->Deactivate(); });
}

void Cleanup(LV2_Handle instance)
{
  // The host hands back what instantiate released to it.
  CatchForHost("cleanup", [&] { const std::unique_ptr<IEffectLV2> owner(Plug(instance)); });
}

LV2_State_Status Save(LV2_Handle instance, LV2_State_Store_Function store, LV2_State_Handle handle,
                      uint32_t, const LV2_Feature* const*)
{
  return CatchForHost("save", LV2_STATE_ERR_NO_SPACE, LV2_STATE_ERR_UNKNOWN,
                      [&] { return Plug(instance)->SaveState(store, handle); });
}

LV2_State_Status Restore(LV2_Handle instance, LV2_State_Retrieve_Function retrieve,
                         LV2_State_Handle handle, uint32_t, const LV2_Feature* const*)
{
  return CatchForHost("restore", LV2_STATE_ERR_NO_SPACE, LV2_STATE_ERR_UNKNOWN,
                      [&] { return Plug(instance)->RestoreState(retrieve, handle); });
}

constexpr LV2_State_Interface kStateInterface{Save, Restore};
} // namespace

const LV2Descriptors& LV2Descriptors::Get()
{
  static const LV2Descriptors sDescriptors;
  return sDescriptors;
}

// The three vectors share one index: entry i of mWidths, mURIs and mDescriptors describes the same
// plug-in.
LV2Descriptors::LV2Descriptors() : mWidths(LV2Identity::ChannelWidths(PlugDescription()))
{
  for (const int width : mWidths)
    mURIs.push_back(LV2Identity::PluginURI(PlugDescription(), width));
  // This needs its own pass: the descriptors keep c_str() pointers, and growing mURIs after taking
  // them could move the strings and leave the pointers dangling.
  for (const std::string& uri : mURIs)
  {
    mDescriptors.push_back(LV2_Descriptor{uri.c_str(), Instantiate, ConnectPort, Activate, Run,
                                          Deactivate, Cleanup, ExtensionData});
  }
}

const LV2_Descriptor* LV2Descriptors::At(uint32_t index) const
{
  return index < mDescriptors.size() ? &mDescriptors[index] : nullptr;
}

LV2_Handle LV2Descriptors::Instantiate(const LV2_Descriptor* descriptor, double sampleRate,
                                       const char*, const LV2_Feature* const* features)
{
  return CatchForHost("instantiate", LV2_Handle{nullptr},
                      [&]() -> LV2_Handle
                      {
                        const LV2Descriptors& self = Get();
                        // The host passes back the pointer it got from At, so the distance from
                        // the first element is the index. With widths 1 and 2, the second
                        // descriptor gives index 1 and so the stereo width.
                        const auto index =
                            static_cast<std::size_t>(descriptor - self.mDescriptors.data());
                        if (index >= self.mDescriptors.size()) return nullptr;
                        // The unique_ptr destroys the object when Instantiate refuses or throws;
                        // release gives it to the host only once setup has succeeded.
                        std::unique_ptr<IEffectLV2> plug = MakePlug();
                        if (!plug->Instantiate(self.mWidths[index], sampleRate, features))
                          return nullptr;
                        return plug.release();
                      });
}

const void* LV2Descriptors::ExtensionData(const char* uri)
{
  // Null tells the host that the extension is not supported.
  return uri != nullptr && std::strcmp(uri, LV2_STATE__interface) == 0 ? &kStateInterface : nullptr;
}
