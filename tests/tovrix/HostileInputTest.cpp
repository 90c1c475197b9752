// Inputs a hostile user or a careless pipeline hands the tool: files whose header lies about the
// length, WAV on a pipe with the streaming placeholder length, preset "files" without an end, and
// settings that clip a 16-bit output.

#include "AudioFile.h"
#include "RunTool.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sndfile.h>

using namespace tovrix::host;

namespace
{

// Each channel starts one radian after the one before, so swapped or duplicated channels show up
// in a comparison.
Audio sine(std::size_t channels, std::size_t frames, float amplitude = 0.5F)
{
  Audio a;
  a.sampleRate = 48000;
  a.channels.assign(channels, std::vector<float>(frames));
  for (std::size_t c = 0; c < channels; ++c)
    for (std::size_t f = 0; f < frames; ++f)
      a.channels[c][f] = amplitude * static_cast<float>(std::sin(0.01 * double(f) + double(c)));
  return a;
}

void writeBytes(const std::string& path, const std::string& bytes)
{
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A FLAC file whose STREAMINFO claims `frames` (a 36-bit count) where it holds far fewer.
std::string lyingFlac(const std::string& path, std::uint64_t frames)
{
  // A genuine file of 4800 frames comes first; only the count in its header is changed afterwards,
  // so the audio itself stays decodable.
  writeAudio(path, sine(1, 4800), SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
  std::string bytes = readText(path);
  // "fLaC", a 4-byte block header, then STREAMINFO: the count is the low nibble of byte 13 and
  // bytes 14 to 17.
  const std::size_t at = 8 + 13;
  // The high nibble of this byte belongs to the sample size and has to survive. For 1000000000
  // frames, 0x3B9ACA00, the low nibble becomes 0 and the next four bytes 3B 9A CA 00, most
  // significant first.
  bytes[at] = static_cast<char>((bytes[at] & 0xF0) | ((frames >> 32) & 0x0F));
  for (int i = 0; i < 4; ++i)
    bytes[at + 1 + i] = static_cast<char>((frames >> (24 - 8 * i)) & 0xFF);
  writeBytes(path, bytes);
  return path;
}

// The bytes of a RIFF WAV with its data and RIFF sizes set as a streaming writer sets them.
std::string placeholderWav(const Audio& audio)
{
  TempDir dir;
  const std::string path = dir.file("whole.wav");
  writeAudio(path, audio, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  std::string bytes = readText(path);
  const auto data = bytes.find("data");
  // Writes a 32-bit size least significant byte first, the order RIFF uses, whatever the machine's
  // own order.
  const auto put = [&](std::size_t at, std::uint32_t v)
  {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // The RIFF size sits at byte 4, the data size four bytes after the "data" tag. They differ by
  // 0x24, the 36 bytes of a plain 44-byte header that follow the RIFF size field.
  put(4, 0x7FFFF024);
  put(data + 4, 0x7FFFF000);
  return bytes;
}

} // namespace

TEST(HostileInput, AFileShorterThanItsHeaderIsRefusedInOneLine)
{
  TempDir dir;
  const std::string wav = dir.file("whole.wav");
  writeAudio(wav, sine(1, 4800), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  const std::string wavBytes = readText(wav);
  // The samples begin after the four-byte tag and the four-byte size. Keeping 250 bytes past that
  // point leaves 125 frames of mono 16-bit audio, while the header still promises 4800.
  const std::size_t wavHeader = wavBytes.find("data") + 8;
  writeBytes(dir.file("cut.wav"), wavBytes.substr(0, wavHeader + 250));
  writeBytes(dir.file("nodata.wav"), wavBytes.substr(0, wavHeader));
  const std::string aiff = dir.file("whole.aiff");
  writeAudio(aiff, sine(2, 4800), SF_FORMAT_AIFF | SF_FORMAT_PCM_16);
  const std::string aiffBytes = readText(aiff);
  writeBytes(dir.file("half.aiff"), aiffBytes.substr(0, aiffBytes.size() / 2));
  lyingFlac(dir.file("billion.flac"), 1000000000);
  // The largest count 36 bits can hold, 68719476735: sizing a buffer from the header alone would
  // ask for an enormous amount of memory.
  lyingFlac(dir.file("huge.flac"), (std::uint64_t{1} << 36) - 1);

  struct Case
  {
    std::string file;
    std::string message;
  };
  // The exact number of frames left is expected only for the two WAV files, whose cut was made at
  // a known sample; the other messages are matched up to the promised count.
  const std::vector<Case> cases = {
      {"cut.wav", "cut.wav is truncated: its header promises 4800 frames, the file holds 125"},
      {"nodata.wav", "nodata.wav is truncated: its header promises 4800 frames, the file holds 0"},
      {"half.aiff", "half.aiff is truncated: its header promises 4800 frames"},
      {"billion.flac", "billion.flac is truncated: its header promises 1000000000 frames"},
      {"huge.flac", "huge.flac is truncated: its header promises 68719476735 frames"},
  };
  for (const auto& c : cases)
  {
    const ToolResult r = runTool({"render", dir.file(c.file), dir.file("out.wav")});
    EXPECT_EQ(r.status, 1) << c.file << "\n" << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // A refused render must not leave a partial output, which also keeps the shared name out.wav
    // free for the next case.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.wav"))) << c.file;
  }
  // The whole files they were cut from still render.
  for (const std::string& whole : {wav, aiff})
    EXPECT_EQ(runTool({"render", whole, dir.file("out.wav")}).status, 0) << whole;
}

TEST(HostileInput, AWavOnAPipeWithThePlaceholderLengthRendersLikeTheFile)
{
  TempDir dir;
  // 30011 frames at 48000 Hz last 0.6252 s, which the summary shows as 0.63 s. That figure has to
  // come from the audio that arrived, since the placeholder length would give a far longer time.
  const Audio audio = sine(2, 30011);
  const std::string file = dir.file("in.wav");
  writeAudio(file, audio, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  ASSERT_EQ(runTool({"render", file, dir.file("from-file.wav"), "--set", "GainM=4"}).status, 0);
  const Audio expected = readAudio(dir.file("from-file.wav"));
  const std::string piped = placeholderWav(audio);

  // Both spellings of standard input have to behave alike.
  for (const std::string name : {"-", "/dev/stdin"})
  {
    ToolStreams io;
    io.pipeInput = true;
    io.pipedInput = piped;
    const std::string out = dir.file("from-pipe.wav");
    const ToolResult r = runTool({"render", name, out, "--set", "GainM=4"}, io);
    ASSERT_EQ(r.status, 0) << name << "\n" << r.err;
    EXPECT_NE(r.out.find("stereo, 48000 Hz, 0.63 s"), std::string::npos) << r.out;
    // The piped bytes hold the same 16-bit samples as the file, so the renders must agree exactly,
    // with no tolerance.
    EXPECT_EQ(readAudio(out).channels, expected.channels) << name;
  }
}

TEST(HostileInput, PresetFilesAreReadUpToAFewMegabytes)
{
  TempDir dir;
  // One byte over the limit: 4 MB is 4194304 bytes and this file has 4194305. /dev/zero has no end
  // at all, so a tool that read until the end of file would never return.
  writeBytes(dir.file("big.aupreset"), std::string((std::size_t{4} << 20) + 1, ' '));
  for (const std::string& preset : {std::string("/dev/zero"), dir.file("big.aupreset")})
    for (const std::string command : {"params", "preset show"})
    {
      // The subcommand is two words on the command line, so "preset show" is spelled out as
      // separate arguments.
      std::vector<std::string> args = command == "params"
                                          ? std::vector<std::string>{"params", "--preset", preset}
                                          : std::vector<std::string>{"preset", "show", preset};
      const ToolResult r = runTool(args);
      EXPECT_EQ(r.status, 1) << preset;
      EXPECT_EQ(r.err, "tovrix: cannot read " + preset +
                           ": it is larger than 4 MB, the most tovrix reads for a preset or "
                           "saved state\n");
    }
}

TEST(HostileInput, KeepFormatSaysHowManySamplesItClipped)
{
  TempDir dir;
  const std::string in = dir.file("in.wav");
  writeAudio(in, sine(2, 4800, 0.9F), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  const std::vector<std::string> hot = {"--set",    "GainL=16", "--set",
                                        "GainM=16", "--set",    "GainH=16"};
  // Reads whatever in.wav holds at the time of the call, so rewriting that file further down
  // changes what later renders are given.
  const auto render = [&](const std::string& out, std::vector<std::string> extra)
  {
    std::vector<std::string> args = {"render", in, dir.file(out)};
    args.insert(args.end(), extra.begin(), extra.end());
    return runTool(args);
  };

  std::vector<std::string> keep = hot;
  keep.push_back("--keep-format");
  const ToolResult clipped = render("hot16.wav", keep);
  ASSERT_EQ(clipped.status, 0) << clipped.err;
  // What the float render holds beyond full scale is what the 16-bit one had to clip.
  ASSERT_EQ(render("hot.wav", hot).err, "");
  // Counts samples, not frames: a stereo frame with both channels too loud adds two. Peaks of
  // either sign count, and a sample at exactly 1.0 does not.
  std::size_t beyond = 0;
  for (const auto& channel : readAudio(dir.file("hot.wav")).channels)
    beyond += static_cast<std::size_t>(
        std::count_if(channel.begin(), channel.end(), [](float v) { return std::fabs(v) > 1.0F; }));
  // Without this, settings that clipped nothing would leave the count at zero and the warning
  // below untested.
  ASSERT_GT(beyond, 0U);
  EXPECT_EQ(clipped.err, "tovrix: warning: " + std::to_string(beyond) +
                             " samples beyond full scale clipped in " + dir.file("hot16.wav") +
                             " (Signed 16 bit PCM); lower the gains, or leave out --keep-format "
                             "for 32-bit float\n");
  // Replaces the loud input with one at a quarter of full scale and renders it without the gains,
  // so no sample comes near the limit.
  writeAudio(in, sine(2, 4800, 0.25F), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(render("quiet16.wav", {"--keep-format"}).err, "") << "nothing clipped, nothing said";

  // FLAC holds no float: the refusal names the way out.
  const ToolResult flac = render("out.flac", {});
  EXPECT_EQ(flac.status, 1);
  EXPECT_EQ(flac.err, "tovrix: " + dir.file("out.flac") +
                          ": a .flac file cannot hold 32 bit float samples (add --keep-format to "
                          "write " +
                          in + "'s own Signed 16 bit PCM, or write .wav or .aiff)\n");
}
