#pragma once

#include <lv2/core/lv2.h>

#include <cstring>

// The data of the host's feature of that URI, or null when the list (which may be null) does not
// hold it; an entry without a URI is passed over. The plug-in's and the editor's instantiate both
// read their features through it.
inline const void* FindFeature(const LV2_Feature* const* features, const char* uri)
{
  for (const LV2_Feature* const* f = features; f && *f; ++f)
  {
    if ((*f)->URI != nullptr && std::strcmp((*f)->URI, uri) == 0) return (*f)->data;
  }
  return nullptr;
}
