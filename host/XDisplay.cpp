/*
 * Makes sure the process has an X display, starting an Xvfb server when DISPLAY names none.
 * ensureXDisplay settles the answer once and publishes a started display in the environment, while
 * startXvfb forks the server and learns its display number through a pipe.
 */
#include "XDisplay.h"

#include "HostError.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tovrix::host
{
namespace
{

// Tall enough for the editor at scale 2.
constexpr const char* kScreen = "1280x1400x24";
// How long a starting server may take to say which display it took.
constexpr int kStartMillis = 10000;

std::string startXvfb()
{
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0)
    throw HostError(std::string("cannot start an X server for the editor: ") +
                    std::strerror(errno));
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child < 0)
  {
    ::close(ready[0]);
    ::close(ready[1]);
    throw HostError(std::string("cannot start an X server for the editor: ") +
                    std::strerror(errno));
  }
  if (child == 0)
  {
    // The server goes when this process does, however it ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent ended before prctl took effect, no signal would ever come, so a changed parent
    // id ends the child here.
    if (::getppid() != parent) ::_exit(1);
    const int fd = ::dup(ready[1]); // without close-on-exec, for the server
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0)
    {
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
    }
    const std::string fdText = std::to_string(fd);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", kScreen, "-nolisten",
             "tcp", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ready[1]);
  // With the parent's own write end closed, a server that dies early ends the read with end of
  // file instead of a full wait.
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  char c = 0;
  // The server writes its number and a newline, so "99\n" leads to ":99". The time limit applies
  // to each byte, not to the whole number.
  while (::poll(&wait, 1, kStartMillis) == 1 && ::read(ready[0], &c, 1) == 1 && c != '\n')
    number += c;
  ::close(ready[0]);
  if (number.empty())
  {
    ::kill(child, SIGTERM);
    int status = 0;
    // Status 127 is the child's own exit after execlp failed. A child that has already exited
    // keeps that status despite the SIGTERM, and waitpid also reaps it.
    const bool missing =
        ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 127;
    throw HostError(missing ? "no X display is set and Xvfb, which would stand in for one, is not "
                              "installed (scripts/install-deps.sh installs it)"
                            : "no X display is set and Xvfb could not start one");
  }
  return ":" + number;
}

} // namespace

const std::string& ensureXDisplay()
{
  // The initialiser runs once even when several threads call; if it throws, the next call tries
  // again.
  static const std::string display = []
  {
    const char* set = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset.
    if (set != nullptr && *set != '\0') return std::string(set);
    std::string started = startXvfb();
    ::setenv("DISPLAY", started.c_str(), 1);
    return started;
  }();
  return display;
}

} // namespace tovrix::host
