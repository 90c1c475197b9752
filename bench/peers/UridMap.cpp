#include "UridMap.h"

UridMap::UridMap() : mFeature{this, &UridMap::MapCallback} {}

LV2_URID UridMap::Map(const char* uri)
{
  // URID 0 means "no URID", so numbering starts at 1.
  const auto next = static_cast<LV2_URID>(mIds.size() + 1);
  return mIds.try_emplace(uri, next).first->second;
}

LV2_URID UridMap::MapCallback(LV2_URID_Map_Handle handle, const char* uri)
{
  return static_cast<UridMap*>(handle)->Map(uri);
}
