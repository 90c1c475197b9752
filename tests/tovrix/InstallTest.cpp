// The build installed under a prefix, as `make install` installs it: the installed tovrix runs
// from there, moved or not, and loads the component bundle installed beside it.

#include "AudioFile.h"
#include "RunTool.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sndfile.h>

using namespace tovrix::host;

namespace
{

std::string buildDir()
{
  const char* build = std::getenv("TOVRIX_BUILD_DIR");
  return build ? build : ".";
}

Audio ramp(std::size_t frames)
{
  Audio a;
  a.sampleRate = 44100;
  a.channels.assign(2, std::vector<float>(frames));
  for (std::size_t i = 0; i < frames; ++i)
  {
    a.channels[0][i] = static_cast<float>(i % 97) / 97.0F - 0.5F;
    a.channels[1][i] = 0.5F - static_cast<float>(i % 61) / 61.0F;
  }
  return a;
}

} // namespace

TEST(Install, TheInstalledHostRunsAnywhereWithTheBundleInstalledBesideIt)
{
  TempDir dir;
  const std::filesystem::path installed = dir.path() / "installed";
  const ToolResult install =
      runMachineProgram(CMAKE_COMMAND, {"--install", buildDir(), "--prefix", installed.string()});
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  for (const char* part : {"bin/tovrix", "lib/tovrix/libtovrixplatform.so",
                           "lib/tovrix/TOVRIX.component/Contents/Info.plist",
                           "lib/tovrix/TOVRIX.component/Contents/MacOS/TOVRIX",
                           "lib/tovrix/TOVRIX.component/Contents/Resources/bg.png"})
    EXPECT_TRUE(std::filesystem::exists(installed / part)) << part;

  // Moved after installing: nothing in it may name the folder it was installed to or the build.
  const std::filesystem::path moved = dir.path() / "moved";
  std::filesystem::rename(installed, moved);
  const std::string tovrix = (moved / "bin/tovrix").string();

  const ToolResult info = runProgram(tovrix, {"info"});
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("bundle      " + (moved / "lib/tovrix/TOVRIX.component").string()),
            std::string::npos)
      << info.out;

  // The same samples and (where this build has the Cocoa editor) the same editor picture as the
  // tovrix in the build tree gives.
  const std::string in = dir.file("in.wav");
  writeAudio(in, ramp(3000), SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  const std::vector<std::string> sets = {"--set", "GainL=6", "--set", "HCut=2"};
  const ToolResult render = runProgram(
      tovrix, {"render", in, dir.file("installed.wav"), sets[0], sets[1], sets[2], sets[3]});
  ASSERT_EQ(render.status, 0) << render.err;
  ASSERT_EQ(
      runTool({"render", in, dir.file("built.wav"), sets[0], sets[1], sets[2], sets[3]}).status, 0);
  EXPECT_EQ(readAudio(dir.file("installed.wav")).channels,
            readAudio(dir.file("built.wav")).channels);

  if (!TOVRIX_COCOA_VIEW) return;
  ASSERT_EQ(runProgram(tovrix, {"editor", dir.file("installed.png"), sets[0], sets[1]}).status, 0);
  ASSERT_EQ(runTool({"editor", dir.file("built.png"), sets[0], sets[1]}).status, 0);
  EXPECT_EQ(readText(dir.file("installed.png")), readText(dir.file("built.png")));
}
