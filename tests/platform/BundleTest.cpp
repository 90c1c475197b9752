// Bundles: the probe bundle read from its folder, its resources and executable, one object per
// folder, lookup by identifier, and the main bundle.
#include "TestSupport.h"

#include "ProbeState.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace
{

// The final true marks the path as a folder. The caller owns the returned reference and must hold
// or release it.
CFBundleRef createBundle(const std::string& folder)
{
  CFHolder<CFURLRef> url(CFURLCreateFromFileSystemRepresentation(
      nullptr, reinterpret_cast<const UInt8*>(folder.c_str()), static_cast<CFIndex>(folder.size()),
      true));
  return CFBundleCreate(nullptr, url);
}

std::string pathOf(CFURLRef url)
{
  return utf8(CFHolder<CFStringRef>(CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle)));
}

// Resolves symbolic links, because bundle and executable paths are expected in resolved form. A
// path that cannot be resolved gives an empty string, which then fails the comparison with a real
// location.
std::string realPath(const char* path)
{
  char resolved[PATH_MAX];
  return realpath(path, resolved) ? resolved : "";
}

TEST(BundleTest, TheProbeBundleIsReadFromItsInfoPlist)
{
  CFHolder<CFBundleRef> bundle(createBundle(PROBE_BUNDLE));
  ASSERT_NE(bundle.get(), nullptr);
  EXPECT_EQ(utf8(CFBundleGetIdentifier(bundle)), "com.tovrix.tests.PlatformProbe");
  EXPECT_EQ(utf8(static_cast<CFStringRef>(
                CFBundleGetValueForInfoDictionaryKey(bundle, kCFBundleExecutableKey))),
            "PlatformProbe");
  // Info dictionary values come back untyped, so each is cast to the type its key is expected to
  // hold.
  EXPECT_EQ(CFArrayGetCount(static_cast<CFArrayRef>(
                CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("Components")))),
            1);

  CFHolder<CFURLRef> location(CFBundleCopyBundleURL(bundle));
  EXPECT_EQ(pathOf(location), realPath(PROBE_BUNDLE));
  CFHolder<CFURLRef> executable(CFBundleCopyExecutableURL(bundle));
  EXPECT_EQ(pathOf(executable), realPath(PROBE_EXECUTABLE));
  CFHolder<CFURLRef> resources(CFBundleCopyResourcesDirectoryURL(bundle));
  EXPECT_EQ(pathOf(resources), realPath(PROBE_BUNDLE) + "/Contents/Resources");
}

TEST(BundleTest, ResourcesAreFoundByNameAndType)
{
  CFHolder<CFBundleRef> bundle(createBundle(PROBE_BUNDLE));
  CFHolder<CFURLRef> note(
      CFBundleCopyResourceURL(bundle, CFSTR("ProbeNote"), CFSTR("txt"), nullptr));
  EXPECT_EQ(pathOf(note), realPath(PROBE_BUNDLE) + "/Contents/Resources/ProbeNote.txt");
  // With no type given, the name is taken whole, extension included, and must lead to the same
  // file. CFEqual compares the URLs by content, as they may be two objects.
  CFHolder<CFURLRef> whole(
      CFBundleCopyResourceURL(bundle, CFSTR("ProbeNote.txt"), nullptr, nullptr));
  EXPECT_TRUE(CFEqual(note, whole));
  // The file exists, but neither with another type nor inside a subfolder where it does not lie;
  // both lookups answer null.
  EXPECT_EQ(CFBundleCopyResourceURL(bundle, CFSTR("ProbeNote"), CFSTR("png"), nullptr), nullptr);
  EXPECT_EQ(CFBundleCopyResourceURL(bundle, CFSTR("ProbeNote"), CFSTR("txt"), CFSTR("img")),
            nullptr);
}

TEST(BundleTest, OneObjectPerFolderFoundByIdentifierWhileAlive)
{
  // Kept as plain references, released by hand, because the test counts them.
  CFBundleRef first = createBundle(PROBE_BUNDLE);
  // Other tests in the same process (the component registry) may hold the bundle too.
  const CFIndex held = CFGetRetainCount(first);
  // The trailing slash spells the same folder differently. The existing object must come back with
  // one more reference, not a second bundle.
  CFBundleRef second = createBundle(std::string(PROBE_BUNDLE) + "/");
  EXPECT_EQ(first, second);
  EXPECT_EQ(CFGetRetainCount(first), held + 1);
  CFRelease(second);
  CFHolder<CFStringRef> id(makeString("com.tovrix.tests.PlatformProbe"));
  // A lookup by identifier gives no ownership, so its result is not released.
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(id), first);
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.tovrix.tests.nothing")), nullptr);
  CFRelease(first);
}

