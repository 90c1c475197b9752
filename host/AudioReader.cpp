/*
 * Opens an audio file or standard input for block-wise reading, and refuses audio that ends before
 * its header says. The constructor compares the header's own count with libsndfile's, and read()
 * keeps a running total that catches a shortfall only decoding can show. Both checks are skipped
 * for input that cannot seek.
 */
#include "AudioReader.h"

#include "AudioHeader.h"
#include "HostError.h"
#include "InputFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tovrix::host
{
namespace
{

std::string framesText(std::uint64_t n)
{
  return std::to_string(n) + (n == 1 ? " frame" : " frames");
}

} // namespace

AudioReader::AudioReader(const std::string& path) : mPath(path)
{
  // Opened here rather than by libsndfile so that a missing or unreadable file gets the system's
  // own reason, and a file libsndfile cannot parse gets a message of its own.
  int fd = -1;
  if (path == "-")
  {
    // SF_TRUE below makes libsndfile close the descriptor it is given; the duplicate leaves the
    // process's standard input open.
    fd = ::dup(STDIN_FILENO);
    if (fd < 0) throw HostError("cannot read standard input: " + std::string(std::strerror(errno)));
  }
  else
    fd = openInputFile(path);
  mFile.reset(sf_open_fd(fd, SFM_READ, &mInfo, SF_TRUE));
  if (!mFile) throw HostError(path + " is not an audio file (WAV, AIFF or FLAC expected)");
  if (mInfo.channels < 1 || mInfo.samplerate < 1)
    throw HostError(path + " has no usable channels or sample rate");
  if (!lengthKnown()) return;
  const auto promised = headerFrames(fd);
  // A header promising 48000 frames over data for 30000 makes libsndfile report 30000, and the
  // file is refused here.
  if (promised && *promised > frames())
    throw HostError(path + " is truncated: its header promises " + framesText(*promised) +
                    ", the file holds " + std::to_string(frames()));
}

AudioReader::~AudioReader() = default;

std::size_t AudioReader::read(float* into, std::size_t frames)
{
  const sf_count_t got = sf_readf_float(mFile.get(), into, static_cast<sf_count_t>(frames));
  if (got < 0 || sf_error(mFile.get()) != SF_ERR_NO_ERROR)
    throw HostError(mPath + " is damaged: " + sf_strerror(mFile.get()));
  mRead += static_cast<std::uint64_t>(got);
  // The parameter hides the method frames(), hence this->. Coming up short is normal for a last
  // block, so only a read of nothing is held against the promised total.
  if (got == 0 && lengthKnown() && mRead < this->frames())
    throw HostError(mPath + " is truncated: its header promises " + framesText(this->frames()) +
                    ", the file holds " + std::to_string(mRead));
  return static_cast<std::size_t>(got);
}

} // namespace tovrix::host
