#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sndfile.h>
#include <string>

namespace tovrix::host
{

// An audio file read a block at a time through libsndfile, so that memory stays the same for
// any length and a header that lies about the length costs nothing. "-" reads standard input; a
// pipe (also /dev/stdin) is read to its end whatever length its header gives.
//
// A file whose audio ends before its header says is refused: at once for WAV and AIFF (whose
// headers are checked on opening), when the reading comes short for the others (FLAC).
class AudioReader
{
public:
  explicit AudioReader(const std::string& path);
  ~AudioReader();
  AudioReader(const AudioReader&) = delete;
  AudioReader& operator=(const AudioReader&) = delete;

  int channels() const { return mInfo.channels; }
  double sampleRate() const { return mInfo.samplerate; }
  // The libsndfile format code: container and sample encoding.
  int format() const { return mInfo.format; }
  // Whether the length is known before reading (a file, not a pipe).
  bool lengthKnown() const { return mInfo.seekable != 0; }
  // The frames the header promises; meaningful when the length is known.
  std::uint64_t frames() const { return static_cast<std::uint64_t>(mInfo.frames); }

  // Reads up to `frames` frames, interleaved, into `into`; answers how many, 0 at the end.
  std::size_t read(float* into, std::size_t frames);

private:
  struct Closer
  {
    void operator()(SNDFILE* file) const { sf_close(file); }
  };

  std::string mPath;
  SF_INFO mInfo{};
  std::unique_ptr<SNDFILE, Closer> mFile;
  std::uint64_t mRead = 0;
};

} // namespace tovrix::host
