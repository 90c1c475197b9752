// Storage for the per-process registries of the library (constant strings, bundles, components,
// instances, event listeners). Each is built on first use and never destroyed: host and bundle
// code may still call in from static destructors at exit, in any order, as they may with a
// system framework. What a registry holds stays reachable, so leak checkers see no loss.
#pragma once

namespace cf
{

template <class T> T& processLifetime()
{
  union Storage
  {
    T value;
    Storage() : value() {}
    ~Storage() {}
  };
  static Storage storage;
  return storage.value;
}

} // namespace cf
