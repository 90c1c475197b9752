#pragma once

namespace tovrix::host
{

// The temporary output files that exist right now, so that a signal that ends the program
// (Ctrl-C, kill, a closed pipe) removes them instead of leaving them beside their targets.
// The list is a fixed set of slots the signal handler can walk without allocating.

// Remembers a temporary file; `path` must stay valid until it is forgotten again.
void rememberTemporaryFile(const char* path);
void forgetTemporaryFile(const char* path);

// Installs the handler for SIGINT, SIGTERM, SIGHUP and SIGPIPE: it removes every remembered file,
// then ends the program by the same signal, so the caller sees the usual status (128 + signal).
void removeTemporaryFilesOnSignals();

} // namespace tovrix::host
