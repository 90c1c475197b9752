// IEffectBase: program and bank files in the published fxProgram and fxBank layouts, and the
// preset dumps a developer pastes into a plug-in's constructor.

#include "core/IEffectBase.h"

#include "core/Base64.h"
#include "core/TextField.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace
{
constexpr std::uint32_t FourCC(const char (&code)[5])
{
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

constexpr std::uint32_t kChunkMagic = FourCC("CcnK");
constexpr std::uint32_t kProgramParamsMagic = FourCC("FxCk");
constexpr std::uint32_t kProgramChunkMagic = FourCC("FPCh");
constexpr std::uint32_t kBankParamsMagic = FourCC("FxBk");
constexpr std::uint32_t kBankChunkMagic = FourCC("FBCh");
constexpr std::uint32_t kProgramFormatVersion = 1;
// Version 2 banks carry the current program in front of the reserved bytes.
constexpr std::uint32_t kBankFormatVersion = 2;
constexpr int kProgramNameLen = 28;
constexpr int kBankReservedLen = 124;
constexpr int kValueLen = 4;
// The byte size sits at offset 4 of a file or program record and counts the bytes after it.
constexpr int kByteSizeOffset = 4;
constexpr int kByteSizeEnd = 8;

// A program name as read from a file: all 28 bytes may be characters, so one more holds the
// terminator.
using ProgramName = std::array<char, kProgramNameLen + 1>;

void StoreBigEndian(unsigned char* at, std::uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    at[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

void AppendBigEndian(ByteChunk* out, std::uint32_t value)
{
  unsigned char bytes[4];
  StoreBigEndian(bytes, value);
  out->AppendBytes(bytes, 4);
}

void AppendBigEndian(ByteChunk* out, float value)
{
  AppendBigEndian(out, std::bit_cast<std::uint32_t>(value));
}

int ReadBigEndian(const ByteChunk& in, int pos, std::uint32_t* out)
{
  unsigned char bytes[4];
  pos = in.ReadBytes(bytes, 4, pos);
  if (pos >= 0)
  {
    *out = 0;
    for (unsigned char byte : bytes)
      *out = *out << 8 | byte;
  }
  return pos;
}

int ReadBigEndian(const ByteChunk& in, int pos, float* out)
{
  std::uint32_t bits = 0;
  pos = ReadBigEndian(in, pos, &bits);
  if (pos >= 0) *out = std::bit_cast<float>(bits);
  return pos;
}

// The position n bytes on, or -1 when they are not all there.
int Skip(const ByteChunk& in, int pos, int n)
{
  return pos < 0 || n > in.Size() - pos ? -1 : pos + n;
}

// The fields a program file, a bank file and a bank's program record all start with.
struct FxHeader
{
  std::uint32_t chunkMagic = 0;
  std::uint32_t byteSize = 0;
  std::uint32_t fxMagic = 0;
  std::uint32_t version = 0;
  std::uint32_t fxID = 0;
  std::uint32_t fxVersion = 0;
  // Parameters of a program, programs of a bank.
  std::uint32_t count = 0;
};

// Appends the common fields with a byte size of 0 and answers where they start, for
// FinishByteSize once the content follows.
int AppendHeader(ByteChunk* out, const IEffectBase& plug, std::uint32_t fxMagic,
                 std::uint32_t version, int count)
{
  const int start = out->Size();
  for (std::uint32_t field :
       {kChunkMagic, 0u, fxMagic, version, static_cast<std::uint32_t>(plug.GetUniqueID()),
        static_cast<std::uint32_t>(plug.GetEffectVersion(true)), static_cast<std::uint32_t>(count)})
    AppendBigEndian(out, field);
  return start;
}

int ReadHeader(const ByteChunk& in, int pos, FxHeader* header)
{
  for (std::uint32_t* field : {&header->chunkMagic, &header->byteSize, &header->fxMagic,
                               &header->version, &header->fxID, &header->fxVersion, &header->count})
    pos = ReadBigEndian(in, pos, field);
  return pos;
}

// The byte size of the file or record that starts at start and ends with the chunk.
void FinishByteSize(ByteChunk* out, int start)
{
  StoreBigEndian(out->Data() + start + kByteSizeOffset,
                 static_cast<std::uint32_t>(out->Size() - start - kByteSizeEnd));
}

// The header of a program, its name cut to 27 characters and zero-padded.
int AppendProgramHeader(ByteChunk* out, const IEffectBase& plug, std::uint32_t fxMagic,
                        const char* name)
{
  const int start = AppendHeader(out, plug, fxMagic, kProgramFormatVersion, plug.NParams());
  char field[kProgramNameLen] = {};
  CopyText(field, name);
  out->AppendBytes(field, kProgramNameLen);
  return start;
}

int ReadProgramHeader(const ByteChunk& in, int pos, FxHeader* header, ProgramName* name)
{
  return in.ReadBytes(name->data(), kProgramNameLen, ReadHeader(in, pos, header));
}

// One big-endian normalized float per parameter, from the plain value plainValue(i) gives.
template <class PlainValue>
void AppendNormalizedValues(ByteChunk* out, const IEffectBase& plug, PlainValue plainValue)
{
  for (int i = 0; i < plug.NParams(); ++i)
    AppendBigEndian(out, static_cast<float>(plug.GetParam(i)->GetNormalized(plainValue(i))));
}

bool NormalizedValuesFit(const ByteChunk& in, int pos, int nParams)
{
  return Skip(in, pos, kValueLen * nParams) >= 0;
}

// Sets every parameter from the floats at pos, which NormalizedValuesFit has checked.
int LoadNormalizedValues(IEffectBase& plug, const ByteChunk& in, int pos)
{
  for (int i = 0; i < plug.NParams(); ++i)
  {
    float value = 0.0f;
    pos = ReadBigEndian(in, pos, &value);
    plug.GetParam(i)->SetNormalized(value);
  }
  return pos;
}

// The chunk forms: the chunk's size, then the version header and the plug-in's bytes.
void AppendChunkBody(ByteChunk* out, ByteChunk* body)
{
  AppendBigEndian(out, static_cast<std::uint32_t>(body->Size()));
  out->AppendChunk(body);
}

// Where the plug-in's bytes start: past the chunk size and the version header, when there is
// one; -1 when the chunk the size announces runs past the end of the file.
int FindChunkBody(ByteChunk* in, int pos)
{
  std::uint32_t size = 0;
  pos = ReadBigEndian(*in, pos, &size);
  if (pos < 0 || size > static_cast<std::uint32_t>(in->Size() - pos)) return -1;
  IEffectBase::GetFormatVerFromChunk(in, &pos);
  return pos;
}

struct FileCloser
{
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens exactly the path given; null for a null or empty one.
File OpenFile(const char* path, const char* mode)
{
  return File(path && *path ? std::fopen(path, mode) : nullptr);
}

const char* PathOf(const StrBuf* fileName)
{
  return fileName ? fileName->Get() : nullptr;
}

bool ReadWholeFile(const char* path, ByteChunk* out)
{
  File file = OpenFile(path, "rb");
  if (!file) return false;
  unsigned char block[4096];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, file.get())) > 0)
  {
    // Chunk sizes are ints: a larger file is no preset.
    if (n > static_cast<std::size_t>(INT_MAX - out->Size())) return false;
    out->AppendBytes(block, static_cast<int>(n));
  }
  return !std::ferror(file.get());
}

// In one write; closing flushes, so a full disk shows there.
bool WriteWholeFile(const char* path, const ByteChunk& data)
{
  File file = OpenFile(path, "wb");
  if (!file) return false;
  const auto size = static_cast<std::size_t>(data.Size());
  const bool written = std::fwrite(data.Data(), 1, size, file.get()) == size;
  return std::fclose(file.release()) == 0 && written;
}

// A C++ string literal of the text. Preset names come from hosts and bank files, so a quote,
// backslash or control byte in one must not end the literal and run as code in the dump.
std::string QuotedLiteral(const char* text)
{
  std::string literal = "\"";
  for (const char* c = text; *c != '\0'; ++c)
  {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte == '"' || byte == '\\')
    {
      literal += '\\';
      literal += *c;
    }
    else if (byte < 0x20 || byte == 0x7F)
    {
      char octal[5];
      std::snprintf(octal, sizeof(octal), "\\%03o", byte);
      literal += octal;
    }
    else
    {
      literal += *c;
    }
  }
  return literal + '"';
}

void WriteBlobLine(std::FILE* out, const char* name, const ByteChunk& chunk)
{
  std::fprintf(out, "MakePresetFromBlob(%s, \"%s\", %i);\n", QuotedLiteral(name).c_str(),
               EncodeBase64(chunk.Data(), chunk.Size()).c_str(), chunk.Size());
}
} // namespace

