/*
 * Puts a platform status into words, so that errors read alike wherever a call fails: -10879 on a
 * request X becomes "the unit refused X (invalid property, error -10879)".
 */
#include "Status.h"

#include "HostError.h"

namespace tovrix::host
{

std::string statusText(OSStatus status)
{
  const char* name = nullptr;
  switch (status)
  {
  case kAudioUnitErr_InvalidProperty:
    name = "invalid property";
    break;
  case kAudioUnitErr_InvalidParameter:
    name = "invalid parameter";
    break;
  case kAudioUnitErr_InvalidElement:
    name = "invalid element";
    break;
  case kAudioUnitErr_InvalidScope:
    name = "invalid scope";
    break;
  case kAudioUnitErr_InvalidPropertyValue:
    name = "invalid property value";
    break;
  case kAudioUnitErr_PropertyNotInUse:
    name = "property not in use";
    break;
  // Also what RenderClient::render answers when fast dispatch was not looked up.
  case badComponentSelector:
    name = "not supported";
    break;
  default:
    break;
  }
  // The number is kept beside the name, and stands alone for a status not listed above.
  const std::string code = "error " + std::to_string(status);
  return name ? std::string(name) + ", " + code : code;
}

void checkStatus(OSStatus status, const std::string& what)
{
  if (status != noErr)
    throw HostError("the unit refused " + what + " (" + statusText(status) + ")");
}

} // namespace tovrix::host
