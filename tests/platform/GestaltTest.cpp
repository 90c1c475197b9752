// The system version query.

#include <CoreServices/CoreServices.h>

#include <gtest/gtest.h>

namespace
{

TEST(Gestalt, AnswersTheSystemVersionInHexadecimalDigits)
{
  SInt32 version = 0;
  ASSERT_EQ(Gestalt(gestaltSystemVersion, &version), noErr);
  // A 10.x version with its minor and bug digits: 0x10mb.
  EXPECT_EQ(version & 0xFF00, 0x1000);
  EXPECT_GE(version, 0x1070);
  EXPECT_EQ(gestaltSystemVersion, 0x73797376); // 'sysv'
}

TEST(Gestalt, RefusesOtherSelectorsAndAMissingAnswerLeavingItUnchanged)
{
  SInt32 version = 42;
  EXPECT_EQ(Gestalt(0x63707520 /* 'cpu ' */, &version), gestaltUndefSelectorErr);
  EXPECT_EQ(version, 42);
  EXPECT_EQ(Gestalt(gestaltSystemVersion, nullptr), paramErr);
}

} // namespace
