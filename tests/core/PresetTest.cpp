/*
 * These tests fill, restore, edit and serialize the presets of a TestEffect. The calls that make a
 * preset take the next slot that is not initialized, so the order of calls in a test decides which
 * index each preset gets. A preset holds its state as a chunk of doubles in parameter order, and
 * the tests compare that chunk with the live parameter values. Most tests change the live values
 * between storing and restoring, since otherwise a restore that did nothing would pass as well.
 */
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// The division drops trailing bytes that do not make a whole double. An empty chunk skips the
// copy, because memcpy must not be given a null pointer even for zero bytes.
std::vector<double> ChunkValues(const ByteChunk& chunk)
{
  std::vector<double> values(static_cast<std::size_t>(chunk.Size()) / sizeof(double));
  if (!values.empty()) std::memcpy(values.data(), chunk.Data(), values.size() * sizeof(double));
  return values;
}

// The suites pass values from 0 to 6, which lie in the range of the gains (-16..16) and of the
// steps (0..11), so one value fits every parameter.
void SetAll(IEffectBase& plug, double value)
{
  for (int i = 0; i < plug.NParams(); ++i)
    plug.GetParam(i)->SetValue(value);
}

// Three parameters (gain, step, gain) and three presets.
struct Presets : testing::Test
{
  TestEffect plug{3, "1-1 2-2", 3};
  void SetUp() override { InitTestParams(plug); }
  // Points at the bank's own preset rather than a copy; some tests clear mInitialized through it.
  IPreset* Preset(int idx) { return plug.mPresets.Get(idx); }
};
} // namespace

TEST_F(Presets, DefaultPresetsTakeTheCurrentState)
{
  SetAll(plug, 2.0);
  // A null name is stored as "Empty". Only slot 0 is filled, as the count is 1.
  plug.MakeDefaultPreset(nullptr, 1);
  EXPECT_TRUE(Preset(0)->mInitialized);
  EXPECT_STREQ(Preset(0)->mName, "Empty");
  EXPECT_EQ(ChunkValues(Preset(0)->mChunk), (std::vector<double>{2.0, 2.0, 2.0}));
  plug.MakeDefaultPreset("-", 5); // more than remain: fills the two left
  EXPECT_STREQ(Preset(1)->mName, "-");
  EXPECT_STREQ(Preset(2)->mName, "-");
  EXPECT_TRUE(Preset(2)->mInitialized);
  plug.MakeDefaultPreset("late", 1); // none left: nothing
  EXPECT_STREQ(Preset(2)->mName, "-");
}

TEST_F(Presets, MakingFromValues)
{
  // The values follow parameter order, and each literal has the type of its parameter: double,
  // int, double.
  plug.MakePreset("listed", 1.5, 7, -2.0); // int for the int parameter
  EXPECT_EQ(ChunkValues(Preset(0)->mChunk), (std::vector<double>{1.5, 7.0, -2.0}));

  SetAll(plug, 3.0);
  // After the name come the number of pairs and then index and value for each: one pair, which
  // sets parameter 1 to 9.
  plug.MakePresetFromNamedParams("named", 1, 1, 9); // the others keep the current value
  EXPECT_EQ(ChunkValues(Preset(1)->mChunk), (std::vector<double>{3.0, 9.0, 3.0}));
  // With no pairs a preset is still made, purely from the current values.
  plug.MakePresetFromNamedParams("none", 0);
  EXPECT_EQ(ChunkValues(Preset(2)->mChunk), (std::vector<double>{3.0, 3.0, 3.0}));
  EXPECT_STREQ(Preset(2)->mName, "none");
}

TEST_F(Presets, NamedParamsStopAtAnUnknownIndex)
{
  SetAll(plug, 1.0);
  // The pairs are (2, 4.5), (7, 0.25) and (0, 8.0). Index 7 does not exist among three parameters,
  // so reading ends there: 4.5 is kept, and parameter 0 stays at 1.0 instead of becoming 8.0.
  plug.MakePresetFromNamedParams("named", 3, 2, 4.5, 7, 0.25, 0, 8.0);
  EXPECT_EQ(ChunkValues(Preset(0)->mChunk), (std::vector<double>{1.0, 1.0, 4.5}));
}

