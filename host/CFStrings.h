#pragma once

#include "CFRef.h"

#include <string>

namespace tovrix::host
{

// UTF-8 in and out of CFString; a null string reads as "".
std::string toString(CFStringRef text);
CFRef<CFStringRef> makeCFString(const std::string& text);

} // namespace tovrix::host
