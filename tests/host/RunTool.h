#pragma once

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs the built tovrix binary (or another program) with exactly these arguments (no shell), stdin
// closed and stdout and stderr captured, and reports how it ended.
struct ToolResult
{
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string toolPath()
{
  const char* build = std::getenv("TOVRIX_BUILD_DIR");
  return std::string(build ? build : ".") + "/host/tovrix";
}

inline std::string readText(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs a program with exactly these arguments (no shell), as runTool runs tovrix.
inline ToolResult runProgram(const std::string& program, const std::vector<std::string>& args)
{
  char outName[] = "/tmp/tovrix-stdout-XXXXXX";
  char errName[] = "/tmp/tovrix-stderr-XXXXXX";
  ::close(::mkstemp(outName));
  ::close(::mkstemp(errName));
  const std::string outFile = outName;
  const std::string errFile = errName;
  const pid_t pid = ::fork();
  if (pid == 0)
  {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<std::string> storage = args;
    storage.insert(storage.begin(), program);
    std::vector<char*> argv;
    for (auto& s : storage)
      argv.push_back(s.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  ToolResult r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  r.out = readText(outFile);
  r.err = readText(errFile);
  ::unlink(outFile.c_str());
  ::unlink(errFile.c_str());
  return r;
}

inline ToolResult runTool(const std::vector<std::string>& args)
{
  return runProgram(toolPath(), args);
}
