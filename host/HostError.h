#pragma once

#include <stdexcept>
#include <string>

namespace tovrix::host
{

// One line for the user: what was wrong with what was given. main prints it and exits non-zero.
class HostError : public std::runtime_error
{
public:
  explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

// A command line that cannot be understood; exits with the usage status (2).
class UsageError : public HostError
{
public:
  explicit UsageError(const std::string& message) : HostError(message) {}
};

} // namespace tovrix::host
