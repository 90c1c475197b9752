#pragma once

#include <string>

namespace tovrix::host
{

// The temporary output files that exist right now, so that a signal that ends the program
// (Ctrl-C, kill, a closed pipe) removes them instead of leaving them beside their targets.
// The list is a fixed set of slots the signal handler can walk without allocating.

// Makes a temporary file from `path`, a mkstemp pattern ending in XXXXXX that becomes the file's
// name, and remembers it in the same step: the signals the handler serves are held back in
// between, so one that arrives then still finds the file on the list. Answers the open file's
// descriptor, or -1 with errno set. `path` must stay in place until the file is forgotten.
int createTemporaryFile(std::string& path);
void forgetTemporaryFile(const char* path);

// Installs the handler for SIGINT, SIGTERM, SIGHUP and SIGPIPE: it removes every remembered file,
// then ends the program by the same signal, so the caller sees the usual status (128 + signal).
void removeTemporaryFilesOnSignals();

} // namespace tovrix::host
