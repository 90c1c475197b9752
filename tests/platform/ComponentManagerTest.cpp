// The Component Manager as a host uses it: registering bundles, finding and describing
// components, opening and closing instances, and every way a bundle can be unusable.
#include "TestSupport.h"

#include "ProbeState.h"

#include <CoreServices/CoreServices.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace
{

// Each code packs four ASCII characters with the first in the highest byte. The three together
// must stay unique to the probe, because the tests expect exactly one component to match them.
constexpr OSType kProbeType = 0x61756678;         // 'aufx'
constexpr OSType kProbeSubtype = 0x50726231;      // 'Prb1'
constexpr OSType kProbeManufacturer = 0x54767874; // 'Tvxt'

// Registers the probe on each call, so a test can run alone or after others. The count must be 1
// even when the bundle was registered before. The checks are EXPECTs because an ASSERT can't be
// used in a function that returns a value; a missing probe shows up as a null result, which
// callers check.
Component findProbe()
{
  UInt32 count = 0;
  EXPECT_EQ(RegisterComponentBundle(PROBE_BUNDLE, &count), noErr);
  EXPECT_EQ(count, 1u);
  ComponentDescription looking{kProbeType, kProbeSubtype, kProbeManufacturer, 0, 0};
  return FindNextComponent(nullptr, &looking);
}

// Fetches the log through a function exported by the probe's own executable, so the test reads the
// same counters the probe's code updates. The result is null if the export can't be found.
const ProbeCloseLog* closeLog()
{
  CFHolder<CFStringRef> id(makeString("com.tovrix.tests.PlatformProbe"));
  // Registration comes before the lookup below, which finds the bundle by identifier only once it
  // is loaded in this process.
  findProbe();
  auto closes = reinterpret_cast<ProbeClosesFn>(
      CFBundleGetFunctionPointerForName(CFBundleGetBundleWithIdentifier(id), CFSTR("ProbeCloses")));
  return closes ? closes() : nullptr;
}

// Reads a Pascal string: one length byte, then that many characters with no terminator. "Tovrix
// Tests: Probe" has 19 characters, so its handle must hold exactly 20 bytes. The cast keeps
// lengths above 127 from turning negative.
std::string pascal(Handle h)
{
  const auto length = static_cast<unsigned char>((*h)[0]);
  EXPECT_EQ(GetHandleSize(h), length + 1);
  return std::string(*h + 1, length);
}

TEST(ComponentManagerTest, RegisteringTwiceKeepsOneComponent)
{
  ASSERT_NE(findProbe(), nullptr);
  ComponentDescription probes{kProbeType, kProbeSubtype, kProbeManufacturer, 0, 0};
  const long before = CountComponents(&probes);
  UInt32 count = 0;
  // The trailing slash spells the same path differently. It must still be recognised as the bundle
  // already registered, while the count goes on reporting the one component the bundle describes.
  EXPECT_EQ(RegisterComponentBundle((std::string(PROBE_BUNDLE) + "/").c_str(), &count), noErr);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(CountComponents(&probes), before);
  EXPECT_EQ(before, 1);
  // The registered bundle is alive, so the plug-in can find its own resources by identifier.
  CFHolder<CFStringRef> id(makeString("com.tovrix.tests.PlatformProbe"));
  EXPECT_NE(CFBundleGetBundleWithIdentifier(id), nullptr);
}

TEST(ComponentManagerTest, DescriptionsMatchWithZeroAsWildcardAndFlagsUnderTheMask)
{
  const Component probe = findProbe();
  ASSERT_NE(probe, nullptr);
  struct Case
  {
    ComponentDescription looking;
    bool found;
  };
  // In the last two cases flag bit 0 is asked for, and the probe has it clear. With mask 1 the bit
  // is compared and the match fails; with mask 0 it is ignored and the probe is found.
  const Case cases[] = {
      {{kProbeType, kProbeSubtype, kProbeManufacturer, 0, 0}, true},
      {{0, kProbeSubtype, 0, 0, 0}, true},
      {{0, 0, kProbeManufacturer, 0, 0}, true},
      {{kProbeType, kProbeSubtype, 0x6E6F6E65 /* 'none' */, 0, 0}, false},
      {{0x61756D75 /* 'aumu' */, kProbeSubtype, 0, 0, 0}, false},
      {{kProbeType, kProbeSubtype, kProbeManufacturer, 1, 1}, false},
      {{kProbeType, kProbeSubtype, kProbeManufacturer, 1, 0}, true},
  };
  for (const Case& c : cases)
  {
    // A mutable copy, since the table is const and the search takes a plain pointer.
    ComponentDescription looking = c.looking;
    Component found = nullptr;
    // Walks every match instead of taking the first, because a wide description can match other
    // components too. The manufacturer alone, for example, also fits the bundles that other tests
    // register in this process.
    for (Component it = FindNextComponent(nullptr, &looking); it;
         it = FindNextComponent(it, &looking))
      if (it == probe) found = it;
    EXPECT_EQ(found != nullptr, c.found)
        << std::hex << looking.componentSubType << " " << looking.componentManufacturer;
  }
  // A starting point that was never registered must end the search with null. The address is
  // invented, so following it as a pointer would crash.
  EXPECT_EQ(FindNextComponent(reinterpret_cast<Component>(uintptr_t{0xDEAD0000}), nullptr),
            nullptr);
}

TEST(ComponentManagerTest, InfoReportsTheRegisteredDescriptionForComponentAndInstance)
{
  const Component probe = findProbe();
  ComponentInstance instance = nullptr;
  ASSERT_EQ(OpenAComponent(probe, &instance), noErr);
  // An open instance is accepted wherever a component is asked for, so both go through the same
  // checks and must give the same answers.
  for (auto* target : {probe, reinterpret_cast<Component>(instance)})
  {
    ComponentDescription description{};
    // The handles start empty, so GetComponentInfo has to grow them to fit the strings. They still
    // belong to the test, which disposes of them in each round.
    Handle name = NewHandle(0);
    Handle info = NewHandle(0);
    ASSERT_EQ(GetComponentInfo(target, &description, name, info, nullptr), noErr);
    EXPECT_EQ(description.componentType, kProbeType);
    EXPECT_EQ(description.componentSubType, kProbeSubtype);
    EXPECT_EQ(description.componentManufacturer, kProbeManufacturer);
    EXPECT_EQ(description.componentFlagsMask, 0u);
    EXPECT_EQ(pascal(name), "Tovrix Tests: Probe");
    EXPECT_EQ(pascal(info), "Records every call it receives");
    DisposeHandle(name);
    DisposeHandle(info);
  }
  EXPECT_EQ(CloseComponent(instance), noErr);
  ComponentDescription description{};
  EXPECT_EQ(GetComponentInfo(reinterpret_cast<Component>(instance), &description, nullptr, nullptr,
                             nullptr),
            invalidComponentID);
}

TEST(ComponentManagerTest, OpenPassesTheNewInstanceAndStorageComesBackUntilClose)
{
  const Component probe = findProbe();
  const ProbeCloseLog* closes = closeLog();
  ASSERT_NE(closes, nullptr);
  // The log adds up over the life of the process, and other tests close instances too, so only the
  // difference from this value means anything.
  const int closesBefore = closes->closes;

  ComponentInstance instance = nullptr;
  ASSERT_EQ(OpenAComponent(probe, &instance), noErr);
  ASSERT_NE(instance, nullptr);
  // The probe stores its state while handling the open call, and the manager hands the same
  // pointer back here.
  auto* state = reinterpret_cast<ProbeState*>(GetComponentInstanceStorage(instance));
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->self, instance);
  EXPECT_EQ(state->open.what, kComponentOpenSelect);
  EXPECT_EQ(state->open.words[0], reinterpret_cast<long>(instance));
  EXPECT_EQ(state->open.words[1], reinterpret_cast<long>(instance));
  // No storage can reach the open call, since the probe sets it only during that call. Later calls
  // do receive it, as the version request below shows.
  EXPECT_EQ(state->open.storage, nullptr);

  EXPECT_EQ(GetComponentVersion(instance), kProbeVersion);
  EXPECT_EQ(state->last.storage, state);

  ComponentInstance second = OpenComponent(probe);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, instance);
  // Each open must produce separate state, or closing the first instance would disturb the second.
  EXPECT_NE(GetComponentInstanceStorage(second), GetComponentInstanceStorage(instance));

  EXPECT_EQ(CloseComponent(instance), noErr);
  EXPECT_EQ(closes->closes, closesBefore + 1);
  // Only the address is compared. The state must not be read once its instance is closed.
  EXPECT_EQ(closes->lastStorage, state);
  EXPECT_EQ(CloseComponent(second), noErr);

  // A closed instance answers errors and touches nothing.
  EXPECT_EQ(GetComponentInstanceStorage(instance), nullptr);
  // A local whose address is offered as storage to the closed instance, which must ignore it.
  int stray = 0;
  SetComponentInstanceStorage(instance, reinterpret_cast<Handle>(&stray));
  EXPECT_EQ(GetComponentVersion(instance), badComponentInstance);
  EXPECT_EQ(CloseComponent(instance), invalidComponentID);
  // Two closes succeeded, so the total is two above the start. The refused third close must not
  // reach the probe.
  EXPECT_EQ(closes->closes, closesBefore + 2);
  EXPECT_EQ(OpenComponent(nullptr), nullptr);
  EXPECT_EQ(OpenAComponent(probe, nullptr), paramErr);
}

