#pragma once

#include <string>
#include <vector>

namespace tovrix::host
{

// Refuses, before anything is read or written, a command whose output is one of its inputs or
// whose outputs are one file: the same device and inode, also when reached through another name
// (a hard or symbolic link, "./x" for "x"). "-" as an input is standard input. Empty names are
// skipped (an option not given).
void checkDistinctFiles(const std::vector<std::string>& inputs,
                        const std::vector<std::string>& outputs);

} // namespace tovrix::host
