/* Basic scalar types and the success code shared by every framework of the stand-in. */
#ifndef TOVRIX_MACTYPES_H
#define TOVRIX_MACTYPES_H

#include <stddef.h>
#include <stdint.h>

/* Gives the Mac scalar, string and handle names their C types, fixed in width for the numbered
   integers and for the error and character codes, while Size is a long and so follows the
   platform. */
typedef uint8_t UInt8;
typedef int8_t SInt8;
typedef uint16_t UInt16;
typedef int16_t SInt16;
typedef uint32_t UInt32;
typedef int32_t SInt32;
typedef uint64_t UInt64;
typedef int64_t SInt64;
typedef float Float32;
typedef double Float64;
typedef unsigned char Boolean;

typedef SInt16 OSErr;
typedef SInt32 OSStatus;
typedef UInt32 FourCharCode;
typedef FourCharCode OSType;
typedef FourCharCode ResType;

typedef char* Ptr;
typedef Ptr* Handle;
typedef long Size;

typedef UInt16 UniChar;
typedef UInt32 UTF32Char;
/* Byte 0 holds the length, leaving room for 255 characters. */
typedef unsigned char Str255[256];
typedef unsigned char* StringPtr;
typedef const unsigned char* ConstStringPtr;

enum
{
  noErr = 0
};

#endif
