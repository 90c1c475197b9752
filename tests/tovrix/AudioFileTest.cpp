/*
 * Writes small audio and text files into a temporary folder and checks what comes back: samples,
 * formats, raw bytes and error texts. It also checks AtomicFile, which must leave either the old
 * file or the complete new one. ramp() makes the audio, slurp() reads bytes without decoding them,
 * and expectErrorContaining() looks for a part of a HostError message, since full messages may
 * contain the folder's path.
 */
#include "AudioFile.h"
#include "AtomicFile.h"
#include "HostError.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tovrix::host;

namespace
{

// A rising line per channel, scaled by the channel number so that swapped channels are noticed.
// Channel 0 starts at -0.35 and channel 1 at -0.7, and both end just below the same positive
// value, so one or two channels stay within -1 to 1.
Audio ramp(std::size_t channels, std::size_t frames, double rate)
{
  Audio a;
  a.sampleRate = rate;
  a.channels.assign(channels, std::vector<float>(frames));
  for (std::size_t c = 0; c < channels; ++c)
    for (std::size_t f = 0; f < frames; ++f)
      a.channels[c][f] =
          static_cast<float>((static_cast<double>(f) / frames - 0.5) * (c + 1) * 0.7);
  return a;
}

std::string slurp(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Only a HostError is caught. An exception of another type leaves the helper and fails the test on
// its own.
void expectErrorContaining(const std::function<void()>& call, const std::string& part)
{
  try
  {
    call();
    ADD_FAILURE() << "no error; expected one containing \"" << part << "\"";
  }
  catch (const HostError& e)
  {
    EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
  }
}

} // namespace

TEST(AudioFile, FloatFilesRoundTripBitForBitInEveryContainerThatHoldsFloat)
{
  TempDir dir;
  // The upper-case name checks that the extension is matched without regard to case.
  for (const std::string name : {"mono.wav", "stereo.aiff", "x.AIF"})
  {
    const Audio in = ramp(name == "mono.wav" ? 1 : 2, 1000, 44100);
    const std::string path = dir.file(name);
    writeAudio(path, in, formatForPath(path, SF_FORMAT_FLOAT));
    const Audio out = readAudio(path);
    EXPECT_EQ(out.sampleRate, 44100);
    EXPECT_EQ(out.channels, in.channels) << name;
    EXPECT_EQ(out.format & SF_FORMAT_SUBMASK, SF_FORMAT_FLOAT);
  }
}

TEST(AudioFile, TheSameAudioGivesTheSameBytesWhenWrittenAgain)
{
  TempDir dir;
  const Audio in = ramp(2, 500, 48000);
  // The files are written a second apart, so a time stamp in whole seconds in the header would
  // make their bytes differ.
  writeAudio(dir.file("a.wav"), in, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  ::sleep(1);
  writeAudio(dir.file("b.wav"), in, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  EXPECT_EQ(slurp(dir.file("a.wav")), slurp(dir.file("b.wav")));
}

TEST(AudioFile, IntegerEncodingsKeepTheirFormatAndClipInsteadOfWrapping)
{
  TempDir dir;
  Audio loud = ramp(1, 8, 48000);
  // 1.5 and -1.5 lie outside the range of 16-bit samples. Wrapping would flip their signs, while
  // clipping leaves them at the ends of the range.
  loud.channels[0] = {0.0F, 0.5F, 1.5F, -1.5F, -0.25F, 0.0F, 0.0F, 0.0F};
  const std::string path = dir.file("pcm.flac");
  const int format = formatForPath(path, SF_FORMAT_PCM_16);
  EXPECT_EQ(format, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
  writeAudio(path, loud, format);
  const Audio back = readAudio(path);
  EXPECT_EQ(back.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
  // One 16-bit step is 1/32768, about 0.00003, so the tolerance leaves room for rounding.
  EXPECT_NEAR(back.channels[0][1], 0.5F, 1e-4);
  EXPECT_GT(back.channels[0][2], 0.999F);
  EXPECT_LT(back.channels[0][3], -0.999F);
  EXPECT_EQ(describeFormat(back.format), "FLAC, Signed 16 bit PCM");
}

TEST(AudioFile, FormatsThatCannotBeWrittenAreRefusedByName)
{
  expectErrorContaining([] { formatForPath("out.flac", SF_FORMAT_FLOAT); },
                        "out.flac: a .flac file cannot hold 32 bit float samples");
  expectErrorContaining([] { formatForPath("out.mp4", SF_FORMAT_FLOAT); },
                        "cannot tell the file type of out.mp4");
  // The dot is in the folder's name, so it must not be taken for the file's extension.
  expectErrorContaining([] { formatForPath("dir.wav/out", SF_FORMAT_FLOAT); },
                        "cannot tell the file type");
}

TEST(AudioFile, UnreadableInputsSayWhatIsWrong)
{
  TempDir dir;
  const std::string text = dir.file("notes.wav");
  std::ofstream(text) << "this is not audio";
  const std::string truncated = dir.file("cut.wav");
  writeAudio(truncated, ramp(2, 4000, 48000), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  {
    const std::string whole = slurp(truncated);
    // The bytes are already in memory when the stream empties the file. Thirty bytes end inside
    // the WAV header, before any samples.
    std::ofstream(truncated, std::ios::binary | std::ios::trunc) << whole.substr(0, 30);
  }
  const std::string locked = dir.file("locked.wav");
  writeAudio(locked, ramp(1, 10, 48000), SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  ::chmod(locked.c_str(), 0);

  expectErrorContaining([&] { readAudio(dir.file("missing.wav")); },
                        "missing.wav: No such file or directory");
  expectErrorContaining([&] { readAudio(text); }, "notes.wav is not an audio file");
  expectErrorContaining([&] { readAudio(truncated); }, "cut.wav is not an audio file");
  expectErrorContaining([&] { readAudio(dir.file("")); }, "it is a directory");
  // Root can read the file whatever its permission bits say, so the check is left out there.
  if (::geteuid() != 0) expectErrorContaining([&] { readAudio(locked); }, "Permission denied");
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
  TempDir dir;
  const std::string target = dir.file("keep.txt");
  std::ofstream(target) << "old";
  {
    // No commit() follows, so leaving the block must discard the temporary and keep the old text.
    AtomicFile out(target);
    std::ofstream(out.path()) << "half";
    EXPECT_EQ(slurp(target), "old");
  }
  EXPECT_EQ(slurp(target), "old");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"keep.txt"});

  {
    AtomicFile out(target);
    std::ofstream(out.path()) << "new";
    out.commit();
  }
  EXPECT_EQ(slurp(target), "new");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"keep.txt"});
  struct stat st
  {
  };
  ::stat(target.c_str(), &st);
  // 0044 are the read bits for group and others, and one of them is enough. A temporary kept at
  // owner-only 0600, as mkstemp creates it, would fail here.
  EXPECT_NE(st.st_mode & 0044, 0U) << "the file keeps the permissions of a normal new file";
}

TEST(AtomicFile, UnwritableTargetsAreRefusedUpFront)
{
  TempDir dir;
  // The constructor itself must throw, so a bad target is known before any output is produced.
  expectErrorContaining([&] { AtomicFile(dir.file("no/such/folder/x.wav")); }, "cannot write");
  expectErrorContaining([&] { AtomicFile(dir.file("")); }, "it is a directory");
  expectErrorContaining([] { AtomicFile(""); }, "no output file name");
  EXPECT_TRUE(dir.entries().empty());
}
