/*
 * Covers how parameter values are written to a chunk, read back and compared, and how the format
 * header in front of a state is recognized. A state is one plain double per parameter, and reading
 * returns the position after the last byte used or -1 on failure. Tests save or build the expected
 * values first, change the live ones or the data, then read and compare. TestEffect records the
 * notifications, which are expected for every parameter even when reading fails.
 */
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
// Twelve parameters: gains (-16..16) at even indexes, steps (0..11) at odd ones.
struct StateFixture : testing::Test
{
  TestEffect plug;
  void SetUp() override
  {
    InitTestParams(plug);
    // Gives every parameter a different value inside its range: parameter 2 gets -0.5, parameter 3
    // gets 3, parameter 11 gets 11. Values restored in the wrong order would be noticed.
    for (int i = 0; i < plug.NParams(); ++i)
      plug.GetParam(i)->SetValue(i % 2 ? i % 12 : -0.25 * i);
  }
};
} // namespace

TEST_F(StateFixture, NinetySixBytesRoundTripExactly)
{
  ByteChunk chunk;
  EXPECT_TRUE(plug.SerializeState(&chunk));
  ASSERT_EQ(chunk.Size(), 96);
  const std::vector<double> saved = Values(plug);
  double first;
  std::memcpy(&first, chunk.Data(), 8);
  EXPECT_EQ(first, saved[0]); // index 0 first, as a plain double

  // 1.0 is valid for both kinds of parameter and overwrites the saved values before the restore.
  for (int i = 0; i < plug.NParams(); ++i)
    plug.GetParam(i)->SetValue(1.0);
  EXPECT_EQ(plug.UnserializeState(&chunk, 0), 96);
  EXPECT_EQ(Values(plug), saved);
  EXPECT_EQ(plug.mParamChanges.size(), 12u);
}

