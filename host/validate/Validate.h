#pragma once

#include "UnitInstance.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace tovrix::host
{

// The conformance run of `tovrix validate`: loads the bundle through `door`, every instance of
// every test, and drives it only through the Audio Unit API (and the Cocoa view factory), test by
// test, printing each test's name and result and a summary to `out`. Random values come from
// `seed`; only the tests whose names contain `only` run (all of them for ""); when no name contains
// `only`, a usage error says so before anything runs. Answers whether every test that ran passed.
bool validateBundle(const std::string& bundlePath, Door door, std::uint64_t seed,
                    const std::string& only, std::FILE* out);

} // namespace tovrix::host
