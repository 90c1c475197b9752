// Every kind of bad input: one line on stderr naming what was wrong, a non-zero exit, and no
// output file (finished or half-written) left behind.

#include "AudioFile.h"
#include "RunTool.h"
#include "au/cf/CFRef.h"
#include "au/cf/CFStrings.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sndfile.h>

using namespace tovrix;
using namespace tovrix::host;

namespace
{

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// the function returns.
void writeText(const std::string& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary) << text;
}

// A copy of a saved preset with one entry replaced, written as XML.
void rewritePreset(const std::string& from, const std::string& to, const char* key, CFTypeRef value)
{
  // Starting from a preset that works means the new file differs from it in the one entry under
  // test.
  const std::string xml = readText(from);
  CFRef<CFDataRef> data(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.data()),
                                     static_cast<CFIndex>(xml.size())));
  // Mutable containers are required because the dictionary is changed in place below. That also
  // makes it valid to cast away the const that CFPropertyListRef carries.
  CFRef<CFPropertyListRef> plist(CFPropertyListCreateWithData(
      nullptr, data.get(), kCFPropertyListMutableContainersAndLeaves, nullptr, nullptr));
  // An ASSERT returns from this helper only; the calling test carries on, without the rewritten
  // file.
  ASSERT_TRUE(plist);
  // Replaces the entry if the key is there and adds it if not. The dictionary retains the value,
  // so the caller keeps its own reference and releases it as usual.
  CFDictionarySetValue(static_cast<CFMutableDictionaryRef>(const_cast<void*>(plist.get())),
                       makeCFString(key).get(), value);
  CFRef<CFDataRef> out(
      CFPropertyListCreateData(nullptr, plist.get(), kCFPropertyListXMLFormat_v1_0, 0, nullptr));
  writeText(to, std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(out.get())),
                            static_cast<std::size_t>(CFDataGetLength(out.get()))));
}

} // namespace

