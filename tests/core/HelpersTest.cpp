/*
 * Checks the small containers and text functions of the core, each test standing alone with its
 * own objects. Much of it concerns odd input having a fixed result: null text reads as empty, a
 * bad list index gives null, and a failed chunk read answers -1 and leaves its target as it was.
 * Chunk calls return positions, so the result of one read is where the next one starts. Expected
 * values are written out as literals, which pins the byte layout as well as the round trip.
 */
#include "core/Base64.h"
#include "core/ByteChunk.h"
#include "core/PtrList.h"
#include "core/StrBuf.h"
#include "core/TextField.h"
#include "core/TypedBuf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

TEST(StrBuf, ReadsEmptyForNothingAndKeepsWhatIsSet)
{
  StrBuf s;
  EXPECT_STREQ(s.Get(), "");
  s.Set("abc");
  s.Append("def");
  EXPECT_STREQ(s.Get(), "abcdef");
  // Null clears the text; it is not ignored.
  s.Set(nullptr);
  EXPECT_STREQ(s.Get(), "");
  EXPECT_EQ(s.GetLength(), 0);
}

TEST(StrBuf, FormattedSetIsCutAtItsLimit)
{
  StrBuf s;
  // The limit counts characters without the terminator: "abcdef-42" is cut to five.
  s.SetFormatted(5, "%s-%d", "abcdef", 42);
  EXPECT_STREQ(s.Get(), "abcde");
  s.SetFormatted(64, "%s-%d", "ab", 42);
  EXPECT_STREQ(s.Get(), "ab-42");
}

TEST(CopyText, CutsToFitWithItsTerminator)
{
  char field[4];
  // Four bytes hold three characters and the terminator, so the text is cut at "abc".
  CopyText(field, "abcdef");
  EXPECT_STREQ(field, "abc");
  CopyText(field, nullptr);
  EXPECT_STREQ(field, "");
  CopyText(field, "ab");
  EXPECT_STREQ(field, "ab");
}

namespace
{
// Records its id on destruction, which makes both the number and the order of deletions visible.
// The vector must outlive every object that points to it.
struct Tracked
{
  Tracked(int id, std::vector<int>* deleted) : mId(id), mDeleted(deleted) {}
  ~Tracked() { mDeleted->push_back(mId); }
  int mId;
  std::vector<int>* mDeleted;
};
} // namespace

