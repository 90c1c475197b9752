#pragma once

#include "Status.h"

#include <AudioUnit/AudioUnit.h>

#include <string>
#include <vector>

namespace tovrix::host
{

// A global property that holds an array of records (the parameter list, the channel
// configurations): its size is asked first, then the records. A refusal throws HostError
// naming `what`.
template <class Record>
std::vector<Record> globalArrayProperty(AudioUnit unit, AudioUnitPropertyID id,
                                        const std::string& what)
{
  UInt32 size = 0;
  Boolean writable = false;
  checkStatus(AudioUnitGetPropertyInfo(unit, id, kAudioUnitScope_Global, 0, &size, &writable),
              what);
  std::vector<Record> records(size / sizeof(Record));
  checkStatus(AudioUnitGetProperty(unit, id, kAudioUnitScope_Global, 0, records.data(), &size),
              what);
  return records;
}

} // namespace tovrix::host
