/*
 * Takes the first "model name" value from /proc/cpuinfo.
 */
#include "ProcessorModel.h"

#include <fstream>

std::string processorModel()
{
  std::ifstream cpuinfo("/proc/cpuinfo");
  const std::string key = "model name";
  for (std::string line; std::getline(cpuinfo, line);)
    if (line.compare(0, key.size(), key) == 0)
      if (const auto colon = line.find(':'); colon != std::string::npos)
        return line.substr(line.find_first_not_of(" \t", colon + 1));
  // Reached when the file cannot be read or has no such line.
  return "unknown processor";
}
