#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovrix::host
{

// Opens a file to read and answers its descriptor (the caller closes it). A missing or
// unreadable file throws HostError with the system's reason, a directory with a line of its own.
int openInputFile(const std::string& path);

// The whole content of a file, with the same errors.
std::vector<std::uint8_t> readWholeFile(const std::string& path);

} // namespace tovrix::host
