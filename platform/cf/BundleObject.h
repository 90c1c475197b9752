// CFBundle: a bundle folder, its information dictionary and its executable, loaded on demand.
// Bundles alive in the process are kept in a table by folder, so that creating a bundle twice
// gives one object and a bundle can be found by identifier.
#pragma once

#include "Object.h"

#include <mutex>
#include <string>

struct CFBundleObject final : cf::Object
{
  static constexpr CFTypeID kTypeID = cf::kBundleType;

  // path: the bundle folder, absolute. info: the information dictionary (retained).
  // executable: the executable's path, empty when there is none.
  CFBundleObject(CFAllocatorRef allocator, std::string path, CFDictionaryRef info,
                 std::string executable);
  ~CFBundleObject() override;

  const std::string& path() const { return path_; }
  CFDictionaryRef info() const { return info_; }
  CFStringRef identifier() const;
  const std::string& executable() const { return executable_; }
  std::string resourcesPath() const;

  // dlopen once; the message of a failure in *error.
  bool load(std::string* error);
  bool loaded() const;
  void* symbol(const char* name);

  std::string describe() const override { return "CFBundle " + path_; }

private:
  std::string path_;
  CFDictionaryRef info_;
  std::string executable_;
  mutable std::mutex mutex_;
  void* handle_ = nullptr;
};
