// The LV2 side of the host: the lilv world with every installed plug-in, and the URID map all
// instances share. It must outlive every Lv2Effect opened from it.
#pragma once

#include "UridMap.h"

#include <lilv/lilv.h>

#include <array>
#include <memory>

enum class Lv2PortClass : unsigned
{
  kAudio,
  kControl,
  kAtom,
  kInput,
  kOutput
};

class Lv2World
{
public:
  Lv2World();

  // Adds the plug-ins of the bundle folder at this path (e.g. one in the build tree); throws
  // std::runtime_error when it holds none.
  void LoadBundle(const char* path);

  // The installed plug-in with this URI; throws std::runtime_error when there is none.
  const LilvPlugin& Plugin(const char* uri) const;

  // The plug-in's port with this symbol, or null.
  const LilvPort* PortBySymbol(const LilvPlugin& plugin, const char* symbol) const;

  bool PortIs(const LilvPlugin& plugin, const LilvPort& port, Lv2PortClass portClass) const;

  UridMap& Urids() { return mUrids; }

private:
  struct WorldFree
  {
    void operator()(LilvWorld* world) const { lilv_world_free(world); }
  };
  struct NodeFree
  {
    void operator()(LilvNode* node) const { lilv_node_free(node); }
  };
  using Node = std::unique_ptr<LilvNode, NodeFree>;

  Node Uri(const char* uri) const;

  std::unique_ptr<LilvWorld, WorldFree> mWorld;
  std::array<Node, 5> mPortClasses; // indexed by Lv2PortClass
  UridMap mUrids;
};
