/*
 * Reads and writes typed values in a Core Foundation dictionary. The getters go through
 * GetTypedValueFromDict, whose result is borrowed: it is not released here and lives only as long
 * as dict holds it. The put functions release their temporary strings and numbers on return, so
 * they need a dictionary that retains its keys and values.
 */
#include "au/AUStateDict.h"

#include <cstring>
#include <string>

#include "au/cf/CFStrings.h"

CFTypeRef GetTypedValueFromDict(CFDictionaryRef dict, const char* key, CFTypeID type)
{
  const CFTypeRef value = CFDictionaryGetValue(dict, tovrix::makeCFString(key).get());
  return value && CFGetTypeID(value) == type ? value : nullptr;
}

void PutStrInDict(CFMutableDictionaryRef dict, const char* key, const char* value)
{
  CFDictionarySetValue(dict, tovrix::makeCFString(key).get(), tovrix::makeCFString(value).get());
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
  const std::string text = tovrix::toString(value);
  if (outSize > 0)
  {
    // One byte is kept for the NUL: "Gain" with outSize 4 becomes "Gai". The cut counts bytes, not
    // characters.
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
  if (size > 0)
  {
    std::memcpy(chunk->Data(), CFDataGetBytePtr(value), static_cast<std::size_t>(size));
  }
  return true;
}

void PutIntInDict(CFMutableDictionaryRef dict, const char* key, SInt32 value)
{
  const tovrix::CFRef<CFNumberRef> number(CFNumberCreate(nullptr, kCFNumberSInt32Type, &value));
  CFDictionarySetValue(dict, tovrix::makeCFString(key).get(), number.get());
}

bool GetIntFromDict(CFDictionaryRef dict, const char* key, SInt32* value)
{
  const auto number =
      static_cast<CFNumberRef>(GetTypedValueFromDict(dict, key, CFNumberGetTypeID()));
  // A stored number that does not fit 32 signed bits, such as 3000000000, also gives false,
  // because CFNumberGetValue reports a lossy conversion.
  return number && CFNumberGetValue(number, kCFNumberSInt32Type, value);
}
