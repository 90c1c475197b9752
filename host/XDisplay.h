#pragma once

#include <string>

namespace tovrix::host
{

// The X display the editor's windows go to. With DISPLAY set, that one; without it (CI, a
// server, a fresh machine), a private Xvfb started for this process with -displayfd, which ends
// with the process: it is told to quit when its last client leaves and when this process dies.
// Throws HostError with one line when no server can be started. Called once, before the
// application object opens its connection; later calls return the same display.
const std::string& ensureXDisplay();

} // namespace tovrix::host
