// CFURL: the URL text, and for file URLs the absolute POSIX path it names (without a trailing
// slash, except for the root) and whether it names a directory.
#pragma once

#include "Object.h"

#include <optional>
#include <string>
#include <string_view>

struct CFURLObject final : cf::Object
{
  static constexpr CFTypeID kTypeID = cf::kURLType;

  CFURLObject(CFAllocatorRef allocator, std::string text, std::optional<std::string> path,
              bool isDirectory);
  ~CFURLObject() override;

  const std::string& text() const { return text_; }
  CFStringRef string() const { return string_; }
  const std::optional<std::string>& path() const { return path_; }
  bool isDirectory() const { return isDirectory_; }

  bool equals(const Object& other) const override;
  CFHashCode hash() const override { return CFHash(string_); }
  std::string describe() const override { return text_; }

private:
  std::string text_;
  std::optional<std::string> path_;
  bool isDirectory_;
  CFStringRef string_;
};

namespace cf
{

// A file URL for a POSIX path (made absolute against the current directory); NULL for an empty
// path or a failed allocation.
CFURLRef createFileURL(CFAllocatorRef allocator, std::string_view path, bool isDirectory);
// The path of a file URL; nullopt for NULL, another type or a URL of another scheme.
std::optional<std::string> pathOf(CFURLRef url);

} // namespace cf
