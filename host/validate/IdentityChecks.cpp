/*
 * Compares what a unit says about itself in different places: its Info.plist, the component
 * registry, the version selector, the saved state and the location of its Cocoa editor. One open
 * instance serves all the comparisons. The way it was opened decides which Info.plist list is
 * read, which registry calls are made and which key names the entry point. An unreadable
 * Info.plist, or a list without exactly one component, ends the check early; later mismatches are
 * reported one by one and the check goes on.
 */
#include "IdentityChecks.h"

#include "UnitInfo.h"
#include "UnitInstance.h"
#include "au/cf/CFStrings.h"

#include <filesystem>

namespace tovrix::host::validate
{
namespace
{

// Null for a null dictionary, a missing key or a value of another type, so callers may cast what
// they get to the type they asked for. The value is borrowed and lives only as long as the
// dictionary holds it.
CFTypeRef entry(CFDictionaryRef dict, const char* key, CFTypeID type)
{
  const CFTypeRef value = dict ? CFDictionaryGetValue(dict, makeCFString(key).get()) : nullptr;
  return value && CFGetTypeID(value) == type ? value : nullptr;
}

std::string text(CFDictionaryRef dict, const char* key)
{
  return toString(static_cast<CFStringRef>(entry(dict, key, CFStringGetTypeID())));
}

SInt64 number(CFDictionaryRef dict, const char* key)
{
  // Stays -1 when the entry is missing or no number, and then shows up as -1 in the failure
  // message.
  SInt64 n = -1;
  if (const auto value = entry(dict, key, CFNumberGetTypeID()))
    CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt64Type, &n);
  return n;
}

// A Pascal string from a handle GetComponentInfo filled.
std::string pascal(Handle handle)
{
  if (!handle || !*handle) return "";
  // The first byte is the length: 4 followed by "Echo" gives "Echo". It is read as unsigned, since
  // a length above 127 would otherwise turn negative.
  return std::string(*handle + 1, static_cast<unsigned char>(**handle));
}

// Resolves symbolic links and dots, so that two spellings of one place compare equal, such as /tmp
// and /private/tmp on macOS. If that fails, the path is compared as it was given.
std::string canonical(const std::string& path)
{
  std::error_code ec;
  const auto c = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : c.string();
}

void compare(Check& check, const std::string& what, const std::string& a, const std::string& b)
{
  check.expect(a == b, what + ": \"" + a + "\" and \"" + b + "\"");
}

} // namespace

