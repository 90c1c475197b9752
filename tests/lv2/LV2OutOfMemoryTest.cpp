// TOVRIX.lv2 and its editor instantiated while each allocation their code makes fails in turn:
// a host gets a null instance, never an exception.
#include "LV2TestHost.h"
#include "tests/support/AllocationCounter.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdlib>

namespace
{
constexpr const char* kStereo = "urn:palisadesignals:tovrix:stereo";

struct Instantiated
{
  void* instance = nullptr;
  bool threw = false;
};

// Runs instantiate and records whether an exception came out of it.
template <class F> Instantiated Instantiate(F&& instantiate)
{
  Instantiated result;
  try
  {
    result.instance = instantiate();
  }
  catch (...)
  {
    result.threw = true;
  }
  return result;
}

TEST(LV2OutOfMemory, APlugInThatRunsOutOfMemoryIsANullInstance)
{
  LV2TestWorld world(TOVRIX_LV2_BUNDLE_PATH);
  const LilvPlugin* plugin = world.Plugin(kStereo);
  ASSERT_NE(plugin, nullptr);
  // Loaded first, so that the allocations of its code can be told apart; lilv opens the same
  // object.
  void* library = dlopen(TOVRIX_LV2_BUNDLE_PATH "/TOVRIX.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const void* code = dlsym(library, "lv2_descriptor");
  ASSERT_NE(code, nullptr);
  LV2_Feature map{LV2_URID__map, world.MapFeature()};
  const LV2_Feature* features[] = {&map, nullptr};

  const long failures = FailEachAllocation(
      code,
      [&]
      { return Instantiate([&] { return lilv_plugin_instantiate(plugin, 48000.0, features); }); },
      [](const Instantiated& result, bool failed)
      {
        EXPECT_FALSE(result.threw) << "an exception reached the host";
        EXPECT_EQ(result.instance == nullptr, failed);
        if (result.instance) lilv_instance_free(static_cast<LilvInstance*>(result.instance));
      });
  EXPECT_GT(failures, 20);
  dlclose(library);
}

TEST(LV2OutOfMemory, AnEditorThatRunsOutOfMemoryIsANullUI)
{
  // No X server answers at this display, so every editor ends as a null UI once it asks for a
  // window; what is tested is that none of them ends with an exception.
  setenv("DISPLAY", ":65535", 1);
  void* library = dlopen(TOVRIX_LV2_BUNDLE_PATH "/TOVRIX_ui.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto entry = reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(library, "lv2ui_descriptor"));
  ASSERT_NE(entry, nullptr);
  const LV2_Feature* features[] = {nullptr};
  const auto write = [](LV2UI_Controller, uint32_t, uint32_t, uint32_t, const void*) {};

  const long failures = FailEachAllocation(
      reinterpret_cast<const void*>(entry),
      [&]
      {
        return Instantiate(
            [&]() -> void*
            {
              const LV2UI_Descriptor* descriptor = entry(0);
              if (!descriptor) return nullptr;
              LV2UI_Widget widget = nullptr;
              return descriptor->instantiate(descriptor, kStereo, TOVRIX_LV2_BUNDLE_PATH, write,
                                             nullptr, &widget, features);
            });
      },
      [](const Instantiated& result, bool)
      {
        EXPECT_FALSE(result.threw) << "an exception reached the host";
        EXPECT_EQ(result.instance, nullptr);
      });
  EXPECT_GT(failures, 20);
  unsetenv("DISPLAY");
  dlclose(library);
}
} // namespace
