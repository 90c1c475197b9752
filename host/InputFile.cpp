/*
 * Opens files for reading and loads whole ones into memory, throwing HostError when opening or
 * reading fails.
 */
#include "InputFile.h"

#include "HostError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrix::host
{

int openInputFile(const std::string& path)
{
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) throw HostError("cannot read " + path + ": " + std::strerror(errno));
  struct stat st
  {
  };
  // On POSIX systems a directory can be opened read-only, so it takes fstat to tell it from a
  // file.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
  {
    ::close(fd);
    throw HostError("cannot read " + path + ": it is a directory");
  }
  return fd;
}

std::vector<std::uint8_t> readWholeFile(const std::string& path)
{
  const int fd = openInputFile(path);
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  ssize_t got = 0;
  while ((got = ::read(fd, chunk, sizeof(chunk))) > 0)
  {
    bytes.insert(bytes.end(), chunk, chunk + got);
    // Checked after each chunk, so at most 65536 bytes beyond the limit are held; a file of
    // exactly 4194304 bytes passes.
    if (bytes.size() > kMaxWholeFileBytes)
    {
      ::close(fd);
      throw HostError("cannot read " + path + ": it is larger than " +
                      std::to_string(kMaxWholeFileBytes >> 20) +
                      " MB, the most tovrix reads for a preset or saved state");
    }
  }
  // close may change errno, so the reason for a failed read is kept first.
  const int readErrno = errno;
  ::close(fd);
  if (got < 0) throw HostError("cannot read " + path + ": " + std::strerror(readErrno));
  return bytes;
}

} // namespace tovrix::host
