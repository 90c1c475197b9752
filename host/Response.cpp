/*
 * Measures a unit's frequency response and writes it as CSV. measureResponse sends an impulse
 * through a mono Renderer and wraps the output in a Spectrum, responsePoints samples that spectrum
 * on a logarithmic grid, and writeResponseCsv prints the points.
 */
#include "Response.h"

#include "AtomicFile.h"
#include "HostError.h"
#include "Renderer.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tovrix::host
{
namespace
{

// Four seconds of ringing is far longer than the slowest section (a 10 Hz cut) needs to fall
// below the measurement's noise; a power of two keeps the FFT fast.
std::size_t responseLength(double sampleRate)
{
  // At 48000 Hz, four seconds are 192000 samples, which round up to 262144.
  return std::bit_ceil(static_cast<std::size_t>(sampleRate * 4.0));
}

struct FileCloser
{
  void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

Spectrum measureResponse(AudioUnit unit, double sampleRate)
{
  std::vector<std::vector<float>> impulse(1, std::vector<float>(responseLength(sampleRate), 0.0F));
  impulse[0][0] = static_cast<float>(kImpulseAmplitude);
  Renderer renderer(unit, sampleRate, 1);
  const auto out = renderer.process(impulse, Renderer::kDefaultBlock);
  return Spectrum(std::vector<double>(out[0].begin(), out[0].end()), kImpulseAmplitude, sampleRate);
}

std::vector<ResponsePoint> responsePoints(const Spectrum& spectrum, double lo, double hi,
                                          int perOctave)
{
  std::vector<ResponsePoint> points;
  std::size_t last = 0;
  for (const double f : logFrequencies(lo, hi, perOctave))
  {
    const std::size_t bin = spectrum.binNear(f);
    // Neighbouring grid points can share a bin. Comparing with the last one is enough as long as
    // the grid rises, and the empty check lets bin 0 through as the first point.
    if (!points.empty() && bin == last) continue;
    points.push_back({spectrum.binFrequency(bin), spectrum.magnitudeDb(bin)});
    last = bin;
  }
  return points;
}

void writeResponseCsv(const AtomicFile& out, const std::vector<ResponsePoint>& points)
{
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(out.path().c_str(), "w"));
  if (!file) throw HostError("cannot write " + out.target() + ": " + std::strerror(errno));
  std::fprintf(file.get(), "frequency_hz,magnitude_db\n");
  for (const auto& p : points)
    std::fprintf(file.get(), "%.4f,%.4f\n", p.frequency, p.db);
  // Flushing by itself brings out errors in the buffered lines, and errno is saved before later
  // calls can change it.
  const bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
  const int failure = errno;
  // release() gives up ownership before fclose, so the deleter cannot close the file a second
  // time. After a failed flush the short circuit skips it and the deleter does the closing.
  if (!flushed || std::fclose(file.release()) != 0)
    throw HostError("cannot write " + out.target() + ": " +
                    std::strerror(flushed ? errno : failure));
}

} // namespace tovrix::host
