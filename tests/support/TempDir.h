#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A fresh folder per test, removed with everything in it afterwards.
class TempDir
{
public:
  TempDir()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovrix-XXXXXX").string();
    mPath = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() { std::filesystem::remove_all(mPath); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return mPath; }
  std::string file(const std::string& name) const { return (mPath / name).string(); }
  // Every entry of the folder, to show that nothing half-written was left behind.
  std::vector<std::string> entries() const
  {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(mPath))
      out.push_back(e.path().filename());
    return out;
  }

private:
  std::filesystem::path mPath;
};
