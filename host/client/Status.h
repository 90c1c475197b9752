#pragma once

#include <AudioUnit/AudioUnit.h>

#include <string>

namespace tovrix::host
{

// Turns a failed Audio Unit or Component Manager call into a HostError naming what was asked and
// the platform's error (by name where it has a common one).
void checkStatus(OSStatus status, const std::string& what);

std::string statusText(OSStatus status);

} // namespace tovrix::host