// The entry point reports failure from its open call. The manager must still send a close, so that
// whatever the component stored before failing can be released, and only then return the error.
TEST(ComponentManagerTest, AnOpenThatFailsIsClosedAndLeavesNoInstance)
{
  TempDir dir;
  const auto folder =
      makeBundle(dir.path(), "Failing",
                 infoPlist("Failing", componentEntry("aufx", "Fail", "Tvxt", "ProbeFailingEntry")),
                 PROBE_EXECUTABLE);
  ASSERT_EQ(RegisterComponentBundle(folder.c_str(), nullptr), noErr);
  ComponentDescription looking{0, 0x4661696C /* 'Fail' */, 0, 0, 0};
  const Component failing = FindNextComponent(nullptr, &looking);
  ASSERT_NE(failing, nullptr);
  // Starts as a non-null pointer, so the null check below proves that the failed open cleared it.
  ComponentInstance instance = reinterpret_cast<ComponentInstance>(&looking);
  EXPECT_EQ(OpenAComponent(failing, &instance), static_cast<OSErr>(kProbeOpenFailure));
  EXPECT_EQ(instance, nullptr);

  // The copied executable is loaded on its own, with its own log of closes.
  CFHolder<CFStringRef> id(makeString("com.tovrix.tests.Failing"));
  auto closes = reinterpret_cast<ProbeClosesFn>(
      CFBundleGetFunctionPointerForName(CFBundleGetBundleWithIdentifier(id), CFSTR("ProbeCloses")));
  ASSERT_NE(closes, nullptr);
  // This copy's log starts at zero, so the count is absolute here. The non-null storage shows that
  // what was set during the failed open was handed to the close.
  EXPECT_EQ(closes()->closes, 1);
  EXPECT_NE(closes()->lastStorage, nullptr);
}

