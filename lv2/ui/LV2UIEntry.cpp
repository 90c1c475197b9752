#include "core/HostBoundary.h"
#include "lv2/ui/LV2UIInstance.h"

// The UI shared object's one export: its editor at index 0.
extern "C" __attribute__((visibility("default"))) const LV2UI_Descriptor*
lv2ui_descriptor(uint32_t index)
{
  return CatchForHost("lv2ui_descriptor", static_cast<const LV2UI_Descriptor*>(nullptr),
                      [&] { return index == 0 ? LV2UIInstance::Descriptor() : nullptr; });
}
