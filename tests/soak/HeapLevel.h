#pragma once

// The bytes the process's allocator has handed out and not yet taken back: the sanitizer's
// count in an AddressSanitizer build, glibc's otherwise.

#include <cstddef>

std::size_t HeapBytesInUse();
