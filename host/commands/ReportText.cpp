/*
 * Writes durations with two decimals, and channel counts as a word for one and two, otherwise as a
 * number.
 */
#include "ReportText.h"

#include <cstdio>

namespace tovrix::host::cli
{

std::string seconds(double s)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%.2f s", s);
  return text;
}

std::string channelWord(std::size_t n)
{
  return n == 1 ? "mono" : n == 2 ? "stereo" : std::to_string(n) + " channels";
}

} // namespace tovrix::host::cli
