#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tovrix::host
{

// One option a sub-command accepts: "--name" alone, or "--name VALUE" / "--name=VALUE".
struct OptionSpec
{
  std::string name;
  bool takesValue = false;
};

// The parsed command line of one sub-command: options by name (every value kept, in order) and the
// positional arguments. "-h" is an alias of "--help"; "--" ends the options.
class Args
{
public:
  Args(const std::string& command, const std::vector<std::string>& argv,
       const std::vector<OptionSpec>& specs);

  bool has(const std::string& name) const { return mValues.count(name) != 0; }
  // The last value given for the option, or the fallback when it was not given.
  std::string value(const std::string& name, const std::string& fallback = "") const;
  std::vector<std::string> values(const std::string& name) const;
  const std::vector<std::string>& positionals() const { return mPositionals; }
  // Every option with its value, in command-line order, for options whose order matters.
  const std::vector<std::pair<std::string, std::string>>& inOrder() const { return mOrdered; }

  // Refuses a positional count outside [min, max], naming what was expected.
  void expectPositionals(std::size_t min, std::size_t max, const std::string& expected) const;

private:
  std::string mCommand;
  std::map<std::string, std::vector<std::string>> mValues;
  std::vector<std::pair<std::string, std::string>> mOrdered;
  std::vector<std::string> mPositionals;
};

// Number parsing for option values: the whole text must be the number, else a usage error that
// names the option and the text.
long parseInteger(const std::string& option, const std::string& text);
double parseNumber(const std::string& option, const std::string& text);
// "X,Y" or more comma-separated integers, exactly `count` of them.
std::vector<int> parseIntegerList(const std::string& option, const std::string& text,
                                  std::size_t count);

} // namespace tovrix::host
