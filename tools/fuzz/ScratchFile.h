#pragma once

// A temporary file holding given bytes for the life of the object, for the operations that
// read their input from a path.

#include <cstddef>
#include <cstdint>
#include <string>

class ScratchFile
{
public:
  ScratchFile(const std::uint8_t* data, std::size_t size);
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile();

  const std::string& Path() const { return mPath; }

private:
  std::string mPath;
};
