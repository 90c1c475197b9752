// Bundles by identifier and their resources.

#include <Foundation/NSAutoreleasePool.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSString.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

// The string comes from a class factory, so by the Cocoa convention the caller does not own it and
// must not release it. A pool has to be in place first; the fixture's mPool or a test's own pool
// provides it.
NSString* S(const char* text)
{
  return NSString::stringWithUTF8String(text);
}

class BundleTest : public ::testing::Test
{
protected:
  BundleTest()
  {
    // One folder per test process: ctest runs the tests side by side.
    mPath = std::filesystem::temp_directory_path() /
            ("appkit-bundle-" + std::to_string(getpid()) + ".component");
    // A crashed earlier run with the same process id may have left its folder behind.
    std::filesystem::remove_all(mPath);
    std::filesystem::create_directories(mPath / "Contents/Resources/img");
    // No Probe file is written here, yet a test expects its path, so executablePath has to be
    // built from the plist entry.
    std::filesystem::create_directories(mPath / "Contents/MacOS");
    // The temporary stream closes at the end of the statement, so the plist is complete on disk
    // before a test opens the bundle.
    std::ofstream(mPath / "Contents/Info.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>com.example.appkit.test</string>
<key>CFBundleExecutable</key><string>Probe</string>
</dict></plist>
)";
    // The tests compare paths only, so the content need not be a real image.
    std::ofstream(mPath / "Contents/Resources/bg.png") << "png";
    std::ofstream(mPath / "Contents/Resources/img/knob.png") << "png";
  }
  ~BundleTest() override { std::filesystem::remove_all(mPath); }

  // Declared first, so it is destroyed last: autoreleased bundles and strings outlive the
  // destructor body that removes the folder.
  NSAutoreleasePool mPool;
  std::filesystem::path mPath;
};

TEST_F(BundleTest, ABundleIsFoundByItsIdentifierWhileItLives)
{
  // The bundle has to be opened before the lookup, because an identifier alone says nothing about
  // where the temporary folder is.
  NSBundle* opened = NSBundle::bundleWithPath(S(mPath.c_str()));
  ASSERT_NE(opened, nullptr);
  NSBundle* found = NSBundle::bundleWithIdentifier(S("com.example.appkit.test"));
  ASSERT_NE(found, nullptr);
  // Compared with isEqual, so the test does not insist on getting the same object back.
  EXPECT_TRUE(found->isEqual(opened));
  EXPECT_STREQ(found->bundleIdentifier()->UTF8String(), "com.example.appkit.test");
  EXPECT_EQ(found->bundlePath()->utf8(), mPath.string());
  EXPECT_EQ(found->executablePath()->utf8(), (mPath / "Contents/MacOS/Probe").string());
  EXPECT_EQ(found->resourcePath()->utf8(), (mPath / "Contents/Resources").string());
  EXPECT_EQ(NSBundle::bundleWithIdentifier(S("com.example.none")), nullptr);
  // A null identifier is a miss like an unknown one, and gives null.
  EXPECT_EQ(NSBundle::bundleWithIdentifier(nullptr), nullptr);
  EXPECT_EQ(NSBundle::bundleWithPath(S("/no/such/folder")), nullptr);
}

TEST_F(BundleTest, ResourcesAreLookedUpByNameAndType)
{
  NSBundle* bundle = NSBundle::bundleWithPath(S(mPath.c_str()));
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->pathForResource(S("bg"), S("png"))->utf8(),
            (mPath / "Contents/Resources/bg.png").string());
  // With a null type the name has to carry the extension itself.
  EXPECT_EQ(bundle->pathForResource(S("bg.png"), nullptr)->utf8(),
            (mPath / "Contents/Resources/bg.png").string());
  // The lookup does not descend into subfolders: knob.png lies in img and is found only when that
  // folder is named, as in the next check.
  EXPECT_EQ(bundle->pathForResource(S("knob"), S("png")), nullptr);
  EXPECT_EQ(bundle->pathForResource(S("knob"), S("png"), S("img"))->utf8(),
            (mPath / "Contents/Resources/img/knob.png").string());
  EXPECT_EQ(bundle->pathForResource(S("missing"), S("png")), nullptr);
  EXPECT_EQ(bundle->pathForResource(nullptr, S("png")), nullptr);
}

TEST(MainBundle, IsTheRunningProgramsFolder)
{
  // This test has no fixture, so it brings its own pool.
  NSAutoreleasePool pool;
  NSBundle* main = NSBundle::mainBundle();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->bundleIdentifier(), nullptr);
  EXPECT_NE(main->bundlePath(), nullptr);
}

} // namespace
