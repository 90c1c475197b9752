/*
 * Redraws one terminal line in place, using a carriage return to go back to its start, and only
 * when the whole percentage changes.
 */
#include "Progress.h"

#include <algorithm>
#include <unistd.h>

namespace tovrix::host
{
namespace
{
constexpr int kBarWidth = 30;
}

Progress::Progress(std::string label, std::uint64_t total)
    : Progress(std::move(label), total, stderr, ::isatty(STDERR_FILENO) == 1)
{
}

Progress::Progress(std::string label, std::uint64_t total, std::FILE* stream, bool enabled)
    : mLabel(std::move(label)), mTotal(total), mStream(stream), mEnabled(enabled)
{
  update(0);
}

Progress::~Progress()
{
  if (!mEnabled) return;
  std::fprintf(mStream, "\r\033[K");
  std::fflush(mStream);
}

void Progress::update(std::uint64_t done)
{
  if (!mEnabled) return;
  // An empty job counts as complete, which also avoids dividing by zero. For 3 of 8, percent is 37
  // and 11 of the 30 cells are filled.
  const int percent =
      mTotal == 0 ? 100 : static_cast<int>(std::min<std::uint64_t>(done, mTotal) * 100 / mTotal);
  if (percent == mShown) return;
  mShown = percent;
  const int filled = percent * kBarWidth / 100;
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(kBarWidth - filled), '.');
  std::fprintf(mStream, "\r%s [%s] %3d%%", mLabel.c_str(), bar.c_str(), percent);
  std::fflush(mStream);
}

} // namespace tovrix::host
