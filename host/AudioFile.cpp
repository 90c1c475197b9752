/*
 * Moves whole audio files between disk and memory, and picks, checks and describes libsndfile
 * format codes. Reading and writing go block by block through AudioReader and AudioWriter,
 * converting between the interleaved samples of a file and one buffer per channel. A format code
 * joins a container and a sample encoding in separate bits, which the format functions mask apart
 * and combine.
 */
#include "AudioFile.h"

#include "AtomicFile.h"
#include "AudioReader.h"
#include "AudioWriter.h"
#include "HostError.h"

#include <algorithm>
#include <memory>
#include <sndfile.h>

namespace tovrix::host
{
namespace
{

// Frames moved between a whole-file buffer and the file at a time.
constexpr std::size_t kBlockFrames = 4096;

std::string lowerExtension(const std::string& path)
{
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "takes.v2/mix" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext;
}

std::string formatName(int code)
{
  SF_FORMAT_INFO info{};
  info.format = code;
  if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof(info)) != 0 || !info.name)
    return "unknown";
  return info.name;
}

} // namespace

std::string describeEncoding(int format)
{
  // The container bits must go first: with them set, libsndfile would look up the container's name
  // instead of the encoding's.
  return formatName(format & SF_FORMAT_SUBMASK);
}

Audio readAudio(const std::string& path)
{
  AudioReader reader(path);
  Audio audio;
  audio.sampleRate = reader.sampleRate();
  audio.format = reader.format();
  const auto nch = static_cast<std::size_t>(reader.channels());
  audio.channels.assign(nch, {});
  std::vector<float> block(kBlockFrames * nch);
  // read() answers 0 at the end, which ends the loop. Sample c of frame f sits at f * nch + c, so
  // in stereo frame 3 fills block[6] and block[7].
  while (const std::size_t got = reader.read(block.data(), kBlockFrames))
    for (std::size_t f = 0; f < got; ++f)
      for (std::size_t c = 0; c < nch; ++c)
        audio.channels[c].push_back(block[f * nch + c]);
  return audio;
}

int formatForPath(const std::string& path, int encoding)
{
  const std::string ext = lowerExtension(path);
  int container = 0;
  if (ext == "wav")
    container = SF_FORMAT_WAV;
  else if (ext == "aif" || ext == "aiff")
    container = SF_FORMAT_AIFF;
  else if (ext == "flac")
    container = SF_FORMAT_FLAC;
  else
    throw HostError("cannot tell the file type of " + path + " (use .wav, .aif, .aiff or .flac)");

  // Only the encoding bits are kept, so a full format code taken from another file can be passed
  // in.
  const int format = container | (encoding & SF_FORMAT_SUBMASK);
  // The check needs a rate and a channel count too; these are ordinary ones, so that the container
  // and encoding decide. FLAC with float samples fails here.
  SF_INFO probe{};
  probe.samplerate = 48000;
  probe.channels = 1;
  probe.format = format;
  if (!sf_format_check(&probe))
    throw HostError(path + ": a ." + ext + " file cannot hold " + describeEncoding(format) +
                    " samples");
  return format;
}

void writeAudio(const std::string& path, const Audio& audio, int format)
{
  AtomicFile out(path);
  const std::size_t nch = audio.channels.size();
  AudioWriter writer(out, audio.sampleRate, static_cast<int>(nch), format);
  std::vector<float> block(kBlockFrames * nch);
  // The length comes from the first channel, so the others must be at least as long. 10000 frames
  // go out as 4096, 4096 and 1808.
  for (std::size_t done = 0; done < audio.frames();)
  {
    const std::size_t n = std::min(kBlockFrames, audio.frames() - done);
    for (std::size_t f = 0; f < n; ++f)
      for (std::size_t c = 0; c < nch; ++c)
        block[f * nch + c] = audio.channels[c][done + f];
    writer.write(block.data(), n);
    done += n;
  }
  // The file must be finished before the rename. If anything above or close() itself throws,
  // commit() is not reached and an existing regular target stays as it was.
  writer.close();
  out.commit();
}

std::string describeFormat(int format)
{
  SF_FORMAT_INFO container{};
  container.format = format & SF_FORMAT_TYPEMASK;
  sf_command(nullptr, SFC_GET_FORMAT_INFO, &container, sizeof(container));
  std::string name = container.extension ? container.extension : "audio";
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  return name + ", " + describeEncoding(format);
}

} // namespace tovrix::host
