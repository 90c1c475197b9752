// The run-loop mode names; run loops themselves belong to the AppKit side of the library.
#include <CoreFoundation/CoreFoundation.h>

extern "C"
{
  const CFStringRef kCFRunLoopDefaultMode = CFSTR("kCFRunLoopDefaultMode");
  const CFStringRef kCFRunLoopCommonModes = CFSTR("kCFRunLoopCommonModes");
}
