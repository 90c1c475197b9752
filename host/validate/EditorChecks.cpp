#include "EditorChecks.h"

#include "Editor.h"
#include "HeapUsage.h"
#include "HostError.h"
#include "RenderRig.h"

#include <ImagingKit/KitPNG.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

namespace tovrix::host::validate
{
namespace
{

// With ten openings the scale rule in the loop picks 2 for i = 4 and i = 9, the fifth and the
// tenth. HeapRecord leaves the first two rounds out, which leaves eight to judge.
constexpr int kOpenings = 10;
constexpr int kOpeningsWhileRendering = 4;
constexpr UInt32 kAudioBlock = 64;

// A folder of the test's own for the pictures, removed with everything in it.
class PictureFolder
{
public:
  PictureFolder()
  {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tovrix-validate-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so pattern holds the real folder name only
    // after this call.
    if (!::mkdtemp(pattern.data())) throw HostError("cannot make a folder for the pictures");
    mPath = pattern;
  }
  ~PictureFolder()
  {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec, so nothing is thrown out of the
    // destructor.
    std::filesystem::remove_all(mPath, ec);
  }
  // The destructor removes the folder, so a copy going out of scope would delete it under the
  // other owner.
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;

  std::string picture() const { return (mPath / "editor.png").string(); }

private:
  std::filesystem::path mPath;
};

// Opens the editor as a Cocoa host does (the host's editor piece: the CocoaUI property, the
// factory class by name, a window, the redraw timer run), reads what it drew and closes it.
void openDrawAndClose(Check& check, AudioUnit unit, int scale, const PictureFolder& folder,
                      const std::string& what)
{
  check.step(what);
  const EditorPicture picture = showEditor(unit, scale, {}, folder.picture());
  const std::unique_ptr<KitBitmap> pixels(KitLoadPNG(folder.picture().c_str()));
  // The null test comes first, because the size tests read through the pointer. The sizes above
  // zero also guarantee that the first pixel used below exists.
  if (!check.expect(pixels && pixels->getWidth() == picture.width &&
                        pixels->getHeight() == picture.height && picture.width > 0 &&
                        picture.height > 0,
                    what + ": no picture of the editor's window"))
    return;
  // Something was painted: not every pixel is the same.
  const KitPixel* first = pixels->getBits();
  bool varied = false;
  // Each pixel is compared with the top left one, and both loops end at the first difference. Rows
  // are stepped by the row span, which may be larger than the width.
  for (int y = 0; y < pixels->getHeight() && !varied; ++y)
    for (int x = 0; x < pixels->getWidth() && !varied; ++x)
      varied = std::memcmp(first, pixels->getBits() + y * pixels->getRowSpan() + x,
                           sizeof(KitPixel)) != 0;
  check.expect(varied, what + ": the editor's window is one flat colour");
}

} // namespace

void checkEditorOpenClose(Check& check, const Session& session)
{
  const FreshUnit fresh(session);
  if (!fresh.facts.hasEditor)
  {
    check.note("the unit offers no Cocoa editor (CocoaUI refused): nothing to open");
    return;
  }
  const PictureFolder folder;
  HeapRecord heap(kOpenings);
  using Clock = std::chrono::steady_clock;
  double firstMs = 0;
  double laterMs = 0;
  for (int i = 0; i < kOpenings; ++i)
  {
    const auto start = Clock::now();
    // Mostly at scale 1; two of the openings at the backing scale 2 of a Retina screen, the
    // first of them second, so that the first two rounds are the first at each scale.
    const int scale = i % 5 == 1 ? 2 : 1;
    openDrawAndClose(check, fresh.unit(), scale, folder,
                     "opening the editor at scale " + std::to_string(scale) + ", time " +
                         std::to_string(i + 1));
    (i == 0 ? firstMs : laterMs) +=
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    heap.mark();
  }
  check.expect(!heap.leaks(), "opening and closing the editor: " + heap.describe());
  char text[96];
  std::snprintf(text, sizeof(text), "first opening %.1f ms, later ones %.1f ms on average; ",
                firstMs, laterMs / (kOpenings - 1));
  // For TOVRIX what the first two openings keep is its drawing buffer for a scale 2 window, which
  // its graphics context holds from the first such opening until the unit closes.
  check.note(text + heap.describe());
}

void checkEditorWhileRendering(Check& check, const Session& session)
{
  const FreshUnit fresh(session);
  if (!fresh.facts.hasEditor)
  {
    check.note("the unit offers no Cocoa editor (CocoaUI refused): nothing to open");
    return;
  }
  // Plain names rather than a structured binding: the audio thread's lambda captures them.
  const std::pair<UInt32, UInt32> channels = fresh.facts.widestConfiguration();
  const UInt32 inputs = channels.first, outputs = channels.second;
  auto random = session.random("editor while rendering");
  const Signal input = noise(random, inputs, 48000);
  RenderRig rig(fresh.unit(), {48000.0, inputs, outputs, 512}, input);

  // The audio thread's own record, read only once it has stopped.
  struct AudioRecord
  {
    long renders = 0;
    OSStatus failure = noErr;
    std::string dirty;
  } audio;
  // Relaxed order is enough, since the flag carries no data: the join is what makes the audio
  // record visible to this thread.
  std::atomic<bool> stop{false};
  std::thread renderer(
      [&]
      {
        BufferList buffers(outputs, kAudioBlock, true);
        // The time stamp counts sample frames and moves on by one block a render: 0, 64, 128.
        for (double t = 0; !stop.load(std::memory_order_relaxed); t += kAudioBlock)
        {
          const OSStatus r = rig.renderOnce(RenderCall::FastDispatch, sampleTimeStamp(t), 0,
                                            kAudioBlock, buffers.get());
          ++audio.renders;
          // Only the first failure is kept, and rendering goes on after it.
          if (r != noErr && audio.failure == noErr) audio.failure = r;
          // The outer condition ends the search after the first bad sample, so later renders
          // neither scan nor overwrite the message. Zero and normal values pass; NaN, infinity and
          // subnormals do not.
          for (UInt32 c = 0; c < outputs && audio.dirty.empty(); ++c)
            for (UInt32 i = 0; i < kAudioBlock; ++i)
            {
              const int kind = std::fpclassify(buffers.channel(c)[i]);
              if (kind != FP_NORMAL && kind != FP_ZERO)
              {
                audio.dirty = "a sample of render " + std::to_string(audio.renders) +
                              " is not finite or subnormal";
                break;
              }
            }
        }
      });

  const PictureFolder folder;
  try
  {
    for (int i = 0; i < kOpeningsWhileRendering; ++i)
      openDrawAndClose(check, fresh.unit(), 1, folder,
                       "opening the editor while rendering, time " + std::to_string(i + 1));
  }
  catch (...)
  {
    // Destroying a thread that is still joinable ends the process, and this one uses locals by
    // reference. It is therefore stopped and joined before the exception leaves the function.
    stop = true;
    renderer.join();
    throw;
  }
  stop = true;
  // The record is plain data without a lock, so it may be read only from here on.
  renderer.join();
  check.expect(audio.failure == noErr,
               "a render while the editor opened answered " + answerText(audio.failure));
  check.expect(audio.dirty.empty(), audio.dirty);
  check.note(std::to_string(audio.renders) + " renders of " + std::to_string(kAudioBlock) +
             " frames meanwhile");
}

} // namespace tovrix::host::validate
