#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report plus the ratios between figures of one run: timings on a shared machine
// drift, ratios taken minutes apart do not mean much, taken in one run they do.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
  struct Ratio
  {
    std::string label;
    // Benchmark names as reported, e.g. "Reference/512". With a denominator the ratio is that of
    // the two benchmarks' "per_frame"; without one it is the numerator's counter itself, for a
    // benchmark that times both sides in alternate blocks.
    std::string numerator;
    std::string denominator;
    std::string counter;
    std::string target; // printed beside the figure, e.g. ">= 5"
  };

  explicit RatioReporter(std::vector<Ratio> ratios);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

private:
  const double* find(const std::string& benchmark, const std::string& counter) const;

  std::vector<Ratio> mRatios;
  // Counters by benchmark, from its median when the run has repetitions, else its last run.
  std::map<std::string, std::map<std::string, double>> mCounters;
  std::map<std::string, bool> mFromMedian;
};