void checkIdentity(Check& check, const Session& session)
{
  const FreshUnit fresh(session);
  const AudioUnit unit = fresh.unit();
  const ComponentDescription& d = fresh.facts.description;

  // The bundle's own description of itself.
  const auto path = makeCFString(session.bundlePath);
  CFRef<CFURLRef> url(
      CFURLCreateWithFileSystemPath(kCFAllocatorDefault, path.get(), kCFURLPOSIXPathStyle, true));
  CFRef<CFBundleRef> bundle(CFBundleCreate(kCFAllocatorDefault, url.get()));
  // Borrowed from the bundle, as are the list and the component entry taken from it below, so the
  // bundle has to stay alive until the end of the check.
  const CFDictionaryRef info = bundle ? CFBundleGetInfoDictionary(bundle.get()) : nullptr;
  if (!check.expect(info != nullptr, "the bundle has no readable Info.plist")) return;
  // The door's registration: AudioComponents for the AudioComponent calls (which also find a
  // component registered for the Component Manager alone), Components for the Component Manager.
  const bool audioComponent = fresh.instance.throughFactory();
  const char* list = audioComponent ? "AudioComponents" : "Components";
  const auto components = static_cast<CFArrayRef>(entry(info, list, CFArrayGetTypeID()));
  if (!check.expect(components && CFArrayGetCount(components) == 1,
                    std::string("Info.plist does not describe exactly one component in ") + list))
    return;
  const auto plist = static_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(components, 0));

  // The registry's description of the open instance, through the door's own calls.
  ComponentDescription registered{};
  std::string registeredName;
  // AudioComponent calls give no description text, so on that path the Info.plist text stands in
  // and the comparison below holds by itself. Only the Component Manager path replaces it with the
  // registry's own.
  std::string registeredInfo = text(plist, "description");
  OSStatus infoErr = noErr;
  if (audioComponent)
  {
    AudioComponentDescription found{};
    CFStringRef foundName = nullptr;
    const AudioComponent component = AudioComponentInstanceGetComponent(unit);
    infoErr = AudioComponentGetDescription(component, &found);
    if (infoErr == noErr) infoErr = AudioComponentCopyName(component, &foundName);
    // The copied name is ours to release; it stays null if either call failed.
    const CFRef<CFStringRef> ownedName(foundName);
    registeredName = toString(foundName);
    registered = {found.componentType, found.componentSubType, found.componentManufacturer, 0, 0};
  }
  else
  {
    // GetComponentInfo resizes the handles it is given, so they start empty. They are disposed of
    // once their text has been copied into strings.
    Handle name = NewHandle(0);
    Handle infoText = NewHandle(0);
    // The Component Manager accepts an open instance in place of a component here, hence the cast.
    // The last argument is null because the icon is not wanted.
    infoErr =
        GetComponentInfo(reinterpret_cast<Component>(unit), &registered, name, infoText, nullptr);
    registeredName = pascal(name);
    registeredInfo = pascal(infoText);
    DisposeHandle(name);
    DisposeHandle(infoText);
  }
  check.expect(infoErr == noErr,
               "describing the instance's component answered " + std::to_string(infoErr));

  // Info.plist spells the codes as text while the registry holds 32-bit numbers, so the numbers
  // are turned into text: 0x61756678 is "aufx".
  compare(check, "type in Info.plist and the registry", text(plist, "type"),
          fourCharCode(registered.componentType));
  compare(check, "subtype in Info.plist and the registry", text(plist, "subtype"),
          fourCharCode(registered.componentSubType));
  compare(check, "manufacturer in Info.plist and the registry", text(plist, "manufacturer"),
          fourCharCode(registered.componentManufacturer));
  compare(check, "name in Info.plist and the registry", text(plist, "name"), registeredName);
  compare(check, "description in Info.plist and the registry", text(plist, "description"),
          registeredInfo);
  compare(check, "the description the host found and the registry",
          fourCharCode(d.componentType) + fourCharCode(d.componentSubType) +
              fourCharCode(d.componentManufacturer),
          fourCharCode(registered.componentType) + fourCharCode(registered.componentSubType) +
              fourCharCode(registered.componentManufacturer));
  // Both parts must be non-empty. In "Maker: Echo" the colon is at 5 and 5 + 2 is below the length
  // 11, so it passes; "Maker: " fails with 7 against 7, and ": Echo" fails with the colon at 0.
  const auto colon = registeredName.find(": ");
  check.expect(colon != std::string::npos && colon > 0 && colon + 2 < registeredName.size(),
               "the name \"" + registeredName + "\" is not of the form \"Manufacturer: Unit\"");

  // One version everywhere: Info.plist, the version selector, the bundle's version strings and
  // the saved state.
  const auto version = static_cast<SInt64>(fresh.facts.version);
  check.expect(number(plist, "version") == version,
               "version in Info.plist " + std::to_string(number(plist, "version")) +
                   ", the version selector " + std::to_string(version));
  compare(check, "CFBundleVersion and the version selector", text(info, "CFBundleVersion"),
          versionText(fresh.facts.version));
  compare(check, "CFBundleShortVersionString and the version selector",
          text(info, "CFBundleShortVersionString"), versionText(fresh.facts.version));
  CFPropertyListRef state = nullptr;
  UInt32 size = sizeof(state);
  if (check.expect(AudioUnitGetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global,
                                        0, &state, &size) == noErr &&
                       state,
                   "the unit gives no ClassInfo"))
  {
    // The caller owns the property list a ClassInfo read returns, so it is released here.
    CFRef<CFPropertyListRef> owned(state);
    const auto dict = static_cast<CFDictionaryRef>(state);
    check.expect(number(dict, "version") == version,
                 "ClassInfo version " + std::to_string(number(dict, "version")) +
                     ", the version selector " + std::to_string(version));
    // The codes are compared as signed 32-bit numbers, so one with its top bit set has to be
    // negative in the saved state too: 0x80000000 is expected as -2147483648.
    check.expect(number(dict, "type") == static_cast<SInt32>(registered.componentType) &&
                     number(dict, "subtype") == static_cast<SInt32>(registered.componentSubType) &&
                     number(dict, "manufacturer") ==
                         static_cast<SInt32>(registered.componentManufacturer),
                 "ClassInfo names another component than the registry");
  }

  // The entry Info.plist names is the one the bundle exports.
  const char* symbolKey = audioComponent ? "factoryFunction" : "entryPoint";
  const std::string symbol = text(plist, symbolKey);
  check.expect(!symbol.empty() && bundle &&
                   CFBundleGetFunctionPointerForName(bundle.get(), makeCFString(symbol).get()),
               std::string("the ") + symbolKey + " \"" + symbol +
                   "\" is not exported by the executable");

  // The editor, when there is one, lives in this very bundle.
  if (fresh.facts.hasEditor)
  {
    AudioUnitCocoaViewInfo view{};
    // Set again, because the ClassInfo read used the same variable for a single pointer and this
    // structure is larger.
    size = sizeof(view);
    if (check.expect(AudioUnitGetProperty(unit, kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global,
                                          0, &view, &size) == noErr,
                     "CocoaUI refused although get-info answered"))
    {
      CFRef<CFURLRef> location(view.mCocoaAUViewBundleLocation);
      // Not read afterwards: it is held so that the class name, which the caller owns like the
      // location, is released.
      CFRef<CFStringRef> cls(view.mCocoaAUViewClass[0]);
      CFRef<CFStringRef> where(
          location ? CFURLCopyFileSystemPath(location.get(), kCFURLPOSIXPathStyle) : nullptr);
      compare(check, "the CocoaUI bundle location and the bundle loaded",
              canonical(toString(where.get())), canonical(session.bundlePath));
    }
  }
}

} // namespace tovrix::host::validate