TEST(BundleTest, TheExecutableLoadsAndGivesItsSymbols)
{
  CFHolder<CFBundleRef> bundle(createBundle(PROBE_BUNDLE));
  // No load is requested first: asking for a symbol has to load the executable by itself.
  void* entry = CFBundleGetFunctionPointerForName(bundle, CFSTR("ProbeEntry"));
  EXPECT_NE(entry, nullptr);
  EXPECT_TRUE(CFBundleIsExecutableLoaded(bundle));
  EXPECT_EQ(CFBundleGetFunctionPointerForName(bundle, CFSTR("NoSuchSymbol")), nullptr);
}

TEST(BundleTest, FoldersThatAreNoBundleGiveNullOrAnEmptyBundle)
{
  // A missing folder gives no bundle at all, unlike the folders below, which exist but have an
  // unreadable property list.
  EXPECT_EQ(createBundle("/nonexistent/folder.component"), nullptr);
  EXPECT_EQ(CFBundleCreate(nullptr, nullptr), nullptr);

  TempDir dir;
  // Text that is no property list, and one nested deeper than any reader follows.
  for (const auto& [name, info] :
       {std::pair<std::string, std::string>{"Broken", "this is not a property list"},
        {"Deep", nestedXmlList(200000)}})
  {
    SCOPED_TRACE(name);
    const auto broken = makeBundle(dir.path(), name, info);
    CFHolder<CFBundleRef> bundle(createBundle(broken.string()));
    // The bundle object is still created, with an empty dictionary. Identifier and executable are
    // then unknown, and loading must fail with an error object.
    ASSERT_NE(bundle.get(), nullptr);
    EXPECT_EQ(CFDictionaryGetCount(CFBundleGetInfoDictionary(bundle)), 0);
    EXPECT_EQ(CFBundleGetIdentifier(bundle), nullptr);
    EXPECT_EQ(CFBundleCopyExecutableURL(bundle), nullptr);
    CFHolder<CFErrorRef> error;
    EXPECT_FALSE(CFBundleLoadExecutableAndReturnError(bundle, error.out()));
    EXPECT_NE(error.get(), nullptr);
  }
}

TEST(BundleTest, AnExecutableThatCannotLoadReportsTheLoadersMessage)
{
  TempDir dir;
  const auto folder = makeBundle(dir.path(), "NotCode", infoPlist("NotCode", ""));
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load. The property list is good here and the file exists, which leaves the refusal to the
  // loader.
  std::ofstream(folder / "Contents" / "MacOS" / "NotCode") << "not an object file";
  CFHolder<CFBundleRef> bundle(createBundle(folder.string()));
  CFHolder<CFErrorRef> error;
  EXPECT_FALSE(CFBundleLoadExecutableAndReturnError(bundle, error.out()));
  const std::string message = utf8(CFHolder<CFStringRef>(CFErrorCopyDescription(error)));
  // Only the file name is looked for, since the rest of the wording is the system loader's.
  EXPECT_NE(message.find("NotCode"), std::string::npos) << message;
  EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
}

TEST(BundleTest, TheMainBundleIsTheRunningProgramsFolder)
{
  CFBundleRef main = CFBundleGetMainBundle();
  ASSERT_NE(main, nullptr);
  // Asking again gives the same object, which the caller does not own and so never releases.
  EXPECT_EQ(main, CFBundleGetMainBundle());
  CFHolder<CFURLRef> executable(CFBundleCopyExecutableURL(main));
  // On Linux this link leads to the running program, and resolving it gives the path to expect.
  EXPECT_EQ(pathOf(executable), realPath("/proc/self/exe"));
  // A test program outside an application bundle has no identifier.
  EXPECT_EQ(CFBundleGetIdentifier(main), nullptr);
  // Its symbols are those of the program and the libraries it loaded.
  EXPECT_EQ(CFBundleGetFunctionPointerForName(main, CFSTR("CFRetain")),
            reinterpret_cast<void*>(&CFRetain));
}

} // namespace
