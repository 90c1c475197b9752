/*
 * Draws the progress bar into a temporary file and compares the exact characters a terminal would
 * get.
 */
#include "Progress.h"

#include <cstdio>
#include <gtest/gtest.h>

using tovrix::host::Progress;

namespace
{

std::string drawn(bool enabled, const std::vector<std::uint64_t>& updates)
{
  std::FILE* stream = std::tmpfile();
  {
    // The inner scope destroys the bar before the file is read back, so whatever it writes on
    // destruction is included.
    Progress bar("rendering", 200, stream, enabled);
    for (const auto u : updates)
      bar.update(u);
  }
  std::rewind(stream);
  std::string text;
  for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream))
    text += static_cast<char>(c);
  std::fclose(stream);
  return text;
}

} // namespace

TEST(Progress, DrawsOnATerminalRedrawingOnlyWhenThePercentChangesThenClearsTheLine)
{
  // Of 200, 1 is half a percent and shows as 0%, and 2 is 1%. The second 100 repeats 50%, and 500
  // is held at 100%, already drawn by 200.
  const std::string text = drawn(true, {1, 2, 100, 100, 200, 500});
  EXPECT_EQ(text.find('\n'), std::string::npos) << "stays on one line";
  EXPECT_NE(text.find("rendering [..............................]   0%"), std::string::npos)
      << text;
  EXPECT_NE(text.find("[###############...............]  50%"), std::string::npos) << text;
  EXPECT_NE(text.find("[##############################] 100%"), std::string::npos) << text;
  std::size_t redraws = 0;
  for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1))
    ++redraws;
  EXPECT_EQ(redraws, 5U) << "0%, 1%, 50% and 100% (repeats skipped), then the clearing";
  EXPECT_EQ(text.substr(text.size() - 4), "\r\033[K");
}

TEST(Progress, WritesNothingWhenNotOnATerminal)
{
  EXPECT_EQ(drawn(false, {1, 100, 200}), "");
}
