#pragma once

#include <string>

namespace tovrix::host
{

// An output file that appears whole or not at all: writers fill a temporary file beside the
// target, and commit() renames it into place, keeping the mode of the file it replaces. Without a
// commit the temporary file is removed (also when a signal ends the program).
//
// A target that is a character device or a FIFO (/dev/null, a named pipe) is not replaced: it is
// written directly, and path() is the target itself. A socket or block device is refused. A
// symbolic link stays a link: the file it points to is the one replaced.
class AtomicFile
{
public:
  explicit AtomicFile(std::string target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Where to write: the temporary file (it exists, empty, from construction on), or the target
  // itself when that is a device or FIFO.
  const std::string& path() const { return mWritePath; }
  const std::string& target() const { return mTarget; }
  void commit();

private:
  std::string mTarget;
  std::string mFinalPath;
  std::string mWritePath;
  bool mDirect = false;
  bool mCommitted = false;
};

} // namespace tovrix::host
