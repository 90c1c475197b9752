/*
 * Turns a bundle's Info.plist dictionary into a list of component declarations, all or nothing.
 * componentsOf checks the executable name, then walks the two arrays and hands each entry to
 * componentOf. That function reads its fields through small typed readers, which answer nullopt
 * for a value of the wrong type or range. A single nullopt for a required field travels back up
 * and rejects the whole dictionary.
 */
#include "BundleComponents.h"

#include <limits>

namespace cm
{
namespace
{

// The key is a run-time pointer, so the string is made by the function behind CFSTR, which itself
// takes only literals. The text is copied, so the result does not depend on the dictionary staying
// alive.
std::optional<std::string> stringValue(CFDictionaryRef dict, const char* key)
{
  const void* value = CFDictionaryGetValue(dict, __CFStringMakeConstantString(key));
  if (CFGetTypeID(value) != CFStringGetTypeID()) return std::nullopt;
  const char* text = CFStringGetCStringPtr(static_cast<CFStringRef>(value), kCFStringEncodingUTF8);
  return text ? std::optional<std::string>(text) : std::nullopt;
}

// A four-character code, most significant byte first ("aufx" is 0x61756678).
std::optional<OSType> codeValue(CFDictionaryRef dict, const char* key)
{
  const auto text = stringValue(dict, key);
  if (!text || text->size() != 4) return std::nullopt;
  OSType code = 0;
  for (char c : *text)
  {
    // Only ASCII is accepted. The cast matters where char is signed, since a byte such as 0xE9
    // would otherwise compare as negative and pass.
    if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    code = (code << 8) | static_cast<unsigned char>(c);
  }
  return code;
}

// Read as 64 bits so that values outside UInt32 are seen and refused, not truncated: 4294967295
// passes, 4294967296 does not. A floating-point number is refused even when its value is whole.
std::optional<UInt32> versionValue(CFDictionaryRef dict)
{
  const void* value = CFDictionaryGetValue(dict, CFSTR("version"));
  SInt64 version = 0;
  if (CFGetTypeID(value) != CFNumberGetTypeID() ||
      CFNumberIsFloatType(static_cast<CFNumberRef>(value)) ||
      !CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt64Type, &version) ||
      version < 0 || version > std::numeric_limits<UInt32>::max())
    return std::nullopt;
  return static_cast<UInt32>(version);
}

std::optional<ComponentDeclaration> componentOf(const void* entry, ComponentDeclaration::Door door)
{
  if (CFGetTypeID(entry) != CFDictionaryGetTypeID()) return std::nullopt;
  const auto dict = static_cast<CFDictionaryRef>(entry);
  const auto type = codeValue(dict, "type");
  const auto subtype = codeValue(dict, "subtype");
  const auto manufacturer = codeValue(dict, "manufacturer");
  const auto name = stringValue(dict, "name");
  const auto version = versionValue(dict);
  // The door decides which key holds the symbol, so an entry using the other array's key is
  // rejected.
  const auto symbol = stringValue(
      dict, door == ComponentDeclaration::Door::Factory ? "factoryFunction" : "entryPoint");
  if (!type || !subtype || !manufacturer || !name || !version || !symbol || symbol->empty())
    return std::nullopt;
  ComponentDeclaration declaration;
  declaration.door = door;
  // The two zeros are the component flags and their mask, which the entry does not supply.
  declaration.description = {*type, *subtype, *manufacturer, 0, 0};
  declaration.name = *name;
  // The one optional field: without a usable string the info is empty and the entry still counts.
  declaration.info = stringValue(dict, "description").value_or("");
  declaration.version = *version;
  declaration.symbol = *symbol;
  return declaration;
}

} // namespace

std::optional<std::vector<ComponentDeclaration>> componentsOf(CFDictionaryRef info)
{
  const void* executable = CFDictionaryGetValue(info, kCFBundleExecutableKey);
  if (CFGetTypeID(executable) != CFStringGetTypeID() ||
      CFStringGetLength(static_cast<CFStringRef>(executable)) == 0)
    return std::nullopt;
  using Door = ComponentDeclaration::Door;
  std::vector<ComponentDeclaration> declarations;
  bool listed = false;
  // The order of the pairs fixes the order of the result.
  for (const auto& [key, door] :
       {std::pair{"AudioComponents", Door::Factory}, std::pair{"Components", Door::Entry}})
  {
    const void* list = CFDictionaryGetValue(info, __CFStringMakeConstantString(key));
    // Either array may be absent, but one that is present with another type rejects the
    // dictionary.
    if (!list) continue;
    if (CFGetTypeID(list) != CFArrayGetTypeID()) return std::nullopt;
    listed = true;
    const auto array = static_cast<CFArrayRef>(list);
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i)
    {
      auto declaration = componentOf(CFArrayGetValueAtIndex(array, i), door);
      if (!declaration) return std::nullopt;
      declarations.push_back(std::move(*declaration));
    }
  }
  // An array that is present but empty declares nothing, which is treated like having no array.
  if (!listed || declarations.empty()) return std::nullopt;
  return declarations;
}

} // namespace cm