bool IEffectBase::SaveProgramAsFXP(StrBuf* fileName)
{
  Mutex::Lock lock(mMutex);
  ByteChunk file;
  AppendProgramHeader(&file, *this, mStateAsChunk ? kProgramChunkMagic : kProgramParamsMagic,
                      GetPresetName(mCurrentPreset));
  if (mStateAsChunk)
  {
    ByteChunk state;
    InitChunkWithFormatVer(&state);
    if (!SerializeState(&state)) return false;
    AppendChunkBody(&file, &state);
  }
  else
    AppendNormalizedValues(&file, *this, [this](int i) { return GetParam(i)->GetValue(); });
  FinishByteSize(&file, 0);
  return WriteWholeFile(PathOf(fileName), file);
}

bool IEffectBase::SaveBankAsFXB(StrBuf* fileName)
{
  Mutex::Lock lock(mMutex);
  ByteChunk file;
  AppendHeader(&file, *this, mStateAsChunk ? kBankChunkMagic : kBankParamsMagic, kBankFormatVersion,
               NPresets());
  AppendBigEndian(&file, static_cast<std::uint32_t>(mCurrentPreset));
  file.Resize(file.Size() + kBankReservedLen);
  if (mStateAsChunk)
  {
    ByteChunk bank;
    InitChunkWithFormatVer(&bank);
    if (!SerializePresets(&bank)) return false;
    AppendChunkBody(&file, &bank);
  }
  else
  {
    for (int i = 0; i < NPresets(); ++i)
    {
      const IPreset* preset = mPresets.Get(i);
      const int start = AppendProgramHeader(&file, *this, kProgramParamsMagic, preset->mName);
      // The stored values, read as a parameter state chunk; 0 where it is shorter.
      AppendNormalizedValues(&file, *this,
                             [preset](int j)
                             {
                               double value = 0.0;
                               preset->mChunk.ReadValue(&value,
                                                        j * static_cast<int>(sizeof(double)));
                               return value;
                             });
      FinishByteSize(&file, start);
    }
  }
  FinishByteSize(&file, 0);
  return WriteWholeFile(PathOf(fileName), file);
}

