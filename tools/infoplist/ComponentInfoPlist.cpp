/*
 * Turns an effect description and the bundle's names into the Info.plist of an Audio Unit
 * component and writes it to disk. WriteComponentInfoPlist runs the whole path: it checks the
 * input, builds the XML in memory through libplist, writes a temporary file and renames it into
 * place. Problems travel as text, with an empty string meaning none. The same codes and version
 * feed both component entries, so the two declarations agree.
 */
#include "ComponentInfoPlist.h"

#include <plist/plist.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
struct PlistFree
{
  void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// The XML buffer is allocated by libplist and so goes back through its own free function.
struct XmlFree
{
  void operator()(char* xml) const { plist_to_xml_free(xml); }
};

// The dictionary takes over the new node, so it must not be freed separately.
void SetString(plist_t dict, const char* key, const std::string& value)
{
  plist_dict_set_item(dict, key, plist_new_string(value.c_str()));
}

// Tests the four bytes from the highest down. 0x61756678 passes as "aufx", while 0 fails on its
// first byte. The unsigned cast keeps the shift well behaved for codes with the top bit set.
bool IsPrintableCode(int code)
{
  for (int shift = 24; shift >= 0; shift -= 8)
  {
    const int c = (static_cast<unsigned>(code) >> shift) & 0xFF;
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

bool IsEmpty(const char* text)
{
  return !text || !*text;
}

// Shows the code in hex because its bytes may not be printable. The longest label used here gives
// 79 characters, which fits the buffer.
std::string CodeProblem(const char* what, int code)
{
  char text[96];
  std::snprintf(text, sizeof(text), "%s 0x%08X is not four printable ASCII characters", what,
                static_cast<unsigned>(code));
  return text;
}
} // namespace

std::string FourCharCodeText(int code)
{
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8)
    text += static_cast<char>((static_cast<unsigned>(code) >> shift) & 0xFF);
  return text;
}

// The high 16 bits are the major number and the two low bytes follow, so 0x00010203 becomes
// "1.2.3".
std::string VersionText(int version)
{
  const unsigned v = static_cast<unsigned>(version);
  return std::to_string(v >> 16 & 0xFFFF) + "." + std::to_string(v >> 8 & 0xFF) + "." +
         std::to_string(v & 0xFF);
}

// Answers the first problem found, or an empty string. The description text is not tested, since
// it may be absent.
std::string ComponentInfoPlistProblem(const IEffectDescription& description,
                                      const ComponentBundleNames& names)
{
  if (!IsPrintableCode(description.mAU.mComponentType))
    return CodeProblem("component type", description.mAU.mComponentType);
  if (!IsPrintableCode(description.mUniqueID))
    return CodeProblem("unique ID (component subtype)", description.mUniqueID);
  if (!IsPrintableCode(description.mMfrID))
    return CodeProblem("manufacturer ID", description.mMfrID);
  if (IsEmpty(description.mEffectName)) return "the effect name is empty";
  if (IsEmpty(description.mMfrName)) return "the manufacturer name is empty";
  if (IsEmpty(description.mAU.mBundleIdentifier)) return "the bundle identifier is empty";
  if (names.mExecutable.empty()) return "the executable name is empty";
  if (names.mEntryPoint.empty()) return "the entry point name is empty";
  return "";
}

// Call it after ComponentInfoPlistProblem has found nothing: the names and the identifier are
// turned into std::string here, which must not be done with a null pointer.
std::string ComponentInfoPlistXML(const IEffectDescription& description,
                                  const ComponentBundleNames& names)
{
  const std::string version = VersionText(description.mVersion);
  const PlistPtr info(plist_new_dict());
  plist_t dict = info.get();
  SetString(dict, "CFBundleDevelopmentRegion", "English");
  SetString(dict, "CFBundleExecutable", names.mExecutable);
  SetString(dict, "CFBundleIdentifier", description.mAU.mBundleIdentifier);
  SetString(dict, "CFBundleInfoDictionaryVersion", "6.0");
  SetString(dict, "CFBundleName", names.mExecutable);
  SetString(dict, "CFBundlePackageType", "BNDL");
  SetString(dict, "CFBundleShortVersionString", version);
  SetString(dict, "CFBundleSignature", "????");
  SetString(dict, "CFBundleVersion", version);

  // Builds a fresh array on each call, because a libplist node can belong to one parent only. The
  // caller must attach the result to the dictionary, which then frees it.
  const auto declared = [&](const char* symbolKey, const std::string& symbol)
  {
    plist_t component = plist_new_dict();
    SetString(component, "type", FourCharCodeText(description.mAU.mComponentType));
    SetString(component, "subtype", FourCharCodeText(description.mUniqueID));
    SetString(component, "manufacturer", FourCharCodeText(description.mMfrID));
    SetString(component, "name",
              std::string(description.mMfrName) + ": " + description.mEffectName);
    SetString(component, "description",
              description.mDescriptionText ? description.mDescriptionText : "");
    // Stored as the packed integer, not as text: version 1.2.3 is 0x00010203, or 66051.
    plist_dict_set_item(component, "version",
                        plist_new_uint(static_cast<unsigned>(description.mVersion)));
    SetString(component, symbolKey, symbol);
    plist_t components = plist_new_array();
    plist_array_append_item(components, component);
    return components;
  };
  // The AudioComponents entry is written when a factory function is named; the Components entry
  // with the entry point is always there.
  if (!names.mFactoryFunction.empty())
    plist_dict_set_item(dict, "AudioComponents",
                        declared("factoryFunction", names.mFactoryFunction));
  plist_dict_set_item(dict, "Components", declared("entryPoint", names.mEntryPoint));

  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(dict, &xml, &length);
  // Frees the buffer after the returned string has copied it. A null buffer gives an empty string,
  // which the writer reports as an error.
  const std::unique_ptr<char, XmlFree> owned(xml);
  return xml ? std::string(xml, length) : std::string();
}

bool WriteComponentInfoPlist(const IEffectDescription& description,
                             const ComponentBundleNames& names, const std::string& path,
                             std::string& error)
{
  error = ComponentInfoPlistProblem(description, names);
  if (!error.empty()) return false;
  const std::string xml = ComponentInfoPlistXML(description, names);
  if (xml.empty())
  {
    error = "libplist wrote no XML";
    return false;
  }
  // Writing beside the target keeps both names on one file system, as rename needs, and leaves an
  // existing file untouched until the new one is complete.
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file)
  {
    error = "cannot create " + temporary + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(xml.data(), 1, xml.size(), file) == xml.size();
  // Kept now because fclose may overwrite errno before the message is built.
  const int writeErrno = errno;
  // fclose comes first so that the file is closed even after a short write. It also flushes
  // buffered data, so a full disk may show up only here.
  if (std::fclose(file) != 0 || !written)
  {
    error = "cannot write " + temporary + ": " + std::strerror(written ? errno : writeErrno);
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0)
  {
    error = "cannot rename " + temporary + " to " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}
