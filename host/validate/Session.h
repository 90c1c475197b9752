#pragma once

#include "UnitFacts.h"
#include "UnitInstance.h"

#include <cstdint>
#include <random>
#include <string>

namespace tovrix::host::validate
{

// What every test of one conformance run shares: the bundle, the door it is opened through and
// the seed. Each test runs in a
// process of its own that starts with the bundle not yet loaded.
struct Session
{
  std::string bundlePath;
  Door door = Door::AudioComponent;
  std::uint64_t seed = 0;

  // A generator of the test's own, so a test draws the same values for a seed whichever tests
  // ran before it, in any build (FNV-1a of the name, not std::hash).
  std::mt19937_64 random(const std::string& test) const
  {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const unsigned char c : test)
      h = (h ^ c) * 0x100000001b3ULL;
    return std::mt19937_64(seed ^ h);
  }
};

// A freshly opened instance and what it says about itself, as most tests begin.
struct FreshUnit
{
  explicit FreshUnit(const Session& session)
      : instance(session.bundlePath, session.door), facts(learnFacts(instance))
  {
  }
  AudioUnit unit() const { return instance.unit(); }

  UnitInstance instance;
  UnitFacts facts;
};

} // namespace tovrix::host::validate
