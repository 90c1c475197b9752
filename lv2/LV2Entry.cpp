// The one symbol an LV2 shared object exports.
#include "core/HostBoundary.h"
#include "lv2/LV2Descriptors.h"

extern "C" __attribute__((visibility("default"))) const LV2_Descriptor*
lv2_descriptor(uint32_t index)
{
  return CatchForHost("lv2_descriptor", static_cast<const LV2_Descriptor*>(nullptr),
                      [&] { return LV2Descriptors::Get().At(index); });
}
