/*
 * Builds Info.plist text from an effect description, parses it back with libplist and compares the
 * entries, then checks the refusal messages and the writing to disk. The tests start from the
 * valid description of Effect() and the names in kNames and change just the fields they are about.
 * Parse() returns an owning handle. Nodes looked up in it are borrowed, so the handle must stay
 * alive while they are read.
 */
#include "ComponentInfoPlist.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct PlistFree
{
  // Frees the whole tree below the node, so only a root may be put in a Plist; a child held in one
  // would be freed twice. unique_ptr skips the deleter for a null pointer.
  void operator()(plist_t node) const { plist_free(node); }
};
using Plist = std::unique_ptr<void, PlistFree>;

Plist Parse(const std::string& xml)
{
  // Stays null when the text does not parse, which is why the tests check the handle and not a
  // result code.
  plist_t root = nullptr;
  plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
  return Plist(root);
}

// The string at key, or "<missing>" / "<not a string>".
std::string StringAt(plist_t dict, const char* key)
{
  plist_t node = plist_dict_get_item(dict, key);
  if (!node) return "<missing>";
  // The type is checked first because plist_get_string_val leaves text null for another kind of
  // node, and a std::string cannot be built from null.
  if (plist_get_node_type(node) != PLIST_STRING) return "<not a string>";
  char* text = nullptr;
  plist_get_string_val(node, &text);
  // libplist hands out an allocated copy that the caller must free, so the characters are copied
  // into value before the free below.
  std::string value(text);
  std::free(text);
  return value;
}

std::uint32_t SizeOf(plist_t dict)
{
  return plist_dict_get_size(dict);
}

// Returns a new description on each call, so a test can spoil its copy without touching the
// others. Every field that ComponentInfoPlistProblem() is tested on below is valid here.
IEffectDescription Effect()
{
  return {.mEffectName = "Eq",
          .mMfrName = "Maker",
          .mDescriptionText = "An equalizer",
          .mVersion = 0x10000,
          .mUniqueID = FourCharCodeOf("Eq01"),
          .mMfrID = FourCharCodeOf("Mkr1"),
          .mAU = {.mComponentType = FourCharCodeOf("aufx"), .mBundleIdentifier = "com.maker.eq"}};
}

const ComponentBundleNames kNames{"Eq", "Eq_Entry", "Eq_Factory"};

} // namespace

TEST(ComponentInfoPlist, BundleKeysAndTheComponentForEachDoor)
{
  const Plist root = Parse(ComponentInfoPlistXML(Effect(), kNames));
  ASSERT_NE(root.get(), nullptr);
  ASSERT_EQ(plist_get_node_type(root.get()), PLIST_DICT);
  // Nine strings are checked below and the two component lists after them, eleven keys in all. The
  // exact count makes an unexpected extra key fail the test.
  EXPECT_EQ(SizeOf(root.get()), 11u);
  EXPECT_EQ(StringAt(root.get(), "CFBundleDevelopmentRegion"), "English");
  EXPECT_EQ(StringAt(root.get(), "CFBundleExecutable"), "Eq");
  EXPECT_EQ(StringAt(root.get(), "CFBundleName"), "Eq");
  EXPECT_EQ(StringAt(root.get(), "CFBundleIdentifier"), "com.maker.eq");
  EXPECT_EQ(StringAt(root.get(), "CFBundleInfoDictionaryVersion"), "6.0");
  EXPECT_EQ(StringAt(root.get(), "CFBundlePackageType"), "BNDL");
  EXPECT_EQ(StringAt(root.get(), "CFBundleSignature"), "????");
  EXPECT_EQ(StringAt(root.get(), "CFBundleShortVersionString"), "1.0.0");
  EXPECT_EQ(StringAt(root.get(), "CFBundleVersion"), "1.0.0");

  // The same component for hosts since macOS 10.7 and for the Component Manager, each naming
  // its own entry.
  const struct
  {
    const char* list;
    const char* symbolKey;
    const char* symbol;
  } doors[] = {{"AudioComponents", "factoryFunction", "Eq_Factory"},
               {"Components", "entryPoint", "Eq_Entry"}};
  for (const auto& door : doors)
  {
    // Both doors run through the same checks, so the trace is what tells which list a failure came
    // from.
    SCOPED_TRACE(door.list);
    plist_t components = plist_dict_get_item(root.get(), door.list);
    ASSERT_NE(components, nullptr);
    ASSERT_EQ(plist_get_node_type(components), PLIST_ARRAY);
    ASSERT_EQ(plist_array_get_size(components), 1u);
    plist_t component = plist_array_get_item(components, 0);
    ASSERT_EQ(plist_get_node_type(component), PLIST_DICT);
    // Six keys are common to both lists: type, subtype, manufacturer, name, description and
    // version. The seventh is the door's own symbol key, so an entry that also carried the other
    // door's key would have eight and fail.
    EXPECT_EQ(SizeOf(component), 7u);
    EXPECT_EQ(StringAt(component, "type"), "aufx");
    EXPECT_EQ(StringAt(component, "subtype"), "Eq01");
    EXPECT_EQ(StringAt(component, "manufacturer"), "Mkr1");
    EXPECT_EQ(StringAt(component, "name"), "Maker: Eq");
    EXPECT_EQ(StringAt(component, "description"), "An equalizer");
    EXPECT_EQ(StringAt(component, door.symbolKey), door.symbol);
    plist_t version = plist_dict_get_item(component, "version");
    ASSERT_NE(version, nullptr);
    // The version has to be an integer node, not its text form; the text "1.0.0" belongs to the
    // bundle keys above.
    ASSERT_EQ(plist_get_node_type(version), PLIST_UINT);
    std::uint64_t value = 0;
    plist_get_uint_val(version, &value);
    EXPECT_EQ(value, 0x10000u);
  }

  // A bundle without a factory function is registered for the Component Manager alone.
  const Plist entryOnly = Parse(ComponentInfoPlistXML(Effect(), {"Eq", "Eq_Entry", ""}));
  EXPECT_EQ(plist_dict_get_item(entryOnly.get(), "AudioComponents"), nullptr);
  EXPECT_NE(plist_dict_get_item(entryOnly.get(), "Components"), nullptr);
}

