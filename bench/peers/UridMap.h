// The URID map feature a host gives LV2 plug-ins: each URI gets a number of its own, stable for
// the life of the map.
#pragma once

#include <lv2/urid/urid.h>

#include <string>
#include <unordered_map>

class UridMap
{
public:
  UridMap();
  UridMap(const UridMap&) = delete;
  UridMap& operator=(const UridMap&) = delete;

  LV2_URID Map(const char* uri);

  // The feature's data; points into this object, which must outlive every plug-in given it.
  LV2_URID_Map* Feature() { return &mFeature; }

private:
  static LV2_URID MapCallback(LV2_URID_Map_Handle handle, const char* uri);

  std::unordered_map<std::string, LV2_URID> mIds;
  LV2_URID_Map mFeature;
};
