#include "MeasuredResponse.h"

#include "AtomicFile.h"
#include "DistinctFiles.h"
#include "Plot.h"

#include <optional>

namespace tovrix::host::cli
{

namespace
{

constexpr double kLowestFrequency = 10.0;

} // namespace

// A fresh instance, so no filter state from earlier audio colours the impulse response. The
// plot and the numbers are committed together, once both are complete.
MeasuredResponse measureAndPlot(const std::string& bundle, Door door, const Settings& settings,
                                double rate, const std::string& pngPath, const std::string& csvPath)
{
  checkDistinctFiles({settings.preset}, {pngPath, csvPath});
  const UnitInstance instance(bundle, door);
  Parameters params(instance.unit());
  applySettings(instance, params, settings);
  const Spectrum spectrum = measureResponse(instance.unit(), rate);

  MeasuredResponse r{changedSettings(params),
                     responsePoints(spectrum, kLowestFrequency, rate / 2, 96)};
  AtomicFile png(pngPath);
  std::optional<AtomicFile> csv;
  if (!csvPath.empty()) csv.emplace(csvPath);
  writeResponsePlot(png, r.points, rate, instance.name() + ": magnitude response", r.settings);
  if (csv) writeResponseCsv(*csv, responsePoints(spectrum, kLowestFrequency, rate / 2, 24));
  png.commit();
  if (csv) csv->commit();
  return r;
}

} // namespace tovrix::host::cli