// Each case changes four fields of the valid description, which must then still pass the problem
// check and come back from the parsed XML unchanged.
TEST(ComponentInfoPlist, VersionsCodesAndNamesAsWritten)
{
  struct Case
  {
    int version;
    const char* versionText;
    int type;
    const char* typeText;
    const char* mfrName;
    const char* descriptionText;
    const char* name;
    const char* description;
  };
  // The version packs the major number above two bytes for minor and patch: 0x20304 splits into 2,
  // 3 and 4, and 0xFF0A05 into 255, 10 and 5. 0x7FFF0000 holds the largest major number that a
  // positive 32-bit int can carry. The code of four spaces shows that a space counts as printable.
  const Case cases[] = {
      {0x20304, "2.3.4", FourCharCodeOf("aumu"), "aumu", "Maker", "Synth", "Maker: Eq", "Synth"},
      {0xFF0A05, "255.10.5", FourCharCodeOf("augn"), "augn", "Maker", "", "Maker: Eq", ""},
      // Text the XML must escape comes back whole; a missing description text is empty.
      {0x10000, "1.0.0", FourCharCodeOf("a&<>"), "a&<>", "A&B <Co>", nullptr, "A&B <Co>: Eq", ""},
      {0x7FFF0000, "32767.0.0", FourCharCodeOf("    "), "    ", "Maker",
       "\"quoted\" & 'apostrophes'", "Maker: Eq", "\"quoted\" & 'apostrophes'"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.versionText);
    IEffectDescription d = Effect();
    d.mVersion = c.version;
    d.mAU.mComponentType = c.type;
    d.mMfrName = c.mfrName;
    d.mDescriptionText = c.descriptionText;
    // An empty text means no problem was found, so the description has to be accepted before its
    // XML is judged.
    EXPECT_EQ(ComponentInfoPlistProblem(d, kNames), "");
    const Plist root = Parse(ComponentInfoPlistXML(d, kNames));
    ASSERT_NE(root.get(), nullptr);
    EXPECT_EQ(StringAt(root.get(), "CFBundleShortVersionString"), c.versionText);
    plist_t component = plist_array_get_item(plist_dict_get_item(root.get(), "AudioComponents"), 0);
    EXPECT_EQ(StringAt(component, "type"), c.typeText);
    EXPECT_EQ(StringAt(component, "name"), c.name);
    EXPECT_EQ(StringAt(component, "description"), c.description);
    std::uint64_t version = 0;
    plist_get_uint_val(plist_dict_get_item(component, "version"), &version);
    EXPECT_EQ(version, static_cast<std::uint64_t>(c.version));
  }
}

TEST(ComponentInfoPlist, CodeTextAndVersionText)
{
  EXPECT_EQ(FourCharCodeText(FourCharCodeOf("Tvx1")), "Tvx1");
  // The first character sits in the highest byte: 0x61, 0x75, 0x66 and 0x78 are a, u, f and x.
  EXPECT_EQ(FourCharCodeText(0x61756678), "aufx");
  EXPECT_EQ(VersionText(0x10000), "1.0.0");
  EXPECT_EQ(VersionText(0x020103), "2.1.3");
  EXPECT_EQ(VersionText(0), "0.0.0");
  // The top bit belongs to the major number, not to a sign.
  EXPECT_EQ(VersionText(static_cast<int>(0xFFFFFFFFu)), "65535.255.255");
}

