/*
 * Writes interleaved float blocks through libsndfile to the path of an AtomicFile, counting the
 * samples an integer encoding clips. Call write() as often as needed, then close() once; nothing
 * can be written after it.
 */
#include "AudioWriter.h"

#include "AtomicFile.h"
#include "HostError.h"

#include <cmath>

namespace tovrix::host
{
namespace
{

bool holdsFloat(int format)
{
  const int encoding = format & SF_FORMAT_SUBMASK;
  return encoding == SF_FORMAT_FLOAT || encoding == SF_FORMAT_DOUBLE;
}

} // namespace

AudioWriter::AudioWriter(const AtomicFile& out, double sampleRate, int channels, int format)
    : mTarget(out.target()), mChannels(channels), mClips(!holdsFloat(format))
{
  SF_INFO info{};
  info.samplerate = static_cast<int>(sampleRate);
  info.channels = channels;
  info.format = format;
  mFile.reset(sf_open(out.path().c_str(), SFM_WRITE, &info));
  // There is no handle to ask after a failed open; a null one gives libsndfile's last open error.
  if (!mFile) throw HostError("cannot write " + mTarget + ": " + sf_strerror(nullptr));
  sf_command(mFile.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // No PEAK chunk: it carries the time of writing, and the same audio should give the same file.
  sf_command(mFile.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
}

AudioWriter::~AudioWriter() = default;

void AudioWriter::write(const float* frames, std::size_t count)
{
  if (mClips)
    for (std::size_t i = 0; i < count * static_cast<std::size_t>(mChannels); ++i)
      if (std::fabs(frames[i]) > 1.0F) ++mClipped;
  if (sf_writef_float(mFile.get(), frames, static_cast<sf_count_t>(count)) !=
      static_cast<sf_count_t>(count))
    throw HostError("cannot write " + mTarget + ": " + sf_strerror(mFile.get()));
}

void AudioWriter::close()
{
  // release() gives up the handle first, so the destructor does not close it a second time.
  // Without close() the destructor still closes the file, but an error then goes unreported.
  if (sf_close(mFile.release()) != 0)
    throw HostError("cannot write " + mTarget + ": incomplete file");
}

} // namespace tovrix::host
