#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tovrix::host
{

// Opens a file to read and answers its descriptor (the caller closes it). A missing or
// unreadable file throws HostError with the system's reason, a directory with a line of its own.
int openInputFile(const std::string& path);

// The most readWholeFile takes: far more than any preset or saved state holds (TOVRIX's are about
// a kilobyte), little enough that /dev/zero or a runaway file is refused at once.
constexpr std::size_t kMaxWholeFileBytes = std::size_t{4} << 20;

// The whole content of a file of at most kMaxWholeFileBytes, with the same errors; a longer one
// is refused with a line of its own.
std::vector<std::uint8_t> readWholeFile(const std::string& path);

} // namespace tovrix::host
