// The system version the stand-in reports: a system recent enough for everything the view layer
// asks of it (10.7 or later picks the display's colour space).
#include <CoreServices/Gestalt.h>

namespace
{
constexpr SInt32 kSystemVersion = 0x1095;
}

extern "C" OSErr Gestalt(OSType selector, SInt32* response)
{
  if (selector != gestaltSystemVersion) return gestaltUndefSelectorErr;
  if (response == nullptr) return paramErr;
  *response = kSystemVersion;
  return noErr;
}
