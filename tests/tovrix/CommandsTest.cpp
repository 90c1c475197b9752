// End-to-end runs of the built tovrix binary on generated files, checked against the host pieces
// driven in-process on the same input.

#include "AudioFile.h"
#include "DefaultBundle.h"
#include "Editor.h"
#include "Parameters.h"
#include "Renderer.h"
#include "RunTool.h"
#include "TestAudio.h"
#include "UnitInstance.h"
#include "au/cf/CFRef.h"
#include "au/cf/CFStrings.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sndfile.h>

using namespace tovrix;
using namespace tovrix::host;

namespace
{

// The reference for the command's output: the same unit, settings and block size, without the
// command line in between. The settings are assigned in the order given and before the Renderer is
// made. The instance is declared first and so is destroyed last, after the objects that use its
// unit.
std::vector<std::vector<float>> renderInProcess(const Audio& in,
                                                const std::vector<std::string>& sets, UInt32 block)
{
  const UnitInstance instance(defaultBundlePath());
  Parameters params(instance.unit());
  for (const auto& s : sets)
    params.assign(s);
  Renderer renderer(instance.unit(), in.sampleRate, static_cast<UInt32>(in.channels.size()));
  return renderer.process(in.channels, block);
}

// Takes the arguments by value and appends two for each setting, so "GainL=3" adds "--set" and
// "GainL=3" at the end. The caller's list stays as it was.
std::vector<std::string> withSets(std::vector<std::string> args,
                                  const std::vector<std::string>& sets)
{
  for (const auto& s : sets)
    args.insert(args.end(), {"--set", s});
  return args;
}

} // namespace

TEST(Render, MatchesAnInProcessRenderBitForBitInMonoAndStereo)
{
  TempDir dir;
  const std::vector<std::string> sets = {"GainL=7.5", "FreqL=3", "GainM=-4", "Miq=0", "HCut=2"};
  struct Case
  {
    std::size_t channels;
    double rate;
    int format;
    const char* block;
  };
  for (const Case c : {Case{1, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT, "512"},
                       Case{2, 48000, SF_FORMAT_AIFF | SF_FORMAT_PCM_24, "333"},
                       Case{2, 96000, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, "4096"}})
  {
    const std::string in = dir.file(c.channels == 1               ? "in.wav"
                                    : (c.format & SF_FORMAT_FLAC) ? "in.flac"
                                                                  : "in.aiff");
    const std::string out = dir.file("out.wav");
    // 10007 frames are not a multiple of any block size used, so each render ends in a short
    // block. At 512 there are 19 full blocks and 279 frames left, at 333 there are 30 and 17, and
    // at 4096 there are 2 and 1815.
    writeAudio(in, noise(c.channels, 10007, c.rate), c.format);
    // The reference starts from the file as read back and not from the generated noise, because
    // the 16 and 24 bit encodings round the samples and the tool sees only the rounded ones.
    const Audio input = readAudio(in);

    const ToolResult r = runTool(withSets({"render", in, out, "--block", c.block}, sets));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << "no progress bar when stderr is not a terminal";

    const Audio rendered = readAudio(out);
    // Without --keep-format the output is 32 bit float, whatever encoding the input had. That is
    // also what makes a comparison bit for bit possible.
    EXPECT_EQ(rendered.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    EXPECT_EQ(rendered.sampleRate, c.rate);
    // The block text is converted from the same field the command was given, so both renders split
    // the audio alike.
    const auto expected = renderInProcess(input, sets, static_cast<UInt32>(std::stoul(c.block)));
    // Has to stop the test on a mismatch, because the loop below indexes the rendered channels by
    // the expected count.
    ASSERT_EQ(rendered.channels.size(), expected.size());
    // The samples are compared as bit patterns, which tells 0.0 from -0.0 and lets a NaN equal
    // itself. The first difference ends the test, so a bad render does not print thousands of
    // lines.
    for (std::size_t ch = 0; ch < expected.size(); ++ch)
      for (std::size_t f = 0; f < expected[ch].size(); ++f)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(rendered.channels[ch][f]),
                  std::bit_cast<std::uint32_t>(expected[ch][f]))
            << "channel " << ch << " frame " << f;
    // Two untouched copies of the input would also match each other, so this makes sure the
    // settings had an effect.
    EXPECT_NE(rendered.channels[0], input.channels[0]) << "the settings changed the sound";
  }
}

