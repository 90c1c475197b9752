/*
 * Builds an effect twice from one set of values, once from a whole description and once from
 * separate arguments, and compares the results. Names, IDs and flags are checked against the
 * description itself; the channel configurations are checked against the second object, because
 * the channel string has to be parsed before it can be compared. Two compile-time checks pin down
 * how four characters pack into an ID.
 */
#include "TestEffect.h"

#include "core/IEffectDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The constructor from a description gives the object the positional constructor gives for
// the same values, field by field, whatever the description holds.
namespace
{
static_assert(FourCharCodeOf("Tvx1") == 0x54767831, "the first character is the high byte");
// The hex escape ends at w because that is no hex digit; a letter from a to f there would be read
// as part of it. The high byte 0xA9 sets the sign bit, so the expected value is negative as an
// int.
static_assert(FourCharCodeOf("\xA9wav") == static_cast<int>(0xA9776176u),
              "characters above 0x7F are taken as unsigned bytes");

struct Case
{
  const char* label;
  IEffectDescription description;
  EAPI api;
};

// The rows run from a plain effect to an empty description, so that defaults go through the same
// comparisons as filled fields.
const Case kCases[] = {
    {"effect",
     {.mEffectName = "Eq",
      .mProductName = "",
      .mMfrName = "Maker",
      .mVersion = 0x10000,
      .mUniqueID = FourCharCodeOf("Tvx1"),
      .mMfrID = FourCharCodeOf("Plsg"),
      .mChannelIOStr = "1-1 2-2",
      .mNParams = 12,
      .mNPresets = 1},
     kAPIAU},
    {"instrument with chunks and latency",
     {.mEffectName = "Synth",
      .mProductName = "Synth Pro",
      .mMfrName = "Other",
      .mVersion = 0x020103,
      .mUniqueID = FourCharCodeOf("Syn1"),
      .mMfrID = FourCharCodeOf("Othr"),
      .mChannelIOStr = "0-2 2-4",
      .mNParams = 3,
      .mNPresets = 4,
      .mLatency = 256,
      .mStateAsChunk = true,
      .mIsInstrument = true},
     kAPIVST2},
    {"nothing but defaults", {}, kAPISA},
};

// Pairs in index order let two plug-ins be compared with one ==, which also fails if the same
// configurations come in another order.
std::vector<std::pair<int, int>> Configurations(const IEffectBase& plug)
{
  std::vector<std::pair<int, int>> configs;
  for (int i = 0; i < plug.NChannelIO(); ++i)
    configs.emplace_back(plug.GetChannelIO(i)->mInputs, plug.GetChannelIO(i)->mOutputs);
  return configs;
}
} // namespace

TEST(EffectDescription, ConstructsWhatThePositionalArgumentsConstruct)
{
  for (const Case& c : kCases)
  {
    SCOPED_TRACE(c.label);
    const IEffectDescription& d = c.description;
    TestEffect fromDescription(d, c.api);
    // This constructor is given no product, maker, IDs, latency or instrument flag, so those are
    // not compared between the two objects.
    TestEffect positional(d.mNParams, d.mChannelIOStr, d.mNPresets, d.mVersion, d.mEffectName,
                          c.api, d.mStateAsChunk);

    EXPECT_STREQ(fromDescription.GetEffectName(), d.mEffectName);
    EXPECT_STREQ(fromDescription.GetProductName(), d.mProductName);
    EXPECT_STREQ(fromDescription.GetMfrName(), d.mMfrName);
    EXPECT_EQ(fromDescription.GetEffectVersion(false), d.mVersion);
    EXPECT_EQ(fromDescription.GetUniqueID(), d.mUniqueID);
    EXPECT_EQ(fromDescription.GetMfrID(), d.mMfrID);
    EXPECT_EQ(fromDescription.GetLatency(), d.mLatency);
    EXPECT_EQ(fromDescription.DoesStateChunks(), d.mStateAsChunk);
    EXPECT_EQ(fromDescription.IsInstrument(), d.mIsInstrument);
    EXPECT_EQ(fromDescription.GetAPI(), c.api);
    EXPECT_EQ(fromDescription.NParams(), d.mNParams);
    EXPECT_EQ(fromDescription.NPresets(), d.mNPresets);

    // What the positional constructor makes of the channel string and counts.
    EXPECT_EQ(Configurations(fromDescription), Configurations(positional));
    EXPECT_EQ(fromDescription.NInChannels(), positional.NInChannels());
    EXPECT_EQ(fromDescription.NOutChannels(), positional.NOutChannels());
    EXPECT_EQ(fromDescription.NParams(), positional.NParams());
    EXPECT_EQ(fromDescription.NPresets(), positional.NPresets());
  }
}
