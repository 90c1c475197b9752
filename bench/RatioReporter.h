#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report plus the ratios between benchmarks of one run: timings on a shared machine
// drift, their ratios taken minutes apart do not mean much, taken in one run they do.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
  struct Ratio
  {
    std::string label;
    std::string numerator; // benchmark names as reported, e.g. "Reference/512"
    std::string denominator;
    std::string target; // e.g. ">= 5" or "<= 1.2", printed beside the figure
  };

  explicit RatioReporter(std::vector<Ratio> ratios);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

private:
  std::vector<Ratio> mRatios;
  std::map<std::string, double> mNsPerFrame;
  std::map<std::string, bool> mFromMedian;
};
