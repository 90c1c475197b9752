// Property lists through libplist: CF objects to and from the XML and binary formats.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <string_view>

namespace cf
{

// The property list in bytes (XML or binary, told apart by the first bytes); NULL, with *error
// set when error is not NULL, for bytes that are not one.
CFPropertyListRef readPropertyList(CFAllocatorRef allocator, std::string_view bytes,
                                   CFOptionFlags options, CFPropertyListFormat* format,
                                   CFErrorRef* error);

} // namespace cf
