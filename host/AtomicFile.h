#pragma once

#include <string>

namespace tovrix::host
{

// An output file that appears whole or not at all: writers fill a temporary file beside the
// target, and commit() renames it into place. Without a commit the temporary file is removed.
class AtomicFile
{
public:
  explicit AtomicFile(std::string target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // The temporary file to write; it exists (empty) from construction on.
  const std::string& path() const { return mTempPath; }
  const std::string& target() const { return mTarget; }
  void commit();

private:
  std::string mTarget;
  std::string mTempPath;
  bool mCommitted = false;
};

} // namespace tovrix::host
