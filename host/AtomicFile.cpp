#include "AtomicFile.h"

#include "HostError.h"
#include "TemporaryFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrix::host
{
namespace
{

std::string reason()
{
  return std::strerror(errno);
}

// The folder a path names a file in, "." for a bare name.
std::string folderOf(const std::string& path)
{
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a symbolic link leads, so that the link survives; the path itself for anything else.
std::string followLink(const std::string& path)
{
  struct stat st
  {
  };
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

} // namespace

AtomicFile::AtomicFile(std::string target) : mTarget(std::move(target))
{
  if (mTarget.empty()) throw HostError("no output file name given");
  struct stat st
  {
  };
  const bool exists = ::stat(mTarget.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode))
    throw HostError("cannot write " + mTarget + ": it is a directory");
  if (exists && S_ISSOCK(st.st_mode))
    throw HostError("cannot write " + mTarget + ": it is a socket");
  if (exists && S_ISBLK(st.st_mode))
    throw HostError("cannot write " + mTarget + ": it is a block device");
  if (exists && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)))
  {
    mWritePath = mTarget;
    mDirect = true;
    return;
  }

  // A short name of its own in the target's folder: the rename then stays on one file system,
  // and a target name near the length limit still leaves room for it.
  mFinalPath = followLink(mTarget);
  mWritePath = folderOf(mFinalPath) + "/.tovrix-XXXXXX";
  const int fd = createTemporaryFile(mWritePath);
  if (fd < 0) throw HostError("cannot write " + mTarget + ": " + reason());

  // mkstemp makes the file private; give it the mode of the file it replaces, or the one any
  // new file would get.
  mode_t mode = st.st_mode & 07777;
  if (!exists)
  {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  ::close(fd);
}

AtomicFile::~AtomicFile()
{
  if (mDirect || mCommitted) return;
  ::unlink(mWritePath.c_str());
  forgetTemporaryFile(mWritePath.c_str());
}

void AtomicFile::commit()
{
  if (mDirect || mCommitted)
  {
    mCommitted = true;
    return;
  }
  if (::rename(mWritePath.c_str(), mFinalPath.c_str()) != 0)
    throw HostError("cannot write " + mTarget + ": " + reason());
  forgetTemporaryFile(mWritePath.c_str());
  mCommitted = true;
}

} // namespace tovrix::host
