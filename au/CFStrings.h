#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <string>

// The whole text of `str` in UTF-8, however many bytes its characters take; "" for null.
std::string UTF8FromCFString(CFStringRef str);
