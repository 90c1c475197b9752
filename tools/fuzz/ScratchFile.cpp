/*
 * Writes the bytes to a uniquely named temporary file on construction and unlinks it on
 * destruction.
 */
#include "ScratchFile.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <unistd.h>

ScratchFile::ScratchFile(const std::uint8_t* data, std::size_t size)
{
  std::string pattern = (std::filesystem::temp_directory_path() / "tovrix-fuzz-XXXXXX").string();
  // mkstemp replaces the X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw std::runtime_error("cannot create a scratch file");
  mPath = name.data();
  std::size_t written = 0;
  // One write may take only part of the data.
  while (written < size)
  {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // A throwing constructor skips the destructor, so the file is removed here.
  if (written != size)
  {
    ::unlink(mPath.c_str());
    throw std::runtime_error("cannot write a scratch file");
  }
}

ScratchFile::~ScratchFile()
{
  ::unlink(mPath.c_str());
}
