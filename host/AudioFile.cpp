#include "AudioFile.h"

#include "AtomicFile.h"
#include "HostError.h"
#include "InputFile.h"

#include <algorithm>
#include <memory>
#include <sndfile.h>

namespace tovrix::host
{
namespace
{

struct SndfileCloser
{
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

std::string lowerExtension(const std::string& path)
{
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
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

std::string encodingName(int format)
{
  return formatName(format & SF_FORMAT_SUBMASK);
}

} // namespace

Audio readAudio(const std::string& path)
{
  // Opened here rather than by libsndfile so that a missing or unreadable file gets the system's
  // own reason, and a file libsndfile cannot parse gets a message of its own.
  const int fd = openInputFile(path);
  SF_INFO info{};
  SndfilePtr file(sf_open_fd(fd, SFM_READ, &info, SF_TRUE));
  if (!file) throw HostError(path + " is not an audio file (WAV, AIFF or FLAC expected)");
  if (info.channels < 1 || info.samplerate < 1)
    throw HostError(path + " has no usable channels or sample rate");

  Audio audio;
  audio.sampleRate = info.samplerate;
  audio.format = info.format;
  const auto frames = static_cast<std::size_t>(std::max<sf_count_t>(info.frames, 0));
  std::vector<float> interleaved(frames * static_cast<std::size_t>(info.channels));
  const sf_count_t got = sf_readf_float(file.get(), interleaved.data(), info.frames);
  if (got != info.frames)
    throw HostError(path + " is truncated or damaged: " + sf_strerror(file.get()));

  audio.channels.assign(static_cast<std::size_t>(info.channels), std::vector<float>(frames));
  for (std::size_t f = 0; f < frames; ++f)
    for (std::size_t c = 0; c < audio.channels.size(); ++c)
      audio.channels[c][f] = interleaved[f * audio.channels.size() + c];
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

  const int format = container | (encoding & SF_FORMAT_SUBMASK);
  SF_INFO probe{};
  probe.samplerate = 48000;
  probe.channels = 1;
  probe.format = format;
  if (!sf_format_check(&probe))
    throw HostError(path + ": a ." + ext + " file cannot hold " + encodingName(format) +
                    " samples");
  return format;
}

void writeAudio(const std::string& path, const Audio& audio, int format)
{
  AtomicFile out(path);
  SF_INFO info{};
  info.samplerate = static_cast<int>(audio.sampleRate);
  info.channels = static_cast<int>(audio.channels.size());
  info.format = format;
  {
    SndfilePtr file(sf_open(out.path().c_str(), SFM_WRITE, &info));
    if (!file) throw HostError("cannot write " + path + ": " + sf_strerror(nullptr));
    // Integer encodings clip instead of wrapping round when a boost pushes past full scale.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // No PEAK chunk: it carries the time of writing, and the same audio should give the same file.
    sf_command(file.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);

    const std::size_t frames = audio.frames();
    const std::size_t nch = audio.channels.size();
    std::vector<float> interleaved(frames * nch);
    for (std::size_t f = 0; f < frames; ++f)
      for (std::size_t c = 0; c < nch; ++c)
        interleaved[f * nch + c] = audio.channels[c][f];
    if (sf_writef_float(file.get(), interleaved.data(), static_cast<sf_count_t>(frames)) !=
        static_cast<sf_count_t>(frames))
      throw HostError("cannot write " + path + ": " + sf_strerror(file.get()));
    if (sf_close(file.release()) != 0)
      throw HostError("cannot write " + path + ": incomplete file");
  }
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
  return name + ", " + encodingName(format);
}

} // namespace tovrix::host
