/*
 * Gives each path an identity and compares every output with the inputs and with the outputs
 * before it. Inputs are recorded first and not compared with one another, so one file may be read
 * twice. An output is recorded once it has passed, which is how a later one can clash with it.
 */
#include "DistinctFiles.h"

#include "HostError.h"

#include <climits>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrix::host
{
namespace
{

// What makes two names one file: the inode of an existing file, else the canonical folder and
// the name in it of a file still to be made.
struct Identity
{
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;

  bool operator==(const Identity& o) const
  {
    if (exists != o.exists) return false;
    // Inode numbers are unique only within one device, so both must match.
    return exists ? device == o.device && inode == o.inode : name == o.name;
  }
};

std::optional<Identity> identityOf(const std::string& path)
{
  struct stat st
  {
  };
  const bool exists =
      path == "-" ? ::fstat(STDIN_FILENO, &st) == 0 : ::stat(path.c_str(), &st) == 0;
  if (exists) return Identity{true, st.st_dev, st.st_ino, ""};
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  char resolved[PATH_MAX];
  if (!::realpath(folder.c_str(), resolved)) return std::nullopt;
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name, so "./x" and "x" both
  // become the resolved current folder plus "/x".
  return Identity{false, 0, 0, std::string(resolved) + "/" + path.substr(slash + 1)};
}

} // namespace

void checkDistinctFiles(const std::vector<std::string>& inputs,
                        const std::vector<std::string>& outputs)
{
  std::vector<std::pair<std::string, Identity>> seen;
  for (const auto& in : inputs)
    if (const auto id = in.empty() ? std::nullopt : identityOf(in); id && id->exists)
      seen.emplace_back(in, *id);
  const std::size_t inputCount = seen.size();
  for (const auto& out : outputs)
  {
    const auto id = out.empty() ? std::nullopt : identityOf(out);
    if (!id) continue;
    for (std::size_t i = 0; i < seen.size(); ++i)
      if (seen[i].second == *id)
        throw HostError("cannot write " + out + ": it is the same file as " +
                        (i < inputCount ? "the input " : "the other output ") + seen[i].first +
                        (i < inputCount ? ", which would be lost" : ""));
    seen.emplace_back(out, *id);
  }
}

} // namespace tovrix::host