// The fixtures are made first, then a table pairs each command line with a part of the message it
// must give. One loop applies the same checks to every case: status, a single line, its prefix,
// its text, an empty standard output and an unchanged folder.
TEST(BadInput, EachCaseGetsOneClearLineANonZeroExitAndNoOutputFile)
{
  TempDir dir;
  const std::string good = dir.file("good.wav");
  const std::string out = dir.file("out.wav");
  Audio three;
  three.sampleRate = 48000;
  // Valid audio whose only fault is its channel count, one more than the unit takes.
  three.channels.assign(3, std::vector<float>(100, 0.25F));
  // A good stereo input, so a render case that uses it can fail only for the argument it is about.
  writeAudio(
      good,
      []
      {
        Audio a;
        a.sampleRate = 48000;
        a.channels.assign(2, std::vector<float>(2000, 0.1F));
        return a;
      }(),
      SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  writeAudio(dir.file("three.wav"), three, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  writeText(dir.file("text.wav"), "RIFF? no, just text\n");
  // Starts like a preset but stops after the first key, so the XML is never closed.
  writeText(dir.file("garbage.aupreset"), "<?xml version=\"1.0\"?><plist><dict><key>type</key>");

  const std::string preset = dir.file("good.aupreset");
  // The tool writes the good preset itself, and the cut, foreign and short ones are made from it.
  // If this step fails they would mean nothing, so the test stops here.
  ASSERT_EQ(runTool({"preset", "save", preset, "--set", "GainL=3"}).status, 0);
  const std::string xml = readText(preset);
  writeText(dir.file("cut.aupreset"), xml.substr(0, xml.size() / 2));
  SInt32 otherSubtype = 0x58797a31; // 'Xyz1'
  CFRef<CFNumberRef> foreign(CFNumberCreate(nullptr, kCFNumberSInt32Type, &otherSubtype));
  rewritePreset(preset, dir.file("foreign.aupreset"), "subtype", foreign.get());
  // The entry keeps the right type, data, but four bytes are not a state the unit accepts. The
  // failure therefore comes from restoring the state and not from reading the file.
  const UInt8 shortState[4] = {1, 2, 3, 4};
  CFRef<CFDataRef> shortData(CFDataCreate(nullptr, shortState, 4));
  rewritePreset(preset, dir.file("short.aupreset"), "data", shortData.get());
  // An empty array is a well-formed property list, so this file gets past the parser and must be
  // refused because its root is not a dictionary.
  CFRef<CFArrayRef> notADict(CFArrayCreate(nullptr, nullptr, 0, &kCFTypeArrayCallBacks));
  {
    CFRef<CFDataRef> arrayXml(CFPropertyListCreateData(nullptr, notADict.get(),
                                                       kCFPropertyListXMLFormat_v1_0, 0, nullptr));
    writeText(dir.file("array.aupreset"),
              std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(arrayXml.get())),
                          static_cast<std::size_t>(CFDataGetLength(arrayXml.get()))));
  }

  struct Case
  {
    std::vector<std::string> args;
    std::string message;
  };
  // Limits are tried just outside their range: block sizes 0 and 4097 around 1 to 4096, GainL at
  // 16.5 above 16, and a name of 64 bytes where 63 is the most. The bytes ff fe can never occur in
  // UTF-8. The messages are fragments, since the full line also carries the folder's path or a
  // longer list.
  const std::vector<Case> cases = {
      {{"render", dir.file("missing.wav"), out}, "missing.wav: No such file or directory"},
      {{"render", dir.file(""), out}, "it is a directory"},
      {{"render", dir.file("text.wav"), out}, "text.wav is not an audio file"},
      {{"render", dir.file("three.wav"), out},
       "three.wav has 3 channels; the unit takes 1 in, 1 out; 2 in, 2 out"},
      {{"render", good, out, "--set", "Gain=3"}, "unknown parameter \"Gain\" (known: GainL, FreqL"},
      {{"render", good, out, "--set", "GainL=16.5"}, "GainL takes -16 to 16"},
      {{"render", good, out, "--set", "FreqL=-1"}, "FreqL takes 0 to 11"},
      {{"render", good, out, "--set", "GainL=loud"}, "\"loud\" is not a number"},
      {{"render", good, out, "--set", "GainL"}, "expected NAME=VALUE"},
      {{"render", good, out, "--preset", dir.file("garbage.aupreset")},
       "garbage.aupreset is not a property list"},
      {{"render", good, out, "--preset", dir.file("cut.aupreset")},
       "cut.aupreset is not a property list"},
      {{"render", good, out, "--preset", dir.file("foreign.aupreset")},
       "foreign.aupreset is a preset for another component (aufx/Xyz1/Plsg, not aufx/Tvx1/Plsg)"},
      {{"render", good, out, "--preset", dir.file("short.aupreset")},
       "could not read the preset's state"},
      {{"render", good, out, "--preset", dir.file("array.aupreset")}, "not an Audio Unit preset"},
      {{"render", good, out, "--preset", dir.file("none.aupreset")}, "none.aupreset: No such file"},
      {{"render", good, out, "--block", "0"}, "the block size must be 1 to 4096"},
      {{"render", good, out, "--block", "4097"}, "the block size must be 1 to 4096"},
      {{"render", good, out, "--block", "many"}, "\"many\" is not a whole number"},
      {{"render", good, dir.file("no/such/dir/out.wav")}, "cannot write"},
      {{"render", good, dir.file("")}, "cannot"},
      {{"render", good, dir.file("out.mp3")},
       "cannot tell the file type of " + dir.file("out.mp3") + " (use .wav, .aif, .aiff or .flac)"},
      {{"render", good, dir.file("out.flac")}, "cannot hold 32 bit float samples"},
      {{"render", good}, "render: expected IN and OUT"},
      {{"preset", "show", dir.file("cut.aupreset")}, "not a property list"},
      {{"preset", "save", dir.file("p.aupreset"), "--set", "HCut=9"}, "HCut takes 0 to 5"},
      {{"preset", "load", preset}, "unknown action \"load\""},
      {{"preset", "save", dir.file("p.aupreset"), "--name", ""}, "the preset's name is empty"},
      {{"preset", "save", dir.file("p.aupreset"), "--name", std::string(64, 'n')},
       "a preset's name is at most 63 bytes of UTF-8, this one has 64"},
      {{"preset", "save", dir.file("p.aupreset"), "--name", "\xff\xfe"}, "is not UTF-8 text"},
      {{"preset", "show", preset, "--name", "Warm"}, "--name belong to preset save"},
      {{"response", dir.file("r.png"), "--rate", "100"}, "the sample rate must be 8000 to 384000"},
      {{"response", dir.file("r.png"), "--set", "Liq=2"}, "Liq takes 0 to 1"},
      {{"editor", dir.file("e.png"), "--scale", "3"}, "the scale is 1 or 2"},
      {{"editor", dir.file("e.png"), "--click", "10"}, "needs 2 comma-separated numbers"},
      {{"info", "--bundle", dir.file("Nothing.component")}, "Nothing.component"},
      {{"frobnicate"}, "unknown command \"frobnicate\""},
      {{"render", "--bogus"}, "render: unknown option --bogus"},
  };

  // Taken after the fixtures are written, so any extra name later, such as out.wav, r.png or
  // p.aupreset, was left by the tool.
  const auto before = dir.entries();
  for (const auto& c : cases)
  {
    // The command line in readable form, used to tell the cases apart when a check in the loop
    // fails.
    std::string shown;
    for (const auto& a : c.args)
      shown += a + " ";
    const ToolResult r = runTool(c.args);
    EXPECT_NE(r.status, 0) << shown;
    // Counting newlines proves both that the line is finished and that there is only one.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << "\n" << r.err;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(r.err.rfind("tovrix: ", 0), 0U) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << "\n" << r.err;
    EXPECT_EQ(r.out, "") << shown;
    auto after = dir.entries();
    // Both lists are sorted, so the order in which the folder is listed does not matter. Only
    // names are compared; the test below covers the content of an existing output file.
    std::sort(after.begin(), after.end());
    auto expected = before;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected) << "files left behind by " << shown;
  }
}

TEST(BadInput, AFailedRenderKeepsAnOlderOutputFileIntact)
{
  TempDir dir;
  const std::string out = dir.file("out.wav");
  // The old text is not audio, so even a partial write over it would show in the comparison at the
  // end.
  writeText(out, "an earlier result");
  writeText(dir.file("text.wav"), "not audio");
  const ToolResult r = runTool({"render", dir.file("text.wav"), out});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(readText(out), "an earlier result");
}
