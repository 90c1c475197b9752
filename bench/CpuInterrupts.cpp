/*
 * Reads one processor's column of /proc/interrupts and pins threads, so that two readings around
 * pinned work concern the same processor.
 */
#include "CpuInterrupts.h"

#include <sched.h>

#include <fstream>
#include <sstream>
#include <string>

long interruptsOn(int cpu)
{
  std::ifstream file("/proc/interrupts");
  std::string line;
  if (cpu < 0 || !std::getline(file, line)) return -1;
  // The header names the columns "CPU0 CPU1 ..."; a row is "NAME: count count ... description".
  std::istringstream header(line);
  // Offline processors have no column, so position and number can differ.
  int column = -1;
  std::string name;
  for (int i = 0; header >> name; ++i)
    if (name == "CPU" + std::to_string(cpu)) column = i;
  if (column < 0) return -1;
  long total = 0;
  while (std::getline(file, line))
  {
    std::istringstream row(line);
    std::string label;
    row >> label;
    long count = 0;
    // For column 1, "9: 10 20 x" adds 20; a row with fewer counts adds nothing.
    for (int i = 0; i <= column && row >> count; ++i)
      if (i == column) total += count;
  }
  return total;
}

int pinToCurrentCpu()
{
  const int cpu = sched_getcpu();
  if (cpu < 0) return -1;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  return sched_setaffinity(0, sizeof set, &set) == 0 ? cpu : -1;
}
