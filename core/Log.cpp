/*
 * Text and timing helpers for diagnostics: bounded lower-casing, an interval timer, time stamps
 * and readable forms of MIDI bytes. Formatted text goes to storage the caller passes in or to a
 * static buffer that the next call overwrites. AppendTimestamp builds on CompileTimestamp; the
 * rest work independently.
 */
#include "core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

void ToLower(char* out, const char* text, std::size_t outSize)
{
  if (outSize == 0) return;
  // One byte stays reserved for the terminator, and strnlen reads no further than the part that
  // will be copied.
  const std::size_t n = text ? strnlen(text, outSize - 1) : 0;
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  out[n] = '\0';
}

bool IsWhitespace(char c)
{
  return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

bool Timer::Every(double seconds)
{
  const std::clock_t now = std::clock();
  if (static_cast<double>(now - mStart) > seconds * CLOCKS_PER_SEC)
  {
    mStart = now;
    return true;
  }
  return false;
}

const char* CurrentTime()
{
  static char sTimeStr[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::size_t n = std::strftime(sTimeStr, sizeof(sTimeStr), "%Y%m%d %H:%M ", &local);
  const long offsetMin = local.tm_gmtoff / 60;
  // The sign is split off before dividing, so -210 minutes gives "-0330".
  const long absMin = offsetMin < 0 ? -offsetMin : offsetMin;
  std::snprintf(sTimeStr + n, sizeof(sTimeStr) - n, "%c%02ld%02ld", offsetMin < 0 ? '-' : '+',
                absMin / 60, absMin % 60);
  return sTimeStr;
}

void CompileTimestamp(const char* date, const char* time, StrBuf* out)
{
  std::string day(date ? date : "", date ? strnlen(date, 6) : 0);
  // Only one blank goes, so a space-padded day keeps the other: "Jan  5" becomes "Jan 5".
  if (day.size() > 3) day.erase(3, 1);
  const std::string clock(time ? time : "", time ? strnlen(time, 5) : 0);
  out->Set(("[" + day + " " + clock + "]").c_str());
}

const char* AppendTimestamp(const char* date, const char* time, const char* text)
{
  static StrBuf sStamped;
  StrBuf stamp;
  CompileTimestamp(date, time, &stamp);
  sStamped.Set(text);
  sStamped.Append(" ");
  sStamped.Append(stamp.Get());
  return sStamped.Get();
}

const char* StatusMsgStr(int kind)
{
  static const char* const kNames[] = {"noteoff",       "noteon",        "aftertouch",
                                       "controlchange", "programchange", "channelaftertouch",
                                       "pitchwheel"};
  if (kind == 0) return "none";
  // Kind 9 reads kNames[1], "noteon"; 15 is past the table and gives "unknown".
  if (kind >= 8 && kind <= 14) return kNames[kind - 8];
  return "unknown";
}

char* SysExStr(char* out, int outSize, const unsigned char* data, int size)
{
  if (outSize <= 0) return out;
  out[0] = '\0';
  // Each byte takes three characters, the last one's third being the terminator: outSize 8 holds
  // two bytes, "F0 7E".
  const int n = std::min(size, outSize / 3);
  for (int i = 0; i < n; ++i)
    std::snprintf(out + 3 * i, 4, i + 1 < n ? "%02X " : "%02X", data[i]);
  return out;
}
