/*
 * Builds URL objects from URL text or from file paths, and compares them. URLWithString checks the
 * characters, then splits off the scheme, skips the authority and stores the decoded path.
 * fileURLWithPath goes the other way, escaping a plain path into URL text while keeping the plain
 * form as the path. Both fill the same three fields: the text as a URL, the scheme if there is
 * one, and the unescaped path.
 */
#include "Foundation/NSURL.h"

#include "Foundation/NSString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{

bool IsHex(char c)
{
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsURLCharacter(char c)
{
  return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
         std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

// Characters a file URL's path keeps as they are; others are percent-escaped.
bool IsPathCharacter(char c)
{
  return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
         std::strchr("-._~/!$&'()*+,;=:@", c) != nullptr;
}

// Turns each valid %XX into one byte, so "%41" gives "A"; a percent sign without two hex digits
// after it is copied as it is.
std::string Decoded(const std::string& text)
{
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2]))
    {
      out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    }
    else
      out.push_back(text[i]);
  return out;
}

} // namespace

NS_IMPLEMENT_CLASS(NSURL, "NSURL")

NSURL* NSURL::URLWithString(NSString* string)
{
  if (string == nullptr || string->length() == 0) return nullptr;
  const std::string& text = string->utf8();
  for (std::size_t i = 0; i < text.size(); ++i)
  {
    if (!IsURLCharacter(text[i])) return nullptr;
    // A percent sign must be followed by two hex digits, or the whole string is refused.
    if (text[i] == '%' && (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2])))
      return nullptr;
  }
  std::size_t rest = 0;
  std::string scheme;
  std::size_t colon = text.find(':');
  if (colon != std::string::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(text[0])))
  {
    bool valid = true;
    // A colon counts as the end of a scheme only if what precedes it is a letter followed by
    // letters, digits, "+", "-" or ".". In "a/b:c" the slash rules that out, so the text is all
    // path.
    for (std::size_t i = 1; i < colon; ++i)
      valid = valid && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' ||
                        text[i] == '-' || text[i] == '.');
    if (valid)
    {
      scheme = text.substr(0, colon);
      rest = colon + 1;
    }
  }
  if (text.compare(rest, 2, "//") == 0)
    rest = std::min(text.find_first_of("/?#", rest + 2), text.size());
  std::size_t end = std::min(text.find_first_of("?#", rest), text.size());

  NSURL* url = alloc();
  url->mString = NSRef<NSString>(string->copy());
  if (!scheme.empty())
    url->mScheme = NSRef<NSString>::retaining(NSString::stringWithUTF8String(scheme.c_str()));
  std::string path = text.substr(rest, end - rest);
  NSString* decoded = NSString::stringWithUTF8String(Decoded(path).c_str());
  // Decoded bytes need not be valid UTF-8; when no string can be made of them, the path keeps its
  // escapes.
  url->mPath = NSRef<NSString>::retaining(
      decoded != nullptr ? decoded : NSString::stringWithUTF8String(path.c_str()));
  return NSAutoreleased(url);
}

NSURL* NSURL::fileURLWithPath(NSString* path)
{
  if (path == nullptr) return nullptr;
  std::string absolute = path->utf8();
  // A relative path is put after the current directory, without resolving "." or "..": "../x" in
  // /tmp becomes "/tmp/../x".
  if (absolute.empty() || absolute.front() != '/')
  {
    char cwd[4096];
    absolute = std::string(getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/") + "/" + absolute;
  }
  std::string encoded = "file://";
  for (char c : absolute)
  {
    if (IsPathCharacter(c))
      encoded.push_back(c);
    else
    {
      char escape[4];
      // Escapes go byte by byte, so a space becomes %20 and "é" becomes %C3%A9. The cast stops a
      // negative char from printing as more than two digits.
      std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
      encoded += escape;
    }
  }
  NSURL* url = alloc();
  url->mString = NSRef<NSString>(NSString::alloc()->initWithUTF8String(encoded.c_str()));
  url->mScheme = NSRef<NSString>(NSString::alloc()->initWithUTF8String("file"));
  url->mPath = NSRef<NSString>(NSString::alloc()->initWithUTF8String(absolute.c_str()));
  return NSAutoreleased(url);
}

bool NSURL::isFileURL() const
{
  // A URL without a scheme is not a file URL. Case is ignored because URLWithString stores the
  // scheme as written.
  return mScheme &&
         mScheme->caseInsensitiveCompare(NSString::stringWithUTF8String("file")) == NSOrderedSame;
}

bool NSURL::isEqual(const NSObject* other) const
{
  auto* url = dynamic_cast<const NSURL*>(other);
  // Compares the URL text exactly, so two spellings of one address, such as "%2f" and "%2F", are
  // unequal.
  return url != nullptr && url->mString->isEqualToString(mString.get());
}
