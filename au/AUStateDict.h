#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstddef>

#include "core/ByteChunk.h"

// Helpers for the class-info dictionary; keys are UTF-8 C strings. A value of another type
// than the one asked for reads as missing.

// Sets key -> value as UTF-8 strings.
void PutStrInDict(CFMutableDictionaryRef dict, const char* key, const char* value);
// Copies the string into out (outSize bytes), cut to fit and NUL-terminated; false, and out
// empty, when the key holds no string.
bool GetStrFromDict(CFDictionaryRef dict, const char* key, char* out, std::size_t outSize);
// Resizes the chunk to the data's length and copies the bytes; false, chunk untouched, when the
// key holds no data.
bool GetDataFromDict(CFDictionaryRef dict, const char* key, ByteChunk* chunk);
// Sets key -> a 32-bit signed number.
void PutIntInDict(CFMutableDictionaryRef dict, const char* key, SInt32 value);
// The 32-bit signed number at key; false when the key holds no number.
bool GetIntFromDict(CFDictionaryRef dict, const char* key, SInt32* value);
// The value at key if it is of the given type, else null.
CFTypeRef GetTypedValueFromDict(CFDictionaryRef dict, const char* key, CFTypeID type);
