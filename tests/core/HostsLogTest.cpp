/*
 * Checks the host lookup and host names, the packing of version numbers, and the text, time and
 * MIDI helpers used for logging. Most tests run a table of inputs against literal results. Several
 * functions write into a buffer supplied by the caller, so the tests also cover text that does not
 * fit and null input.
 */
#include "core/Hosts.h"
#include "core/Log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

TEST(Hosts, LookUpHostFindsTheFirstKeyAnywhere)
{
  // Matching ignores case and accepts a key anywhere in the name. When several keys occur, the
  // search order decides and not their place in the text, so reordering the keys can change these
  // results.
  const std::pair<const char*, EHost> cases[] = {
      {"Logic Pro X", kHostLogic},
      {"Cubase 8", kHostCubase},
      {"com.apple.logic10", kHostLogic},
      {"", kHostUnknown},
      {nullptr, kHostUnknown},
      {"my host", kHostUnknown},
      {"olive-tree", kHostLive}, // "live" inside
      {"Logic Live", kHostLive}, // "live" is searched before "logic"
      {"Nuendo Cubase", kHostCubase},
      {"Celemony Melodyne", kHostMelodyne},
      {"REAPER64", kHostReaper},
      {"Ardour 8", kHostArdour},
      {"tovrix standalone", kHostStandalone},
  };
  for (const auto& [name, host] : cases)
    EXPECT_EQ(LookUpHost(name), host) << (name ? name : "(null)");
}

TEST(Hosts, LookUpHostExaminesOnlyTheFirst263Characters)
{
  const std::string padding(257, '-');
  // 257 dashes plus the 6 letters of "reaper" make 263. One more dash pushes the final letter out
  // of the examined part, and "reape" matches nothing.
  EXPECT_EQ(LookUpHost((padding + "reaper").c_str()), kHostReaper); // ends at 263
  EXPECT_EQ(LookUpHost((padding + "-reaper").c_str()), kHostUnknown);
}

TEST(Hosts, HostNames)
{
  // The hosts are given as plain numbers, so an enumerator that shifts its value is noticed. Gaps
  // in the numbering and values beyond either end read as "Unknown".
  const std::pair<int, const char*> cases[] = {
      {0, "Unknown"},
      {1, "Reaper"},
      {5, "Sonar"},
      {6, "Vegas"},
      {9, "Live"},
      {10, "Unknown"},
      {12, "Unknown"},
      {13, "VSTScanner"},
      {19, "Unknown"},
      {21, "Logic"},
      {23, "DigitalPerformer"},
      {27, "VST3PluginTestHost"},
      {30, "OpenMPT"},
      {31, "Unknown"},
      {-1, "Unknown"},
  };
  for (const auto& [host, name] : cases)
  {
    char out[MAX_HOST_NAME_LEN];
    GetHostNameStr(static_cast<EHost>(host), out);
    EXPECT_STREQ(out, name) << host;
  }
}

TEST(Hosts, VersionPacking)
{
  struct Case
  {
    int packed;
    int major, minor, bugFix, decimal;
    const char* text;
  };
  // The major number fills the upper 16 bits, minor and bug fix one byte each. The decimal form is
  // major * 10000 + minor * 100 + bug fix: 0x010203 gives 10000 + 200 + 3 = 10203.
  const Case cases[] = {
      {0x10000, 1, 0, 0, 10000, "v1.0.0"},
      {0x010203, 1, 2, 3, 10203, "v1.2.3"},
      {0x020103, 2, 1, 3, 20103, "v2.1.3"},
      {static_cast<int>(0xFFFF0000u), 65535, 0, 0, 655350000, "v65535.0.0"}, // major unsigned
  };
  for (const Case& c : cases)
  {
    // Starting at -1, which no row expects, shows a part that was not written.
    int major = -1, minor = -1, bugFix = -1;
    GetVersionParts(c.packed, &major, &minor, &bugFix);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
    EXPECT_EQ(bugFix, c.bugFix);
    EXPECT_EQ(GetDecimalVersion(c.packed), c.decimal);
    char text[MAX_VERSION_STR_LEN];
    GetVersionStr(c.packed, text);
    EXPECT_STREQ(text, c.text);
  }
}

TEST(Log, TextHelpers)
{
  char out[8];
  ToLower(out, "MiXeD 42", sizeof(out));
  EXPECT_STREQ(out, "mixed 4"); // cut to the buffer
  ToLower(out, nullptr, sizeof(out));
  EXPECT_STREQ(out, "");
  for (char c : {'\t', '\n', '\r', ' '})
    EXPECT_TRUE(IsWhitespace(c));
  // Vertical tab and form feed do not count here, unlike in std::isspace.
  for (char c : {'\v', '\f', 'a', '\0'})
    EXPECT_FALSE(IsWhitespace(c));
}

TEST(Log, Timestamps)
{
  // Eight digits of date, hours and minutes, then a signed four-digit zone offset.
  EXPECT_TRUE(std::regex_match(CurrentTime(), std::regex(R"(\d{8} \d{2}:\d{2} [+-]\d{4})")))
      << CurrentTime();
  StrBuf stamp;
  // The texts have the layout of __DATE__ and __TIME__; year and seconds are dropped.
  CompileTimestamp("Dec 17 2015", "12:34:56", &stamp);
  EXPECT_STREQ(stamp.Get(), "[Dec17 12:34]");
  EXPECT_STREQ(AppendTimestamp("Dec 17 2015", "12:34:56", "TOVRIX"), "TOVRIX [Dec17 12:34]");
  CompileTimestamp("Dec", "1", &stamp); // short texts stay inside their bounds
  EXPECT_STREQ(stamp.Get(), "[Dec 1]");
}

TEST(Log, TimerRestartsWhenItFires)
{
  Timer timer;
  // One interval is far longer than the test runs and the other is negative, so neither
  // expectation needs a wait.
  EXPECT_FALSE(timer.Every(1e6));
  EXPECT_TRUE(timer.Every(-1.0));
}

TEST(Log, MidiNames)
{
  // Kinds 8 to 14 are the upper four bits of a MIDI status byte, as in 0x90 for note on.
  const std::pair<int, const char*> cases[] = {
      {0, "none"},           {1, "unknown"},        {7, "unknown"},
      {8, "noteoff"},        {9, "noteon"},         {10, "aftertouch"},
      {11, "controlchange"}, {12, "programchange"}, {13, "channelaftertouch"},
      {14, "pitchwheel"},    {15, "unknown"},       {-3, "unknown"},
  };
  for (const auto& [kind, name] : cases)
    EXPECT_STREQ(StatusMsgStr(kind), name) << kind;

  const unsigned char bytes[] = {0xF0, 0x7E, 0x01};
  char big[16], small[7];
  EXPECT_STREQ(SysExStr(big, sizeof(big), bytes, 3), "F0 7E 01");
  // Each byte takes two digits and a separator or terminator, so three bytes need 9 characters and
  // 7 hold only two.
  EXPECT_STREQ(SysExStr(small, sizeof(small), bytes, 3), "F0 7E"); // two fit three each
  // The buffer still holds the earlier text, so an empty result shows that a terminator was
  // written.
  EXPECT_STREQ(SysExStr(big, sizeof(big), bytes, 0), "");
  EXPECT_STREQ(VSTOpcodeStr(3), "");
  EXPECT_STREQ(AUPropertyStr(8), "");
}
