/*
 * Moves an Audio Unit's state between the unit, a property list in memory and a preset file on
 * disk. Saving takes the dictionary from copyClassInfo, which withPresetName can rename, and
 * savePreset serialises it to XML and commits it through an AtomicFile. Loading runs the other
 * way: loadPreset checks the file's shape and its component before restorePreset hands the state
 * to a unit. The functions share no state; property lists come in as borrowed references and go
 * out as owning CFRefs.
 */
#include "Preset.h"

#include "AtomicFile.h"
#include "InputFile.h"
#include "Status.h"
#include "UnitInstance.h"
#include "UsageError.h"
#include "au/cf/CFStrings.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace tovrix::host
{
namespace
{

// The value under a key if it has the expected type, else null.
CFTypeRef entry(CFDictionaryRef dict, const char* name, CFTypeID type)
{
  // CFDictionaryGetValue only lends its result: the value belongs to the dictionary and must not
  // be released or outlive it.
  const CFTypeRef value = CFDictionaryGetValue(dict, makeCFString(name).get());
  return value && CFGetTypeID(value) == type ? value : nullptr;
}

SInt32 number(CFDictionaryRef dict, const char* name)
{
  // The key must already be known to hold a number, because CFNumberGetValue is given whatever
  // entry() finds, null included; loadPreset checks its keys first.
  SInt32 value = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(entry(dict, name, CFNumberGetTypeID())),
                   kCFNumberSInt32Type, &value);
  return value;
}

std::string identity(OSType type, OSType subtype, OSType manufacturer)
{
  return fourCharCode(type) + "/" + fourCharCode(subtype) + "/" + fourCharCode(manufacturer);
}

} // namespace

CFRef<CFPropertyListRef> copyClassInfo(AudioUnit unit)
{
  CFPropertyListRef state = nullptr;
  UInt32 size = sizeof(state);
  // The property's value is a pointer to a property list, so the size is that of the reference.
  // The caller owns what comes back, hence the CFRef below.
  checkStatus(AudioUnitGetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0,
                                   &state, &size),
              "to give its state");
  if (!state) throw HostError("the unit gave no state");
  return CFRef<CFPropertyListRef>(state);
}

void savePreset(const std::string& path, CFPropertyListRef classInfo)
{
  // Serialising comes before the AtomicFile is made, so a state that is no property list fails
  // before any output file is involved.
  CFRef<CFDataRef> xml(CFPropertyListCreateData(kCFAllocatorDefault, classInfo,
                                                kCFPropertyListXMLFormat_v1_0, 0, nullptr));
  if (!xml) throw HostError("cannot write " + path + ": the state is not a property list");
  AtomicFile out(path);
  // Without O_CREAT this open succeeds only because the AtomicFile has already made the file.
  const int fd = ::open(out.path().c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) throw HostError("cannot write " + path + ": " + std::strerror(errno));
  const UInt8* bytes = CFDataGetBytePtr(xml.get());
  auto left = static_cast<std::size_t>(CFDataGetLength(xml.get()));
  // write may take fewer bytes than asked: with 100 left and 60 written, the pointer moves on by
  // 60 and the loop runs again for 40.
  while (left > 0)
  {
    const ssize_t wrote = ::write(fd, bytes, left);
    if (wrote <= 0)
    {
      // close can change errno, so the reason write failed is kept first.
      const int writeErrno = errno;
      ::close(fd);
      throw HostError("cannot write " + path + ": " + std::strerror(writeErrno));
    }
    bytes += wrote;
    left -= static_cast<std::size_t>(wrote);
  }
  // Some file systems report a failed write only at close, so the result is checked before commit
  // puts the file in place.
  if (::close(fd) != 0) throw HostError("cannot write " + path + ": " + std::strerror(errno));
  out.commit();
}

