// tovrix: a command-line Audio Unit host for the TOVRIX equalizer. It loads the component bundle
// through the Component Manager and talks to it only through the Audio Unit API and the Cocoa
// view factory, as any host does.

#include "Args.h"
#include "TemporaryFiles.h"
#include "UsageError.h"
#include "commands/CommandTable.h"
#include "commands/CommonOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace tovrix::host;
using namespace tovrix::host::cli;

namespace
{

int run(const std::vector<std::string>& argv)
{
  // Options before the command: --bundle (handed on to it), --help, --version.
  std::vector<std::string> leading;
  std::size_t i = 0;
  // Stops at the first argument that doesn't begin with a dash, which is taken as the command. For
  // --bundle X render a b, the loop stores --bundle and X and ends with i at 2, on render.
  for (; i < argv.size() && !argv[i].empty() && argv[i][0] == '-'; ++i)
  {
    if (argv[i] == "--version")
    {
      std::printf("tovrix %s\n", TOVRIX_HOST_VERSION);
      return 0;
    }
    leading.push_back(argv[i]);
    // Takes the path along with its option; otherwise the loop would stop at the path and treat it
    // as the command. When --bundle is the last argument it is stored alone and Args receives it
    // without a value.
    if (argv[i] == "--bundle" && i + 1 < argv.size()) leading.push_back(argv[++i]);
  }
  const Args global("tovrix", leading, withCommon({}));
  if (i == argv.size())
  {
    printMainHelp();
    // Help that was asked for exits with 0; a missing command prints the same text but exits with
    // 2, as usage errors do.
    return global.has("help") ? 0 : 2;
  }
  if (argv[i] == "help")
  {
    printMainHelp();
    return 0;
  }

  for (const auto& c : commands())
  {
    if (argv[i] != c.name) continue;
    // Leading options go in front of those after the command, so tovrix --bundle X info and tovrix
    // info --bundle X reach the parser alike. The + 1 skips the command name itself.
    std::vector<std::string> rest(leading);
    rest.insert(rest.end(), argv.begin() + static_cast<long>(i) + 1, argv.end());
    const Args args(c.name, rest, c.options);
    // Answered before the command runs, so tovrix render --help works without the two file names.
    if (args.has("help"))
    {
      printCommandHelp(c);
      return 0;
    }
    c.run(args);
    return 0;
  }
  throw UsageError("unknown command \"" + argv[i] + "\" (tovrix --help lists them)");
}

} // namespace

// What went to standard output must have arrived: a full disk or a closed pipe is an error.
int checkedStandardOutput(int status)
{
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  std::fprintf(stderr, "tovrix: cannot write standard output: %s\n", std::strerror(errno));
  return status == 0 ? 1 : status;
}

int main(int argc, char** argv)
{
  removeTemporaryFilesOnSignals();
  try
  {
    return checkedStandardOutput(run(std::vector<std::string>(argv + 1, argv + argc)));
  }
  catch (const UsageError& e)
  {
    std::fprintf(stderr, "tovrix: %s\n", e.what());
    return 2;
  }
  catch (const std::exception& e)
  {
    std::fprintf(stderr, "tovrix: %s\n", e.what());
    return 1;
  }
}
