// Helpers shared by the platform tests: an owning holder for CF references, and bundle folders
// made on the fly for the cases the build does not produce.
#pragma once

#include "tests/support/TempDir.h"

#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

// Releases the reference it holds when it goes out of scope.
template <class T> class CFHolder
{
public:
  explicit CFHolder(T ref = nullptr) : ref_(ref) {}
  CFHolder(const CFHolder&) = delete;
  CFHolder& operator=(const CFHolder&) = delete;
  ~CFHolder()
  {
    if (ref_) CFRelease(ref_);
  }
  T get() const { return ref_; }
  operator T() const { return ref_; }
  T* out() { return &ref_; }

private:
  T ref_;
};

inline CFStringRef makeString(const char* utf8)
{
  return CFStringCreateWithCString(kCFAllocatorDefault, utf8, kCFStringEncodingUTF8);
}

inline std::string utf8(CFStringRef string)
{
  if (!string) return "<null>";
  std::string text(static_cast<size_t>(CFStringGetMaximumSizeForEncoding(CFStringGetLength(string),
                                                                         kCFStringEncodingUTF8)) +
                       1,
                   '\0');
  if (!CFStringGetCString(string, text.data(), static_cast<CFIndex>(text.size()),
                          kCFStringEncodingUTF8))
    return "<unconvertible>";
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

// Lays out <dir>/<name>.component with the given Info.plist text and, when executable is not
// empty, a copy of that file as Contents/MacOS/<name>.
inline std::filesystem::path makeBundle(const std::filesystem::path& dir, const std::string& name,
                                        const std::string& infoPlist,
                                        const std::filesystem::path& executable = {})
{
  const auto bundle = dir / (name + ".component");
  std::filesystem::create_directories(bundle / "Contents" / "MacOS");
  std::ofstream(bundle / "Contents" / "Info.plist") << infoPlist;
  if (!executable.empty())
    std::filesystem::copy_file(executable, bundle / "Contents" / "MacOS" / name);
  return bundle;
}

// An Info.plist with one Component Manager registration (the Components array); the entry's
// dictionary body is given whole.
inline std::string infoPlist(const std::string& executable, const std::string& entryBody)
{
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<plist version=\"1.0\"><dict>\n"
         "<key>CFBundleIdentifier</key><string>com.tovrix.tests." +
         executable +
         "</string>\n"
         "<key>CFBundleExecutable</key><string>" +
         executable +
         "</string>\n"
         "<key>Components</key><array><dict>" +
         entryBody +
         "</dict></array>\n"
         "</dict></plist>\n";
}

inline std::string componentEntry(const std::string& type, const std::string& subtype,
                                  const std::string& manufacturer, const std::string& entry)
{
  return "<key>type</key><string>" + type + "</string><key>subtype</key><string>" + subtype +
         "</string><key>manufacturer</key><string>" + manufacturer +
         "</string><key>name</key><string>Tests: " + subtype +
         "</string><key>version</key><integer>1</integer>"
         "<key>entryPoint</key><string>" +
         entry + "</string>";
}

// An XML property list of `depth` arrays, each inside the one before; the innermost holds
// `inner` (XML text, possibly empty).
inline std::string nestedXmlList(int depth, const std::string& inner = "")
{
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
  text.reserve(text.size() + 16 * static_cast<size_t>(depth) + inner.size() + 16);
  for (int i = 0; i < depth; ++i)
    text += "<array>";
  text += inner;
  for (int i = 0; i < depth; ++i)
    text += "</array>";
  return text + "</plist>\n";
}

// The same as a binary property list: object i is an array holding object i + 1, the last one
// is empty; 4-byte references and offsets.
inline std::string nestedBinaryList(int depth)
{
  auto putBigEndian = [](std::string& out, uint64_t value, int bytes)
  {
    for (int b = bytes - 1; b >= 0; --b)
      out += static_cast<char>((value >> (8 * b)) & 0xFF);
  };
  std::string bytes = "bplist00";
  std::string offsets;
  for (int i = 0; i < depth; ++i)
  {
    putBigEndian(offsets, bytes.size(), 4);
    if (i + 1 < depth)
    {
      bytes += '\xA1';
      putBigEndian(bytes, static_cast<uint64_t>(i) + 1, 4);
    }
    else
      bytes += '\xA0';
  }
  const uint64_t table = bytes.size();
  bytes += offsets;
  bytes += std::string(6, '\0');
  bytes += '\x04'; // offset size
  bytes += '\x04'; // reference size
  putBigEndian(bytes, static_cast<uint64_t>(depth), 8);
  putBigEndian(bytes, 0, 8); // the top object
  putBigEndian(bytes, table, 8);
  return bytes;
}
