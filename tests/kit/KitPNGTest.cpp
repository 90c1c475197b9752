// PNG reading of every colour type from committed fixtures, bad files, and the writer.

#include "ImagingKit/ImagingKit.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

using Bytes = std::vector<unsigned char>;

// KIT_FIXTURES is a directory set when the tests are built, so the fixtures are found from
// whatever directory the test runs in.
std::string fixture(const char* name)
{
  return std::string(KIT_FIXTURES) + "/" + name;
}

// A file that cannot be opened gives an empty vector and no error, so callers that slice the
// result must check its size first.
Bytes readBytes(const fs::path& p)
{
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The stream closes and flushes when the function returns, so the file is complete before the
// loader opens it.
void writeBytes(const fs::path& p, const Bytes& b)
{
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A scratch directory per test, removed afterwards.
class KitPNG : public testing::Test
{
protected:
  void SetUp() override
  {
    // The process number and test name keep tests that run in parallel apart. The directory is
    // removed before it is created because the tests count its entries, and a leftover from an
    // aborted run would spoil the count.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    mDir = fs::path(testing::TempDir()) /
           ("kitpng-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(mDir);
    fs::create_directories(mDir);
  }
  void TearDown() override { fs::remove_all(mDir); }

  fs::path mDir;
};

// Takes ownership of the bitmap the loader allocates; a failed load gives an empty pointer. It
// does not suit the form of KitLoadPNG that fills a given bitmap, since that returns the caller's
// own.
std::unique_ptr<KitBitmap> load(const std::string& path)
{
  return std::unique_ptr<KitBitmap>(KitLoadPNG(path.c_str()));
}

// The 4 by 3 picture the colour fixtures were made from: A, R, G, B per pixel.
constexpr KitPixel kPicture[] = {
    KitPackPixel(255, 255, 0, 0),    KitPackPixel(255, 0, 255, 0),
    KitPackPixel(255, 0, 0, 255),    KitPackPixel(255, 255, 255, 255),
    KitPackPixel(255, 0, 0, 0),      KitPackPixel(255, 128, 128, 128),
    KitPackPixel(128, 255, 128, 0),  KitPackPixel(64, 10, 20, 30),
    KitPackPixel(255, 1, 2, 3),      KitPackPixel(200, 200, 100, 50),
    KitPackPixel(100, 50, 100, 200), KitPackPixel(255, 255, 255, 0),
};
// Row by row, four to a row, like kPicture. Grey 64 occurs only at index 1, so exactly one pixel
// of the keyed fixture is transparent.
constexpr int kGreys[] = {0, 64, 128, 255, 17, 34, 200, 99, 1, 254, 127, 50};
constexpr int kGreyAlphas[] = {255, 0, 128, 255, 64, 255, 255, 1, 200, 255, 30, 255};
constexpr int kBits[] = {0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0};
// rgba16.png: R, G, B, A, 16 bits each.
constexpr std::uint16_t kDeep[12][4] = {
    {0x1234, 0xfedc, 0x8000, 0xffff}, {0x0000, 0x7f7f, 0x80ff, 0x4000},
    {0xffff, 0x0101, 0x00ff, 0x8080}, {0xabcd, 0x1357, 0x2468, 0xffff},
    {0x1111, 0x2222, 0x3333, 0xffff}, {0x9999, 0x8888, 0x7777, 0x6666},
    {0x0080, 0x0081, 0xff7f, 0xff80}, {0x5555, 0xaaaa, 0x0000, 0xffff},
    {0xffff, 0xffff, 0xffff, 0xffff}, {0x0000, 0x0000, 0x0000, 0xffff},
    {0x7fff, 0x8001, 0x0002, 0xfffe}, {0x0102, 0x0304, 0x0506, 0xffff}};

int to8(std::uint16_t v)
{
  return static_cast<int>(std::lround(v * 255.0 / 65535.0));
}

// Pixel i counts along the rows, from 0 to 11. A name not matched here falls through to the 16-bit
// table, so a new fixture needs its own branch.
KitPixel expected(const std::string& name, int i)
{
  const int g = kGreys[i];
  if (name == "rgba8.png" || name == "palette4_trns.png") return kPicture[i];
  // This file stores no alpha, so the low byte, which is alpha on a little-endian host, is forced
  // to 255.
  if (name == "rgb8.png") return kPicture[i] | 0xff;
  if (name == "grey8.png") return KitPackPixel(255, g, g, g);
  if (name == "grey8_trns.png") // grey 64 is the transparent key
    return KitPackPixel(g == 64 ? 0 : 255, g, g, g);
  if (name == "greyalpha8.png") return KitPackPixel(kGreyAlphas[i], g, g, g);
  if (name == "grey1.png")
    return kBits[i] ? KitPackPixel(255, 255, 255, 255) : KitPackPixel(255, 0, 0, 0);
  const auto* d = kDeep[i]; // rgba16.png
  // The table is in file order with alpha last, while KitPackPixel takes alpha first.
  return KitPackPixel(to8(d[3]), to8(d[0]), to8(d[1]), to8(d[2]));
}

void expectPicture(const KitBitmap& bm, const std::string& name)
{
  // A fatal assertion leaves only this helper, so a wrong size skips the pixel comparison while
  // the calling test goes on to the next picture.
  ASSERT_EQ(bm.getWidth(), 4) << name;
  ASSERT_EQ(bm.getHeight(), 3) << name;
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(KitGetPixel(&bm, i % 4, i / 4), expected(name, i)) << name << " pixel " << i;
}

// Rewrites the IHDR size of a PNG and its checksum, so only the size is wrong.
Bytes withSize(Bytes png, std::uint32_t w, std::uint32_t h)
{
  // PNG numbers are big-endian. After the 8-byte signature and the chunk's length and type, the
  // width starts at byte 16 and the height at byte 20; a width of 100000 becomes 00 01 86 a0.
  for (int i = 0; i < 4; ++i)
  {
    png[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
    png[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
  }
  // The checksum covers 4 type bytes and 13 data bytes and is stored at byte 29. Left stale, it
  // would get the file refused for its checksum, and the size check would not be reached.
  const uLong crc = crc32(0, png.data() + 12, 17); // type and data of IHDR
  for (int i = 0; i < 4; ++i)
    png[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
  return png;
}

} // namespace

TEST_F(KitPNG, EveryColourTypeDecodesToTheExpectedPixels)
{
  for (const char* name : {"rgb8.png", "rgba8.png", "grey8.png", "grey8_trns.png", "greyalpha8.png",
                           "grey1.png", "palette4_trns.png", "rgba16.png"})
  {
    const auto bm = load(fixture(name));
    ASSERT_NE(bm, nullptr) << name;
    expectPicture(*bm, name);
  }
}

TEST_F(KitPNG, InterlacedImagesDecodeEveryPass)
{
  // Nine is one more than the 8 by 8 cell of PNG interlacing, so the passes also have to handle
  // cells cut off at the right and bottom. The formula gives each position its own colour, for
  // example red 8 * 37 % 256 = 40 in the last column.
  const auto bm = load(fixture("rgb8_interlaced.png"));
  ASSERT_NE(bm, nullptr);
  ASSERT_EQ(bm->getWidth(), 9);
  ASSERT_EQ(bm->getHeight(), 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      EXPECT_EQ(KitGetPixel(bm.get(), x, y),
                KitPackPixel(255, (x * 37) % 256, (y * 53) % 256, (x * y * 11) % 256))
          << x << "," << y;
}

TEST_F(KitPNG, LoadsIntoAGivenBitmap)
{
  // The 1 by 1 bitmap must grow to 4 by 3 and keep its row alignment, hence a span of 16 for a
  // width of 4.
  KitMemBitmap bm(1, 1, 16);
  EXPECT_EQ(KitLoadPNG(fixture("rgba8.png").c_str(), &bm), &bm);
  EXPECT_EQ(bm.getRowSpan(), 16);
  expectPicture(bm, "rgba8.png");
}

TEST_F(KitPNG, BadFilesGiveNullAndLeaveTheBitmapAlone)
{
  const Bytes good = readBytes(fixture("rgba8.png"));
  // The cuts below take up to 60 bytes from the start, which needs a file at least that long.
  ASSERT_GT(good.size(), 60u);
  struct Bad
  {
    const char* what;
    Bytes bytes;
  };
  // The cuts fall after the 8-byte signature, between width and height at byte 20, inside the
  // image data, and before the end chunk, which is 12 bytes of length, type and checksum.
  std::vector<Bad> bad = {
      {"empty", {}},
      {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '\n'}},
      {"signature only", Bytes(good.begin(), good.begin() + 8)},
      {"cut inside the header", Bytes(good.begin(), good.begin() + 20)},
      {"cut inside the image data", Bytes(good.begin(), good.begin() + 60)},
      {"cut before the end chunk", Bytes(good.begin(), good.end() - 12)},
      {"huge size", withSize(good, 100000, 100000)},
      {"too many pixels", withSize(good, KIT_MAX_BITMAP_SIDE, KIT_MAX_BITMAP_SIDE)},
      {"zero width", withSize(good, 0, 3)},
  };
  Bytes crc = good;
  crc[30] ^= 0x40; // the IHDR checksum
  bad.push_back({"bad header checksum", crc});
  Bytes data = good;
  // The header chunk ends at byte 33 and the next chunk's length and type take 8 more, so that
  // chunk's data starts at 41.
  data[45] ^= 0xff; // inside the compressed image data
  bad.push_back({"corrupt image data", data});
  Bytes type = good;
  type[25] = 5; // no such colour type
  // The size is already 4 by 3; the call is made for the new checksum, so that the colour type is
  // the only thing wrong.
  bad.push_back({"bad colour type", withSize(type, 4, 3)});

  for (const Bad& b : bad)
  {
    const fs::path p = mDir / "bad.png";
    writeBytes(p, b.bytes);
    KitMemBitmap bm(2, 2);
    // A marker that must survive: a loader that resized or filled the bitmap before it had decoded
    // the whole file would lose it.
    KitPutPixel(&bm, 1, 1, 0xabcdef01u, 1.0f, 0);
    EXPECT_EQ(KitLoadPNG(p.c_str()), nullptr) << b.what;
    EXPECT_EQ(KitLoadPNG(p.c_str(), &bm), nullptr) << b.what;
    EXPECT_EQ(bm.getWidth(), 2) << b.what;
    EXPECT_EQ(KitGetPixel(&bm, 1, 1), 0xabcdef01u) << b.what;
  }
  EXPECT_EQ(KitLoadPNG(nullptr), nullptr);
  EXPECT_EQ(KitLoadPNG((mDir / "missing.png").c_str()), nullptr);
  EXPECT_EQ(KitLoadPNG(mDir.c_str()), nullptr) << "a directory";
}

TEST_F(KitPNG, WrittenFilesReadBackExactly)
{
  KitMemBitmap bm(37, 5, 8); // rows padded, so the writer must honour the row span
  // All products stay within 8 bits, the largest being 36 * 7 = 252. Alpha is 0 in column 0, so
  // colours under full transparency must also come back unchanged.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x)
      KitPutPixel(&bm, x, y, KitPackPixel(x * 7, y * 50, x * y, 255 - x), 1.0f, 0);
  const fs::path p = mDir / "out.png";
  ASSERT_TRUE(KitWritePNG(p.c_str(), &bm));
  const auto back = load(p.string());
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->getWidth(), 37);
  ASSERT_EQ(back->getHeight(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x)
      ASSERT_EQ(KitGetPixel(back.get(), x, y), KitGetPixel(&bm, x, y)) << x << "," << y;
}

TEST_F(KitPNG, WritingReplacesTheTargetWhole)
{
  const fs::path p = mDir / "picture.png";
  // The old content is no PNG, so the load below succeeds only if it has been replaced.
  writeBytes(p, Bytes{'o', 'l', 'd'});
  KitMemBitmap bm(3, 3);
  KitFillRect(&bm, 0, 0, 3, 3, KitPackPixel(255, 1, 2, 3), 1.0f, 0);
  ASSERT_TRUE(KitWritePNG(p.c_str(), &bm));
  const auto back = load(p.string());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(KitGetPixel(back.get(), 2, 2), KitPackPixel(255, 1, 2, 3));
  EXPECT_EQ(std::distance(fs::directory_iterator(mDir), fs::directory_iterator{}), 1)
      << "no temporary file is left";
}

TEST_F(KitPNG, FailedWritesLeaveNothingBehind)
{
  KitMemBitmap bm(3, 3);
  KitMemBitmap empty;
  EXPECT_FALSE(KitWritePNG((mDir / "no" / "such" / "dir.png").c_str(), &bm));
  EXPECT_FALSE(KitWritePNG((mDir / "empty.png").c_str(), &empty));
  EXPECT_FALSE(KitWritePNG((mDir / "null.png").c_str(), nullptr));
  EXPECT_FALSE(KitWritePNG(nullptr, &bm));
  // The target is a directory: the picture is written, but cannot take the directory's place.
  fs::create_directory(mDir / "taken.png");
  EXPECT_FALSE(KitWritePNG((mDir / "taken.png").c_str(), &bm));
  EXPECT_TRUE(fs::is_directory(mDir / "taken.png"));
  // The one entry is the directory taken.png: neither the refused pictures nor a temporary file
  // may remain.
  EXPECT_EQ(std::distance(fs::directory_iterator(mDir), fs::directory_iterator{}), 1);
}
