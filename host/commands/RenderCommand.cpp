// tovrix render: an audio file through the unit, a block at a time.

#include "Commands.h"

#include "AtomicFile.h"
#include "AudioFile.h"
#include "AudioReader.h"
#include "AudioWriter.h"
#include "CommonOptions.h"
#include "DistinctFiles.h"
#include "HostError.h"
#include "Parameters.h"
#include "Progress.h"
#include "Renderer.h"
#include "ReportText.h"
#include "Settings.h"
#include "UnitInfo.h"
#include "UnitInstance.h"

#include <cstdint>
#include <cstdio>
#include <sndfile.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace tovrix::host::cli
{

namespace
{

UInt32 blockSize(const Args& args)
{
  if (!args.has("block")) return Renderer::kDefaultBlock;
  const long n = parseInteger("--block", args.value("block"));
  // The range is checked while the number is still a signed long. After the cast to UInt32 a -1
  // would be 4294967295.
  if (n < 1 || n > static_cast<long>(Renderer::kMaxFramesPerSlice))
    throw HostError("--block " + args.value("block") + ": the block size must be 1 to " +
                    std::to_string(Renderer::kMaxFramesPerSlice) +
                    " frames (the maximum frames per slice tovrix sets)");
  return static_cast<UInt32>(n);
}

// The output format, with the way out when the container cannot hold the encoding.
int renderFormat(const std::string& outPath, const std::string& inPath, int inFormat, bool keep)
{
  // Turns the exception from formatForPath into a yes or no, so that an encoding can be tried
  // without ending the command.
  const auto holds = [&](int encoding)
  {
    try
    {
      formatForPath(outPath, encoding);
      return true;
    }
    catch (const HostError&)
    {
      return false;
    }
  };
  // Every container holds 16-bit PCM: this refuses an unknown extension with its own message.
  formatForPath(outPath, SF_FORMAT_PCM_16);
  // Without --keep-format the output is 32-bit float, whatever the input holds.
  const int encoding = keep ? inFormat : SF_FORMAT_FLOAT;
  if (holds(encoding)) return formatForPath(outPath, encoding);
  // The hint names --keep-format only if it is not already given and would work. A 16-bit input
  // and a .flac output is such a case: FLAC has no float encoding but holds 16-bit samples.
  const std::string way = !keep && holds(inFormat)
                              ? "add --keep-format to write " + inPath + "'s own " +
                                    describeEncoding(inFormat) + ", or write .wav or .aiff"
                              : "write .wav or .aiff";
  try
  {
    // The same call was just refused in holds, so it is made again for its error message, to which
    // the way out is added.
    return formatForPath(outPath, encoding);
  }
  catch (const HostError& e)
  {
    throw HostError(std::string(e.what()) + " (" + way + ")");
  }
}

} // namespace

void runRender(const Args& args)
{
  args.expectPositionals(2, 2, "IN and OUT");
  const std::string inPath = args.positionals()[0];
  const std::string outPath = args.positionals()[1];
  const UInt32 block = blockSize(args);
  const Settings settings = settingsOf(args);
  // Runs before the input is opened and before any output exists, so a command naming one file as
  // both source and target can stop with the source intact.
  checkDistinctFiles({inPath, settings.preset}, {outPath});

  AudioReader reader(inPath);
  // Settled before the unit is loaded, so an unsuitable output name fails early.
  const int outFormat = renderFormat(outPath, inPath, reader.format(), args.has("keep-format"));

  const UnitInstance instance(bundleOf(args), doorOf(args));
  const int channels = reader.channels();
  if (!acceptsChannels(instance.unit(), channels))
    throw HostError(inPath + " has " + std::to_string(channels) + " channels; the unit takes " +
                    describeChannels(channelConfigurations(instance.unit())));
  Parameters params(instance.unit());
  applySettings(instance, params, settings);

  // Block by block from IN through the unit into OUT: memory stays the same for any length.
  AtomicFile out(outPath);
  // The writer writes into out, which is declared first and so outlives it.
  AudioWriter writer(out, reader.sampleRate(), channels, outFormat);
  Renderer renderer(instance.unit(), reader.sampleRate(), static_cast<UInt32>(channels));
  // One block of interleaved samples: 512 frames of stereo need 1024 floats. The product is formed
  // in size_t, not in 32 bits.
  std::vector<float> in(std::size_t{block} * static_cast<std::size_t>(channels));
  std::vector<float> processed(in.size());
  std::uint64_t done = 0;
  {
    // Live progress needs both a terminal on standard error and a known length. The braces end the
    // object's life before the report is printed.
    Progress progress("rendering", reader.frames(), stderr,
                      ::isatty(STDERR_FILENO) == 1 && reader.lengthKnown());
    // The count is in frames, not samples, and may be less than a full block at the end of the
    // file; zero ends the loop.
    while (const std::size_t got = reader.read(in.data(), block))
    {
      renderer.processInterleaved(in.data(), processed.data(), static_cast<UInt32>(got));
      writer.write(processed.data(), got);
      // Counts the frames really read, so the duration reported below does not rest on the length
      // the reader gave at the start.
      done += got;
      progress.update(done);
    }
  }
  // The order matters: the writer finishes the file before commit puts it in place. An exception
  // anywhere above skips both, and the output is never committed.
  writer.close();
  out.commit();
  std::printf("%s -> %s: %s, %.0f Hz, %s, %s; %s\n", inPath.c_str(), outPath.c_str(),
              channelWord(static_cast<std::size_t>(channels)).c_str(), reader.sampleRate(),
              seconds(static_cast<double>(done) / reader.sampleRate()).c_str(),
              describeFormat(outFormat).c_str(), changedSettings(params).c_str());
  // Goes to standard error and leaves the exit status alone: the render has succeeded, though some
  // samples were limited.
  if (const std::uint64_t clipped = writer.clippedSamples())
    std::fprintf(stderr,
                 "tovrix: warning: %llu sample%s beyond full scale clipped in %s (%s); lower the "
                 "gains, or leave out --keep-format for 32-bit float\n",
                 static_cast<unsigned long long>(clipped), clipped == 1 ? "" : "s", outPath.c_str(),
                 describeEncoding(outFormat).c_str());
}

} // namespace tovrix::host::cli