TEST_F(StateFixture, ShortDataStopsWhereItRunsOut)
{
  // Narrows parameter 2 to 1..5, a range without 0, so that a value read as 0 can be told from one
  // left alone.
  plug.GetParam(2)->InitDouble("Floor", 3.0, 1.0, 5.0, 0.01); // 0 clamps to 1
  std::vector<double> expected = Values(plug);
  ByteChunk chunk = ChunkOf({7.0, 4.0});
  const unsigned char partial[4] = {1, 2, 3, 4};
  chunk.AppendBytes(partial, 4); // 20 bytes
  expected[0] = 7.0;
  expected[1] = 4.0;
  // Only 4 of the third double's 8 bytes are there. The value counts as 0 and is raised to the
  // minimum of 1; parameters 3 to 11 keep theirs.
  expected[2] = 1.0;
  EXPECT_EQ(plug.UnserializeParams(&chunk, 0), -1);
  EXPECT_EQ(Values(plug), expected);
  EXPECT_EQ(plug.mParamChanges, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(StateFixture, NegativeStartChangesNothingButStillNotifies)
{
  const std::vector<double> before = Values(plug);
  // The data is long enough for all twelve parameters, so only the start position can make the
  // read fail.
  ByteChunk chunk = ChunkOf(std::vector<double>(12, 1.0));
  EXPECT_EQ(plug.UnserializeParams(&chunk, -1), -1);
  EXPECT_EQ(Values(plug), before);
  EXPECT_EQ(plug.mParamChanges.size(), 12u);
}

TEST_F(StateFixture, RestoredValuesAreClampedButNotRoundedAndNaNIsRefused)
{
  std::vector<double> stored = Values(plug);
  stored[0] = 100.0;                                    // above the maximum
  stored[2] = -100.0;                                   // below the minimum
  // A restore does not round to a step, so 3.5 survives in an int parameter.
  stored[3] = 3.5;                                      // between the steps of an int parameter
  stored[4] = std::numeric_limits<double>::quiet_NaN(); // keeps its value
  std::vector<double> expected = Values(plug);
  expected[0] = 16.0;
  expected[2] = -16.0;
  expected[3] = 3.5;
  ByteChunk chunk = ChunkOf(stored);
  chunk.AppendValue(123.0); // longer than needed: not looked at
  EXPECT_EQ(plug.UnserializeParams(&chunk, 0), 96);
  EXPECT_EQ(Values(plug), expected);
}

TEST_F(StateFixture, ReadsFromAnOffset)
{
  ByteChunk chunk;
  chunk.AppendValue(std::int32_t{42});
  plug.SerializeParams(&chunk);
  const std::vector<double> saved = Values(plug);
  for (int i = 0; i < plug.NParams(); ++i)
    plug.GetParam(i)->SetValue(0.0);
  // The position returned is absolute: 4 bytes in front plus 96 of state.
  EXPECT_EQ(plug.UnserializeParams(&chunk, 4), 100);
  EXPECT_EQ(Values(plug), saved);
}

TEST(VersionHeader, Reads)
{
  ByteChunk header;
  IEffectBase::InitChunkWithFormatVer(&header);
  // Four bytes of magic and a 4-byte version.
  ASSERT_EQ(header.Size(), 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.Data()), 4), "tffp");

  ByteChunk magicOnly;
  magicOnly.AppendBytes(header.Data(), 4);
  ByteChunk plain = ChunkOf({1.0});
  ByteChunk atOffset;
  atOffset.AppendValue(std::int32_t{0});
  atOffset.AppendChunk(&header);

  struct Case
  {
    const char* what;
    ByteChunk* chunk;
    int startPos;
    int version, endPos;
  };
  // The position moves past a complete header, stays put where no magic is found, and becomes -1
  // for a negative start or a magic without its version. From position 6 only 2 of the 8 bytes
  // remain, too few for the magic, so it stays at 6.
  const Case cases[] = {
      {"header", &header, 0, 0x00010000, 8}, {"no magic", &plain, 0, 0, 0},
      {"magic only", &magicOnly, 0, 0, -1},  {"negative position", &header, -1, 0, -1},
      {"past the end", &header, 6, 0, 6},    {"at an offset", &atOffset, 4, 0x00010000, 12},
  };
  for (const Case& c : cases)
  {
    int pos = c.startPos;
    EXPECT_EQ(IEffectBase::GetFormatVerFromChunk(c.chunk, &pos), c.version) << c.what;
    EXPECT_EQ(pos, c.endPos) << c.what;
  }

  // Making a header replaces whatever the chunk held.
  ByteChunk reused = ChunkOf({1.0, 2.0});
  IEffectBase::InitChunkWithFormatVer(&reused);
  EXPECT_EQ(reused.Size(), 8);
}

TEST_F(StateFixture, CompareState)
{
  // The extra leading value shifts the state by one double. Read from 0, parameter 0 still
  // matches, but parameter 1 holds 1 and meets the stored 0.
  std::vector<double> stored = {0.0};
  for (double v : Values(plug))
    stored.push_back(v);
  const auto* data = reinterpret_cast<const unsigned char*>(stored.data());
  EXPECT_TRUE(plug.CompareState(data, 1)); // startPos counts doubles
  EXPECT_FALSE(plug.CompareState(data, 0));
  // Element 5 belongs to parameter 4 because of the leading value.
  stored[5] += 5e-6; // within 1e-5
  EXPECT_TRUE(plug.CompareState(data, 1));
  stored[5] += 1e-3;
  EXPECT_FALSE(plug.CompareState(data, 1));

  // With no parameters there is nothing that could differ, so even null data counts as equal.
  TestEffect none(0);
  EXPECT_TRUE(none.CompareState(nullptr, 0));
}

TEST(DirtyParameters, InformsTheHostOfEveryParameter)
{
  TestEffect plug(3);
  plug.DirtyParameters();
  EXPECT_EQ(plug.mCalls, (std::vector<std::string>{"inform 0", "inform 1", "inform 2"}));
}
