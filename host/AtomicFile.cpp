#include "AtomicFile.h"

#include "HostError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tovrix::host
{
namespace
{

std::string reason()
{
  return std::strerror(errno);
}

} // namespace

AtomicFile::AtomicFile(std::string target) : mTarget(std::move(target))
{
  if (mTarget.empty()) throw HostError("no output file name given");
  struct stat st
  {
  };
  if (::stat(mTarget.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    throw HostError("cannot write " + mTarget + ": it is a directory");

  // mkstemp in the target's own folder, so the final rename stays on one file system.
  std::string pattern = mTarget + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw HostError("cannot write " + mTarget + ": " + reason());
  mTempPath = name.data();

  // mkstemp makes the file private; give it the permissions any new file would get.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
}

AtomicFile::~AtomicFile()
{
  if (!mCommitted) ::unlink(mTempPath.c_str());
}

void AtomicFile::commit()
{
  if (::rename(mTempPath.c_str(), mTarget.c_str()) != 0)
    throw HostError("cannot write " + mTarget + ": " + reason());
  mCommitted = true;
}

} // namespace tovrix::host
