/*
 * Wraps the caller's bytes in a reference-counted handle without copying them. They must stay
 * valid until the last release, when the destructor passes them to the release callback, if one
 * was given.
 */
#include "CGObjects.h"

CGDataProvider::~CGDataProvider()
{
  if (releaseData != nullptr) releaseData(info, data, size);
}

CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback release)
{
  if (data == nullptr) return nullptr;
  auto* provider = new CGDataProvider();
  provider->info = info;
  provider->data = data;
  provider->size = size;
  provider->releaseData = release;
  return provider;
}

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider)
{
  return CGRetainObject(provider);
}

void CGDataProviderRelease(CGDataProviderRef provider)
{
  CGReleaseObject(provider);
}
