/*
 * Finds the effect a bundle describes in its Info.plist, looks it up among the registered
 * components and opens one instance of it. The plist supplies type, subtype and manufacturer; the
 * search by those three yields a component, from which the name and description are read before
 * opening. The door chosen at construction decides which platform calls do this, and the same door
 * is used again for the version and for closing. Each step that fails throws a HostError starting
 * from the bundle's path or naming it.
 */
#include "UnitInstance.h"

#include "HostError.h"
#include "Status.h"
#include "au/cf/CFStrings.h"

#include <cstdio>
#include <optional>

namespace tovrix::host
{

const char* doorText(Door door)
{
  return door == Door::AudioComponent ? "the AudioComponent calls and the factory function"
                                      : "the Component Manager and the entry point";
}

std::string fourCharCode(OSType code)
{
  std::string out;
  // From the highest byte down: 0x54767831 gives 'T', 'v', 'x', '1'.
  for (int shift = 24; shift >= 0; shift -= 8)
  {
    const auto c = static_cast<char>((code >> shift) & 0xFF);
    // A byte of 0x80 or more fails one of the two tests whether char is signed or not.
    out += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return out;
}

std::string versionText(UInt32 version)
{
  char text[32];
  // 0x00010203 gives "1.2.3": sixteen bits of major version, then eight each of minor and bugfix.
  std::snprintf(text, sizeof(text), "%u.%u.%u", version >> 16, (version >> 8) & 0xFF,
                version & 0xFF);
  return text;
}

namespace
{

// The reverse of fourCharCode, for plist values. A missing value, one that is not a string or one
// that is not four bytes long gives 0, which matches no effect type.
OSType fourCharValue(CFTypeRef text)
{
  if (!text || CFGetTypeID(text) != CFStringGetTypeID()) return 0;
  const std::string code = toString(static_cast<CFStringRef>(text));
  if (code.size() != 4) return 0;
  OSType value = 0;
  // Unsigned, so that a byte above 0x7F does not sign-extend over the bytes already shifted in.
  for (const unsigned char c : code)
    value = value << 8 | c;
  return value;
}

// The first effect among the components the bundle's Info.plist lists under `key`, so that the
// host opens this bundle's effect whatever else is registered.
std::optional<ComponentDescription> describedEffect(CFBundleRef bundle, const char* key)
{
  // A borrowed reference, valid while the bundle lives, so it is not released here. A bundle that
  // could not be opened counts as one without a list.
  const CFTypeRef list =
      bundle ? CFBundleGetValueForInfoDictionaryKey(bundle, makeCFString(key).get()) : nullptr;
  if (list && CFGetTypeID(list) == CFArrayGetTypeID())
    for (CFIndex i = 0; i < CFArrayGetCount(static_cast<CFArrayRef>(list)); ++i)
    {
      const auto entry =
          static_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(static_cast<CFArrayRef>(list), i));
      // The plist may hold anything, so the entry's type is checked before it is read as a
      // dictionary.
      if (CFGetTypeID(entry) != CFDictionaryGetTypeID()) continue;
      const auto field = [&](const char* name)
      { return fourCharValue(CFDictionaryGetValue(entry, makeCFString(name).get())); };
      // The remaining fields are not checked; one that cannot be read goes into the description as
      // 0, which a component search takes as a wildcard.
      if (field("type") == kAudioUnitType_Effect)
        return ComponentDescription{kAudioUnitType_Effect, field("subtype"), field("manufacturer"),
                                    0, 0};
    }
  return std::nullopt;
}

// The Component Manager reads the bundle's Components registration; the AudioComponent calls
// read AudioComponents and also find a component registered for the Component Manager alone.
#if defined(__APPLE__)
constexpr const char* kInstallHint = " (is the bundle in ~/Library/Audio/Plug-Ins/Components?)";
#else
constexpr const char* kInstallHint = "";
#endif

// What to search for, and whether it came from the AudioComponents list, that is, whether a
// factory function makes the instance.
struct DescribedEffect
{
  ComponentDescription description;
  bool withFactory;
};

DescribedEffect describedEffect(const std::string& bundlePath, Door door)
{
  const CFRef<CFURLRef> url(CFURLCreateFromFileSystemRepresentation(
      kCFAllocatorDefault, reinterpret_cast<const UInt8*>(bundlePath.data()),
      static_cast<CFIndex>(bundlePath.size()), true));
  const CFRef<CFBundleRef> bundle(CFBundleCreate(kCFAllocatorDefault, url.get()));
  // The AudioComponent door prefers its own list and falls back on Components; the Component
  // Manager door reads Components alone, so a bundle with just AudioComponents is refused there.
  if (door == Door::AudioComponent)
    if (const auto effect = describedEffect(bundle.get(), "AudioComponents"))
      return {*effect, true};
  if (const auto effect = describedEffect(bundle.get(), "Components")) return {*effect, false};
  throw HostError(bundlePath + " holds no Audio Unit effect (aufx)");
}

} // namespace

UnitInstance::UnitInstance(const std::string& bundlePath, Door door)
    : mDoor(door), mBundlePath(bundlePath)
{
  // macOS finds component bundles in its folders (the bundle must be installed in one); the
  // stand-in is told the one to use.
#if !defined(__APPLE__)
  UInt32 count = 0;
  // Has to come before either open function, whose search sees registered components only.
  const OSStatus registered = RegisterComponentBundle(bundlePath.c_str(), &count);
  if (registered == fnfErr)
    throw HostError("cannot load " + bundlePath + ": no such component bundle");
  if (registered != noErr)
    throw HostError("cannot load " + bundlePath +
                    ": its Contents/Info.plist does not describe a component");
#endif
  if (door == Door::AudioComponent)
    openAudioComponent();
  else
    openComponent();
}

void UnitInstance::openComponent()
{
  // Flags and mask are 0 in this description, so the search does not filter by flags.
  ComponentDescription effect = describedEffect(mBundlePath, mDoor).description;
  const Component component = FindNextComponent(nullptr, &effect);
  if (!component)
    throw HostError(mBundlePath + ": its effect component is not registered" + kInstallHint);
  // The Component Manager resizes this handle to fit the name it writes.
  Handle name = NewHandle(0);
  const OSErr infoErr = GetComponentInfo(component, &mDescription, name, nullptr, nullptr);
  // A Pascal string: the first byte is the length and the text follows, so 5, 'H', 'e', 'l', 'l',
  // 'o' gives "Hello". The length is read as unsigned for names over 127 bytes.
  if (infoErr == noErr && name && *name)
    mName = std::string(*name + 1, static_cast<unsigned char>(**name));
  // Released before the check below, which may throw.
  DisposeHandle(name);
  if (infoErr != noErr)
    throw HostError(mBundlePath + ": the Component Manager cannot describe its component");
  // Opening comes last because a constructor that throws does not run the destructor, and an
  // instance opened earlier would then stay open.
  const OSErr openErr = OpenAComponent(component, &mInstance);
  if (openErr != noErr || !mInstance)
    throw HostError(mBundlePath + ": the component would not open (" + statusText(openErr) + ")");
}

void UnitInstance::openAudioComponent()
{
  const auto [effect, withFactory] = describedEffect(mBundlePath, mDoor);
  // Recorded from the list the effect was found in; the AudioComponent calls themselves work the
  // same way for both.
  mThroughFactory = withFactory;
  const AudioComponentDescription looking{effect.componentType, effect.componentSubType,
                                          effect.componentManufacturer, 0, 0};
  const AudioComponent component = AudioComponentFindNext(nullptr, &looking);
  if (!component)
    throw HostError(mBundlePath + ": its effect component is not registered" + kInstallHint);
  AudioComponentDescription found{};
  CFStringRef name = nullptr;
  if (AudioComponentGetDescription(component, &found) != noErr ||
      AudioComponentCopyName(component, &name) != noErr)
    throw HostError(mBundlePath + ": the AudioComponent calls cannot describe its component");
  // The copied name belongs to the caller; this releases it when the function ends, also by an
  // exception.
  const CFRef<CFStringRef> owned(name);
  mName = toString(name);
  // Converted to the Component Manager's record, so that description() has one type for both
  // doors.
  mDescription = {found.componentType, found.componentSubType, found.componentManufacturer,
                  found.componentFlags, found.componentFlagsMask};
  const OSStatus openErr = AudioComponentInstanceNew(component, &mInstance);
  if (openErr != noErr || !mInstance)
    throw HostError(mBundlePath + ": the component would not open (" + statusText(openErr) + ")");
}

// Runs only for a fully constructed object, so there is an open instance to close, with the calls
// of the door that opened it.
UnitInstance::~UnitInstance()
{
  if (mDoor == Door::AudioComponent)
    AudioComponentInstanceDispose(mInstance);
  else
    CloseComponent(mInstance);
}

UInt32 UnitInstance::version() const
{
  if (mDoor == Door::ComponentManager) return static_cast<UInt32>(GetComponentVersion(mInstance));
  // Stays 0 if the call below fails, as its status is not looked at.
  UInt32 version = 0;
  AudioComponentGetVersion(AudioComponentInstanceGetComponent(mInstance), &version);
  return version;
}

} // namespace tovrix::host
