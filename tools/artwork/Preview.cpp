/*
 * Turns parameter values into one picture of the panel. Each control's plain value is normalized
 * to its parameter's range, then becomes a frame number and finally a row offset into that
 * control's strip. The chosen frames are laid over the background at natural size, and only the
 * finished panel is enlarged and written, so an unreadable picture ends the run before any output.
 */
#include "Preview.h"

#include "ImagingKit/KitBlit.h"
#include "ImagingKit/KitMemBitmap.h"
#include "ImagingKit/KitModes.h"
#include "ImagingKit/KitPNG.h"

#include <cstdio>
#include <memory>

namespace artwork
{
namespace
{

std::unique_ptr<KitBitmap> load(const std::string& dir, Picture id)
{
  const std::string path = dir + "/" + std::string(pictureInfo(id).file);
  std::unique_ptr<KitBitmap> bm(KitLoadPNG(path.c_str()));
  // Names the path here, so callers need only pass the failure on.
  if (!bm) std::fprintf(stderr, "artwork: cannot read %s\n", path.c_str());
  return bm;
}

} // namespace

PlainValues defaultValues()
{
  PlainValues v{};
  for (std::size_t i = 0; i < kParameters.size(); ++i)
    v[i] = kParameters[i].defaultValue;
  return v;
}

int frameFor(int frames, double normalized)
{
  if (frames < 2) return 1;
  // Adding a half before truncating rounds to the nearest step: 12 frames at 0.5 give 11 * 0.5 +
  // 0.5 = 6, hence frame 7.
  const auto i = static_cast<long long>(static_cast<double>(frames - 1) * normalized + 0.5);
  return i < 0 ? 1 : i >= frames ? frames : static_cast<int>(i) + 1;
}

bool composePreview(const std::string& imageDir, const PlainValues& values, int zoom,
                    const std::string& outFile)
{
  KitMemBitmap panel(kPanelWidth, kPanelHeight);
  const auto bg = load(imageDir, Picture::Background);
  if (!bg) return false;
  // Must come before the controls, since it overwrites the whole panel.
  KitBlit(&panel, bg.get(), 0, 0, 0, 0, kPanelWidth, kPanelHeight, 1.0f, KIT_BLIT_MODE_COPY);
  for (const Control& control : kControls)
  {
    const PictureInfo& info = pictureInfo(control.picture);
    const auto strip = load(imageDir, control.picture);
    if (!strip) return false;
    const ParameterInfo& p = kParameters[static_cast<std::size_t>(control.parameter)];
    const double normalized = (values[static_cast<std::size_t>(control.parameter)] - p.minValue) /
                              (p.maxValue - p.minValue);
    const int frame = frameFor(info.frames, normalized);
    // Frames are stacked downwards, so frame 7 of a 67-pixel-high strip starts at row 402.
    KitBlit(&panel, strip.get(), control.x, control.y, 0, (frame - 1) * info.frameHeight,
            info.width, info.frameHeight, 1.0f, KIT_BLIT_MODE_COPY | KIT_BLIT_USE_ALPHA);
  }
  KitMemBitmap out(kPanelWidth * zoom, kPanelHeight * zoom);
  KitScaledBlit(&out, &panel, 0, 0, out.getWidth(), out.getHeight(), 0.0f, 0.0f,
                static_cast<float>(kPanelWidth), static_cast<float>(kPanelHeight), 1.0f,
                KIT_BLIT_MODE_COPY);
  if (KitWritePNG(outFile.c_str(), &out)) return true;
  std::fprintf(stderr, "artwork: cannot write %s\n", outFile.c_str());
  return false;
}

} // namespace artwork
