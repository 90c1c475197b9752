// The printf-style formatting behind CFStringCreateWithFormat, with %@ for CF objects.
#pragma once

#include <CoreFoundation/CFString.h>

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>

namespace cf
{

// UTF-8 result; nullopt for a format the formatter does not support (positional arguments, %n,
// an unknown conversion). Consumes the arguments from *args.
std::optional<std::string> formatUtf8(std::string_view format, va_list* args);

} // namespace cf