// Each case spoils a single field of an otherwise valid input, so the message can only come from
// that field.
TEST(ComponentInfoPlist, ProblemsNameTheField)
{
  struct Case
  {
    const char* expected;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(IEffectDescription&, ComponentBundleNames&);
  };
  // The bad codes cover different ways out of the printable range: a zero last byte, control
  // characters, 0x7F just past the last printable character, and 0xA9 above ASCII. The
  // manufacturer name is null where the effect name is an empty string, and both must be reported
  // as empty.
  const Case cases[] = {
      {"component type 0x61756600 is not four printable ASCII characters",
       [](IEffectDescription& d, ComponentBundleNames&) { d.mAU.mComponentType = 0x61756600; }},
      {"unique ID (component subtype) 0x01020304 is not four printable ASCII characters",
       [](IEffectDescription& d, ComponentBundleNames&) { d.mUniqueID = 0x01020304; }},
      {"manufacturer ID 0x4D6B727F is not four printable ASCII characters",
       [](IEffectDescription& d, ComponentBundleNames&) { d.mMfrID = 0x4D6B727F; }},
      {"manufacturer ID 0xA9776176 is not four printable ASCII characters",
       [](IEffectDescription& d, ComponentBundleNames&) { d.mMfrID = FourCharCodeOf("\xA9wav"); }},
      {"the effect name is empty",
       [](IEffectDescription& d, ComponentBundleNames&) { d.mEffectName = ""; }},
      {"the manufacturer name is empty",
       [](IEffectDescription& d, ComponentBundleNames&) { d.mMfrName = nullptr; }},
      {"the bundle identifier is empty",
       [](IEffectDescription& d, ComponentBundleNames&) { d.mAU.mBundleIdentifier = ""; }},
      {"the executable name is empty",
       [](IEffectDescription&, ComponentBundleNames& n) { n.mExecutable.clear(); }},
      {"the entry point name is empty",
       [](IEffectDescription&, ComponentBundleNames& n) { n.mEntryPoint.clear(); }},
  };
  for (const Case& c : cases)
  {
    IEffectDescription d = Effect();
    // Taken afresh for every case, so one case's damage does not reach the next.
    ComponentBundleNames names = kNames;
    c.spoil(d, names);
    EXPECT_EQ(ComponentInfoPlistProblem(d, names), c.expected);
  }
}

TEST(ComponentInfoPlistFile, ReplacesWhatWasThereAndLeavesNoTemporary)
{
  const TempDir dir;
  const std::filesystem::path path = dir.path() / "Info.plist";
  // The temporary stream closes at the end of the statement, so the stale text is on disk before
  // the write under test.
  std::ofstream(path) << "stale";
  // Starts non-empty so that the check below proves a successful write clears it.
  std::string error = "not cleared";
  ASSERT_TRUE(WriteComponentInfoPlist(Effect(), kNames, path.string(), error));
  EXPECT_EQ(error, "");
  std::stringstream written;
  written << std::ifstream(path).rdbuf();
  EXPECT_EQ(written.str(), ComponentInfoPlistXML(Effect(), kNames));
  // The folder must hold this one name and nothing else, which also rules out a leftover temporary
  // file.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"Info.plist"});
}

TEST(ComponentInfoPlistFile, RefusedDescriptionWritesNothing)
{
  const TempDir dir;
  const std::filesystem::path path = dir.path() / "Info.plist";
  IEffectDescription d = Effect();
  // A zero code fails the problem check, so the refusal has to come before anything is created in
  // the folder.
  d.mUniqueID = 0;
  std::string error;
  EXPECT_FALSE(WriteComponentInfoPlist(d, kNames, path.string(), error));
  EXPECT_EQ(error,
            "unique ID (component subtype) 0x00000000 is not four printable ASCII characters");
  EXPECT_TRUE(dir.entries().empty());
}

TEST(ComponentInfoPlistFile, UnwritableFolderIsNamedInTheError)
{
  const TempDir dir;
  // The parent folder does not exist, so creating the temporary fails. The error therefore names
  // the .tmp path and not the final one.
  const std::filesystem::path path = dir.path() / "missing" / "Info.plist";
  std::string error;
  EXPECT_FALSE(WriteComponentInfoPlist(Effect(), kNames, path.string(), error));
  EXPECT_EQ(error, "cannot create " + path.string() + ".tmp: No such file or directory");
  EXPECT_TRUE(dir.entries().empty());
}
