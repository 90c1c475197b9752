#pragma once

#include <string>

namespace tovrix::host
{

// The TOVRIX.component used when no other bundle is named: the one installed beside this program
// when it is an installed tovrix, else the one built with it.
std::string defaultBundlePath();

} // namespace tovrix::host
