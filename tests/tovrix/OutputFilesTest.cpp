// What the tool does to the files it writes: never an input, all of a command's outputs or none,
// devices and FIFOs written through rather than replaced, modes kept, long names, errors on
// standard output and in PNG writes, and no temporary file left when a signal ends it.

#include "AudioFile.h"
#include "RunTool.h"
#include "TestAudio.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>

using namespace tovrix::host;

namespace
{

std::string shown(const std::vector<std::string>& args)
{
  std::string text;
  for (const auto& a : args)
    text += a + " ";
  return text;
}

// Uses lstat so that a symbolic link reports its own type, not its target's; the checks that a
// link was not replaced rest on this. The result includes the file type bits, and is 0 when the
// path cannot be examined.
mode_t modeOf(const std::string& path)
{
  struct stat st
  {
  };
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// The temporary files of the tool that are in the folder now.
std::vector<std::string> temporaries(const TempDir& dir)
{
  // Either pattern is enough, so the names of the tests' own files must contain neither.
  std::vector<std::string> found;
  for (const auto& name : dir.entries())
    if (name.rfind(".tovrix-", 0) == 0 || name.find(".tmp") != std::string::npos)
      found.push_back(name);
  return found;
}

} // namespace

TEST(OutputFiles, AnOutputThatIsAnInputIsRefusedAndTheInputKept)
{
  TempDir dir;
  const std::string in = dir.file("same.wav");
  writeAudio(in, noise(2, 3000), SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  // A hard link has a path of its own and no target to resolve, so comparing path names cannot
  // reveal that it is the input; the file's identity has to be compared.
  ASSERT_EQ(::link(in.c_str(), dir.file("hard.wav").c_str()), 0);
  ASSERT_EQ(::symlink(in.c_str(), dir.file("soft.wav").c_str()), 0);
  const std::string preset = dir.file("p.aupreset");
  ASSERT_EQ(runTool({"preset", "save", preset, "--set", "GainL=3"}).status, 0);
  const std::string audioBytes = readText(in);
  const std::string presetBytes = readText(preset);
  // The same file under another spelling, which a plain comparison of strings would take for a
  // different one.
  const std::string dotted = dir.path().string() + "/./same.wav";

  struct Case
  {
    std::vector<std::string> args;
    std::string message;
  };
  // Input and output are also tried both in disguise: soft.wav as the input and the dotted path as
  // the output lead to the same file. The preset counts as an input for every command that loads
  // one.
  const std::vector<Case> cases = {
      {{"render", in, in}, "cannot write " + in + ": it is the same file as the input " + in},
      {{"render", in, dir.file("hard.wav")}, "it is the same file as the input " + in},
      {{"render", in, dir.file("soft.wav")}, "it is the same file as the input " + in},
      {{"render", dir.file("soft.wav"), dotted}, "it is the same file as the input"},
      {{"render", in, preset, "--preset", preset}, "it is the same file as the input " + preset},
      {{"preset", "save", preset, "--preset", preset, "--set", "GainL=1"},
       "it is the same file as the input " + preset},
      {{"response", preset, "--preset", preset}, "it is the same file as the input " + preset},
      {{"editor", preset, "--preset", preset}, "it is the same file as the input " + preset},
  };
  for (const auto& c : cases)
  {
    const ToolResult r = runTool(c.args);
    EXPECT_EQ(r.status, 1) << shown(c.args);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << shown(c.args) << "\n" << r.err;
    // Compared after each case, not once at the end, so that a failure names the command that
    // damaged the input.
    EXPECT_EQ(readText(in), audioBytes) << shown(c.args);
    EXPECT_EQ(readText(preset), presetBytes) << shown(c.args);
  }
  EXPECT_TRUE(S_ISLNK(modeOf(dir.file("soft.wav"))));
  EXPECT_TRUE(temporaries(dir).empty());
}

TEST(OutputFiles, ACommandCommitsAllItsOutputsOrNone)
{
  TempDir dir;
  const std::string keep = dir.file("keep.png");
  std::ofstream(keep) << "an earlier plot";

  struct Case
  {
    std::vector<std::string> args;
    std::string message;
  };
  // In the first case keep.png could be written but the CSV could not, as its folder does not
  // exist; the picture must then stay as it was. The others name one file for both outputs, the
  // last through a different spelling.
  const std::vector<Case> cases = {
      {{"response", keep, "--csv", dir.file("nodir/x.csv")},
       "cannot write " + dir.file("nodir/x.csv")},
      {{"response", keep, "--csv", keep}, "it is the same file as the other output " + keep},
      {{"response", dir.file("x.png"), "--csv", dir.file("x.png")},
       "it is the same file as the other output"},
      {{"response", dir.file("x.png"), "--csv", dir.path().string() + "/./x.png"},
       "it is the same file as the other output"},
  };
  for (const auto& c : cases)
  {
    const ToolResult r = runTool(c.args);
    EXPECT_EQ(r.status, 1) << shown(c.args);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << shown(c.args) << "\n" << r.err;
    EXPECT_EQ(readText(keep), "an earlier plot") << shown(c.args);
    auto entries = dir.entries();
    // The whole listing is compared, so a stray x.png, x.csv or temporary file fails the case as
    // well.
    EXPECT_EQ(entries, std::vector<std::string>{"keep.png"}) << shown(c.args);
  }
  // Both outputs complete: both are there.
  ASSERT_EQ(runTool({"response", keep, "--csv", dir.file("x.csv")}).status, 0);
  // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of one.
  EXPECT_EQ(readText(keep).substr(1, 3), "PNG");
  EXPECT_EQ(readText(dir.file("x.csv")).rfind("frequency_hz,magnitude_db\n", 0), 0U);
}

TEST(OutputFiles, DevicesAndFifosAreWrittenThroughAndModesKept)
{
  TempDir dir;
  const std::string in = dir.file("in.wav");
  writeAudio(in, noise(1, 2000), SF_FORMAT_WAV | SF_FORMAT_PCM_16);

  // A null device node of the test's own where it may make one, a link to /dev/null anyway.
  const std::string node = dir.file("mynull");
  // Character device 1,3 is the null device on Linux. Creating a node usually needs privileges, so
  // a failure here only leaves out the cases that use it.
  const bool madeNode = ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  const std::string link = dir.file("null.wav");
  ASSERT_EQ(::symlink("/dev/null", link.c_str()), 0);
  const std::string linkPng = dir.file("null.png");
  ASSERT_EQ(::symlink("/dev/null", linkPng.c_str()), 0);

  struct Case
  {
    std::vector<std::string> args;
    std::string path;
  };
  std::vector<Case> cases = {
      {{"render", in, link}, link},
      {{"response", linkPng}, linkPng},
  };
  // The editor's picture too, where this build can show the editor.
  if (TOVRIX_COCOA_VIEW) cases.push_back({{"editor", linkPng}, linkPng});
  if (madeNode)
  {
    cases.push_back({{"response", node}, node});
    cases.push_back({{"preset", "save", node}, node});
  }
  for (const auto& c : cases)
  {
    const mode_t before = modeOf(c.path);
    const ToolResult r = runTool(c.args);
    EXPECT_EQ(r.status, 0) << shown(c.args) << "\n" << r.err;
    // A tool that renamed a finished file over the path would turn the link or device into a
    // regular file, and the type bits in the mode would change.
    EXPECT_EQ(modeOf(c.path), before) << shown(c.args) << ": replaced";
  }
  EXPECT_TRUE(S_ISCHR(modeOf("/dev/null")));

  // A FIFO: the reader on the other end gets the picture, and the FIFO stays.
  const std::string fifo = dir.file("plot.png");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::string received;
  std::atomic<bool> toolDone{false};
  // Without blocking, so that a tool that replaced the FIFO instead fails the test, not hangs it.
  std::thread reader(
      [&]
      {
        // A non-blocking open for reading succeeds at once, even with no writer yet. From then on
        // a read gives 0 while nobody has the FIFO open for writing, and -1 while a writer has it
        // open but has sent nothing.
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        char chunk[65536];
        while (fd >= 0)
        {
          const ssize_t n = ::read(fd, chunk, sizeof(chunk));
          if (n > 0) received.append(chunk, static_cast<std::size_t>(n));
          // A read of 0 also happens before the tool has opened the FIFO, so it counts as the end
          // only once data has arrived or the tool has finished.
          if (n == 0 && (toolDone || !received.empty())) break;
          if (n <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ::close(fd);
      });
  const ToolResult piped = runTool({"response", fifo});
  // Has to be set before the join: if nothing was ever received, this flag is what lets the reader
  // leave its loop. The join in turn makes it sound to look at the received bytes.
  toolDone = true;
  reader.join();
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(received.substr(1, 3), "PNG");
  EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));

  // A socket cannot hold a file: refused, and left as it is.
  const std::string socketPath = dir.file("s.png");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying at most one byte less than the field holds keeps the terminating zero from the
  // initialisation. The bind below then creates the socket's entry in the folder.
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  const ToolResult refused = runTool({"response", socketPath});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("cannot write " + socketPath + ": it is a socket"), std::string::npos)
      << refused.err;
  EXPECT_TRUE(S_ISSOCK(modeOf(socketPath)));
  ::close(sock);

  // A private file stays private; a name of 252 bytes, legal, is written.
  const std::string secret = dir.file("secret.png");
  std::ofstream(secret) << "old";
  ::chmod(secret.c_str(), 0600);
  ASSERT_EQ(runTool({"response", secret}).status, 0);
  // The mask drops the file type and leaves the permission bits, including set-id and sticky.
  EXPECT_EQ(modeOf(secret) & 07777, 0600U);
  EXPECT_EQ(readText(secret).substr(1, 3), "PNG");
  // 248 letters and ".wav" make 252 bytes, where common file systems allow 255. A temporary name
  // formed by adding more than three characters to this one would be too long to create.
  const std::string longName = dir.file(std::string(248, 'n') + ".wav");
  const ToolResult named = runTool({"render", in, longName});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(readAudio(longName).frames(), 2000U);
  EXPECT_TRUE(temporaries(dir).empty());
}

TEST(OutputFiles, WriteErrorsGiveTheSystemsReason)
{
  TempDir dir;
  ToolStreams full;
  // Every write to /dev/full fails with "No space left on device", which gives a full disk without
  // filling one.
  full.stdoutPath = "/dev/full";
  const ToolResult params = runTool({"params"}, full);
  EXPECT_EQ(params.status, 1);
  EXPECT_EQ(params.err, "tovrix: cannot write standard output: No space left on device\n");

  ASSERT_EQ(::symlink("/dev/full", dir.file("full.png").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/full", dir.file("full.wav").c_str()), 0);
  const std::string in = dir.file("in.wav");
  // A second of audio, so that the render has plenty of data to write.
  writeAudio(in, noise(1, 48000), SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  std::vector<std::vector<std::string>> commands = {{"response", dir.file("full.png")},
                                                    {"render", in, dir.file("full.wav")}};
  if (TOVRIX_COCOA_VIEW) commands.push_back({"editor", dir.file("full.png")});
  for (const auto& args : commands)
  {
    const ToolResult r = runTool(args);
    EXPECT_EQ(r.status, 1) << shown(args);
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << shown(args) << r.err;
  }
}

TEST(OutputFiles, ASignalLeavesNoTemporaryFileAndEndsByThatSignal)
{
  TempDir dir;
  const std::string in = dir.file("long.wav");
  // A minute of stereo, 2880000 frames, rendered with a block of 1, keeps the command busy long
  // enough for the signal to reach it midway.
  writeAudio(in, noise(2, 48000 * 60), SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  std::vector<std::string> manyDrags = {"editor", dir.file("e.png")};
  for (int i = 0; i < 2000; ++i)
  {
    manyDrags.push_back("--drag");
    // The drags alternate between -40 and 40, starting with -40, so that each one asks for a
    // change from the last.
    manyDrags.push_back("98,490,0," + std::to_string(i % 2 ? 40 : -40));
  }
  struct Case
  {
    std::vector<std::string> args;
    int signal;
  };
  std::vector<Case> cases = {
      {{"render", in, dir.file("out.wav"), "--block", "1"}, SIGINT},
      {{"render", in, dir.file("out.wav"), "--block", "1"}, SIGTERM},
  };
  // A long editor run too, where this build can show the editor.
  if (TOVRIX_COCOA_VIEW) cases.insert(cases.end(), {{manyDrags, SIGINT}, {manyDrags, SIGTERM}});
  for (const auto& c : cases)
  {
    const RunningTool tool = startTool(c.args);
    // Once the temporary output exists the command is under way.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waiting for the file rather than a fixed time makes the signal land while there is something
    // to clean up. The deadline turns a tool that never creates one into a failure instead of a
    // hang.
    while (temporaries(dir).empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(temporaries(dir).empty()) << shown(c.args) << ": no temporary file appeared";
    ::kill(tool.pid, c.signal);
    const ToolResult r = waitTool(tool);
    // The shell's convention for death by signal: 130 for SIGINT, which is 2, and 143 for SIGTERM,
    // which is 15.
    EXPECT_EQ(r.status, 128 + c.signal) << c.args[0] << "\n" << r.err;
    EXPECT_EQ(temporaries(dir), std::vector<std::string>{}) << c.args[0];
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.wav")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("e.png")));
  }
}
