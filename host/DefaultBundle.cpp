/*
 * Looks for a bundle relative to the running executable first, then falls back to a path fixed at
 * build time.
 */
#include "DefaultBundle.h"

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

#include <cstdint>
#include <cstring>
#include <filesystem>

namespace tovrix::host
{

namespace
{

// The running program's own path; empty when the system cannot say.
std::filesystem::path programPath()
{
#if defined(__APPLE__)
  std::uint32_t size = 0;
  _NSGetExecutablePath(nullptr, &size);
  std::string path(size, '\0');
  if (_NSGetExecutablePath(path.data(), &size) != 0) return {};
  path.resize(std::strlen(path.c_str()));
  std::error_code ec;
  // Links are resolved so that the parent folder is where the program really lies, not where a
  // link to it lies.
  const std::filesystem::path resolved = std::filesystem::canonical(path, ec);
  return ec ? std::filesystem::path() : resolved;
#else
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : program;
#endif
}

} // namespace

std::string defaultBundlePath()
{
  std::error_code ec;
  const std::filesystem::path program = programPath();
  if (!program.empty())
  {
    const std::filesystem::path installed = program.parent_path() / TOVRIX_INSTALLED_BUNDLE;
    // With ec given, a failed lookup counts as false instead of throwing, so it too ends in the
    // fallback, which is returned unchecked.
    if (std::filesystem::exists(installed / "Contents" / "Info.plist", ec))
      return installed.lexically_normal().string();
  }
  return TOVRIX_DEFAULT_BUNDLE;
}

} // namespace tovrix::host
