/*
 * Reads and writes typed values in a Core Foundation dictionary. The getters go through
 * GetTypedValueFromDict, so a wrong type and a missing key end in the same branch. The setters
 * drop their own references after storing, so the dictionary must have been created with retaining
 * callbacks.
 */
#include "au/AUStateDict.h"

#include <cstring>
#include <string>

#include "au/CFStrings.h"

CFTypeRef GetTypedValueFromDict(CFDictionaryRef dict, const char* key, CFTypeID type)
{
  CFStringRef cfKey = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
  CFTypeRef value = CFDictionaryGetValue(dict, cfKey);
  CFRelease(cfKey);
  // The result is borrowed: callers must not release it, and it lasts only while the dictionary
  // holds it. The null test comes first because CFGetTypeID needs an object.
  return value && CFGetTypeID(value) == type ? value : nullptr;
}

void PutStrInDict(CFMutableDictionaryRef dict, const char* key, const char* value)
{
  CFStringRef cfKey = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
  CFStringRef cfValue = CFStringCreateWithCString(nullptr, value, kCFStringEncodingUTF8);
  CFDictionarySetValue(dict, cfKey, cfValue);
  CFRelease(cfKey);
  CFRelease(cfValue);
}

bool GetStrFromDict(CFDictionaryRef dict, const char* key, char* out, std::size_t outSize)
{
  const auto value =
      static_cast<CFStringRef>(GetTypedValueFromDict(dict, key, CFStringGetTypeID()));
  if (outSize > 0)
  {
    out[0] = '\0';
  }
  if (!value)
  {
    return false;
  }
  const std::string text = UTF8FromCFString(value);
  if (outSize > 0)
  {
    // The limit counts bytes and keeps one for the NUL: with outSize 4, "Hello" gives n = 3 and
    // out holds "Hel".
    const std::size_t n = std::min(text.size(), outSize - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
  }
  return true;
}

bool GetDataFromDict(CFDictionaryRef dict, const char* key, ByteChunk* chunk)
{
  const auto value = static_cast<CFDataRef>(GetTypedValueFromDict(dict, key, CFDataGetTypeID()));
  if (!value)
  {
    return false;
  }
  const int size = static_cast<int>(CFDataGetLength(value));
  chunk->Resize(size);
  // Empty data still counts as found: the chunk is resized to 0 and the result is true.
  if (size > 0)
  {
    std::memcpy(chunk->Data(), CFDataGetBytePtr(value), static_cast<std::size_t>(size));
  }
  return true;
}

void PutIntInDict(CFMutableDictionaryRef dict, const char* key, SInt32 value)
{
  CFStringRef cfKey = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
  CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &value);
  CFDictionarySetValue(dict, cfKey, number);
  CFRelease(cfKey);
  CFRelease(number);
}

bool GetIntFromDict(CFDictionaryRef dict, const char* key, SInt32* value)
{
  const auto number =
      static_cast<CFNumberRef>(GetTypedValueFromDict(dict, key, CFNumberGetTypeID()));
  // CFNumberGetValue also returns false when the conversion loses something, as with a stored 3.5.
  return number && CFNumberGetValue(number, kCFNumberSInt32Type, value);
}
