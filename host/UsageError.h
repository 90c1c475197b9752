#pragma once

#include "HostError.h"

namespace tovrix::host
{

// A command line that cannot be understood; exits with the usage status (2).
class UsageError : public HostError
{
public:
  explicit UsageError(const std::string& message) : HostError(message) {}
};

} // namespace tovrix::host
