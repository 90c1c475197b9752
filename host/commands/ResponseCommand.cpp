// tovrix response: the measured magnitude response, plotted.

#include "Commands.h"

#include "CommonOptions.h"
#include "HostError.h"
#include "MeasuredResponse.h"
#include "Settings.h"

#include <cstdio>
#include <string>

namespace tovrix::host::cli
{

namespace
{

double sampleRateOption(const Args& args)
{
  if (!args.has("rate")) return kDefaultRate;
  const double rate = parseNumber("--rate", args.value("rate"));
  // Both limits are themselves allowed, so 8000 and 384000 pass.
  if (rate < 8000.0 || rate > 384000.0)
    throw HostError("--rate " + args.value("rate") + ": the sample rate must be 8000 to 384000 Hz");
  return rate;
}

} // namespace

void runResponse(const Args& args)
{
  args.expectPositionals(1, 1, "OUT.png");
  // Checked before measureAndPlot opens the unit, so a bad rate costs no measurement.
  const double rate = sampleRateOption(args);
  const std::string& out = args.positionals()[0];
  // Empty when --csv is not given, which tells measureAndPlot to write no numbers file.
  const std::string csv = args.value("csv");
  const MeasuredResponse r =
      measureAndPlot(bundleOf(args), doorOf(args), settingsOf(args), rate, out, csv);
  // With an empty csv the last two strings are both empty, so the line ends after the frequency.
  std::printf("%s: response at %.0f Hz, %s; highest %+.2f dB at %.0f Hz%s%s\n", out.c_str(), rate,
              r.settings.c_str(), r.peak().db, r.peak().frequency,
              csv.empty() ? "" : "; numbers in ", csv.c_str());
}

} // namespace tovrix::host::cli
