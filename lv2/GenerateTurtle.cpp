// Writes the Turtle files of a plug-in's LV2 bundle from an instance of the plug-in itself:
//   <generator> BUNDLE_DIR BINARY_NAME [UI_BINARY_NAME]
// gives BUNDLE_DIR/manifest.ttl, BUNDLE_DIR/<binary's stem>.ttl and BUNDLE_DIR/presets.ttl; with a
// UI binary, the plug-ins name the editor in it as their UI. Each
// file is written beside its place and renamed into it, so a failed run leaves no half file.
#include "lv2/IEffectLV2.h"
#include "lv2/LV2Turtle.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
bool WriteFile(const std::filesystem::path& path, const std::string& text)
{
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush())
    {
      std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error)
  {
    std::fprintf(stderr, "cannot rename %s to %s: %s\n", temporary.c_str(), path.c_str(),
                 error.message().c_str());
    return false;
  }
  return true;
}
} // namespace

int main(int argc, char** argv)
{
  if (argc != 3 && argc != 4)
  {
    std::fprintf(stderr, "usage: %s BUNDLE_DIR BINARY_NAME [UI_BINARY_NAME]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path bundle = argv[1];
  const std::string binary = argv[2];
  const std::string uiBinary = argc == 4 ? argv[3] : "";
  const std::unique_ptr<IEffectLV2> plug = MakePlug();
  plug->PruneUninitializedPresets();
  const std::string pluginsFile = std::filesystem::path(binary).stem().string() + ".ttl";
  const std::string presetsFile = "presets.ttl";

  std::ostringstream manifest;
  LV2Turtle::WriteManifest(manifest, *plug, binary, pluginsFile, presetsFile, uiBinary);
  std::ostringstream plugins;
  LV2Turtle::WritePlugins(plugins, *plug, !uiBinary.empty());
  std::ostringstream presets;
  if (!LV2Turtle::WritePresets(presets, *plug))
  {
    std::fprintf(stderr, "a factory preset of %s does not restore\n", plug->GetEffectName());
    return 1;
  }
  return WriteFile(bundle / "manifest.ttl", manifest.str()) &&
                 WriteFile(bundle / pluginsFile, plugins.str()) &&
                 WriteFile(bundle / presetsFile, presets.str())
             ? 0
             : 1;
}
