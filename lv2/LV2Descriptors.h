#pragma once

#include <lv2/core/lv2.h>

#include <cstdint>
#include <string>
#include <vector>

// The descriptors the shared object hands to hosts through lv2_descriptor: one per channel
// width of the plug-in (LV2Identity), their URIs read once from the plug-in's description
// (PlugDescription), their functions forwarding to IEffectLV2.
class LV2Descriptors
{
public:
  // Built on first use; later calls, from any thread, read it only.
  static const LV2Descriptors& Get();

  // Null beyond the last one, as hosts expect.
  const LV2_Descriptor* At(uint32_t index) const;

private:
  LV2Descriptors();

  std::vector<std::string> mURIs;
  std::vector<int> mWidths;
  std::vector<LV2_Descriptor> mDescriptors;

  static LV2_Handle Instantiate(const LV2_Descriptor* descriptor, double sampleRate,
                                const char* bundlePath, const LV2_Feature* const* features);
  static const void* ExtensionData(const char* uri);
};
