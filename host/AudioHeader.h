#pragma once

#include <cstdint>
#include <optional>

namespace tovrix::host
{

// The number of frames a WAV (RIFF) or AIFF header promises, read from the file open as `fd`
// without moving its position: the data chunk's size over the frame size for WAV, the COMM
// chunk's count for AIFF. None for other containers, for a header that cannot be walked, and for
// the placeholder lengths streaming writers put in a header they cannot go back to.
// libsndfile quietly shortens a length that runs past the end of the file; comparing its count
// with this one is how a truncated file is told from a whole one.
std::optional<std::uint64_t> headerFrames(int fd);

} // namespace tovrix::host