bool IEffectBase::LoadProgramFromFXP(StrBuf* fileName)
{
  Mutex::Lock lock(mMutex);
  ByteChunk file;
  if (!ReadWholeFile(PathOf(fileName), &file)) return false;
  FxHeader header;
  ProgramName name{};
  int pos = ReadProgramHeader(file, 0, &header, &name);
  if (pos < 0 || header.chunkMagic != kChunkMagic || header.version != kProgramFormatVersion ||
      header.fxID != static_cast<std::uint32_t>(mUniqueID))
    return false;

  if (header.fxMagic == kProgramChunkMagic && mStateAsChunk)
  {
    pos = FindChunkBody(&file, pos);
    if (pos < 0) return false;
    // A state that does not read back whole must not leave the parameters half-set.
    ByteChunk before;
    SerializeState(&before);
    if (UnserializeState(&file, pos) <= 0)
    {
      UnserializeState(&before, 0);
      return false;
    }
  }
  else if (header.fxMagic == kProgramParamsMagic)
  {
    if (!NormalizedValuesFit(file, pos, NParams())) return false;
    LoadNormalizedValues(*this, file, pos);
  }
  else
    return false;

  ModifyCurrentPreset(name.data());
  RestorePreset(mCurrentPreset);
  InformHostOfProgramChange();
  return true;
}

