#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace tovrix::host
{

// A one-line progress bar on stderr, drawn only when stderr is a terminal: piped or redirected
// output stays clean. The line is cleared when the bar goes out of scope.
class Progress
{
public:
  Progress(std::string label, std::uint64_t total);
  Progress(std::string label, std::uint64_t total, std::FILE* stream, bool enabled);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void update(std::uint64_t done);

private:
  std::string mLabel;
  std::uint64_t mTotal;
  std::FILE* mStream;
  bool mEnabled;
  int mShown = -1;
};

} // namespace tovrix::host
