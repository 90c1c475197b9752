#pragma once

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs the built tovrix binary (or another program) with exactly these arguments (no shell),
// stdin from /dev/null and stdout and stderr captured (unless the test redirects them), and
// reports how it ended. In a cross build the build's programs run through the emulator CTest
// names in TOVRIX_EMULATOR (its words separated by spaces); this machine's own programs, such
// as cmake, run as they are.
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

// Where the tool's standard streams go: stdin from a file, or from a pipe the test fills with
// `pipedInput`; stdout to a file of the test's choice (not captured then) or captured.
struct ToolStreams
{
  std::string stdinPath = "/dev/null";
  bool pipeInput = false;
  std::string pipedInput;
  std::string stdoutPath;
};

// A tool started and not yet waited for, with its streams captured.
struct RunningTool
{
  pid_t pid = -1;
  std::string outFile;
  std::string errFile;
};

// The emulator's words before a program the build made; none outside a cross build.
inline std::vector<std::string> emulatorCommand()
{
  std::vector<std::string> words;
  const char* emulator = std::getenv("TOVRIX_EMULATOR");
  std::istringstream in(emulator ? emulator : "");
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

// command[0] is the program; it is started as it is.
inline RunningTool startCommand(const std::vector<std::string>& command, const ToolStreams& io)
{
  char outName[] = "/tmp/tovrix-stdout-XXXXXX";
  char errName[] = "/tmp/tovrix-stderr-XXXXXX";
  ::close(::mkstemp(outName));
  ::close(::mkstemp(errName));
  RunningTool t{-1, outName, errName};
  int pipeEnds[2] = {-1, -1};
  if (io.pipeInput && ::pipe(pipeEnds) != 0) return t;
  t.pid = ::fork();
  if (t.pid == 0)
  {
    const int in = io.pipeInput ? pipeEnds[0] : ::open(io.stdinPath.c_str(), O_RDONLY);
    const int out = ::open(io.stdoutPath.empty() ? t.outFile.c_str() : io.stdoutPath.c_str(),
                           O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(t.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (io.pipeInput) ::close(pipeEnds[1]);
    std::vector<std::string> storage = command;
    std::vector<char*> argv;
    for (auto& s : storage)
      argv.push_back(s.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (io.pipeInput)
  {
    ::close(pipeEnds[0]);
    // The tool may stop reading early (a refusal); the test must not die of SIGPIPE then.
    const auto previous = ::signal(SIGPIPE, SIG_IGN);
    std::size_t sent = 0;
    while (sent < io.pipedInput.size())
    {
      const ssize_t n =
          ::write(pipeEnds[1], io.pipedInput.data() + sent, io.pipedInput.size() - sent);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::close(pipeEnds[1]);
    ::signal(SIGPIPE, previous);
  }
  return t;
}

// Waits for the tool; a tool ended by a signal reports 128 + the signal, as a shell does.
inline ToolResult waitTool(const RunningTool& t)
{
  int wstatus = 0;
  ::waitpid(t.pid, &wstatus, 0);
  ToolResult r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  r.out = readText(t.outFile);
  r.err = readText(t.errFile);
  ::unlink(t.outFile.c_str());
  ::unlink(t.errFile.c_str());
  return r;
}

// A program the build made, through the emulator where there is one.
inline RunningTool startProgram(const std::string& program, const std::vector<std::string>& args,
                                const ToolStreams& io = {})
{
  std::vector<std::string> command = emulatorCommand();
  command.push_back(program);
  command.insert(command.end(), args.begin(), args.end());
  return startCommand(command, io);
}

inline RunningTool startTool(const std::vector<std::string>& args, const ToolStreams& io = {})
{
  return startProgram(toolPath(), args, io);
}

// Runs a program with exactly these arguments (no shell), as runTool runs tovrix.
inline ToolResult runProgram(const std::string& program, const std::vector<std::string>& args)
{
  return waitTool(startProgram(program, args));
}

// One of this machine's programs, never through the emulator.
inline ToolResult runMachineProgram(const std::string& program,
                                    const std::vector<std::string>& args)
{
  std::vector<std::string> command{program};
  command.insert(command.end(), args.begin(), args.end());
  return waitTool(startCommand(command, {}));
}

inline ToolResult runTool(const std::vector<std::string>& args, const ToolStreams& io = {})
{
  return waitTool(startTool(args, io));
}
