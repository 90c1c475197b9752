#pragma once

#include <stdexcept>
#include <string>

namespace tovrix::host
{

// One line for the user: what was wrong with what was given (the unit it was given, a request the
// unit refused). tovrix's main prints it and exits non-zero.
class HostError : public std::runtime_error
{
public:
  explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace tovrix::host
