// TOVRIX.component opened while each allocation its code makes fails in turn, as a host opens it.
#include "TOVRIXDescription.h"
#include "au/AUComponentDescription.h"
#include "tests/support/AllocationCounter.h"

#include <AudioUnit/AudioUnit.h>
#include <CoreServices/CoreServices.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace
{
struct Opened
{
  OSErr status = noErr;
  ComponentInstance instance = nullptr;
  bool threw = false;
};

TEST(TovrixOutOfMemory, AnOpenThatRunsOutOfMemoryAnswersAnErrorAndNoExceptionReachesTheHost)
{
  // Loaded first, so that the allocations of its code can be told apart; the Component Manager
  // opens the same object.
  void* library = dlopen(TOVRIX_BUNDLE_PATH "/Contents/MacOS/TOVRIX", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const void* code = dlsym(library, "TOVRIX_Entry");
  ASSERT_NE(code, nullptr);
  ASSERT_EQ(RegisterComponentBundle(TOVRIX_BUNDLE_PATH, nullptr), noErr);
  ComponentDescription description = AUComponentDescription(kTOVRIXDescription);
  Component component = FindNextComponent(nullptr, &description);
  ASSERT_NE(component, nullptr);

  const long failures = FailEachAllocation(
      code,
      [&]
      {
        Opened opened;
        try
        {
          opened.status = OpenAComponent(component, &opened.instance);
        }
        catch (...)
        {
          opened.threw = true;
        }
        return opened;
      },
      [](const Opened& opened, bool failed)
      {
        EXPECT_FALSE(opened.threw) << "an exception reached the host";
        EXPECT_EQ(opened.status, failed ? OSErr{memFullErr} : OSErr{noErr});
        EXPECT_EQ(opened.instance == nullptr, failed);
        if (opened.instance) CloseComponent(opened.instance);
      });
  // The constructor builds the parameters, the presets and the editor.
  EXPECT_GT(failures, 50);
  dlclose(library);
}
} // namespace