TEST(ComponentManagerTest, UnusableBundlesGiveClearErrors)
{
  TempDir dir;
  struct Case
  {
    const char* name;
    std::string plist;
    bool withExecutable;
    OSStatus registration;
  };
  // The executable is present in each case, so only the property list can cause the refusal:
  // unreadable text, a root that isn't a dictionary, no component list, a three-character subtype,
  // no entry point, or a version given as a string.
  const Case cases[] = {
      {"Garbage", "garbage", true, coreFoundationUnknownErr},
      {"NotADictionary", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>", true,
       coreFoundationUnknownErr},
      {"NoComponents",
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleExecutable</key>"
       "<string>NoComponents</string></dict></plist>",
       true, coreFoundationUnknownErr},
      {"ShortCode", infoPlist("ShortCode", componentEntry("aufx", "Bad", "Tvxt", "ProbeEntry")),
       true, coreFoundationUnknownErr},
      {"NoEntryName",
       infoPlist("NoEntryName",
                 "<key>type</key><string>aufx</string><key>subtype</key><string>Bad2</string>"
                 "<key>manufacturer</key><string>Tvxt</string><key>name</key><string>x</string>"
                 "<key>version</key><integer>1</integer>"),
       true, coreFoundationUnknownErr},
      {"StringVersion",
       infoPlist("StringVersion",
                 "<key>type</key><string>aufx</string><key>subtype</key><string>Bad3</string>"
                 "<key>manufacturer</key><string>Tvxt</string><key>name</key><string>x</string>"
                 "<key>version</key><string>1</string><key>entryPoint</key>"
                 "<string>ProbeEntry</string>"),
       true, coreFoundationUnknownErr},
  };
  for (const Case& c : cases)
  {
    const auto folder =
        makeBundle(dir.path(), c.name, c.plist, c.withExecutable ? PROBE_EXECUTABLE : "");
    // Starts at 99 so that the zero expected below must have been written by the failing call.
    UInt32 count = 99;
    EXPECT_EQ(RegisterComponentBundle(folder.c_str(), &count), c.registration) << c.name;
    EXPECT_EQ(count, 0u) << c.name;
  }
  EXPECT_EQ(RegisterComponentBundle(nullptr, nullptr), paramErr);
  EXPECT_EQ(RegisterComponentBundle((dir.path() / "Missing.component").c_str(), nullptr), fnfErr);
  // A folder that exists but holds no property list gives the same error as a missing one.
  std::filesystem::create_directories(dir.path() / "Empty.component");
  EXPECT_EQ(RegisterComponentBundle((dir.path() / "Empty.component").c_str(), nullptr), fnfErr);
  ComponentDescription bad{0, 0, 0, 0, 0};
  for (const char* subtype : {"Bad2", "Bad3"})
  {
    // Packs the characters as the constants above do: "Bad2" becomes 0x42616432. A refused bundle
    // must leave nothing behind for a search to find.
    bad.componentSubType =
        static_cast<OSType>(subtype[0] << 24 | subtype[1] << 16 | subtype[2] << 8 | subtype[3]);
    EXPECT_EQ(FindNextComponent(nullptr, &bad), nullptr) << subtype;
  }
}

