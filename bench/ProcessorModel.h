#pragma once

#include <string>

// The processor's model name as the system reports it, e.g. "AMD EPYC", or "unknown processor":
// benchmark figures mean little without it.
std::string processorModel();
