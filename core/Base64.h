#pragma once

#include <string>

// Base64 in the RFC 4648 alphabet, for presets written into a plug-in's source as text.

// Encodes size bytes with padding: three bytes give four characters, a last byte two and
// "==", a last pair three and "=".
std::string EncodeBase64(const unsigned char* data, int size);

// Decodes Base64 text (RFC 4648 alphabet) into exactly outSize bytes. The buffer is zeroed
// first; decoding stops at the text's end or at the first character outside the alphabet
// (the padding '=' included). Bytes past outSize are dropped; bytes never decoded stay 0.
void DecodeBase64(const char* text, unsigned char* out, int outSize);
