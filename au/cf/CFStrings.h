#pragma once

#include "au/cf/CFRef.h"

#include <string>

namespace tovrix
{

// The whole text of a CFString in UTF-8, however many bytes its characters take; "" for null.
std::string toString(CFStringRef text);

// A new CFString holding UTF-8 text (null text reads as ""); null only when the text is not UTF-8.
CFRef<CFStringRef> makeCFString(const char* text);
inline CFRef<CFStringRef> makeCFString(const std::string& text)
{
  return makeCFString(text.c_str());
}

} // namespace tovrix
