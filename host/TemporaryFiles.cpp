#include "TemporaryFiles.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace tovrix::host
{
namespace
{

// More than any command has open at once (the demo writes three files).
constexpr std::size_t kSlots = 32;

// The one piece of process-wide state in the host: a signal handler can reach nothing else.
std::array<std::atomic<const char*>, kSlots> sTemporaryFiles{};

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void removeAndReraise(int signal)
{
  for (auto& slot : sTemporaryFiles)
    if (const char* path = slot.load()) ::unlink(path);
  // SA_RESETHAND put the default action back; it runs once this handler returns.
  ::raise(signal);
}

// Takes the first free slot.
void rememberTemporaryFile(const char* path)
{
  for (auto& slot : sTemporaryFiles)
  {
    const char* empty = nullptr;
    if (slot.compare_exchange_strong(empty, path)) return;
  }
  // With every slot taken the file is still removed on every normal path; only a signal would
  // leave it behind.
}

} // namespace

int createTemporaryFile(std::string& path)
{
  sigset_t handled, previous;
  sigemptyset(&handled);
  for (const int signal : kHandledSignals)
    sigaddset(&handled, signal);
  ::sigprocmask(SIG_BLOCK, &handled, &previous);
  const int fd = ::mkstemp(path.data());
  const int error = errno;
  if (fd >= 0) rememberTemporaryFile(path.c_str());
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return fd;
}

void forgetTemporaryFile(const char* path)
{
  for (auto& slot : sTemporaryFiles)
  {
    const char* expected = path;
    if (slot.compare_exchange_strong(expected, nullptr)) return;
  }
}

void removeTemporaryFilesOnSignals()
{
  struct sigaction action
  {
  };
  action.sa_handler = removeAndReraise;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal : kHandledSignals)
    ::sigaction(signal, &action, nullptr);
}

} // namespace tovrix::host