TEST(ComponentManagerTest, ABundleWithoutItsExecutableOrEntryRegistersButDoesNotOpen)
{
  TempDir dir;
  struct Case
  {
    const char* name;
    const char* subtype;
    // The same four characters as the subtype, packed for the search. Change both together, or the
    // lookup below finds nothing.
    OSType code;
    const char* entry;
    bool withExecutable;
  };
  const Case cases[] = {
      {"NoExecutable", "Nexe", 0x4E657865, "ProbeEntry", false},
      {"NoEntry", "Nent", 0x4E656E74, "NoSuchEntry", true},
  };
  for (const Case& c : cases)
  {
    const auto folder = makeBundle(
        dir.path(), c.name, infoPlist(c.name, componentEntry("aufx", c.subtype, "Tvxt", c.entry)),
        c.withExecutable ? PROBE_EXECUTABLE : "");
    ASSERT_EQ(RegisterComponentBundle(folder.c_str(), nullptr), noErr) << c.name;
    ComponentDescription looking{0, c.code, 0, 0, 0};
    const Component component = FindNextComponent(nullptr, &looking);
    ASSERT_NE(component, nullptr) << c.name;
    ComponentInstance instance = nullptr;
    // Registration needs only the property list; the executable and its entry point matter when an
    // instance is opened. Both problems give the same error, and OpenComponent, which has no error
    // to return, answers null.
    EXPECT_EQ(OpenAComponent(component, &instance), unresolvedComponentDLLErr) << c.name;
    EXPECT_EQ(instance, nullptr);
    EXPECT_EQ(OpenComponent(component), nullptr);
  }
}

TEST(ComponentManagerTest, InstancesOpenCallAndCloseFromManyThreadsAtOnce)
{
  const Component probe = findProbe();
  ASSERT_NE(probe, nullptr);
  std::vector<std::thread> threads;
  // One slot per thread, so the threads count without a lock. The slots are read only after the
  // joins.
  std::vector<int> failures(4, 0);
  for (size_t t = 0; t < failures.size(); ++t)
    threads.emplace_back(
        [&, t]
        {
          for (int i = 0; i < 200; ++i)
          {
            ComponentInstance instance = OpenComponent(probe);
            // The order matters: storage is read while the instance is open, and the last call
            // must find it closed. That last check also needs closed instance values not to be
            // reused, since another thread may be opening one at that moment.
            const bool ok =
                instance && GetComponentVersion(instance) == kProbeVersion &&
                reinterpret_cast<ProbeState*>(GetComponentInstanceStorage(instance))->self ==
                    instance &&
                CloseComponent(instance) == noErr &&
                GetComponentVersion(instance) == badComponentInstance;
            failures[t] += ok ? 0 : 1;
            // Registers again while other threads open and close, so the component list is used
            // and updated at the same time.
            RegisterComponentBundle(PROBE_BUNDLE, nullptr);
          }
        });
  for (std::thread& thread : threads)
    thread.join();
  for (int f : failures)
    EXPECT_EQ(f, 0);
}

TEST(ComponentManagerTest, HandlesResizeKeepingTheirBytes)
{
  Handle h = NewHandle(3);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetHandleSize(h), 3);
  std::memcpy(*h, "abc", 3);
  ASSERT_EQ(SetHandleSize(h, 6), noErr);
  // Growing must keep the old bytes and zero the new ones. The explicit length of 6 is needed
  // because a string built from the literal alone would stop at the first zero.
  EXPECT_EQ(std::string(*h, 6), std::string("abc\0\0\0", 6));
  ASSERT_EQ(SetHandleSize(h, 1), noErr);
  // The bytes are reached through the handle again after each resize, because the block itself may
  // have moved.
  EXPECT_EQ(**h, 'a');
  EXPECT_EQ(SetHandleSize(h, -1), paramErr);
  EXPECT_EQ(SetHandleSize(nullptr, 1), nilHandleErr);
  EXPECT_EQ(NewHandle(-1), nullptr);
  DisposeHandle(h);
  DisposeHandle(nullptr);
}

} // namespace
