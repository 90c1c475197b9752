#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tovrix::host
{

// A whole audio file in memory, for short signals (render streams through AudioReader and
// AudioWriter instead): one float buffer per channel, with the libsndfile format code
// it was stored in (container and sample encoding), so it can be written back the same way.
struct Audio
{
  double sampleRate = 48000.0;
  int format = 0;
  std::vector<std::vector<float>> channels;

  std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
};

// Reads a WAV, AIFF, FLAC or any other file libsndfile knows, at its own rate and channel count.
Audio readAudio(const std::string& path);

// The libsndfile format for a path's extension (.wav, .aif, .aiff, .flac) holding samples of the
// given encoding (a libsndfile subtype, such as SF_FORMAT_FLOAT).
int formatForPath(const std::string& path, int encoding);

// Writes the audio through a temporary file beside the target, renamed into place when complete.
void writeAudio(const std::string& path, const Audio& audio, int format);

// The sample encoding of a format alone, such as "16 bit PCM".
std::string describeEncoding(int format);

// A short human description of a format, such as "WAV, 16-bit PCM".
std::string describeFormat(int format);

} // namespace tovrix::host