CFRef<CFPropertyListRef> loadPreset(const std::string& path, const ComponentDescription& expected)
{
  const std::vector<UInt8> bytes = readWholeFile(path);
  CFRef<CFDataRef> data(
      CFDataCreate(kCFAllocatorDefault, bytes.data(), static_cast<CFIndex>(bytes.size())));
  // The parser recognises the format itself, so binary property lists load as well as the XML that
  // savePreset writes.
  CFRef<CFPropertyListRef> plist(CFPropertyListCreateWithData(
      kCFAllocatorDefault, data.get(), kCFPropertyListImmutable, nullptr, nullptr));
  if (!plist) throw HostError(path + " is not a property list (malformed or truncated)");
  if (CFGetTypeID(plist.get()) != CFDictionaryGetTypeID())
    throw HostError(path + " is not an Audio Unit preset (no dictionary at the top)");

  const auto dict = static_cast<CFDictionaryRef>(plist.get());
  // The version only has to be a number; its value is not compared with anything.
  for (const char* name : {"version", "type", "subtype", "manufacturer"})
    if (!entry(dict, name, CFNumberGetTypeID()))
      throw HostError(path + " is not an Audio Unit preset (no number \"" + std::string(name) +
                      "\")");
  if (!entry(dict, "name", CFStringGetTypeID()))
    throw HostError(path + " is not an Audio Unit preset (no text \"name\")");
  if (!entry(dict, "data", CFDataGetTypeID()))
    throw HostError(path + " is not an Audio Unit preset (no \"data\" block)");

  // The codes are read as signed 32-bit numbers and cast back bit for bit, so a stored -1 becomes
  // 0xFFFFFFFF.
  const auto type = static_cast<OSType>(number(dict, "type"));
  const auto subtype = static_cast<OSType>(number(dict, "subtype"));
  const auto manufacturer = static_cast<OSType>(number(dict, "manufacturer"));
  if (type != expected.componentType || subtype != expected.componentSubType ||
      manufacturer != expected.componentManufacturer)
    throw HostError(path + " is a preset for another component (" +
                    identity(type, subtype, manufacturer) + ", not " +
                    identity(expected.componentType, expected.componentSubType,
                             expected.componentManufacturer) +
                    ")");
  return plist;
}

void restorePreset(AudioUnit unit, CFPropertyListRef classInfo, const std::string& path)
{
  // The unit receives the address of the reference and the size of a pointer, not the list's
  // contents.
  const OSStatus status = AudioUnitSetProperty(
      unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &classInfo, sizeof(classInfo));
  if (status != noErr)
    throw HostError(path +
                    ": the unit could not read the preset's state (truncated or damaged data, " +
                    statusText(status) + ")");
}

CFRef<CFPropertyListRef> withPresetName(CFPropertyListRef classInfo, const std::string& name)
{
  if (name.empty()) throw UsageError("--name: the preset's name is empty");
  // The limit counts bytes, not characters: 31 two-byte letters make 62 and pass, 32 make 64 and
  // are refused.
  if (name.size() > kMaxPresetNameBytes)
    throw UsageError("--name \"" + name + "\": a preset's name is at most " +
                     std::to_string(kMaxPresetNameBytes) + " bytes of UTF-8, this one has " +
                     std::to_string(name.size()));
  const CFRef<CFStringRef> text = makeCFString(name);
  if (!text) throw UsageError("--name: the preset's name is not UTF-8 text");
  if (CFGetTypeID(classInfo) != CFDictionaryGetTypeID())
    throw HostError("the unit's state is not a dictionary");

  const auto source = static_cast<CFDictionaryRef>(classInfo);
  const auto count = static_cast<std::size_t>(CFDictionaryGetCount(source));
  std::vector<const void*> keys(count);
  std::vector<const void*> values(count);
  CFDictionaryGetKeysAndValues(source, keys.data(), values.data());
  // The copy is shallow: its callbacks retain the keys and values it shares with the source, which
  // stays unchanged. Capacity 0 sets no limit.
  CFMutableDictionaryRef copy = CFDictionaryCreateMutable(
      kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  CFRef<CFPropertyListRef> owned(copy);
  for (std::size_t i = 0; i < count; ++i)
    CFDictionarySetValue(copy, keys[i], values[i]);
  // This follows the loop so that the new name replaces one copied from the source.
  CFDictionarySetValue(copy, makeCFString("name").get(), text.get());
  return owned;
}

std::string presetName(CFPropertyListRef classInfo)
{
  // Unlike withPresetName, a state that is not a dictionary is no error here; it just has no name.
  if (CFGetTypeID(classInfo) != CFDictionaryGetTypeID()) return "";
  const auto name = static_cast<CFStringRef>(
      entry(static_cast<CFDictionaryRef>(classInfo), "name", CFStringGetTypeID()));
  return name ? toString(name) : "";
}

} // namespace tovrix::host
