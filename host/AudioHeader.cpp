#include "AudioHeader.h"

#include <array>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrix::host
{
namespace
{

// Streaming writers (sox, ffmpeg, libsndfile on a pipe) put the largest size they can, or
// nearly, where the true one goes.
constexpr std::uint64_t kPlaceholderBytes = 0x7FFFF000;
// Enough for any real header; a file of endless tiny chunks is not walked to its end.
constexpr int kMaxChunks = 256;

struct Chunk
{
  std::array<char, 4> id{};
  std::uint32_t size = 0;
  off_t body = 0;
};

std::uint32_t little(const unsigned char* b)
{
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint32_t big(const unsigned char* b)
{
  return (static_cast<std::uint32_t>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

bool readAt(int fd, off_t at, void* into, std::size_t size)
{
  return ::pread(fd, into, size, at) == static_cast<ssize_t>(size);
}

// Walks the chunks after a 12-byte RIFF or FORM header, handing each to `visit` until it answers
// true (found what it wanted) or the chunks run out.
template <typename Visit> void walk(int fd, bool bigEndian, off_t end, Visit visit)
{
  off_t at = 12;
  for (int n = 0; n < kMaxChunks && at + 8 <= end; ++n)
  {
    unsigned char head[8];
    if (!readAt(fd, at, head, sizeof(head))) return;
    Chunk c;
    std::memcpy(c.id.data(), head, 4);
    c.size = bigEndian ? big(head + 4) : little(head + 4);
    c.body = at + 8;
    if (visit(c)) return;
    at = c.body + static_cast<off_t>(c.size) + (c.size & 1);
  }
}

bool is(const Chunk& c, const char* id)
{
  return std::memcmp(c.id.data(), id, 4) == 0;
}

std::optional<std::uint64_t> wavFrames(int fd, off_t end)
{
  std::uint32_t blockAlign = 0;
  std::optional<std::uint64_t> frames;
  walk(fd, false, end,
       [&](const Chunk& c)
       {
         unsigned char fmt[14];
         if (is(c, "fmt ") && c.size >= sizeof(fmt) && readAt(fd, c.body, fmt, sizeof(fmt)))
           blockAlign = fmt[12] | (fmt[13] << 8);
         if (!is(c, "data")) return false;
         if (blockAlign > 0 && c.size < kPlaceholderBytes) frames = c.size / blockAlign;
         return true;
       });
  return frames;
}

std::optional<std::uint64_t> aiffFrames(int fd, off_t end)
{
  std::optional<std::uint64_t> frames;
  walk(fd, true, end,
       [&](const Chunk& c)
       {
         unsigned char comm[8];
         if (!is(c, "COMM")) return false;
         if (c.size >= sizeof(comm) && readAt(fd, c.body, comm, sizeof(comm)))
         {
           const std::uint64_t channels = (comm[0] << 8) | comm[1];
           const std::uint64_t count = big(comm + 2);
           const std::uint64_t bytes = count * channels * ((((comm[6] << 8) | comm[7]) + 7) / 8);
           if (bytes < kPlaceholderBytes) frames = count;
         }
         return true;
       });
  return frames;
}

} // namespace

std::optional<std::uint64_t> headerFrames(int fd)
{
  struct stat st
  {
  };
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  unsigned char head[12];
  if (!readAt(fd, 0, head, sizeof(head))) return std::nullopt;
  if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0)
    return wavFrames(fd, st.st_size);
  if (std::memcmp(head, "FORM", 4) == 0 &&
      (std::memcmp(head + 8, "AIFF", 4) == 0 || std::memcmp(head + 8, "AIFC", 4) == 0))
    return aiffFrames(fd, st.st_size);
  return std::nullopt;
}

} // namespace tovrix::host
