/*
 * Opens the first effect component found after registering a bundle, and formats component codes
 * and versions as text. The constructor registers, searches, describes and opens in that order and
 * throws HostError at the first step that fails. A finished object therefore holds an open
 * instance, which version() queries and the destructor closes.
 */
#include "UnitInstance.h"

#include "HostError.h"
#include "Status.h"

#include <cstdio>

namespace tovrix::host
{

std::string defaultBundlePath()
{
  return TOVRIX_DEFAULT_BUNDLE;
}

std::string fourCharCode(OSType code)
{
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8)
  {
    // 0x54767831 gives 'T', 'v', 'x' and '1', top byte first. Bytes from 0x80 up become '?'
    // whether char is signed or not.
    const auto c = static_cast<char>((code >> shift) & 0xFF);
    out += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return out;
}

std::string versionText(UInt32 version)
{
  char text[32];
  // 0x00010203 becomes "1.2.3".
  std::snprintf(text, sizeof(text), "%u.%u.%u", version >> 16, (version >> 8) & 0xFF,
                version & 0xFF);
  return text;
}

UnitInstance::UnitInstance(const std::string& bundlePath) : mBundlePath(bundlePath)
{
  // macOS finds component bundles in its folders; the stand-in is told the one to use.
  UInt32 count = 0;
  const OSStatus registered = RegisterComponentBundle(bundlePath.c_str(), &count);
  if (registered == fnfErr)
    throw HostError("cannot load " + bundlePath + ": no such component bundle");
  if (registered != noErr)
    throw HostError("cannot load " + bundlePath +
                    ": its Contents/Info.plist does not describe a component");
  // Zero fields match anything, so only the type narrows the search.
  ComponentDescription effects{kAudioUnitType_Effect, 0, 0, 0, 0};
  const Component component = FindNextComponent(nullptr, &effects);
  if (!component) throw HostError(bundlePath + " holds no Audio Unit effect (aufx)");
  Handle name = NewHandle(0);
  const OSErr infoErr = GetComponentInfo(component, &mDescription, name, nullptr, nullptr);
  // The name is a Pascal string: the first byte is its length, read as unsigned so that 128 and
  // above do not turn negative, and the text follows.
  if (infoErr == noErr && name && *name)
    mName = std::string(*name + 1, static_cast<unsigned char>(**name));
  // The handle is released before the error check, so a failed description does not leak it.
  DisposeHandle(name);
  if (infoErr != noErr)
    throw HostError(bundlePath + ": the Component Manager cannot describe its component");
  const OSErr openErr = OpenAComponent(component, &mInstance);
  if (openErr != noErr || !mInstance)
    throw HostError(bundlePath + ": the component would not open (" + statusText(openErr) + ")");
}

UnitInstance::~UnitInstance()
{
  CloseComponent(mInstance);
}

UInt32 UnitInstance::version() const
{
  return static_cast<UInt32>(GetComponentVersion(mInstance));
}

} // namespace tovrix::host