bool IEffectBase::LoadBankFromFXB(StrBuf* fileName)
{
  Mutex::Lock lock(mMutex);
  ByteChunk file;
  if (!ReadWholeFile(PathOf(fileName), &file)) return false;
  FxHeader header;
  std::uint32_t currentProgram = 0;
  int pos = ReadBigEndian(file, ReadHeader(file, 0, &header), &currentProgram);
  pos = Skip(file, pos, kBankReservedLen);
  if (pos < 0 || header.chunkMagic != kChunkMagic ||
      header.fxID != static_cast<std::uint32_t>(mUniqueID))
    return false;

  if (header.fxMagic == kBankChunkMagic && mStateAsChunk)
  {
    pos = FindChunkBody(&file, pos);
    // A bank that runs short keeps the presets read before the entry it stopped at.
    if (pos < 0 || UnserializePresets(&file, pos) <= 0) return false;
    InformHostOfProgramChange();
    return true;
  }
  if (header.fxMagic != kBankParamsMagic) return false;

  // Programs beyond the presets would all land in the preset selected last: skipped.
  const int nPrograms = std::min(static_cast<int>(header.count), NPresets());
  for (int i = 0; i < nPrograms; ++i)
  {
    FxHeader program;
    ProgramName name{};
    pos = ReadProgramHeader(file, pos, &program, &name);
    if (pos < 0 || program.chunkMagic != kChunkMagic || program.version != kProgramFormatVersion ||
        program.fxMagic != kProgramParamsMagic || static_cast<int>(program.count) != NParams() ||
        !NormalizedValuesFit(file, pos, NParams()))
      return false;
    RestorePreset(i);
    pos = LoadNormalizedValues(*this, file, pos);
    ModifyCurrentPreset(name.data());
  }
  RestorePreset(static_cast<int>(currentProgram));
  InformHostOfProgramChange();
  return true;
}

void IEffectBase::DumpPresetSrcCode(const char* fileName, const char** paramEnumNames)
{
  Mutex::Lock lock(mMutex);
  File file = OpenFile(fileName, "w");
  if (!file) return;
  std::FILE* out = file.get();
  std::fprintf(out, "  MakePresetFromNamedParams(\"name\", %d", NParams());
  for (int i = 0; i < NParams(); ++i)
  {
    const IParam* param = GetParam(i);
    const double value = param->GetValue();
    std::fprintf(out, ",\n    %s, ", paramEnumNames[i]);
    switch (param->Type())
    {
    case IParam::kParamBool:
      std::fputs(value >= 0.5 ? "true" : "false", out);
      break;
    case IParam::kParamInt:
    case IParam::kParamEnum:
      std::fprintf(out, "%d", static_cast<int>(value));
      break;
    default:
      std::fprintf(out, "%.6f", value);
    }
  }
  std::fputs(");\n", out);
}

void IEffectBase::DumpPresetBlob(const char* fileName)
{
  Mutex::Lock lock(mMutex);
  const IPreset* preset = mPresets.Get(mCurrentPreset);
  if (!preset) return;
  if (File file = OpenFile(fileName, "w")) WriteBlobLine(file.get(), "name", preset->mChunk);
}

void IEffectBase::DumpBankBlob(const char* fileName)
{
  Mutex::Lock lock(mMutex);
  File file = OpenFile(fileName, "w");
  if (!file) return;
  for (int i = 0; i < NPresets(); ++i)
    WriteBlobLine(file.get(), mPresets.Get(i)->mName, mPresets.Get(i)->mChunk);
}
