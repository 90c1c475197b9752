#pragma once

// How the commands' one-line reports write durations and channel counts.

#include <cstddef>
#include <string>

namespace tovrix::host::cli
{

std::string seconds(double s);
std::string channelWord(std::size_t n);

} // namespace tovrix::host::cli
