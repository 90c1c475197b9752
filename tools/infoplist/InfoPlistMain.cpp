// Writes one bundle's Contents/Info.plist. Built once per bundle against that bundle's
// description header (INFOPLIST_DESCRIPTION_HEADER, the record INFOPLIST_DESCRIPTION) and run
// by the build: infoplist OUT EXECUTABLE ENTRY_POINT [FACTORY_FUNCTION].
#include "ComponentInfoPlist.h"

#include INFOPLIST_DESCRIPTION_HEADER

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
  if (argc != 4 && argc != 5)
  {
    std::fprintf(stderr, "usage: %s OUT.plist EXECUTABLE ENTRY_POINT [FACTORY_FUNCTION]\n",
                 argv[0]);
    return 2;
  }
  std::string error;
  if (!WriteComponentInfoPlist(INFOPLIST_DESCRIPTION, {argv[2], argv[3], argc == 5 ? argv[4] : ""},
                               argv[1], error))
  {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
