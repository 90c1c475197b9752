#pragma once

#include <string>

// A growable NUL-terminated byte string. A null text is taken as "", and an empty StrBuf
// reads as "", never as null.
class StrBuf
{
public:
  StrBuf() = default;
  explicit StrBuf(const char* text) { Set(text); }

  void Set(const char* text) { mString.assign(text ? text : ""); }
  void Append(const char* text) { mString.append(text ? text : ""); }
  // printf-style set; the result is cut to maxLen characters.
  [[gnu::format(printf, 3, 4)]] void SetFormatted(int maxLen, const char* format, ...);

  const char* Get() const { return mString.c_str(); }
  int GetLength() const { return static_cast<int>(mString.size()); }

private:
  std::string mString;
};
