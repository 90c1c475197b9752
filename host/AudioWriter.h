#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sndfile.h>
#include <string>

namespace tovrix::host
{

class AtomicFile;

// An audio file written a block at a time through libsndfile into an AtomicFile's path; the
// caller commits the AtomicFile once close() has succeeded. Integer encodings clip instead of
// wrapping round when a boost pushes past full scale, and the writer counts the samples clipped.
class AudioWriter
{
public:
  AudioWriter(const AtomicFile& out, double sampleRate, int channels, int format);
  ~AudioWriter();
  AudioWriter(const AudioWriter&) = delete;
  AudioWriter& operator=(const AudioWriter&) = delete;

  // Writes `frames` interleaved frames.
  void write(const float* frames, std::size_t count);
  // Finishes the file (header, final blocks); throws when it cannot.
  void close();
  // Samples beyond full scale that an integer encoding had to clip.
  std::uint64_t clippedSamples() const { return mClipped; }

private:
  struct Closer
  {
    void operator()(SNDFILE* file) const { sf_close(file); }
  };

  std::string mTarget;
  int mChannels;
  bool mClips;
  std::unique_ptr<SNDFILE, Closer> mFile;
  std::uint64_t mClipped = 0;
};

} // namespace tovrix::host
