// Program and bank files and the preset dumps. The files are checked against the published
// fxProgram and fxBank layouts with readers and writers of this suite's own, so a fault shared
// by the plug-in's writer and reader cannot hide.

#include "TestEffect.h"
#include "core/Base64.h"
#include "core/TextField.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A folder of its own under the system's temporary folder, removed with its contents.
class TempDir
{
public:
  // mkdtemp swaps the six X's for a unique suffix inside the buffer it is given, so the pattern
  // has to be a writable string. A failure throws here, before the object exists, and the
  // destructor then has no folder to remove.
  TempDir()
  {
    std::string pattern = (fs::temp_directory_path() / "tovrix-presets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    mPath = pattern;
  }
  ~TempDir() { fs::remove_all(mPath); }
  // The object owns its folder. A copy would remove it while the first one still hands out paths
  // into it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string File(const std::string& name) const { return (mPath / name).string(); }
  const fs::path& Path() const { return mPath; }

private:
  fs::path mPath;
};

// A file that cannot be opened gives an empty vector and no error, so the layout tests assert the
// size before they read fields.
Bytes ReadBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that closes at the end of the statement, so the bytes have left its
// buffer before a test loads the file. Opening truncates, and the tests that reuse one name for
// many files depend on that.
void WriteBytes(const std::string& path, const Bytes& bytes)
{
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::string ReadText(const std::string& path)
{
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// ---- The published layouts, read and written field by field. ----

std::uint32_t U32At(const Bytes& b, std::size_t at)
{
  // Each of the upper three bytes is widened to 32 unsigned bits before its shift, so a byte of
  // 0x80 or more cannot land in the sign bit of an int. The bytes 00 00 27 10 give 10000. at()
  // throws past the end of a short file.
  return std::uint32_t{b.at(at)} << 24 | std::uint32_t{b.at(at + 1)} << 16 |
         std::uint32_t{b.at(at + 2)} << 8 | b.at(at + 3);
}
// Takes the number's bit pattern, not its value: the bytes 3F 20 00 00 give 0.625.
float F32At(const Bytes& b, std::size_t at)
{
  return std::bit_cast<float>(U32At(b, at));
}
// Keeps zero bytes, so a comparison covers the padding of a name field as well as its letters. The
// range is not checked here: the caller has to know that at + n lies inside the file.
std::string TextAt(const Bytes& b, std::size_t at, std::size_t n)
{
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                     b.begin() + static_cast<std::ptrdiff_t>(at + n));
}
// Copies the bytes out because a value in a file need not be aligned for its type; the doubles of
// a chunk program start at offset 68. The caller must have checked the size first.
template <class T> T HostValueAt(const Bytes& b, std::size_t at)
{
  T value;
  std::memcpy(&value, b.data() + at, sizeof value);
  return value;
}

// Lays a file out byte by byte: Code, U32 and F32 are the big-endian fields of the headers
// and parameter values, Host a value in host order as inside a chunk.
struct Writer
{
  Bytes bytes;
  // Takes exactly four characters and no terminator, so the literal must have at least four.
  Writer& Code(const char* code) { return Text(std::string(code, 4)); }
  // Writes neither a length nor a terminator. Where a layout wants a length in front, the caller
  // writes it with Host first.
  Writer& Text(const std::string& text)
  {
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  Writer& U32(std::uint32_t v)
  {
    // The cast keeps the low eight bits of each shifted value, highest byte first: 10000 goes out
    // as 00 00 27 10.
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes.push_back(static_cast<unsigned char>(v >> shift));
    return *this;
  }
  Writer& F32(float v) { return U32(std::bit_cast<std::uint32_t>(v)); }
  // Pads with zeros up to size and cuts what is longer. A text of exactly size bytes leaves no
  // terminator, which the test with the 28-letter name needs.
  Writer& Field(const std::string& text, std::size_t size)
  {
    Bytes field(size, 0);
    std::memcpy(field.data(), text.data(), std::min(size, text.size()));
    return Raw(field);
  }
  Writer& Raw(const Bytes& more)
  {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  // The argument's type decides how many bytes go out: 10.0 writes an eight-byte double, 10 would
  // write an int. Chunk contents are therefore written with double literals and explicit
  // std::int32_t.
  template <class T> Writer& Host(T v)
  {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof v);
    return *this;
  }
};

// An fxProgram as another program would write it: the byte size counts what follows it.
struct Program
{
  // The codes, version and ID are plain fields, so a test can spoil one of them and still get a
  // file that is consistent in all its sizes.
  const char* chunkMagic = "CcnK";
  const char* fxMagic = "FxCk";
  std::uint32_t version = 1;
  std::uint32_t fxID = kTestEffectID;
  std::string name;
  std::vector<float> values; // parameter form
  Bytes chunk;               // chunk form: what follows the chunk size
  // A chunk form leaves values empty and would then declare 0 parameters, so the tests that lay
  // one out set this to 3.
  int numParams = -1;        // -1: as many as values
  // The body is built first because the size in front of it counts it. With three values the body
  // is 5 * 4 + 28 + 3 * 4 = 60 bytes; the two leading fields make the file 68, with the values
  // starting at offset 56.
  Bytes LayOut() const
  {
    Writer body;
    body.Code(fxMagic).U32(version).U32(fxID).U32(10000);
    body.U32(
        static_cast<std::uint32_t>(numParams < 0 ? static_cast<int>(values.size()) : numParams));
    body.Field(name, 28);
    // Only the form code decides whether a chunk is written; the values follow in either case. A
    // parameter program whose code is changed to FPCh thus declares a chunk of 0 bytes with its
    // floats behind it, as one of the refused banks does.
    if (std::strcmp(fxMagic, "FPCh") == 0)
      body.U32(static_cast<std::uint32_t>(chunk.size())).Raw(chunk);
    for (float v : values)
      body.F32(v);
    return Writer()
        .Code(chunkMagic)
        .U32(static_cast<std::uint32_t>(body.bytes.size()))
        .Raw(body.bytes)
        .bytes;
  }
};

struct Bank
{
  const char* chunkMagic = "CcnK";
  const char* fxMagic = "FxBk";
  std::uint32_t fxID = kTestEffectID;
  std::uint32_t currentProgram = 0;
  std::vector<Program> programs; // parameter form
  Bytes chunk;                   // chunk form
  // Six 4-byte fields and 124 reserved bytes make 148, and the code and size in front bring the
  // header to 156 bytes. Each program then follows as a complete file of its own, with its own
  // code and size. A chunk bank laid out with no programs declares a count of 0, and the tests
  // expect it to load all the same.
  Bytes LayOut() const
  {
    Writer body;
    body.Code(fxMagic).U32(2).U32(fxID).U32(10000);
    body.U32(static_cast<std::uint32_t>(programs.size())).U32(currentProgram).Field("", 124);
    if (std::strcmp(fxMagic, "FBCh") == 0)
      body.U32(static_cast<std::uint32_t>(chunk.size())).Raw(chunk);
    for (const Program& program : programs)
      body.Raw(program.LayOut());
    return Writer()
        .Code(chunkMagic)
        .U32(static_cast<std::uint32_t>(body.bytes.size()))
        .Raw(body.bytes)
        .bytes;
  }
};

// The version header in front of a chunk form's bytes: 'pfft' and 1.0.0, in host order.
Writer VersionHeader()
{
  // The chain ends in a reference to the temporary Writer; returning by value copies it before the
  // temporary is gone.
  return Writer().Host(std::int32_t{0x70666674}).Host(std::int32_t{0x00010000});
}

// ---- Plug-ins. ----

// Keeps its state as a chunk: the parameters, then a value of its own, so a file has to carry
// what SerializeState writes and not only the parameters.
class ChunkEffect : public TestEffect
{
public:
  // The version argument 0x10000 is the number that the tests expect behind 'pfft' in the chunk
  // files this effect writes.
  explicit ChunkEffect(int nParams = 3, int nPresets = 2)
      : TestEffect(nParams, "1-1 2-2", nPresets, 0x10000, "ChunkEffect", kAPIAU, true)
  {
    InitTestParams(*this);
  }
  // Four bytes after the parameters, so the state of three parameters takes 3 * 8 + 4 = 28 bytes.
  // A snapshot does not read it from the live plug-in, so tests compare it separately.
  std::int32_t mExtra = 0;
  bool SerializeState(ByteChunk* pChunk) override
  {
    SerializeParams(pChunk);
    pChunk->AppendValue(mExtra);
    return true;
  }
  // UnserializeParams returns the position where the parameters end, and mExtra is read from
  // there. The order has to match SerializeState, or the integer would be taken from the bytes of
  // a double.
  int UnserializeState(ByteChunk* pChunk, int startPos) override
  {
    return pChunk->ReadValue(&mExtra, UnserializeParams(pChunk, startPos));
  }
};

// Three parameters (gain, step, gain) and two presets, "first" and "second"; the first current.
class ParamEffect : public TestEffect
{
public:
  explicit ParamEffect(int nParams = 3, int nPresets = 2) : TestEffect(nParams, "1-1 2-2", nPresets)
  {
    InitTestParams(*this);
  }
};

// Needs at least NParams() entries, since the index is not checked; entries beyond that are
// ignored. It changes the live parameters and leaves the stored presets alone.
void SetValues(IEffectBase& plug, const std::vector<double>& values)
{
  for (int i = 0; i < plug.NParams(); ++i)
    plug.GetParam(i)->SetValue(values[static_cast<std::size_t>(i)]);
}

// Each preset is made from the parameters as they stand, so the values have to be set before each
// MakeDefaultPreset. Restoring preset 0 makes it current with 1.5, 4 and -2.25 live, and clearing
// the call log last leaves only what the test itself causes. The plug-in must have three
// parameters and two presets.
template <class Plug> void MakeTwoPresets(Plug& plug)
{
  SetValues(plug, {1.5, 4, -2.25});
  plug.MakeDefaultPreset("first", 1);
  SetValues(plug, {-7.0, 9, 12.5});
  plug.MakeDefaultPreset("second", 1);
  plug.RestorePreset(0);
  plug.mCalls.clear();
}

// Reads the chunk as an array of doubles. The division drops a remainder below eight bytes: the
// 28-byte state of a ChunkEffect would give its three parameters and not mExtra.
std::vector<double> StoredValues(const IPreset& preset)
{
  std::vector<double> values(static_cast<std::size_t>(preset.mChunk.Size()) / sizeof(double));
  std::memcpy(values.data(), preset.mChunk.Data(), values.size() * sizeof(double));
  return values;
}

// Everything a refused load must leave as it was.
struct Snapshot
{
  std::vector<double> values;
  std::vector<std::string> names;
  std::vector<Bytes> chunks;
  int current;
  bool operator==(const Snapshot&) const = default;
};

// Reads the presets straight from the list and restores none, so taking a snapshot does not
// disturb the live values it records.
Snapshot Take(TestEffect& plug)
{
  Snapshot s{Values(plug), {}, {}, plug.mCurrentPreset};
  for (int i = 0; i < plug.NPresets(); ++i)
  {
    const IPreset* preset = plug.mPresets.Get(i);
    s.names.push_back(preset->mName);
    const unsigned char* data = preset->mChunk.Data();
    s.chunks.emplace_back(data, data + preset->mChunk.Size());
  }
  return s;
}

struct PresetFiles : testing::Test
{
  TempDir dir;
  // The load and save calls take a pointer to a StrBuf, so callers keep the result in a variable
  // of their own and pass its address.
  StrBuf Path(const char* name) const { return StrBuf(dir.File(name).c_str()); }
};
} // namespace

// ---- Round trips. ----

TEST_F(PresetFiles, ParameterFormProgramIs104BytesAndComesBackThroughSinglePrecision)
{
  ParamEffect plug(12, 1);
  plug.MakeDefaultPreset("-", 1);
  std::vector<double> saved;
  for (int i = 0; i < 12; ++i)
    saved.push_back(i % 2 ? i % 12 : 0.1 * i - 3.3); // gains off the float grid, steps
  SetValues(plug, saved);
  StrBuf path = Path("twelve.fxp");
  ASSERT_TRUE(plug.SaveProgramAsFXP(&path));
  // A header of 56 bytes and 12 values of 4 bytes each.
  EXPECT_EQ(fs::file_size(path.Get()), 104u);

  // Zeros replace the saved values, so the values checked below can only have come from the file.
  SetValues(plug, std::vector<double>(12, 0.0));
  plug.mCalls.clear();
  ASSERT_TRUE(plug.LoadProgramFromFXP(&path));
  for (int i = 0; i < 12; ++i)
  {
    const IParam* param = plug.GetParam(i);
    // Steps return exactly because they are rounded to whole numbers. A gain takes the detour
    // through a float: -3.3 normalizes to 12.7 / 32 = 0.396875, and the nearest float is off by at
    // most about 1.5e-8, which is some 5e-7 on the range of 32.
    const double expected =
        i % 2 ? saved[static_cast<std::size_t>(i)]
              : param->GetNonNormalized(static_cast<float>(param->GetNormalized(saved[i])));
    EXPECT_DOUBLE_EQ(param->GetValue(), expected) << i;
    EXPECT_NEAR(param->GetValue(), saved[static_cast<std::size_t>(i)], 4e-6) << i;
  }
  // The current preset took the loaded state before it was restored, then the host heard.
  EXPECT_EQ(StoredValues(*plug.mPresets.Get(0)), Values(plug));
  // Guards the index size() - 2 below.
  ASSERT_GE(plug.mCalls.size(), 2u);
  EXPECT_EQ(plug.mCalls.back(), "program");
  EXPECT_EQ(plug.mCalls[plug.mCalls.size() - 2], "presets");
}

TEST_F(PresetFiles, ChunkFormProgramCarriesTheWholeStateExactly)
{
  ChunkEffect plug;
  MakeTwoPresets(plug);
  plug.mExtra = -77;
  // 0.1 and 15.9 would not survive single precision, so the exact comparison after loading shows
  // that doubles were carried. These are live values that preset 0 does not hold: the file gets
  // the live state under the name of the current preset.
  SetValues(plug, {0.1, 3, 15.9});
  StrBuf path = Path("chunk.fxp");
  ASSERT_TRUE(plug.SaveProgramAsFXP(&path));

  plug.mExtra = 5;
  SetValues(plug, {0, 0, 0});
  ASSERT_TRUE(plug.LoadProgramFromFXP(&path));
  EXPECT_EQ(Values(plug), (std::vector<double>{0.1, 3, 15.9}));
  EXPECT_EQ(plug.mExtra, -77);
  EXPECT_STREQ(plug.GetPresetName(0), "first");
  EXPECT_EQ(plug.mCalls.back(), "program");
}

TEST_F(PresetFiles, ParameterFormIsAcceptedByAChunkPlugInToo)
{
  ParamEffect writer;
  // All three normalize without rounding, to 0.75, 1 and 0, so exact equality can be asked for
  // although the file holds floats.
  SetValues(writer, {8.0, 11, -16.0});
  StrBuf path = Path("params.fxp");
  ASSERT_TRUE(writer.SaveProgramAsFXP(&path));

  ChunkEffect reader;
  MakeTwoPresets(reader);
  ASSERT_TRUE(reader.LoadProgramFromFXP(&path));
  EXPECT_EQ(Values(reader), (std::vector<double>{8.0, 11, -16.0}));
}

TEST_F(PresetFiles, BanksRoundTripInBothForms)
{
  ParamEffect params;
  ChunkEffect chunks;
  // The casts give both pointers one type, which the braced list needs.
  for (TestEffect* plug : {static_cast<TestEffect*>(&params), static_cast<TestEffect*>(&chunks)})
  {
    const bool chunkForm = plug->DoesStateChunks();
    MakeTwoPresets(*plug);
    plug->RestorePreset(1);
    SetValues(*plug, {2.0, 2, 2.0}); // live values that neither preset holds
    StrBuf path = Path(chunkForm ? "chunk.fxb" : "params.fxb");
    ASSERT_TRUE(plug->SaveBankAsFXB(&path));

    // Taken after saving, so it describes the presets that the file should bring back. The live
    // values are not compared with it, as a bank load ends by restoring a preset.
    const Snapshot saved = Take(*plug);
    // Spoils a stored state, a name and the current index, so each has to be put right by the
    // load. Index 0 differs from the 1 that was saved, which lets the check below tell the file's
    // current program from the plug-in's own.
    plug->mPresets.Get(0)->mChunk.Clear();
    CopyText(plug->mPresets.Get(1)->mName, "renamed");
    plug->mCurrentPreset = 0;
    ASSERT_TRUE(plug->LoadBankFromFXB(&path)) << chunkForm;
    // The stored values are exact in single precision, so both forms give every byte back.
    EXPECT_EQ(Take(*plug).names, saved.names) << chunkForm;
    // In parameter form 12.5 travels as 28.5 / 32 = 0.890625, which a float holds exactly. The
    // step 9 travels as 9 / 11, which is rounded, and becomes 9 again when the step is rounded to
    // a whole number.
    EXPECT_EQ(Take(*plug).chunks, saved.chunks) << chunkForm;
    // The parameter form selects the file's current program; the chunk form restores the
    // plug-in's own current preset.
    EXPECT_EQ(plug->mCurrentPreset, chunkForm ? 0 : 1);
    EXPECT_EQ(Values(*plug), chunkForm ? (std::vector<double>{1.5, 4, -2.25})
                                       : (std::vector<double>{-7.0, 9, 12.5}));
    EXPECT_EQ(plug->mCalls.back(), "program");
  }
}

// ---- The interop fixture: the published layouts, both ways. ----

TEST_F(PresetFiles, WrittenProgramsFollowThePublishedLayout)
{
  ParamEffect plug;
  MakeTwoPresets(plug);
  // On the range -16 .. 16, 4.0 normalizes to 20 / 32 = 0.625 and -8.0 to 8 / 32 = 0.25; step 6 of
  // 11 is the one that needs rounding to a float.
  SetValues(plug, {4.0, 6, -8.0});
  StrBuf path = Path("params.fxp");
  ASSERT_TRUE(plug.SaveProgramAsFXP(&path));
  Bytes b = ReadBytes(path.Get());
  // Stops the test at a wrong size, since TextAt below does not check its range.
  ASSERT_EQ(b.size(), 56u + 3 * 4);
  EXPECT_EQ(TextAt(b, 0, 4), "CcnK");
  // The size field leaves out itself and the code before it: 68 - 8 = 60.
  EXPECT_EQ(U32At(b, 4), b.size() - 8);
  EXPECT_EQ(TextAt(b, 8, 4), "FxCk");
  EXPECT_EQ(U32At(b, 12), 1u);
  EXPECT_EQ(TextAt(b, 16, 4), "Tst1");
  EXPECT_EQ(U32At(b, 20), 10000u);
  EXPECT_EQ(U32At(b, 24), 3u);
  EXPECT_EQ(TextAt(b, 28, 28), std::string("first") + std::string(23, '\0'));
  EXPECT_EQ(F32At(b, 56), 0.625f);
  EXPECT_EQ(F32At(b, 60), static_cast<float>(6.0 / 11.0));
  EXPECT_EQ(F32At(b, 64), 0.25f);

  ChunkEffect chunkPlug;
  MakeTwoPresets(chunkPlug);
  // Four different bytes, so a value written in the wrong byte order or at the wrong offset would
  // show.
  chunkPlug.mExtra = 0x01020304;
  path = Path("chunk.fxp");
  ASSERT_TRUE(chunkPlug.SaveProgramAsFXP(&path));
  b = ReadBytes(path.Get());
  // This comes to 36. The chunk begins at 60, behind its own size field: the version header fills
  // 60 to 67, the doubles start at 68, 76 and 84, and the extra value at 92 ends the file at 96
  // bytes.
  const std::size_t s = 8 + 3 * 8 + 4; // version header, three doubles, the extra value
  ASSERT_EQ(b.size(), 60 + s);
  EXPECT_EQ(U32At(b, 4), b.size() - 8);
  EXPECT_EQ(TextAt(b, 8, 4), "FPCh");
  EXPECT_EQ(U32At(b, 24), 3u);
  EXPECT_EQ(U32At(b, 56), s);
  EXPECT_EQ(TextAt(b, 60, 4), "tffp"); // the 'pfft' integer in little-endian order
  EXPECT_EQ(HostValueAt<std::int32_t>(b, 64), 0x00010000);
  EXPECT_EQ(HostValueAt<double>(b, 68), 1.5);
  EXPECT_EQ(HostValueAt<double>(b, 76), 4.0);
  EXPECT_EQ(HostValueAt<double>(b, 84), -2.25);
  EXPECT_EQ(HostValueAt<std::int32_t>(b, 92), 0x01020304);
}

TEST_F(PresetFiles, WrittenBanksFollowThePublishedLayout)
{
  ParamEffect plug;
  MakeTwoPresets(plug);
  // Makes 1 the current program, which the header is expected to hold at offset 28.
  plug.RestorePreset(1);
  SetValues(plug, {0.0, 0, 0.0});         // the records hold the stored presets, not these
  plug.mPresets.Get(1)->mChunk.Resize(8); // a chunk short of the last two values
  StrBuf path = Path("params.fxb");
  ASSERT_TRUE(plug.SaveBankAsFXB(&path));
  Bytes b = ReadBytes(path.Get());
  // One program record is 68 bytes, the same as a program file of three values.
  const std::size_t record = 56 + 3 * 4;
  ASSERT_EQ(b.size(), 156 + 2 * record);
  EXPECT_EQ(TextAt(b, 0, 4), "CcnK");
  EXPECT_EQ(U32At(b, 4), b.size() - 8);
  EXPECT_EQ(TextAt(b, 8, 4), "FxBk");
  EXPECT_EQ(U32At(b, 12), 2u);
  EXPECT_EQ(TextAt(b, 16, 4), "Tst1");
  EXPECT_EQ(U32At(b, 20), 10000u);
  EXPECT_EQ(U32At(b, 24), 2u);
  EXPECT_EQ(U32At(b, 28), 1u);
  EXPECT_EQ(TextAt(b, 32, 124), std::string(124, '\0'));
  // Where the stored chunk ends, the plain value 0 is normalized.
  const std::vector<std::vector<float>> expected = {{0.546875f, 4.0f / 11, 0.4296875f},
                                                    {0.28125f, 0.0f, 0.5f}};
  // In the first record 1.5 becomes 17.5 / 32 = 0.546875 and -2.25 becomes 13.75 / 32 = 0.4296875.
  // In the second only -7.0 is still stored, 9 / 32 = 0.28125; the missing step 0 gives 0 and the
  // missing gain 0 gives the middle of its range, 0.5.
  for (std::size_t p = 0; p < 2; ++p)
  {
    const std::size_t at = 156 + p * record;
    EXPECT_EQ(TextAt(b, at, 4), "CcnK");
    EXPECT_EQ(U32At(b, at + 4), record - 8);
    EXPECT_EQ(TextAt(b, at + 8, 4), "FxCk");
    EXPECT_EQ(U32At(b, at + 12), 1u);
    EXPECT_EQ(TextAt(b, at + 16, 4), "Tst1");
    EXPECT_EQ(U32At(b, at + 20), 10000u);
    EXPECT_EQ(U32At(b, at + 24), 3u);
    EXPECT_EQ(TextAt(b, at + 28, 28),
              std::string(p ? "second" : "first") + std::string(p ? 22 : 23, '\0'));
    for (std::size_t j = 0; j < 3; ++j)
      EXPECT_EQ(F32At(b, at + 56 + 4 * j), expected[p][j]) << p << " " << j;
  }

  ChunkEffect chunkPlug;
  MakeTwoPresets(chunkPlug);
  path = Path("chunk.fxb");
  ASSERT_TRUE(chunkPlug.SaveBankAsFXB(&path));
  b = ReadBytes(path.Get());
  // The expected bytes come from SerializePresets itself, so this part checks how the list is
  // wrapped in the file. The list's own layout is checked by the bank laid out by hand further
  // down.
  ByteChunk presets;
  chunkPlug.SerializePresets(&presets);
  // The version header of 8 bytes counts as part of the chunk. In front of it are the bank header
  // of 156 bytes and the chunk size of 4.
  const std::size_t s = 8 + static_cast<std::size_t>(presets.Size());
  ASSERT_EQ(b.size(), 160 + s);
  EXPECT_EQ(U32At(b, 4), b.size() - 8);
  EXPECT_EQ(TextAt(b, 8, 4), "FBCh");
  EXPECT_EQ(U32At(b, 24), 2u);
  EXPECT_EQ(U32At(b, 28), 0u);
  EXPECT_EQ(U32At(b, 156), s);
  EXPECT_EQ(Bytes(b.begin() + 160, b.begin() + 168), VersionHeader().bytes);
  EXPECT_EQ(Bytes(b.begin() + 168, b.end()),
            Bytes(presets.Data(), presets.Data() + presets.Size()));
}

TEST_F(PresetFiles, HandLaidProgramsLoad)
{
  ParamEffect plug;
  MakeTwoPresets(plug);
  Program program;
  program.name = "Hand made";
  // 0.75 gives -16 + 24 = 8, and 0.5 of 11 steps gives 5.5. The file declares four parameters, and
  // a single program may have more than the plug-in; inside a bank another count is refused.
  program.values = {0.75f, 0.5f, 0.0f, 0.9f}; // one value more than the plug-in has: unread
  WriteBytes(dir.File("hand.fxp"), program.LayOut());
  StrBuf path = Path("hand.fxp");
  ASSERT_TRUE(plug.LoadProgramFromFXP(&path));
  EXPECT_EQ(Values(plug), (std::vector<double>{8.0, 6, -16.0})); // 5.5 rounds half up
  EXPECT_STREQ(plug.GetPresetName(0), "Hand made");

  // Chunk form, with and without the version header in front of the state.
  for (bool withHeader : {true, false})
  {
    ChunkEffect chunkPlug;
    MakeTwoPresets(chunkPlug);
    // The fields left out keep their defaults, so this is a program of the test effect with format
    // version 1.
    Program chunkProgram{.fxMagic = "FPCh", .name = "Chunk"};
    // Without the header the first double stands where 'pfft' would, so the loader has to tell the
    // two apart. The chunk is 36 bytes with the header and 28 without.
    Writer state = withHeader ? VersionHeader() : Writer();
    chunkProgram.chunk = state.Host(3.25).Host(10.0).Host(-1.0).Host(std::int32_t{42}).bytes;
    chunkProgram.numParams = 3;
    WriteBytes(dir.File("hand-chunk.fxp"), chunkProgram.LayOut());
    path = Path("hand-chunk.fxp");
    ASSERT_TRUE(chunkPlug.LoadProgramFromFXP(&path)) << withHeader;
    EXPECT_EQ(Values(chunkPlug), (std::vector<double>{3.25, 10, -1.0})) << withHeader;
    EXPECT_EQ(chunkPlug.mExtra, 42) << withHeader;
  }
}

TEST_F(PresetFiles, HandLaidBanksLoad)
{
  // No presets are made beforehand, so the names and values checked below have to come from the
  // bank.
  ParamEffect plug(3, 2);
  Bank bank{.currentProgram = 0}; // not the program loaded last
  // 0 and 1 are the ends of each range, -16 and 16 for a gain, 0 and 11 for the step. 0.5 is gain
  // 0 and 0.25 is gain -8.
  bank.programs = {Program{.name = "low", .values = {0.0f, 0.0f, 0.5f}},
                   Program{.name = "high", .values = {1.0f, 1.0f, 0.25f}}};
  WriteBytes(dir.File("hand.fxb"), bank.LayOut());
  StrBuf path = Path("hand.fxb");
  ASSERT_TRUE(plug.LoadBankFromFXB(&path));
  EXPECT_STREQ(plug.GetPresetName(0), "low");
  EXPECT_STREQ(plug.GetPresetName(1), "high");
  EXPECT_EQ(StoredValues(*plug.mPresets.Get(0)), (std::vector<double>{-16.0, 0, 0.0}));
  EXPECT_EQ(StoredValues(*plug.mPresets.Get(1)), (std::vector<double>{16.0, 11, -8.0}));
  EXPECT_EQ(plug.mCurrentPreset, 0);
  // The second program was stored last, but the live values are those of the program the file
  // names as current.
  EXPECT_EQ(Values(plug), (std::vector<double>{-16.0, 0, 0.0}));

  ChunkEffect chunkPlug;
  MakeTwoPresets(chunkPlug);
  Bank chunkBank{.fxMagic = "FBCh", .currentProgram = 0};
  // Each entry is a length, that many letters without a terminator, a bool, the three parameters
  // and mExtra. The length must match the name: "bright" is written with Text because Code would
  // stop after four letters.
  chunkBank.chunk = VersionHeader()
                        .Host(std::int32_t{4})
                        .Code("dark")
                        .Host(true)
                        .Host(1.0)
                        .Host(2.0)
                        .Host(3.0)
                        .Host(std::int32_t{7})
                        .Host(std::int32_t{6})
                        .Text("bright")
                        .Host(true)
                        .Host(4.0)
                        .Host(5.0)
                        .Host(6.0)
                        .Host(std::int32_t{8})
                        .bytes;
  WriteBytes(dir.File("hand-chunk.fxb"), chunkBank.LayOut());
  path = Path("hand-chunk.fxb");
  ASSERT_TRUE(chunkPlug.LoadBankFromFXB(&path));
  EXPECT_STREQ(chunkPlug.GetPresetName(0), "dark");
  EXPECT_STREQ(chunkPlug.GetPresetName(1), "bright");
  EXPECT_EQ(Values(chunkPlug), (std::vector<double>{1.0, 2, 3.0})); // its own current preset
  EXPECT_EQ(chunkPlug.mExtra, 7);
}

// ---- Files that do not fit. ----

namespace
{
// Works on its own copy. The size fields keep the values of the whole file, so a cut file promises
// more bytes than it has.
Bytes Prefix(Bytes bytes, std::size_t n)
{
  bytes.resize(n);
  return bytes;
}

// The layout is copied, changed and only then laid out, so every size is counted anew and the
// change is all that sets the file apart from a good one.
template <class Layout, class Change> Bytes Changed(Layout layout, Change change)
{
  change(layout);
  return layout.LayOut();
}
} // namespace

TEST_F(PresetFiles, MalformedFilesAreRefusedWithNothingChanged)
{
  const Program good{.name = "good", .values = {0.1f, 0.2f, 0.3f}};
  const Bank goodBank{.programs = {good, good}};
  const Bytes state = VersionHeader().Host(1.0).Host(2.0).Host(3.0).Host(std::int32_t{4}).bytes;
  const Program chunkProgram{.fxMagic = "FPCh", .name = "chunk", .chunk = state, .numParams = 3};
  ByteChunk presets;
  // A fresh effect is enough here: the list only has to be in the form that the plug-in itself
  // writes.
  ChunkEffect().SerializePresets(&presets);
  const Bank chunkBank{
      .fxMagic = "FBCh",
      .chunk = VersionHeader().Raw(Bytes(presets.Data(), presets.Data() + presets.Size())).bytes};
  const std::uint32_t otherID = 0x4F746872;

  struct Case
  {
    const char* what;
    Bytes file;
    // Picks the load call, and chunkPlug picks the plug-in that receives the file.
    bool bank;
    bool chunkPlug;
  };
  // The cuts fall one byte short of a boundary: 55 of a 56-byte header, 155 of a 156-byte one, 67
  // of a 68-byte record, and 95 of the 96 bytes of a chunk program. A bad program is always the
  // first of its bank, because programs read before a bad one would be kept and something would
  // then have changed.
  const Case cases[] = {
      {"program of another plug-in", Changed(good, [&](Program& p) { p.fxID = otherID; }), false,
       false},
      {"program without CcnK", Changed(good, [](Program& p) { p.chunkMagic = "CcnX"; }), false,
       false},
      {"program format version 2", Changed(good, [](Program& p) { p.version = 2; }), false, false},
      {"program of an unknown form", Changed(good, [](Program& p) { p.fxMagic = "FxCx"; }), false,
       true},
      {"chunk program to a plug-in without chunks", chunkProgram.LayOut(), false, false},
      {"program shorter than its header", Prefix(good.LayOut(), 55), false, false},
      {"program with fewer values than parameters",
       Changed(good, [](Program& p) { p.values.pop_back(); }), false, false},
      {"chunk program cut short", Prefix(chunkProgram.LayOut(), 60 + state.size() - 1), false,
       true},
      {"chunk program whose state runs short",
       Changed(chunkProgram, [](Program& p) { p.chunk.resize(p.chunk.size() - 4); }), false, true},
      {"bank of another plug-in", Changed(goodBank, [&](Bank& b) { b.fxID = otherID; }), true,
       false},
      {"bank without CcnK", Changed(goodBank, [](Bank& b) { b.chunkMagic = "CcnX"; }), true, false},
      {"bank of an unknown form", Changed(goodBank, [](Bank& b) { b.fxMagic = "FxBx"; }), true,
       true},
      {"chunk bank to a plug-in without chunks", chunkBank.LayOut(), true, false},
      {"bank shorter than its header", Prefix(goodBank.LayOut(), 155), true, false},
      {"bank whose first program is cut short", Prefix(goodBank.LayOut(), 156 + 67), true, false},
      {"bank whose first program lacks CcnK",
       Changed(goodBank, [](Bank& b) { b.programs[0].chunkMagic = "CcnX"; }), true, false},
      {"bank whose first program has format version 2",
       Changed(goodBank, [](Bank& b) { b.programs[0].version = 2; }), true, false},
      {"bank whose first program is a chunk",
       Changed(goodBank, [](Bank& b) { b.programs[0].fxMagic = "FPCh"; }), true, false},
      {"bank whose first program has another parameter count",
       Changed(goodBank, [](Bank& b) { b.programs[0].values.push_back(0.5f); }), true, false},
      {"chunk bank cut short", Prefix(chunkBank.LayOut(), chunkBank.LayOut().size() - 1), true,
       true},
  };
  for (const Case& c : cases)
  {
    // Both plug-ins are made anew for each case, so one case cannot leave state behind for the
    // next.
    ParamEffect params;
    ChunkEffect chunks;
    TestEffect& plug = c.chunkPlug ? static_cast<TestEffect&>(chunks) : params;
    MakeTwoPresets(plug);
    // Set after the presets were made, so it differs from the 0 they hold. A load that restored a
    // preset before refusing would show here.
    chunks.mExtra = 9;
    const Snapshot before = Take(plug);
    WriteBytes(dir.File("bad"), c.file);
    StrBuf path = Path("bad");
    EXPECT_FALSE(c.bank ? plug.LoadBankFromFXB(&path) : plug.LoadProgramFromFXP(&path)) << c.what;
    EXPECT_EQ(Take(plug), before) << c.what;
    EXPECT_EQ(chunks.mExtra, 9) << c.what;
    // The host must not be told of a program change when none took place.
    EXPECT_EQ(std::count(plug.mCalls.begin(), plug.mCalls.end(), "program"), 0) << c.what;
  }
}

TEST_F(PresetFiles, FilesCutAtAnyLengthAreRefused)
{
  ParamEffect params;
  ChunkEffect chunks;
  for (TestEffect* plug : {static_cast<TestEffect*>(&params), static_cast<TestEffect*>(&chunks)})
  {
    MakeTwoPresets(*plug);
    // Programs go first because the cut banks may replace presets, which would alter the plug-in
    // for whatever follows.
    for (bool bank : {false, true})
    {
      StrBuf path = Path("whole");
      ASSERT_TRUE(bank ? plug->SaveBankAsFXB(&path) : plug->SaveProgramAsFXP(&path));
      const Bytes whole = ReadBytes(path.Get());
      // Different from the saved values, so a cut program that was partly applied would show in
      // the snapshot.
      SetValues(*plug, {3.0, 3, 3.0});
      const Snapshot before = Take(*plug);
      // Starts with an empty file and ends one byte short of the whole. Each round overwrites the
      // saved file, which is why its bytes were read first.
      for (std::size_t n = 0; n < whole.size(); ++n)
      {
        WriteBytes(path.Get(), Prefix(whole, n));
        EXPECT_FALSE(bank ? plug->LoadBankFromFXB(&path) : plug->LoadProgramFromFXP(&path)) << n;
        // A cut program changes nothing; a cut bank keeps the programs it read whole.
        if (!bank)
        {
          EXPECT_EQ(Take(*plug), before) << n;
        }
      }
    }
  }
}

TEST_F(PresetFiles, ABankStopsAtTheFirstProgramThatDoesNotFit)
{
  ParamEffect plug;
  MakeTwoPresets(plug);
  Bank bank{.currentProgram = 1};
  // The second program is complete in itself, but it declares four parameters and the plug-in has
  // three. The first has been stored by the time this is found.
  bank.programs = {Program{.name = "loaded", .values = {1.0f, 1.0f, 1.0f}},
                   Program{.name = "wider", .values = {0.0f, 0.0f, 0.0f, 0.0f}}};
  WriteBytes(dir.File("stop.fxb"), bank.LayOut());
  StrBuf path = Path("stop.fxb");
  EXPECT_FALSE(plug.LoadBankFromFXB(&path));
  EXPECT_STREQ(plug.GetPresetName(0), "loaded");
  EXPECT_EQ(StoredValues(*plug.mPresets.Get(0)), (std::vector<double>{16.0, 11, 16.0}));
  EXPECT_STREQ(plug.GetPresetName(1), "second");
  EXPECT_EQ(StoredValues(*plug.mPresets.Get(1)), (std::vector<double>{-7.0, 9, 12.5}));
  // Although preset 0 was replaced, a refused parameter bank selects nothing and reports no
  // program change.
  EXPECT_EQ(std::count(plug.mCalls.begin(), plug.mCalls.end(), "program"), 0);

  // The chunk form stops where its second entry runs short: that preset keeps its state.
  ChunkEffect chunkPlug;
  MakeTwoPresets(chunkPlug);
  const Bytes secondBefore = Take(chunkPlug).chunks[1];
  Bank chunkBank{.fxMagic = "FBCh"};
  // The chunk's declared size agrees with its bytes; what is missing lies inside the list. The
  // second entry ends after its first parameter, with two doubles and mExtra still to come.
  chunkBank.chunk = VersionHeader()
                        .Host(std::int32_t{4})
                        .Text("dark")
                        .Host(true)
                        .Host(1.0)
                        .Host(2.0)
                        .Host(3.0)
                        .Host(std::int32_t{7})
                        .Host(std::int32_t{5})
                        .Text("short")
                        .Host(true)
                        .Host(4.0)
                        .bytes;
  WriteBytes(dir.File("stop-chunk.fxb"), chunkBank.LayOut());
  path = Path("stop-chunk.fxb");
  EXPECT_FALSE(chunkPlug.LoadBankFromFXB(&path));
  EXPECT_STREQ(chunkPlug.GetPresetName(0), "dark");
  EXPECT_EQ(Take(chunkPlug).chunks[1], secondBefore);
  EXPECT_EQ(Values(chunkPlug), (std::vector<double>{1.0, 2, 3.0})); // preset 0 restored
  EXPECT_EQ(chunkPlug.mExtra, 7);
}

TEST_F(PresetFiles, BankProgramsBeyondThePresetsAreSkipped)
{
  ParamEffect plug;
  MakeTwoPresets(plug);
  // Counted from zero, so this names the third program, and the plug-in has two presets.
  Bank bank{.currentProgram = 2};
  bank.programs = {Program{.name = "a", .values = {0.0f, 0.0f, 0.0f}},
                   Program{.name = "b", .values = {1.0f, 1.0f, 1.0f}},
                   Program{.name = "c", .values = {0.5f, 0.5f, 0.5f}}};
  WriteBytes(dir.File("three.fxb"), bank.LayOut());
  StrBuf path = Path("three.fxb");
  EXPECT_TRUE(plug.LoadBankFromFXB(&path));
  EXPECT_STREQ(plug.GetPresetName(1), "b");
  // Program "c" would have given 0, 6 and 0, so these values show that it did not end up in the
  // last preset.
  EXPECT_EQ(StoredValues(*plug.mPresets.Get(1)), (std::vector<double>{16.0, 11, 16.0}));
  // Program 2 has no preset to select: the last one loaded stays current.
  EXPECT_EQ(plug.mCurrentPreset, 1);
  EXPECT_EQ(Values(plug), (std::vector<double>{16.0, 11, 16.0}));
}

// A bank found by fuzzing: its one program holds the normalized value -1 for the first gain,
// which is -48 on the -16 .. 16 range. Made for the unit 'Tvx1'; the test effect's ID is put in.
TEST_F(PresetFiles, NormalizedValuesOutsideZeroToOneLeaveEveryParameterInsideItsRange)
{
  const char* const fuzzedBank =
      "Q2NuSwAAAPxGeEJrAAAAAlR2eDEAACcQAAAAAQAAAAEAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
      "AAAAAAAAAAAAAAAAAAAAAAAAQ2NuSwAAAGBGeENrAAAAAVR2eDEAACcQAAAADC0AAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
      "AAAAAAC/gAAAAAAAAD8AAAAAAAAAPwAAAAAAAAA/gAAAAAAAAAAAAAA/gAAAP4AAAD+AAAA=";
  // 260 bytes are the bank header of 156 and one program of 56 + 12 * 4 = 104. That is why the
  // plug-in below has twelve parameters and one preset: another parameter count would be refused.
  Bytes bank(260);
  DecodeBase64(fuzzedBank, bank.data(), static_cast<int>(bank.size()));
  ASSERT_EQ(U32At(bank, 4) + 8, bank.size());
  ASSERT_EQ(TextAt(bank, 16, 4), "Tvx1");
  // Writes the ID highest byte first into the bank header at offset 16. The ID in the program
  // record, at 156 + 16, is left as the data has it.
  for (int i = 0; i < 4; ++i)
    bank[16 + static_cast<std::size_t>(i)] =
        static_cast<unsigned char>(kTestEffectID >> (24 - 8 * i));
  WriteBytes(dir.File("fuzzed.fxb"), bank);

  ParamEffect plug(12, 1);
  StrBuf path = Path("fuzzed.fxb");
  ASSERT_TRUE(plug.LoadBankFromFXB(&path));
  for (int i = 0; i < plug.NParams(); ++i)
  {
    const IParam* param = plug.GetParam(i);
    EXPECT_GE(param->GetValue(), param->GetMin()) << param->GetNameForHost();
    EXPECT_LE(param->GetValue(), param->GetMax()) << param->GetNameForHost();
  }
  EXPECT_EQ(plug.GetParam(0)->GetValue(), -16.0);
  // The stored preset must hold the limited value too, or restoring it later would bring -48 back.
  EXPECT_EQ(StoredValues(*plug.mPresets.Get(0)).front(), -16.0);
}

TEST_F(PresetFiles, ProgramNamesAreCutOnWritingAndTerminatedOnReading)
{
  ParamEffect plug;
  MakeTwoPresets(plug);
  CopyText(plug.mPresets.Get(0)->mName, "A preset name of well over twenty-seven characters");
  StrBuf path = Path("long.fxp");
  ASSERT_TRUE(plug.SaveProgramAsFXP(&path));
  // Twenty-seven characters of the name, counting the space at the end, and a zero in the last of
  // the 28 bytes: the writer always leaves a terminator here.
  EXPECT_EQ(TextAt(ReadBytes(path.Get()), 28, 28),
            std::string("A preset name of well over ") + '\0');
  path = Path("long.fxb");
  ASSERT_TRUE(plug.SaveBankAsFXB(&path));
  EXPECT_EQ(TextAt(ReadBytes(path.Get()), 156 + 28, 28),
            std::string("A preset name of well over ") + '\0');

  // The first value follows this field directly, and 0.5 begins with the byte 3F, a question mark.
  // A reader that looked for a terminator would take it as a 29th letter.
  const std::string full(28, 'N'); // all 28 bytes, no terminator
  WriteBytes(dir.File("full.fxp"), Program{.name = full, .values = {0.5f, 0.5f, 0.5f}}.LayOut());
  path = Path("full.fxp");
  ASSERT_TRUE(plug.LoadProgramFromFXP(&path));
  EXPECT_EQ(std::string(plug.GetPresetName(0)), full);

  // An empty name in the file keeps the preset's own.
  WriteBytes(dir.File("unnamed.fxp"), Program{.values = {0.5f, 0.5f, 0.5f}}.LayOut());
  // The name field is all zeros here, and the preset still has the long name from the load before.
  path = Path("unnamed.fxp");
  ASSERT_TRUE(plug.LoadProgramFromFXP(&path));
  EXPECT_EQ(std::string(plug.GetPresetName(0)), full);
}

TEST_F(PresetFiles, TheGivenPathIsOpenedAsItStands)
{
  ParamEffect plug;
  MakeTwoPresets(plug);
  // Characters that a shell or a pattern would act on, but no slash, so the whole string is one
  // file name in the folder.
  const std::string name = "my $HOME ~ *.fxp; rm x";
  StrBuf path(dir.File(name).c_str());
  ASSERT_TRUE(plug.SaveProgramAsFXP(&path));
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    entries.push_back(entry.path().filename().string());
  // Exactly one entry under the exact name shows that nothing was expanded and no second file was
  // made.
  EXPECT_EQ(entries, std::vector<std::string>{name});
  EXPECT_TRUE(plug.LoadProgramFromFXP(&path));
}

TEST_F(PresetFiles, FilesThatCannotBeOpenedOrWrittenAreRefused)
{
  ParamEffect plug;
  MakeTwoPresets(plug);
  StrBuf empty;
  // The folder is never created, so opening fails for writing as well as for reading.
  StrBuf missing = Path("no-folder/file");
  for (StrBuf* path : {&empty, &missing, static_cast<StrBuf*>(nullptr)})
  {
    EXPECT_FALSE(plug.SaveProgramAsFXP(path)) << path;
    EXPECT_FALSE(plug.SaveBankAsFXB(path)) << path;
    EXPECT_FALSE(plug.LoadProgramFromFXP(path)) << path;
    EXPECT_FALSE(plug.LoadBankFromFXB(path)) << path;
  }
  // /dev/full opens normally and refuses every write as if the disk were full. A small file may
  // sit in a buffer until it is flushed or closed, so a save has to notice a failure at that point
  // too. The checks above still count when this part is skipped.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
  StrBuf full("/dev/full");
  EXPECT_FALSE(plug.SaveProgramAsFXP(&full));
  EXPECT_FALSE(plug.SaveBankAsFXB(&full));
}

// ---- Preset dumps. ----

TEST_F(PresetFiles, SourceDumpWritesEachKindAsItsLiteral)
{
  TestEffect plug(4, "1-1", 1);
  plug.GetParam(0)->InitBool("Bypass", true);
  plug.GetParam(1)->InitEnum("Mode", 3, 5);
  // The step of 0.01 does not shape the dump: the value 0.1234567 set further down is printed as
  // 0.123457.
  plug.GetParam(2)->InitDouble("Gain", -3.5, -16.0, 16.0, 0.01);
  plug.GetParam(3)->InitInt("Steps", 7, 0, 11);
  // One name for each parameter, in the order of their indexes.
  const char* names[] = {"kBypass", "kMode", "kGain", "kSteps"};
  const std::string file = dir.File("preset.txt");
  plug.DumpPresetSrcCode(file.c_str(), names);
  EXPECT_EQ(ReadText(file), "  MakePresetFromNamedParams(\"name\", 4,\n"
                            "    kBypass, true,\n"
                            "    kMode, 3,\n"
                            "    kGain, -3.500000,\n"
                            "    kSteps, 7);\n");

  // A boolean's value is true from 0.5 up; other doubles print with six decimals.
  plug.GetParam(2)->SetValue(0.1234567);
  const std::pair<double, const char*> bools[] = {{0.5, "true"}, {0.49, "false"}, {0.0, "false"}};
  for (const auto& [value, text] : bools)
  {
    plug.GetParam(0)->SetValue(value);
    // The same file is written again for each value, and the comparison expects a single dump in
    // it, so a dump has to replace the earlier contents.
    plug.DumpPresetSrcCode(file.c_str(), names);
    EXPECT_EQ(ReadText(file), std::string("  MakePresetFromNamedParams(\"name\", 4,\n"
                                          "    kBypass, ") +
                                  text +
                                  ",\n"
                                  "    kMode, 3,\n"
                                  "    kGain, 0.123457,\n"
                                  "    kSteps, 7);\n")
        << value;
  }
}

TEST_F(PresetFiles, BlobDumpOfA96ByteChunkRebuildsThePreset)
{
  ParamEffect plug(12, 1);
  // Fractions such as 1/3 use all the bits of a double, so the rebuilt chunk can only match if
  // every byte came through the text.
  for (int i = 0; i < 12; ++i)
    plug.GetParam(i)->SetValue(i % 2 ? i % 12 : 1.0 / (i + 3));
  plug.MakeDefaultPreset("-", 1);
  const std::string file = dir.File("blob.txt");
  plug.DumpPresetBlob(file.c_str());
  const std::string text = ReadText(file);
  const std::string head = "MakePresetFromBlob(\"name\", \"", tail = "\", 96);\n";
  // Twelve doubles are 96 bytes, and Base64 turns each 3 bytes into 4 characters: 96 / 3 * 4 =
  // 128. As 96 divides by 3 there is no padding.
  ASSERT_EQ(text.size(), head.size() + 128 + tail.size()) << text;
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.substr(head.size() + 128), tail);

  ParamEffect rebuilt(12, 1);
  rebuilt.MakePresetFromBlob("name", text.substr(head.size(), 128).c_str(), 96);
  EXPECT_EQ(Take(rebuilt).chunks, Take(plug).chunks);

  // No current preset: no file at all.
  plug.mCurrentPreset = 1;
  const std::string none = dir.File("none.txt");
  plug.DumpPresetBlob(none.c_str());
  EXPECT_FALSE(fs::exists(none));
}

TEST_F(PresetFiles, BankBlobDumpWritesOneLinePerPresetWithPadding)
{
  // The loop fills two of the three presets. The third keeps an empty chunk and is given only a
  // name.
  TestEffect plug(3, "1-1", 3);
  // Lengths that do not divide by 3: four bytes need two padding signs and two bytes need one. The
  // string serves as both the name and the contents.
  for (const char* bytes : {"foob", "fo"})
  {
    ByteChunk chunk;
    chunk.AppendBytes(bytes, static_cast<int>(std::strlen(bytes)));
    plug.MakePresetFromChunk(bytes, &chunk);
  }
  // A name a bank file could bring: it must stay inside its literal.
  std::strcpy(plug.mPresets.Get(2)->mName, "a\"); x(\"\\\t");
  const std::string file = dir.File("bank.txt");
  plug.DumpBankBlob(file.c_str());
  // In the name a quote and a backslash each get a backslash in front, and the tab becomes \011.
  // An octal escape takes at most three digits, so whatever follows it cannot become part of it.
  // The empty chunk is written as an empty string with length 0.
  EXPECT_EQ(ReadText(file), "MakePresetFromBlob(\"foob\", \"Zm9vYg==\", 4);\n"
                            "MakePresetFromBlob(\"fo\", \"Zm8=\", 2);\n"
                            "MakePresetFromBlob(\"a\\\"); x(\\\"\\\\\\011\", \"\", 0);\n");
}
