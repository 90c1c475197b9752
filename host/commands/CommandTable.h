#pragma once

// tovrix's commands: each one's name, help and options beside the function that runs it, in one
// table, and the help texts made from it.

#include "Args.h"

#include <functional>
#include <vector>

namespace tovrix::host::cli
{

struct Command
{
  const char* name;
  const char* synopsis;
  const char* summary;
  const char* details;
  const char* optionHelp;
  std::vector<OptionSpec> options;
  std::function<void(const Args&)> run;
};

std::vector<Command> commands();
void printMainHelp();
void printCommandHelp(const Command& c);

} // namespace tovrix::host::cli