TEST_F(Presets, MakingFromChunksAndBlobs)
{
  ByteChunk chunk;
  // One double is less than a full state of three; the chunk is stored as it is, without a check
  // against the parameter count.
  chunk.AppendValue(5.0);
  plug.MakePresetFromChunk("copy", &chunk);
  EXPECT_EQ(ChunkValues(Preset(0)->mChunk), std::vector<double>{5.0});

  // Four base64 characters carry three bytes, the size given here. The next call asks for two, so
  // only two are compared.
  plug.MakePresetFromBlob("zeros", "AAAA", 3);
  EXPECT_EQ(Preset(1)->mChunk.Size(), 3);
  EXPECT_EQ(std::vector<unsigned char>(Preset(1)->mChunk.Data(), Preset(1)->mChunk.Data() + 3),
            std::vector<unsigned char>(3, 0));
  plug.MakePresetFromBlob("text", "QUJD", 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Preset(2)->mChunk.Data()), 2), "AB");
}

TEST_F(Presets, RestoreByIndexAndName)
{
  plug.MakePreset("low", -1.0, 1, -1.0);
  plug.MakePreset("high", 1.0, 10, 1.0);
  // Repeats the name of slot 0 in slot 2, so that a lookup by name has two candidates.
  plug.MakePreset("low", 0.0, 0, 0.0);

  EXPECT_TRUE(plug.RestorePreset(1));
  EXPECT_EQ(Values(plug), (std::vector<double>{1.0, 10.0, 1.0}));
  EXPECT_EQ(plug.GetCurrentPresetIdx(), 1);
  // The hook comes last, after the change notifications, so a host hears of the new preset once
  // its values are in place.
  EXPECT_EQ(plug.mCalls.back(), "presets");

  EXPECT_TRUE(plug.RestorePreset("low")); // two match: the first
  EXPECT_EQ(plug.GetCurrentPresetIdx(), 0);
  EXPECT_EQ(Values(plug), (std::vector<double>{-1.0, 1.0, -1.0}));

  for (const char* name : {"", "nope"})
    EXPECT_FALSE(plug.RestorePreset(name));
  EXPECT_FALSE(plug.RestorePreset(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(plug.RestorePreset(3));
  EXPECT_FALSE(plug.RestorePreset(-1));
  // None of the failed restores moved the current index.
  EXPECT_EQ(plug.GetCurrentPresetIdx(), 0);
  EXPECT_STREQ(plug.GetPresetName(1), "high");
  EXPECT_STREQ(plug.GetPresetName(3), "");
}

TEST_F(Presets, RestoringAnEmptyPresetCapturesTheCurrentState)
{
  auto* editor = new FakeEditor(&plug);
  plug.AttachGraphics(editor);
  // Drops the pushes made so far, so that the count below covers the restore alone: one push for
  // each of the three parameters.
  editor->mPushes.clear();
  SetAll(plug, 4.0);
  EXPECT_TRUE(plug.RestorePreset(1));
  // The number counts user presets, not slots: slot 1 gets number 1 and slot 2 gets number 2, so
  // the next name is number 3. An empty list starts again at 1.
  EXPECT_STREQ(Preset(1)->mName, "user preset 1");
  EXPECT_TRUE(Preset(1)->mInitialized);
  EXPECT_EQ(ChunkValues(Preset(1)->mChunk), (std::vector<double>{4.0, 4.0, 4.0}));
  EXPECT_EQ(plug.GetCurrentPresetIdx(), 1);
  EXPECT_EQ(editor->mPushes.size(), 3u); // the controls were redrawn

  EXPECT_TRUE(plug.RestorePreset(2));
  EXPECT_STREQ(Preset(2)->mName, "user preset 2");
  char next[MAX_PRESET_NAME_LEN];
  MakeDefaultUserPresetName(&plug.mPresets, next);
  EXPECT_STREQ(next, "user preset 3");
  PtrList<IPreset> none;
  MakeDefaultUserPresetName(&none, next);
  EXPECT_STREQ(next, "user preset 1");
}

TEST_F(Presets, ModifyCurrentPreset)
{
  plug.MakeDefaultPreset("start", 1);
  SetAll(plug, 6.0);
  // No restore has run, so the current preset is still slot 0. Without a name only the state is
  // replaced; with one the name changes too.
  plug.ModifyCurrentPreset();
  EXPECT_STREQ(Preset(0)->mName, "start");
  EXPECT_EQ(ChunkValues(Preset(0)->mChunk), (std::vector<double>{6.0, 6.0, 6.0}));
  plug.ModifyCurrentPreset("renamed");
  EXPECT_STREQ(Preset(0)->mName, "renamed");
  // Sets the index directly, past the three slots. Nothing is checked afterwards; the call only
  // has to return.
  plug.mCurrentPreset = 7; // no such preset: nothing
  plug.ModifyCurrentPreset("ignored");
}

TEST_F(Presets, PruneAndEnsure)
{
  plug.MakeDefaultPreset("a", 1);
  plug.MakeDefaultPreset("b", 1);
  plug.MakePreset("c", 0.0, 0, 0.0);
  // Turns "b" back into an unused slot. Pruning removes it and closes the gap, so "c" moves from
  // index 2 to index 1.
  Preset(1)->mInitialized = false;
  plug.PruneUninitializedPresets();
  ASSERT_EQ(plug.NPresets(), 2);
  EXPECT_STREQ(plug.GetPresetName(0), "a");
  EXPECT_STREQ(plug.GetPresetName(1), "c");

  TestEffect fresh(1, nullptr, 2);
  fresh.EnsureDefaultPreset();
  EXPECT_TRUE(fresh.mPresets.Get(0)->mInitialized && fresh.mPresets.Get(1)->mInitialized);
  EXPECT_STREQ(fresh.GetPresetName(1), "Empty");
}

TEST_F(Presets, LongNamesAreCutToTheirField)
{
  // Must be longer than MAX_PRESET_NAME_LEN for the cut to happen; one place of the field goes to
  // the terminator.
  const std::string longName(300, 'p');
  plug.MakeDefaultPreset(longName.c_str(), 1);
  EXPECT_EQ(plug.GetPresetName(0), std::string(MAX_PRESET_NAME_LEN - 1, 'p'));
}

// An entry is a 4-byte name length, the name, a 1-byte flag and, only if the flag is set, the
// state. Twelve doubles take 96 bytes, so the named preset needs 102 and the unused one 10.
TEST(Bank, Sizes)
{
  TestEffect plug(12, "1-1 2-2", 1);
  ByteChunk empty;
  EXPECT_TRUE(plug.SerializePresets(&empty));
  EXPECT_EQ(empty.Size(), 4 + 5 + 1); // "empty", not initialized
  plug.MakeDefaultPreset("-", 1);
  ByteChunk one;
  plug.SerializePresets(&one);
  EXPECT_EQ(one.Size(), 4 + 1 + 1 + 96);
}

TEST_F(Presets, BankRoundTrip)
{
  plug.MakePreset("low", -1.0, 1, -1.0);
  plug.MakePreset("high", 1.0, 10, 1.0);
  ByteChunk bank;
  // Four bytes in front show that serializing appends, and that reading returns an absolute
  // position, not the number of bytes read.
  bank.AppendValue(std::int32_t{0}); // something in front
  plug.SerializePresets(&bank);

  TestEffect other(3, "1-1 2-2", 3);
  InitTestParams(other);
  // Loading ends by restoring the receiver's current preset, so index 1 must bring back the values
  // of "high" and not those of "low".
  other.mCurrentPreset = 1;
  EXPECT_EQ(other.UnserializePresets(&bank, 4), bank.Size());
  EXPECT_STREQ(other.GetPresetName(0), "low");
  EXPECT_STREQ(other.GetPresetName(1), "high");
  EXPECT_FALSE(other.mPresets.Get(2)->mInitialized);
  EXPECT_EQ(ChunkValues(other.mPresets.Get(0)->mChunk), (std::vector<double>{-1.0, 1.0, -1.0}));
  EXPECT_EQ(Values(other), (std::vector<double>{1.0, 10.0, 1.0})); // the current preset's state
}

TEST_F(Presets, BankEntriesWithoutANameGetAnEmptyOne)
{
  // Builds by hand the layout SerializePresets writes. The last entry promises 50 characters and
  // has none, so the load returns -1, yet the two complete entries before it stay loaded.
  ByteChunk bank;
  bank.AppendString("first");
  bank.AppendValue(true);
  for (double v : {1.0, 2.0, 3.0})
    bank.AppendValue(v);
  bank.AppendString("");
  bank.AppendValue(true);
  for (double v : {4.0, 5.0, 6.0})
    bank.AppendValue(v);
  bank.AppendValue(std::int32_t{50}); // a name running past the end
  EXPECT_EQ(plug.UnserializePresets(&bank, 0), -1);
  EXPECT_STREQ(plug.GetPresetName(0), "first");
  EXPECT_STREQ(plug.GetPresetName(1), ""); // not "first"
  EXPECT_STREQ(plug.GetPresetName(2), "");
  EXPECT_EQ(Values(plug), (std::vector<double>{1.0, 2.0, 3.0})); // preset 0 is current
}

TEST_F(Presets, ShortBankStopsAndStillRestoresTheCurrentPreset)
{
  plug.MakePreset("kept", 2.0, 2, 2.0);
  // Moves the live values away from 2.0, so that finding 2.0 at the end proves the restore.
  SetAll(plug, 0.0);
  ByteChunk bank;
  bank.AppendString("cut");
  bank.AppendValue(true);
  // Leaves 8 of the 24 bytes a state needs. The name was read before the shortage and is therefore
  // already replaced.
  bank.AppendValue(5.0); // one value of three
  EXPECT_EQ(plug.UnserializePresets(&bank, 0), -1);
  EXPECT_STREQ(plug.GetPresetName(0), "cut");
  // The short state was not stored; preset 0 kept its chunk and was restored.
  EXPECT_EQ(ChunkValues(Preset(0)->mChunk), (std::vector<double>{2.0, 2.0, 2.0}));
  EXPECT_EQ(Values(plug), (std::vector<double>{2.0, 2.0, 2.0}));

  EXPECT_EQ(plug.UnserializePresets(&bank, -1), -1);
}

TEST_F(Presets, APresetEmptiedByABankCapturesAFreshState)
{
  plug.MakePreset("old", -5.0, 5, -5.0);
  ByteChunk bank;
  bank.AppendString("emptied");
  // An entry whose flag is false ends here, with no state after it.
  bank.AppendValue(false);
  SetAll(plug, 3.0);
  // The bank leaves preset 0 without a state; restoring it, as the load ends, captures the
  // current values in place of the old bytes.
  plug.UnserializePresets(&bank, 0);
  EXPECT_STREQ(plug.GetPresetName(0), "user preset 1");
  EXPECT_EQ(ChunkValues(Preset(0)->mChunk), (std::vector<double>{3.0, 3.0, 3.0}));
  SetAll(plug, 0.0);
  EXPECT_TRUE(plug.RestorePreset(0));
  EXPECT_EQ(Values(plug), (std::vector<double>{3.0, 3.0, 3.0}));

  Preset(0)->mInitialized = false;
  plug.MakeDefaultPreset("again", 1);
  // Three doubles make 24 bytes. Had the new state been appended to the old one, the size would be
  // 48.
  EXPECT_EQ(Preset(0)->mChunk.Size(), 24);
}
