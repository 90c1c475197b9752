/*
 * Runs xdotool as a child process and reduces its exit to a bool. Xdotool() spawns and reaps in
 * one call, while XdotoolLater keeps the pid and reaps in Wait(), at the latest from its
 * destructor.
 */
#include "tests/support/XInput.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

int Spawn(const std::vector<std::string>& args)
{
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>("xdotool"));
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  return posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

bool Reap(int pid, int* status)
{
  if (pid < 0) return false;
  // A negative status means not reaped yet. A second Wait() finds the stored status and skips
  // waitpid, which can collect a child only once.
  if (*status < 0 && waitpid(pid, status, 0) != pid) return false;
  return WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

} // namespace

bool Xdotool(const std::vector<std::string>& args)
{
  int status = -1;
  return Reap(Spawn(args), &status);
}

XdotoolLater::XdotoolLater(const std::vector<std::string>& args) : mPid(Spawn(args)) {}

XdotoolLater::~XdotoolLater()
{
  Wait();
}

bool XdotoolLater::Wait()
{
  return Reap(mPid, &mStatus);
}
