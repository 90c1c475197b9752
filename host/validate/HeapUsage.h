#pragma once

#include <cstddef>

namespace tovrix::host::validate
{

// Bytes the process has allocated and not yet freed, from the allocator in use (the sanitizer's
// in a sanitizer build).
std::size_t heapInUse();

} // namespace tovrix::host::validate
