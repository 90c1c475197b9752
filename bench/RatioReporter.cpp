#include "RatioReporter.h"

#include <cstdio>
#include <utility>

RatioReporter::RatioReporter(std::vector<Ratio> ratios) : mRatios(std::move(ratios)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs)
  {
    const auto counter = run.counters.find("per_frame");
    if (run.error_occurred || counter == run.counters.end()) continue;
    // With repetitions the median stands for the benchmark; otherwise its last run.
    const std::string name = run.run_name.str();
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Iteration ? !mFromMedian[name] : median)
    {
      mNsPerFrame[name] = counter->second.value * 1e9;
      mFromMedian[name] = median;
    }
  }
}

void RatioReporter::Finalize()
{
  ConsoleReporter::Finalize();
  std::printf("\n%-44s %10s   %s\n", "ratio (ns per stereo frame)", "value", "target");
  for (const Ratio& r : mRatios)
  {
    const auto num = mNsPerFrame.find(r.numerator);
    const auto den = mNsPerFrame.find(r.denominator);
    if (num == mNsPerFrame.end() || den == mNsPerFrame.end()) continue;
    std::printf("%-44s %10.2f   %s  (%.2f / %.2f ns)\n", r.label.c_str(), num->second / den->second,
                r.target.c_str(), num->second, den->second);
  }
  std::fflush(stdout);
}
