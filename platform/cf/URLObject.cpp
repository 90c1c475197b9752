/*
 * Builds CFURL objects and answers questions about them. A file URL, whatever its source, goes
 * through createFileURL, which makes the path absolute, percent-encodes it and stores both forms;
 * a URL of another scheme keeps its text as given and has no path. The path queries start from
 * pathOf, so they answer NULL or false for such a URL. The calls that append or delete a component
 * edit the stored path and pass it to createFileURL again, so their result is normalized too.
 */
#include "URLObject.h"

#include "StringObject.h"

#include <cstring>
#include <new>
#include <unistd.h>

namespace
{

bool unreservedInPath(unsigned char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::strchr("-._~/!$&'()*+,;=:@", c) != nullptr;
}

// Works on bytes, so a two-byte UTF-8 letter such as C3 A9 becomes %C3%A9. A '%' in the path is
// itself encoded, as %25, which lets percentDecode restore the exact input.
std::string percentEncode(std::string_view path)
{
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : path)
  {
    const auto c = static_cast<unsigned char>(ch);
    // strchr also finds the terminating NUL of its list, so byte 0 has to be ruled out first.
    if (c != 0 && unreservedInPath(c))
      out += ch;
    else
    {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

int hexValue(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> percentDecode(std::string_view text)
{
  std::string out;
  for (size_t i = 0; i < text.size(); ++i)
  {
    if (text[i] != '%')
    {
      out += text[i];
      continue;
    }
    // Both digits must be present: "%4" has size 2 and fails here, while "%41" passes and yields 4
    // * 16 + 1 = 65, 'A'.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// Absolute, without repeated or trailing slashes (the root stays "/").
std::string normalize(std::string_view path)
{
  // With /tmp as the current directory, "b//c/" becomes "/tmp/b/c". Components "." and ".." are
  // kept as they are.
  std::string absolute;
  if (path.empty() || path.front() != '/')
  {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) absolute = cwd;
    absolute += '/';
  }
  absolute += path;
  std::string out;
  for (char c : absolute)
    if (c != '/' || out.empty() || out.back() != '/') out += c;
  while (out.size() > 1 && out.back() == '/')
    out.pop_back();
  return out;
}

// The text before the first colon must start with a letter and go on with letters, digits, '+',
// '-' or '.'. So "a/b:c" fails at the slash and ":x" has an empty scheme.
bool hasScheme(std::string_view text)
{
  const size_t colon = text.find(':');
  if (colon == 0 || colon == std::string_view::npos) return false;
  for (size_t i = 0; i < colon; ++i)
  {
    const char c = text[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
      return false;
  }
  return true;
}

// The prefix must be given in lower case, since only the text is folded. OR with 0x20 lowers an
// ASCII letter and leaves ':' (0x3A) unchanged.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if ((text[i] | 0x20) != prefix[i]) return false;
  return true;
}

const CFURLObject* url(CFURLRef ref)
{
  return cf::as<CFURLObject>(ref);
}

// Expects a normalized path: with no trailing slash, what follows the last slash is never empty
// except for the root, which is returned whole.
std::string lastComponent(const std::string& path)
{
  return path == "/" ? path : path.substr(path.rfind('/') + 1);
}

} // namespace

// string_ is built from the member text_, not from the moved-from parameter, and relies on text_
// being declared first. Text that is not valid UTF-8 also ends in the exception, because
// createString returns NULL for it.
CFURLObject::CFURLObject(CFAllocatorRef allocator, std::string text,
                         std::optional<std::string> path, bool isDirectory)
    : Object(kTypeID, allocator), text_(std::move(text)), path_(std::move(path)),
      isDirectory_(isDirectory), string_(cf::createString(kCFAllocatorDefault, text_))
{
  if (!string_) throw std::bad_alloc();
}

CFURLObject::~CFURLObject()
{
  CFRelease(string_);
}

bool CFURLObject::equals(const Object& other) const
{
  return text_ == static_cast<const CFURLObject&>(other).text_;
}

namespace cf
{

CFURLRef createFileURL(CFAllocatorRef allocator, std::string_view path, bool isDirectory)
{
  if (path.empty()) return nullptr;
  std::string absolute = normalize(path);
  std::string text = "file://" + percentEncode(absolute);
  if (isDirectory && absolute != "/") text += '/';
  return make<CFURLObject>(allocator, std::move(text), std::move(absolute), isDirectory);
}

std::optional<std::string> pathOf(CFURLRef ref)
{
  const CFURLObject* u = url(ref);
  return u ? u->path() : std::nullopt;
}

} // namespace cf

extern "C"
{

  CFTypeID CFURLGetTypeID(void)
  {
    return CFURLObject::kTypeID;
  }

  CFURLRef CFURLCreateWithString(CFAllocatorRef allocator, CFStringRef URLString, CFURLRef baseURL)
  {
    const CFStringObject* s = cf::as<CFStringObject>(URLString);
    if (!s || baseURL || !hasScheme(s->utf8())) return nullptr;
    const std::string& text = s->utf8();
    if (!startsWithNoCase(text, "file:"))
      return cf::make<CFURLObject>(allocator, text, std::nullopt,
                                   !text.empty() && text.back() == '/');
    std::string_view rest = std::string_view(text).substr(5);
    if (rest.starts_with("//"))
    {
      rest.remove_prefix(2);
      if (startsWithNoCase(rest, "localhost")) rest.remove_prefix(9);
    }
    if (!rest.starts_with("/")) return nullptr;
    const auto path = percentDecode(rest);
    // An escaped NUL (%00) is refused because it would cut the path short wherever it is read as a
    // C string.
    if (!path || path->find('\0') != std::string::npos) return nullptr;
    return cf::createFileURL(allocator, *path, rest.ends_with("/"));
  }

  CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef filePath,
                                         CFURLPathStyle pathStyle, Boolean isDirectory)
  {
    const CFStringObject* s = cf::as<CFStringObject>(filePath);
    if (!s || pathStyle != kCFURLPOSIXPathStyle) return nullptr;
    return cf::createFileURL(allocator, s->utf8(), isDirectory);
  }

  CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef allocator, const UInt8* buffer,
                                                   CFIndex bufLen, Boolean isDirectory)
  {
    if (!buffer || bufLen <= 0) return nullptr;
    // The path ends at the first NUL or after bufLen bytes, so the buffer need not be terminated.
    const std::string_view path(
        reinterpret_cast<const char*>(buffer),
        strnlen(reinterpret_cast<const char*>(buffer), static_cast<size_t>(bufLen)));
    return cf::createFileURL(allocator, path, isDirectory);
  }

  // The string is borrowed: the URL object holds the reference and releases it in its destructor.
  CFStringRef CFURLGetString(CFURLRef anURL)
  {
    const CFURLObject* u = url(anURL);
    return u ? u->string() : nullptr;
  }

  Boolean CFURLGetFileSystemRepresentation(CFURLRef anURL, Boolean, UInt8* buffer,
                                           CFIndex maxBufLen)
  {
    const auto path = cf::pathOf(anURL);
    // The size must be strictly below maxBufLen to leave room for the NUL: "/tmp" needs 5 bytes.
    if (!path || !buffer || maxBufLen <= 0 || static_cast<CFIndex>(path->size()) >= maxBufLen)
      return false;
    std::memcpy(buffer, path->c_str(), path->size() + 1);
    return true;
  }

  CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle)
  {
    const auto path = cf::pathOf(anURL);
    if (!path || pathStyle != kCFURLPOSIXPathStyle) return nullptr;
    // A path may hold bytes that are not UTF-8. Its URL text is still plain ASCII escapes, but
    // this string cannot be made and the result is NULL.
    return cf::createString(kCFAllocatorDefault, *path);
  }

  Boolean CFURLHasDirectoryPath(CFURLRef anURL)
  {
    const CFURLObject* u = url(anURL);
    return u && u->isDirectory();
  }

  CFStringRef CFURLCopyLastPathComponent(CFURLRef anURL)
  {
    const auto path = cf::pathOf(anURL);
    return path ? cf::createString(kCFAllocatorDefault, lastComponent(*path)) : nullptr;
  }

  CFStringRef CFURLCopyPathExtension(CFURLRef anURL)
  {
    const auto path = cf::pathOf(anURL);
    if (!path) return nullptr;
    const std::string name = lastComponent(*path);
    const size_t dot = name.rfind('.');
    // ".profile" and "name." have no extension, while "x.tar.gz" gives "gz".
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return nullptr;
    return cf::createString(kCFAllocatorDefault, name.substr(dot + 1));
  }

  CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef allocator, CFURLRef anURL,
                                                 CFStringRef pathComponent, Boolean isDirectory)
  {
    const auto path = cf::pathOf(anURL);
    const CFStringObject* component = cf::as<CFStringObject>(pathComponent);
    if (!path || !component) return nullptr;
    // Normalization removes the doubled slash when the path is the root or the component starts
    // with one.
    return cf::createFileURL(allocator, *path + "/" + component->utf8(), isDirectory);
  }

  CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFAllocatorRef allocator, CFURLRef anURL)
  {
    const auto path = cf::pathOf(anURL);
    if (!path) return nullptr;
    // A stored path is absolute, so a slash is always found. "/a/b" gives "/a", while "/a" and "/"
    // both give the root.
    const size_t slash = path->rfind('/');
    return cf::createFileURL(allocator, slash == 0 ? "/" : path->substr(0, slash), true);
  }
}