TEST(Render, KeepFormatWritesTheInputEncoding)
{
  TempDir dir;
  const std::string in = dir.file("in.wav");
  writeAudio(in, noise(2, 4000, 44100), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  const std::string out = dir.file("out.flac");
  // The output name chooses the container and the option keeps the sample encoding, so a 16 bit
  // WAV becomes a 16 bit FLAC. Without the option the output would be float, which a .flac file
  // cannot hold.
  const ToolResult r = runTool({"render", in, out, "--keep-format", "--set", "GainH=3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readAudio(out).format, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
  EXPECT_NE(r.out.find("FLAC, Signed 16 bit PCM"), std::string::npos) << r.out;
}

TEST(Preset, SavedShownAndRestoredGivesTheSameOutputAsTheSettings)
{
  TempDir dir;
  // Bypass=0 names the value that parameter starts with, so it is not among the rows expected to
  // carry a star below.
  const std::vector<std::string> sets = {"GainM=5.25", "FreqM=4", "LCut=2", "Hiq=0", "Bypass=0"};
  const std::string preset = dir.file("mine.aupreset");
  const ToolResult saved = runTool(withSets({"preset", "save", preset}, sets));
  ASSERT_EQ(saved.status, 0) << saved.err;
  const std::string xml = readText(preset);
  EXPECT_NE(xml.find("<?xml"), std::string::npos);
  // These are looked up in the raw text, which also shows that the preset is saved as XML and not
  // as a binary property list.
  for (const char* key : {"version", "type", "subtype", "manufacturer", "name", "data"})
    EXPECT_NE(xml.find(std::string("<key>") + key + "</key>"), std::string::npos) << key;

  const ToolResult shown = runTool({"preset", "show", preset});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("aufx Tvx1 Plsg"), std::string::npos) << shown.out;
  for (const char* line : {"GainM", "FreqM", "LCut", "Hiq"})
  {
    // The space after the name keeps a longer name that starts the same way from matching.
    const auto at = shown.out.find(std::string(line) + " ");
    ASSERT_NE(at, std::string::npos) << line;
    // Cut at the end of the line, so a star in a later row cannot count for this one.
    const std::string row = shown.out.substr(at, shown.out.find('\n', at) - at);
    EXPECT_NE(row.find('*'), std::string::npos) << "marked as changed: " << row;
  }
  EXPECT_NE(shown.out.find("5.25"), std::string::npos) << shown.out;

  const std::string in = dir.file("in.wav");
  writeAudio(in, noise(2, 6000, 48000), SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  // The same input goes through the saved preset and through the settings given directly. Equal
  // samples mean the preset restored everything that affects the sound.
  const ToolResult viaPreset = runTool({"render", in, dir.file("a.wav"), "--preset", preset});
  const ToolResult viaSets = runTool(withSets({"render", in, dir.file("b.wav")}, sets));
  ASSERT_EQ(viaPreset.status, 0) << viaPreset.err;
  ASSERT_EQ(viaSets.status, 0) << viaSets.err;
  const Audio a = readAudio(dir.file("a.wav"));
  EXPECT_EQ(a.channels, readAudio(dir.file("b.wav")).channels);
  // Without this, a preset and settings that were both ignored would pass the comparison above.
  EXPECT_NE(a.channels, readAudio(in).channels);
}

// The "name" a preset file holds, read the way a host reads it.
std::string nameInPreset(const std::string& path)
{
  const std::string xml = readText(path);
  CFRef<CFDataRef> data(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.data()),
                                     static_cast<CFIndex>(xml.size())));
  // The list is only read here, so an immutable one will do.
  CFRef<CFPropertyListRef> plist(CFPropertyListCreateWithData(
      nullptr, data.get(), kCFPropertyListImmutable, nullptr, nullptr));
  // The root's type is checked before the cast, since any property list type can be at the top.
  // The text returned instead of a name shows up in the failed comparison.
  if (!plist || CFGetTypeID(plist.get()) != CFDictionaryGetTypeID()) return "(no dictionary)";
  const void* name =
      CFDictionaryGetValue(static_cast<CFDictionaryRef>(plist.get()), makeCFString("name").get());
  // The value is borrowed from the dictionary, so it is turned into a std::string while plist
  // still holds it. A missing name and one of another type give the same answer.
  return name && CFGetTypeID(name) == CFStringGetTypeID() ? toString(static_cast<CFStringRef>(name))
                                                          : "(no name)";
}

TEST(Preset, ANamedPresetKeepsItsNameAndStillRestoresItsSettings)
{
  TempDir dir;
  const std::vector<std::string> sets = {"GainL=3", "HCut=2"};
  // 63 bytes is the most a name may have; one more is refused.
  const std::string longest(63, 'x');
  struct Case
  {
    std::vector<std::string> extra;
    std::string name;
  };
  // Without --name the unit's own name (its one factory preset's); a name given, whole, in
  // UTF-8, up to the longest the unit reads back.
  for (const Case& c :
       std::vector<Case>{{{}, "-"},
                         {{"--name", "Warm"}, "Warm"},
                         {{"--name", "W\u00e4rme & Luft <1>"}, "W\u00e4rme & Luft <1>"},
                         {{"--name", longest}, longest}})
  {
    // The same path is used for each case, so from the second one on the save also has to replace
    // an existing preset.
    const std::string preset = dir.file("named.aupreset");
    std::vector<std::string> args = {"preset", "save", preset};
    // The first case adds nothing here, which leaves the name to the unit. The name with an umlaut
    // takes two bytes for that letter and holds &, < and >, which XML has to escape, so it fails
    // if either the encoding or the escaping goes wrong.
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const ToolResult saved = runTool(withSets(args, sets));
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(nameInPreset(preset), c.name);
    // The quotes are part of the search, so a name that was cut short or extended does not match.
    EXPECT_NE(saved.out.find("preset \"" + c.name + "\""), std::string::npos) << saved.out;

    const ToolResult shown = runTool({"preset", "show", preset});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("Audio Unit preset \"" + c.name + "\" for aufx Tvx1 Plsg"),
              std::string::npos)
        << shown.out;

    const std::string in = dir.file("in.wav");
    writeAudio(in, noise(2, 3000, 44100), SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    // The name travels in the same file as the state, so the render is repeated for every name to
    // show that the settings survive beside it, even at the longest length.
    ASSERT_EQ(runTool({"render", in, dir.file("a.wav"), "--preset", preset}).status, 0);
    ASSERT_EQ(runTool(withSets({"render", in, dir.file("b.wav")}, sets)).status, 0);
    EXPECT_EQ(readAudio(dir.file("a.wav")).channels, readAudio(dir.file("b.wav")).channels)
        << c.name;
  }

  // Saved again from a named preset, the name stays unless another is given.
  const std::string warm = dir.file("warm.aupreset");
  ASSERT_EQ(runTool({"preset", "save", warm, "--name", "Warm"}).status, 0);
  // GainM changes while the name is not mentioned, so the name must come from the loaded preset
  // and not from the unit's default.
  ASSERT_EQ(
      runTool({"preset", "save", dir.file("kept.aupreset"), "--preset", warm, "--set", "GainM=1"})
          .status,
      0);
  EXPECT_EQ(nameInPreset(dir.file("kept.aupreset")), "Warm");
  ASSERT_EQ(
      runTool({"preset", "save", dir.file("renamed.aupreset"), "--preset", warm, "--name", "Cool"})
          .status,
      0);
  EXPECT_EQ(nameInPreset(dir.file("renamed.aupreset")), "Cool");
}

TEST(Demo, WritesItsThreeFilesAndSaysWhereTheyAre)
{
  TempDir dir;
  // The folder does not exist yet, so the command has to create it.
  const ToolResult r = runTool({"demo", "--out", dir.file("demo-out")});
  ASSERT_EQ(r.status, 0) << r.err;
  // Without the Cocoa editor the picture is left out, and the report says why.
  std::vector<const char*> written = {"demo.wav", "demo-response.png"};
  // An ordinary if and not #if, so both branches are compiled in either kind of build.
  if (TOVRIX_COCOA_VIEW)
    written.push_back("demo-editor.png");
  else
  {
    const std::string picture = dir.file("demo-out/demo-editor.png");
    EXPECT_FALSE(std::filesystem::exists(picture));
    EXPECT_NE(r.out.find(picture), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(std::string("not written: ") + kNoCocoaEditor + "\n"), std::string::npos)
        << r.out;
  }
  for (const char* name : written)
  {
    const std::string path = dir.file("demo-out/") + name;
    EXPECT_NE(r.out.find(path), std::string::npos) << r.out;
    // Four bytes identify each kind of file: RIFF opens a WAV file, and 0x89 followed by PNG opens
    // a PNG image. This rejects an empty file or one of the wrong type.
    EXPECT_EQ(readText(path).substr(0, 4), name == std::string("demo.wav") ? "RIFF" : "\x89PNG")
        << path;
  }
  const Audio wav = readAudio(dir.file("demo-out/demo.wav"));
  EXPECT_EQ(wav.channels.size(), 2U);
  EXPECT_EQ(wav.sampleRate, 48000);
}

TEST(Help, EveryCommandExplainsItselfAndBareToolShowsTheList)
{
  const ToolResult top = runTool({"--help"});
  EXPECT_EQ(top.status, 0);
  for (const char* command : {"info", "params", "render", "preset", "response", "editor", "demo"})
  {
    // The two spaces before the name and the one after it match an entry of the command list, so
    // the word inside a sentence does not count.
    EXPECT_NE(top.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    const ToolResult help = runTool({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    // Searching backwards from position 0 matches only at the start, so the usage line has to come
    // first.
    EXPECT_EQ(help.out.rfind(std::string("Usage: tovrix ") + command, 0), 0U) << help.out;
    EXPECT_NE(help.out.find("--bundle PATH"), std::string::npos) << command;
  }
  // The usage of every command that takes settings names both ways of giving them.
  for (const char* command : {"params", "render", "preset", "response", "editor"})
  {
    const std::string help = runTool({command, "--help"}).out;
    // Everything up to the first blank line. An option that is described only further down does
    // not count as part of the usage.
    const std::string usage = help.substr(0, help.find("\n\n"));
    EXPECT_NE(usage.find("[--set NAME=VALUE]..."), std::string::npos) << usage;
    EXPECT_NE(usage.find("[--preset FILE]"), std::string::npos) << usage;
  }
  const ToolResult bare = runTool({});
  // Running the tool bare shows the usage on standard output but still counts as a mistake, unlike
  // --help, which returns 0.
  EXPECT_EQ(bare.status, 2);
  EXPECT_NE(bare.out.find("Usage: tovrix"), std::string::npos);
}

TEST(Editor, AnEventOutsideTheEditorIsNamedAsSuch)
{
  if (!TOVRIX_COCOA_VIEW) GTEST_SKIP() << kNoCocoaEditor;
  TempDir dir;
  struct Case
  {
    std::vector<std::string> events;
    std::vector<std::string> says;
  };
  // The editor covers x from 0 to 139 and y from 0 to 616, so 140 and 617 are the first values
  // outside and -1 is the last one below. The last case mixes a click inside with one outside, to
  // show that each event is judged by itself.
  const std::vector<Case> cases = {
      {{"--click", "140,30"},
       {"  --click 140,30 is outside the editor (0..139, 0..616): nothing there to click\n",
        "  no parameter changed\n"}},
      {{"--drag", "20,-1,0,40"},
       {"  --drag 20,-1 is outside the editor (0..139, 0..616): nothing there to drag\n"}},
      // The bypass switch, inside: it changes and nothing is said to be outside.
      {{"--click", "25,30", "--click", "10,617"},
       {"  Bypass     0 -> 1", "  --click 10,617 is outside the editor"}},
  };
  for (const auto& c : cases)
  {
    std::vector<std::string> args = {"editor", dir.file("e.png")};
    args.insert(args.end(), c.events.begin(), c.events.end());
    const ToolResult r = runTool(args);
    // An event outside is only reported; the command still succeeds.
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& line : c.says)
      EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  }
  // The counterpart to the cases above: a click that lands must not bring up the word at all.
  const ToolResult inside = runTool({"editor", dir.file("e.png"), "--click", "25,30"});
  EXPECT_EQ(inside.out.find("outside"), std::string::npos) << inside.out;
}

#if !TOVRIX_COCOA_VIEW
// A build without the Cocoa view loads the unit and checks the arguments as usual, then says in
// one line that it cannot show the editor, and writes nothing.
TEST(Editor, ThisBuildHasNoCocoaEditorAndSaysSoInOneLine)
{
  TempDir dir;
  // The setting is a valid one, so the missing editor is the only thing left to complain about.
  const ToolResult r = runTool({"editor", dir.file("e.png"), "--set", "GainL=3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, std::string("tovrix: ") + kNoCocoaEditor + "\n");
  // The folder is new and nothing else writes to it, so it must still be empty.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}
#endif

TEST(Info, ReportsTheComponentThroughItsProperties)
{
  const ToolResult r = runTool({"info"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The spacing inside these texts is part of the check, so a change to the width of the label
  // column has to be repeated here. The editor line is chosen by the same build flag as the tests
  // above.
  for (const char* part :
       {"aufx Tvx1 Plsg", "1.0.0", "1 in, 1 out; 2 in, 2 out", "latency     0.00 s",
        "tail        0.00 s", "parameters  12", "presets     \"-\"",
        TOVRIX_COCOA_VIEW ? "editor      Cocoa view, factory class TOVRIX_View"
                          : "editor      none"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

TEST(Params, ListsEveryParameterWithDefaultsAndTheSettingsApplied)
{
  // The lower-case name shows that parameters are found without regard to case. 3.7 lies between
  // two steps on purpose, for the checks on its row below.
  const ToolResult r = runTool({"params", "--set", "freql=3.7", "--set", "GainH=-2.5"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"GainL", "FreqL", "GainM", "FreqM", "GainH", "FreqH", "LCut", "HCut",
                           "Bypass", "Hiq", "Miq", "Liq"})
    EXPECT_NE(r.out.find(std::string(name) + " "), std::string::npos) << name;
  // Returns the text from the first "NAME " to the end of that line. The name must be present,
  // since substr throws when the search found nothing.
  const auto row = [&](const std::string& name)
  {
    const auto at = r.out.find(name + " ");
    return r.out.substr(at, r.out.find('\n', at) - at);
  };
  EXPECT_NE(row("GainH").find("-16 .. 16"), std::string::npos) << row("GainH");
  // Given as -2.5 and looked for as -2.50, so this matches the unit's formatted text and not an
  // echo of the argument.
  EXPECT_NE(row("GainH").find("-2.50"), std::string::npos) << "display string: " << row("GainH");
  // The exact value stays visible although the step shown beside it is 3: the index is cut down
  // from 3.7, not rounded up to 4.
  EXPECT_NE(row("FreqL").find("3.7"), std::string::npos) << row("FreqL");
  // A stepped control's display text is its index; what the step selects stands beside it.
  for (const auto& [name, shown] :
       {std::pair{"FreqL", "3 (270 Hz)"}, std::pair{"LCut", "5 (10 Hz)"},
        std::pair{"Liq", "1 (Q 1.4)"}, std::pair{"Bypass", "0"}})
    EXPECT_NE(row(name).find(std::string(" ") + shown), std::string::npos) << row(name);
  // A plain on/off switch has nothing to explain, so no bracketed text may follow its value.
  EXPECT_EQ(row("Bypass").find('('), std::string::npos) << row("Bypass");
  EXPECT_NE(row("LCut").find("indexed"), std::string::npos) << row("LCut");
  // Liq was not set on the command line, so it must not carry the star that marks a changed
  // parameter.
  EXPECT_EQ(row("Liq").find('*'), std::string::npos) << "unchanged: " << row("Liq");
}
