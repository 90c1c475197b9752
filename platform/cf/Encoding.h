// Conversions between the string encodings CF strings accept and UTF-16, the form they keep.
#pragma once

#include <CoreFoundation/CFString.h>

#include <optional>
#include <string>
#include <string_view>

namespace cf
{

// nullopt for an unsupported encoding or bytes invalid in it.
std::optional<std::u16string> decode(std::string_view bytes, CFStringEncoding encoding);
// nullopt for an unsupported encoding or a character the encoding cannot hold.
std::optional<std::string> encode(std::u16string_view text, CFStringEncoding encoding);

std::optional<std::u16string> utf16FromUtf8(std::string_view bytes);
// Lone surrogates become U+FFFD.
std::string utf8FromUtf16(std::u16string_view text);
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace cf
