/*
 * Checks how a command's arguments are split into options and positionals, and how option texts
 * become numbers. The parsing tests share the option table kSpecs, except for help, which is tried
 * with an empty table. Mistakes must surface as UsageError, whose message starts with the command
 * name given to Args.
 */
#include "Args.h"
#include "UsageError.h"

#include <gtest/gtest.h>

using namespace tovrix::host;

namespace
{
// The flag says whether the option takes a value. With true, a bare --block is an error; with
// false, --keep-format=yes is.
const std::vector<OptionSpec> kSpecs = {{"set", true}, {"block", true}, {"keep-format", false}};
}

TEST(Args, OptionsInBothFormsRepeatedAndPositionalsInOrder)
{
  // The bare -- ends the options, so --odd-name.wav after it is a positional in spite of its
  // dashes.
  const Args args("render",
                  {"in.wav", "--set", "GainL=3", "--block=256", "--set=FreqL=2", "out.wav",
                   "--keep-format", "--", "--odd-name.wav"},
                  kSpecs);
  EXPECT_EQ(args.values("set"), (std::vector<std::string>{"GainL=3", "FreqL=2"}));
  EXPECT_EQ(args.value("block"), "256");
  EXPECT_TRUE(args.has("keep-format"));
  EXPECT_FALSE(args.has("help"));
  EXPECT_EQ(args.value("missing", "fallback"), "fallback");
  EXPECT_EQ(args.positionals(), (std::vector<std::string>{"in.wav", "out.wav", "--odd-name.wav"}));
  using Entry = std::pair<std::string, std::string>;
  // Keeps the order across different options, which values() cannot show for one name at a time.
  // An option without a value appears with an empty text.
  EXPECT_EQ(args.inOrder(),
            (std::vector<Entry>{
                {"set", "GainL=3"}, {"block", "256"}, {"set", "FreqL=2"}, {"keep-format", ""}}));
}

TEST(Args, HelpInBothSpellings)
{
  EXPECT_TRUE(Args("info", {"-h"}, {}).has("help"));
  EXPECT_TRUE(Args("info", {"--help"}, {}).has("help"));
}

TEST(Args, BadCommandLinesNameTheProblem)
{
  struct Case
  {
    std::vector<std::string> argv;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "render: unknown option --bogus"},
      {{"--bogus=1"}, "render: unknown option --bogus"},
      {{"--block"}, "render: --block needs a value"},
      {{"--keep-format=yes"}, "render: --keep-format takes no value"},
      {{"-x"}, "render: unknown option -x"},
  };
  for (const auto& c : cases)
  {
    try
    {
      Args("render", c.argv, kSpecs);
      ADD_FAILURE() << "accepted " << c.argv.front();
    }
    catch (const UsageError& e)
    {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(Args, PositionalCountIsChecked)
{
  const Args one("render", {"in.wav"}, kSpecs);
  EXPECT_THROW(one.expectPositionals(2, 2, "IN and OUT"), UsageError);
  const Args three("render", {"a", "b", "c"}, kSpecs);
  try
  {
    // One argument too many: the message names the first surplus one, c.
    three.expectPositionals(2, 2, "IN and OUT");
    ADD_FAILURE();
  }
  catch (const UsageError& e)
  {
    EXPECT_STREQ(e.what(), "render: unexpected argument c");
  }
  EXPECT_NO_THROW(Args("render", {"a", "b"}, kSpecs).expectPositionals(2, 2, "IN and OUT"));
}

TEST(Args, NumbersMustBeWholeTexts)
{
  EXPECT_EQ(parseInteger("--block", "512"), 512);
  EXPECT_EQ(parseInteger("--block", "-3"), -3);
  EXPECT_DOUBLE_EQ(parseNumber("--rate", "44100.5"), 44100.5);
  EXPECT_EQ(parseIntegerList("--click", "10,-20", 2), (std::vector<int>{10, -20}));
  // The last text is all digits but too large for an integer, so it must be refused and not
  // wrapped or clamped.
  for (const std::string bad : {"", "12x", "1.5", " 7", "99999999999999999999"})
    EXPECT_THROW(parseInteger("--block", bad), UsageError) << bad;
  // 1e999 overflows a double, and nan and inf are refused although the C library's parsers read
  // them as numbers.
  for (const std::string bad : {"", "abc", "1e999", "nan", "inf", "3,"})
    EXPECT_THROW(parseNumber("--rate", bad), UsageError) << bad;
  // Exactly two items are asked for, so a shorter list, a longer one and an empty item on either
  // side all fail.
  for (const std::string bad : {"10", "10,20,30", "10,", ",10", "a,b"})
    EXPECT_THROW(parseIntegerList("--click", bad, 2), UsageError) << bad;
}
