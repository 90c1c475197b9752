/*
 * Starts Xvfb as a child process and learns its display from a pipe whose write end the child
 * inherits. The constructor spawns the server, waits for the number line and exports DISPLAY, or
 * leaves the reason in mError. mPid links it to the destructor, which stops and reaps the child.
 */
#include "XvfbServer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

XvfbServer::XvfbServer(const std::vector<std::string>& arguments, int timeoutSeconds)
{
  int fds[2];
  if (pipe(fds) != 0)
  {
    mError = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  const std::string fd = std::to_string(fds[1]);
  std::vector<const char*> argv = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten",
                                   "tcp",  "-screen",    "0",        "1024x768x24"};
  for (const std::string& argument : arguments)
    argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // The server's chatter stays out of the test's output.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int spawned =
      posix_spawnp(&mPid, "Xvfb", &actions, nullptr, const_cast<char**>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go: with it open, read could not report end of file
  // when Xvfb exits early.
  close(fds[1]);
  if (spawned != 0)
  {
    mPid = -1;
    mError = std::string("cannot start Xvfb: ") + std::strerror(spawned);
    close(fds[0]);
    return;
  }

  std::string number;
  pollfd readable{fds[0], POLLIN, 0};
  // The number may arrive in pieces, so only the newline ends it: "99\n" becomes ":99".
  while (number.find('\n') == std::string::npos && poll(&readable, 1, timeoutSeconds * 1000) > 0)
  {
    char text[32];
    const ssize_t n = read(fds[0], text, sizeof text);
    if (n <= 0) break;
    number.append(text, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos)
  {
    mError = "Xvfb did not report a display in " + std::to_string(timeoutSeconds) + " s";
    return;
  }
  mDisplay = ":" + number.substr(0, number.find('\n'));
  setenv("DISPLAY", mDisplay.c_str(), 1);
}

XvfbServer::~XvfbServer()
{
  // No child was started; kill with -1 would signal every process it may reach.
  if (mPid <= 0) return;
  kill(mPid, SIGTERM);
  int status = 0;
  waitpid(mPid, &status, 0);
}
