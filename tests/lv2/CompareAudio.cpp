// Compares the samples of two audio files read with libsndfile:
//   tovrix_compare_audio A B
// prints the frame and channel counts, the number of samples that differ and the largest
// difference, and exits 0 only when both files hold the same samples, bit for bit.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
struct Audio
{
  SF_INFO info{};
  std::vector<float> samples;
};

bool Read(const char* path, Audio& audio)
{
  SNDFILE* file = sf_open(path, SFM_READ, &audio.info);
  if (!file)
  {
    std::fprintf(stderr, "cannot read %s: %s\n", path, sf_strerror(nullptr));
    return false;
  }
  audio.samples.resize(static_cast<std::size_t>(audio.info.frames * audio.info.channels));
  const sf_count_t read = sf_readf_float(file, audio.samples.data(), audio.info.frames);
  sf_close(file);
  if (read != audio.info.frames)
  {
    std::fprintf(stderr, "%s: read %lld of %lld frames\n", path, static_cast<long long>(read),
                 static_cast<long long>(audio.info.frames));
    return false;
  }
  return true;
}
} // namespace

int main(int argc, char** argv)
{
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: %s A B\n", argv[0]);
    return 2;
  }
  Audio a;
  Audio b;
  if (!Read(argv[1], a) || !Read(argv[2], b)) return 2;
  if (a.info.channels != b.info.channels || a.info.frames != b.info.frames ||
      a.info.samplerate != b.info.samplerate)
  {
    std::printf("shapes differ: %d ch %lld frames %d Hz against %d ch %lld frames %d Hz\n",
                a.info.channels, static_cast<long long>(a.info.frames), a.info.samplerate,
                b.info.channels, static_cast<long long>(b.info.frames), b.info.samplerate);
    return 1;
  }
  std::size_t differing = 0;
  double largest = 0.0;
  for (std::size_t i = 0; i < a.samples.size(); ++i)
  {
    if (std::memcmp(&a.samples[i], &b.samples[i], sizeof(float)) != 0)
    {
      ++differing;
      largest = std::max(largest, std::fabs(static_cast<double>(a.samples[i]) - b.samples[i]));
    }
  }
  std::printf("frames: %lld channels: %d samples differing: %zu largest difference: %g\n",
              static_cast<long long>(a.info.frames), a.info.channels, differing, largest);
  return differing == 0 ? 0 : 1;
}
