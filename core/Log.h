#pragma once

#include "core/StrBuf.h"

#include <cstddef>
#include <ctime>

// Diagnostics in their silent form: the core hands trace lines to Trace, which does nothing,
// and the functions that name codes answer "". No behaviour depends on tracing. The format
// attribute still checks every trace line's arguments at compile time.
[[gnu::format(printf, 3, 4)]] inline void Trace(const char* /*funcName*/, int /*line*/,
                                                const char* /*format*/, ...)
{
}

inline const char* VSTOpcodeStr(int /*opCode*/)
{
  return "";
}
inline const char* AUSelectStr(int /*select*/)
{
  return "";
}
inline const char* AUPropertyStr(int /*propID*/)
{
  return "";
}
inline const char* AUScopeStr(int /*scope*/)
{
  return "";
}

// Copies text lower-cased by the C library into out (outSize bytes), cut to fit and
// NUL-terminated; a null text gives "".
void ToLower(char* out, const char* text, std::size_t outSize);
// Tab, line feed, carriage return and space.
bool IsWhitespace(char c);

// Measures processor time since construction or the last time Every answered true.
class Timer
{
public:
  Timer() : mStart(std::clock()) {}
  bool Every(double seconds);

private:
  std::clock_t mStart;
};

// Local time as "YYYYMMDD HH:MM " followed by the UTC offset, "+HHMM" or "-HHMM"; the text
// lives in a static buffer until the next call.
const char* CurrentTime();
// "[" + the first six characters of the date without the fourth + " " + the first five of
// the time + "]": "Dec 17 2015" and "12:34:56" give "[Dec17 12:34]".
void CompileTimestamp(const char* date, const char* time, StrBuf* out);
// text + " " + CompileTimestamp(date, time), in a static string until the next call.
const char* AppendTimestamp(const char* date, const char* time, const char* text);

// Name of a MIDI status kind (the high nibble): "none", "noteoff", ... "unknown".
const char* StatusMsgStr(int kind);
// The bytes as "%02X" pairs separated by single spaces, as many as fit three characters each
// into out (outSize bytes); "" for no bytes. Answers out.
char* SysExStr(char* out, int outSize, const unsigned char* data, int size);
