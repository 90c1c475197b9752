/*
 * Sorts a sub-command's arguments into options and positionals, and turns option text into
 * numbers. The constructor parses everything in one pass against the given specs, and the const
 * queries afterwards only look up what it stored. Number parsing stands apart: free functions
 * check the text a caller hands them. Bad input at either stage ends in a UsageError.
 */
#include "Args.h"

#include "UsageError.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace tovrix::host
{
namespace
{

// strtol and strtod skip leading blanks and stop at the first stray character; neither is allowed.
bool wholeText(const std::string& text, const char* end)
{
  // Empty text needs its own test: nothing is converted, so end already points at the terminating
  // zero and would pass for a full match.
  return !text.empty() && !std::isspace(static_cast<unsigned char>(text.front())) && *end == '\0';
}

} // namespace

Args::Args(const std::string& command, const std::vector<std::string>& argv,
           const std::vector<OptionSpec>& specs)
    : mCommand(command)
{
  bool optionsEnded = false;
  for (std::size_t i = 0; i < argv.size(); ++i)
  {
    const std::string& arg = argv[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-' || arg == "-")
    {
      mPositionals.push_back(arg);
      continue;
    }
    if (arg == "--")
    {
      optionsEnded = true;
      continue;
    }
    if (arg == "-h" || arg == "--help")
    {
      mValues["help"].push_back("");
      continue;
    }
    const auto eq = arg.find('=');
    // For "--gain=3" eq is 6, so the name is the 4 characters from index 2.
    const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    const OptionSpec* spec = nullptr;
    // The name is cut at index 2 whatever precedes it, so without the "--" test "-xgain" would
    // match "gain".
    for (const auto& s : specs)
      if (arg.rfind("--", 0) == 0 && s.name == name) spec = &s;
    if (!spec) throw UsageError(mCommand + ": unknown option " + arg.substr(0, eq));
    std::string value;
    if (!spec->takesValue)
    {
      if (eq != std::string::npos) throw UsageError(mCommand + ": --" + name + " takes no value");
    }
    else if (eq != std::string::npos)
      value = arg.substr(eq + 1);
    else if (i + 1 < argv.size())
      value = argv[++i];
    else
      throw UsageError(mCommand + ": --" + name + " needs a value");
    mValues[name].push_back(value);
    mOrdered.emplace_back(name, value);
  }
}

std::string Args::value(const std::string& name, const std::string& fallback) const
{
  const auto it = mValues.find(name);
  // An entry is created only together with its first value, so back() has an element to return.
  return it == mValues.end() ? fallback : it->second.back();
}

std::vector<std::string> Args::values(const std::string& name) const
{
  const auto it = mValues.find(name);
  return it == mValues.end() ? std::vector<std::string>{} : it->second;
}

void Args::expectPositionals(std::size_t min, std::size_t max, const std::string& expected) const
{
  if (mPositionals.size() < min) throw UsageError(mCommand + ": expected " + expected);
  if (mPositionals.size() > max)
    throw UsageError(mCommand + ": unexpected argument " + mPositionals[max]);
}

long parseInteger(const std::string& option, const std::string& text)
{
  // strtol reports overflow through errno and does not clear it on success, so a stale ERANGE
  // would refuse a good number.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (!wholeText(text, end) || errno == ERANGE)
    throw UsageError(option + ": \"" + text + "\" is not a whole number");
  return value;
}

double parseNumber(const std::string& option, const std::string& text)
{
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod also accepts "inf" and "nan"; isfinite turns them away.
  if (!wholeText(text, end) || errno == ERANGE || !std::isfinite(value))
    throw UsageError(option + ": \"" + text + "\" is not a number");
  return value;
}

std::vector<int> parseIntegerList(const std::string& option, const std::string& text,
                                  std::size_t count)
{
  std::vector<int> out;
  std::size_t start = 0;
  while (true)
  {
    const auto comma = text.find(',', start);
    const std::string part =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const long value = parseInteger(option, part);
    if (value < INT_MIN || value > INT_MAX)
      throw UsageError(option + ": \"" + part + "\" is too large");
    out.push_back(static_cast<int>(value));
    if (comma == std::string::npos) break;
    // After a trailing comma start equals the text's length and the next part is empty, so "1," is
    // refused by parseInteger.
    start = comma + 1;
  }
  if (out.size() != count)
    throw UsageError(option + ": \"" + text + "\" needs " + std::to_string(count) +
                     " comma-separated numbers");
  return out;
}

} // namespace tovrix::host
