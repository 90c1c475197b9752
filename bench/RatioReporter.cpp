/*
 * Prints the normal console report while collecting one set of counters per benchmark name, then
 * appends the ratio table once all runs are in. ReportRuns fills the maps batch by batch and
 * Finalize reads them through find, so a ratio whose benchmark failed or never ran is left out of
 * the table.
 */
#include "RatioReporter.h"

#include <cstdio>
#include <utility>

RatioReporter::RatioReporter(std::vector<Ratio> ratios) : mRatios(std::move(ratios)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs)
  {
    if (run.error_occurred) continue;
    const std::string name = run.run_name.str();
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    // Iterations count until a median is held, and the median is the one aggregate accepted.
    if (run.run_type == Run::RT_Iteration ? mFromMedian[name] : !median) continue;
    mFromMedian[name] = median;
    for (const auto& [counter, value] : run.counters)
      mCounters[name][counter] = value.value;
  }
}

const double* RatioReporter::find(const std::string& benchmark, const std::string& counter) const
{
  const auto b = mCounters.find(benchmark);
  if (b == mCounters.end()) return nullptr;
  const auto c = b->second.find(counter);
  return c == b->second.end() ? nullptr : &c->second;
}

void RatioReporter::Finalize()
{
  ConsoleReporter::Finalize();
  std::printf("\n%-52s %8s   %s\n", "ratio", "value", "target");
  for (const Ratio& r : mRatios)
  {
    if (r.denominator.empty())
    {
      if (const double* value = find(r.numerator, r.counter))
        std::printf("%-52s %8.2f   %s\n", r.label.c_str(), *value, r.target.c_str());
      continue;
    }
    // Kept in seconds: 2e-6 over 5e-7 prints 4.00 (2000.0 / 500.0 ns).
    const double* num = find(r.numerator, "per_frame");
    const double* den = find(r.denominator, "per_frame");
    if (num && den)
      std::printf("%-52s %8.2f   %s  (%.1f / %.1f ns per stereo frame)\n", r.label.c_str(),
                  *num / *den, r.target.c_str(), *num * 1e9, *den * 1e9);
  }
  std::fflush(stdout);
}
