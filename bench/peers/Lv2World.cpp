/*
 * Keeps one lilv world, filled with the installed plug-ins at construction and with further
 * bundles by LoadBundle, and answers plug-in and port look-ups from it. The port-class nodes are
 * built once, so PortIs only indexes them.
 */
#include "Lv2World.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>

#include <stdexcept>
#include <string>

Lv2World::Lv2World() : mWorld(lilv_world_new())
{
  if (!mWorld) throw std::runtime_error("lilv could not create a world");
  lilv_world_load_all(mWorld.get());
  // The order must follow Lv2PortClass, whose value PortIs uses as index: kAtom is 2, the third
  // node.
  mPortClasses = {Uri(LV2_CORE__AudioPort), Uri(LV2_CORE__ControlPort), Uri(LV2_ATOM__AtomPort),
                  Uri(LV2_CORE__InputPort), Uri(LV2_CORE__OutputPort)};
}

void Lv2World::LoadBundle(const char* path)
{
  // lilv takes a bundle as a file URI that ends in a slash.
  const std::string folder = std::string(path) + "/";
  const Node bundle(lilv_new_file_uri(mWorld.get(), nullptr, folder.c_str()));
  // Success is judged by the plug-in count alone: 12 before and 12 after throws, 13 after passes.
  const unsigned before = lilv_plugins_size(lilv_world_get_all_plugins(mWorld.get()));
  lilv_world_load_bundle(mWorld.get(), bundle.get());
  if (lilv_plugins_size(lilv_world_get_all_plugins(mWorld.get())) == before)
    throw std::runtime_error(std::string("no LV2 plug-ins in bundle ") + path);
}

Lv2World::Node Lv2World::Uri(const char* uri) const
{
  return Node(lilv_new_uri(mWorld.get(), uri));
}

const LilvPlugin& Lv2World::Plugin(const char* uri) const
{
  const Node node = Uri(uri);
  const LilvPlugin* plugin =
      lilv_plugins_get_by_uri(lilv_world_get_all_plugins(mWorld.get()), node.get());
  if (!plugin) throw std::runtime_error(std::string("LV2 plug-in not installed: ") + uri);
  // The world owns the plug-in, so the reference must not outlive this object.
  return *plugin;
}

const LilvPort* Lv2World::PortBySymbol(const LilvPlugin& plugin, const char* symbol) const
{
  const Node node(lilv_new_string(mWorld.get(), symbol));
  return lilv_plugin_get_port_by_symbol(&plugin, node.get());
}

bool Lv2World::PortIs(const LilvPlugin& plugin, const LilvPort& port, Lv2PortClass portClass) const
{
  return lilv_port_is_a(&plugin, &port, mPortClasses[static_cast<unsigned>(portClass)].get());
}
