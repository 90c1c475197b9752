// URLs: file URLs and their paths, path components, and URLs of other schemes.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{

// Creates URLs from paths or from text and checks their string form, their path and the pieces
// derived from them. fileURL and pathOf are the two directions of the path conversion; fileURL
// hands its caller an owned reference, or null when the path is refused. The flag given to
// fileURL, not the file system, decides whether a URL counts as a directory.
CFURLRef fileURL(const char* path, bool isDirectory)
{
  CFHolder<CFStringRef> text(makeString(path));
  return CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, isDirectory);
}

std::string pathOf(CFURLRef url)
{
  // The copied path is released after its text is taken; a URL without a path would give "<null>".
  return utf8(CFHolder<CFStringRef>(CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle)));
}

TEST(URLTest, FilePathsBecomeEncodedFileURLsAndComeBack)
{
  CFHolder<CFURLRef> url(fileURL("/tmp/My Presets/Warm \xC3\xA9.aupreset", false));
  // The string form is percent-encoded byte by byte, so the space becomes %20 and the two-byte
  // letter %C3%A9, while the path form is plain.
  EXPECT_EQ(utf8(CFURLGetString(url)), "file:///tmp/My%20Presets/Warm%20%C3%A9.aupreset");
  EXPECT_EQ(pathOf(url), "/tmp/My Presets/Warm \xC3\xA9.aupreset");
  UInt8 buffer[64];
  ASSERT_TRUE(CFURLGetFileSystemRepresentation(url, true, buffer, sizeof buffer));
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer), "/tmp/My Presets/Warm \xC3\xA9.aupreset");
  // Ten bytes cannot hold the path, so the call must fail.
  EXPECT_FALSE(CFURLGetFileSystemRepresentation(url, true, buffer, 10));

  // Parsing the encoded text must not encode it again, or the two URLs would differ.
  CFHolder<CFURLRef> parsed(CFURLCreateWithString(nullptr, CFURLGetString(url), nullptr));
  EXPECT_TRUE(CFEqual(parsed, url));
  // An escape needs two hexadecimal digits; this one has one.
  EXPECT_EQ(CFURLCreateWithString(nullptr, CFSTR("file:///bad%2"), nullptr), nullptr);
}

TEST(URLTest, DirectoriesComponentsAndExtensions)
{
  CFHolder<CFURLRef> folder(fileURL("/opt/plugins//TOVRIX.component/", true));
  // The doubled slash is reduced to one, and the closing slash marks a directory.
  EXPECT_EQ(utf8(CFURLGetString(folder)), "file:///opt/plugins/TOVRIX.component/");
  EXPECT_TRUE(CFURLHasDirectoryPath(folder));
  EXPECT_EQ(utf8(CFHolder<CFStringRef>(CFURLCopyLastPathComponent(folder))), "TOVRIX.component");
  EXPECT_EQ(utf8(CFHolder<CFStringRef>(CFURLCopyPathExtension(folder))), "component");

  CFHolder<CFURLRef> parent(CFURLCreateCopyDeletingLastPathComponent(nullptr, folder));
  // The path form drops the closing slash, though the parent still counts as a directory.
  EXPECT_EQ(pathOf(parent), "/opt/plugins");
  EXPECT_TRUE(CFURLHasDirectoryPath(parent));
  // The appended text may span several levels; the flag describes the last one.
  CFHolder<CFURLRef> child(
      CFURLCreateCopyAppendingPathComponent(nullptr, folder, CFSTR("Contents/Info.plist"), false));
  EXPECT_EQ(pathOf(child), "/opt/plugins/TOVRIX.component/Contents/Info.plist");
  EXPECT_FALSE(CFURLHasDirectoryPath(child));

  CFHolder<CFURLRef> root(fileURL("/", true));
  CFHolder<CFURLRef> aboveRoot(CFURLCreateCopyDeletingLastPathComponent(nullptr, root));
  // The root has no parent, so removing a component leaves it in place.
  EXPECT_EQ(pathOf(aboveRoot), "/");
  CFHolder<CFURLRef> plain(fileURL("/opt/README", false));
  // A name without a dot gives null, not an empty string.
  EXPECT_EQ(CFURLCopyPathExtension(plain), nullptr);
}

TEST(URLTest, RelativePathsAreTakenFromTheCurrentFolder)
{
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  CFHolder<CFURLRef> url(fileURL("out/response.png", false));
  // The path is made absolute with the current folder, so the expected text is built from getcwd.
  EXPECT_EQ(pathOf(url), std::string(cwd) + "/out/response.png");
  EXPECT_EQ(fileURL("", false), nullptr);
  EXPECT_EQ(CFURLCreateWithFileSystemPath(nullptr, CFSTR("C:\\x"), kCFURLWindowsPathStyle, false),
            nullptr);
}

TEST(URLTest, OtherSchemesKeepTheirTextAndHaveNoPath)
{
  CFHolder<CFURLRef> web(
      CFURLCreateWithString(nullptr, CFSTR("https://example.invalid/a b"), nullptr));
  ASSERT_NE(web.get(), nullptr);
  // The space stays as written, unlike in URLs made from a path.
  EXPECT_EQ(utf8(CFURLGetString(web)), "https://example.invalid/a b");
  EXPECT_EQ(CFURLCopyFileSystemPath(web, kCFURLPOSIXPathStyle), nullptr);
  EXPECT_EQ(CFURLCreateWithString(nullptr, CFSTR("no scheme here"), nullptr), nullptr);
  // A scheme has to begin with a letter.
  EXPECT_EQ(CFURLCreateWithString(nullptr, CFSTR("1http://x"), nullptr), nullptr);
}

} // namespace
