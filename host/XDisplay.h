#pragma once

#include <string>

namespace tovrix::host
{

// The X display the editor's windows go to. With DISPLAY set, that one; without it (CI, a
// server, a fresh machine), a private Xvfb started for this process with -displayfd, which ends
// with the process (the kernel signals it when this process goes).
// Throws HostError with one line when no server can be started. Called once, before the
// application object opens its connection; later calls return the same display.
const std::string& ensureXDisplay();

} // namespace tovrix::host