TEST(PtrList, IndexesInsertsAndDeletes)
{
  std::vector<int> deleted;
  PtrList<Tracked> list;
  list.Add(new Tracked(0, &deleted));
  list.Add(new Tracked(2, &deleted));
  list.Insert(1, new Tracked(1, &deleted));
  list.Insert(9, new Tracked(3, &deleted)); // past the end: appended
  ASSERT_EQ(list.GetSize(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(list.Get(i)->mId, i);
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.Get(4), nullptr);
  EXPECT_EQ(list.Find(list.Get(2)), 2);

  // Fetched before the removal, because afterwards the list no longer knows the object and the
  // test has to delete it.
  Tracked* kept = list.Get(1);
  list.Delete(1); // removed, not deleted
  EXPECT_TRUE(deleted.empty());
  list.Delete(7, true); // out of range: nothing
  list.Delete(0, true);
  EXPECT_EQ(deleted, std::vector<int>{0});
  list.Empty(true);
  // After ids 1 and 0 have gone, the list holds 2 and 3; emptying deletes 3 first.
  EXPECT_EQ(deleted, (std::vector<int>{0, 3, 2})); // last to first
  EXPECT_EQ(list.GetSize(), 0);
  // The destructor still writes to the vector of deleted ids, which is alive until the end of the
  // test.
  delete kept;
}

TEST(TypedBuf, ResizeKeepsContentsAndGrowsBackInPlace)
{
  TypedBuf<double> buf;
  EXPECT_EQ(buf.Get(), nullptr);
  double* data = buf.Resize(4);
  for (int i = 0; i < 4; ++i)
    data[i] = i + 1.0;
  EXPECT_EQ(buf.Resize(2)[1], 2.0);
  // Within the 4096-byte granularity the buffer neither moves nor loses its contents.
  EXPECT_EQ(buf.Resize(500), data);
  EXPECT_EQ(data[0], 1.0);
  // This element was 3.0 before the buffer shrank to two, so a zero shows that regrown elements
  // are cleared.
  EXPECT_EQ(data[2], 0.0); // grown back: new elements are zero
  // A negative size counts as zero.
  EXPECT_EQ(buf.Resize(-3), nullptr);
  EXPECT_EQ(buf.GetSize(), 0);
}

TEST(ByteChunk, ValuesAndBytesRoundTripInHostOrder)
{
  ByteChunk chunk;
  EXPECT_EQ(chunk.Data(), nullptr);
  // Appending returns the new size: 4 bytes, then 4 + 8 = 12, then 13 with the one-byte bool.
  EXPECT_EQ(chunk.AppendValue(std::int32_t{0x01020304}), 4);
  EXPECT_EQ(chunk.AppendValue(-2.5), 12);
  EXPECT_EQ(chunk.AppendValue(true), 13);
  EXPECT_EQ(chunk.Data()[0], 0x04); // little-endian host

  std::int32_t i = 0;
  double d = 0.0;
  bool b = false;
  // Reading returns the position behind the value, which is the start for the next read.
  EXPECT_EQ(chunk.ReadValue(&i, 0), 4);
  EXPECT_EQ(chunk.ReadValue(&d, 4), 12);
  EXPECT_EQ(chunk.ReadValue(&b, 12), 13);
  EXPECT_EQ(i, 0x01020304);
  EXPECT_EQ(d, -2.5);
  EXPECT_TRUE(b);

  ByteChunk copy;
  copy.AppendChunk(&chunk);
  EXPECT_EQ(copy.Size(), 13);
  chunk.Clear();
  EXPECT_EQ(chunk.Size(), 0);
}

TEST(ByteChunk, FailedReadsAnswerMinusOneAndLeaveTheirTarget)
{
  ByteChunk chunk;
  chunk.AppendValue(7.0);
  double d = 1.5;
  // The chunk has 8 bytes, and a double read from position 1 would need a ninth.
  EXPECT_EQ(chunk.ReadValue(&d, 1), -1);  // would run past the end
  EXPECT_EQ(chunk.ReadValue(&d, -1), -1); // negative start
  EXPECT_EQ(d, 1.5);
  unsigned char bytes[2] = {9, 9};
  EXPECT_EQ(chunk.ReadBytes(bytes, 2, 7), -1);
  EXPECT_EQ(bytes[0], 9);
  // A read may end exactly at the end of the data: 6 + 2 = 8.
  EXPECT_EQ(chunk.ReadBytes(bytes, 2, 6), 8);
}

TEST(ByteChunk, AnyNonZeroByteReadsAsTrue)
{
  ByteChunk chunk;
  const unsigned char stray = 2;
  // Appended as a raw byte, because a bool value could not carry a 2.
  chunk.AppendBytes(&stray, 1);
  bool b = false;
  EXPECT_EQ(chunk.ReadValue(&b, 0), 1);
  EXPECT_TRUE(b);
}

namespace
{
// A 32-bit length followed by raw bytes, as a bank entry stores a name.
ByteChunk LengthAndBytes(std::int32_t len, const std::string& bytes)
{
  ByteChunk chunk;
  // The length is written independently of the bytes, so that entries can claim more than they
  // hold.
  chunk.AppendValue(len);
  chunk.AppendBytes(bytes.data(), static_cast<int>(bytes.size()));
  return chunk;
}
} // namespace

TEST(ByteChunk, ReadString)
{
  struct Case
  {
    const char* what;
    ByteChunk chunk;
    // On success this is 4 bytes of length plus the stated count, even if the text ends earlier:
    // the entry with the inner NUL gives 4 + 4 = 8 but only "ab".
    int expectedPos;
    const char* expected;
  };
  const Case cases[] = {
      {"whole", LengthAndBytes(3, "abc"), 7, "abc"},
      {"stops at a NUL inside", LengthAndBytes(4, std::string("ab\0d", 4)), 8, "ab"},
      {"empty keeps the previous", LengthAndBytes(0, ""), 4, "previous"},
      {"past the end", LengthAndBytes(5, "abc"), -1, "previous"},
      {"negative length", LengthAndBytes(-2, "abc"), -1, "previous"},
      {"no length", ByteChunk(), -1, "previous"},
  };
  for (const Case& c : cases)
  {
    // Starting from existing text shows whether a read left the target alone.
    StrBuf s("previous");
    EXPECT_EQ(c.chunk.ReadString(&s, 0), c.expectedPos) << c.what;
    EXPECT_STREQ(s.Get(), c.expected) << c.what;
  }

  ByteChunk written;
  EXPECT_EQ(written.AppendString("TOVRIX"), 10);
  StrBuf s;
  EXPECT_EQ(written.ReadString(&s, 0), 10);
  EXPECT_STREQ(s.Get(), "TOVRIX");
}

TEST(Base64, DecodesIntoExactlyTheGivenSize)
{
  struct Case
  {
    const char* blob;
    int size;
    std::vector<unsigned char> expected;
  };
  // In "QU*JD" the Q and U stand for 16 and 20, which give one whole byte, 16 * 4 + 1 = 65 or 'A'.
  // The four bits left over are dropped and the remaining output is zero.
  const Case cases[] = {
      {"AAAA", 3, {0, 0, 0}},          {"AAAA", 2, {0, 0}},
      {"QUJD", 3, {'A', 'B', 'C'}},    {"QUJD", 5, {'A', 'B', 'C', 0, 0}}, // never decoded: zero
      {"QQ==QUJD", 3, {'A', 0, 0}}, // padding ends the decoding
      {"QU*JD", 3, {'A', 0, 0}},    // as does any character outside the alphabet
      {"+/+/", 3, {0xFB, 0xFF, 0xBF}}, {"", 2, {0, 0}},
  };
  for (const Case& c : cases)
  {
    // The filler 0xEE exposes any byte the decoder fails to write.
    std::vector<unsigned char> out(static_cast<std::size_t>(c.size), 0xEE);
    DecodeBase64(c.blob, out.data(), c.size);
    EXPECT_EQ(out, c.expected) << c.blob << " into " << c.size;
  }
}

TEST(Base64, EncodesWithPaddingAndDecodesBack)
{
  // The test vectors of RFC 4648, section 10.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors)
  {
    const int size = static_cast<int>(std::strlen(plain));
    EXPECT_EQ(EncodeBase64(reinterpret_cast<const unsigned char*>(plain), size), encoded);
  }

  // Every byte value, through both directions.
  std::vector<unsigned char> bytes(256);
  for (int i = 0; i < 256; ++i)
    bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(255 - i);
  // 256 is 85 * 3 + 1, so the last group carries a single byte; 86 groups of four characters make
  // 344.
  const std::string text = EncodeBase64(bytes.data(), 256);
  EXPECT_EQ(text.size(), 344u); // 86 groups, the last one padded
  std::vector<unsigned char> decoded(256);
  DecodeBase64(text.c_str(), decoded.data(), 256);
  EXPECT_EQ(decoded, bytes);
}
