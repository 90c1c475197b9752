// The display layout a host or test sets up; there is no hardware behind it.

#include "CoreGraphics/CGDirectDisplay.h"

#include <algorithm>
#include <mutex>

namespace
{

// A display's id is its index plus one, so replacing the list can give an id to another display.
// Until SetDisplays is called there is one 1920 by 1080 display with scale 1.
struct DisplayTable
{
  std::mutex mutex;
  std::vector<StandIn::Display> displays{{CGRectMake(0, 0, 1920, 1080), 1}};
};

DisplayTable& Table()
{
  static DisplayTable table;
  return table;
}

// Copies the entry out under the lock, so callers never hold a reference into a vector that
// SetDisplays may replace.
bool Lookup(CGDirectDisplayID id, StandIn::Display* out)
{
  DisplayTable& table = Table();
  std::lock_guard lock(table.mutex);
  // Zero is tested first because id - 1 would wrap around.
  if (id == 0 || id > table.displays.size()) return false;
  *out = table.displays[id - 1];
  return true;
}

} // namespace

// The first entry becomes the main display, id 1, and must sit at the origin of the global space.
// A refused list leaves the current one in place.
bool StandIn::SetDisplays(std::vector<Display> displays)
{
  if (displays.empty() || displays.front().bounds.origin.x != 0 ||
      displays.front().bounds.origin.y != 0)
    return false;
  DisplayTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.displays = std::move(displays);
  return true;
}

CGFloat StandIn::DisplayScale(CGDirectDisplayID id)
{
  Display display;
  return Lookup(id, &display) ? display.scale : 1;
}

CGDirectDisplayID CGMainDisplayID(void)
{
  return 1;
}

CGError CGGetActiveDisplayList(std::uint32_t maxDisplays, CGDirectDisplayID* displays,
                               std::uint32_t* displayCount)
{
  DisplayTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto count = static_cast<std::uint32_t>(table.displays.size());
  // Without an array this is a count query, and maxDisplays is not considered. With one, the
  // reported count is the number of ids written: three displays and room for two report 2.
  if (displays == nullptr)
  {
    if (displayCount != nullptr) *displayCount = count;
    return kCGErrorSuccess;
  }
  std::uint32_t n = std::min(count, maxDisplays);
  for (std::uint32_t i = 0; i < n; ++i)
    displays[i] = i + 1;
  if (displayCount != nullptr) *displayCount = n;
  return kCGErrorSuccess;
}

CGRect CGDisplayBounds(CGDirectDisplayID id)
{
  StandIn::Display display;
  return Lookup(id, &display) ? display.bounds : CGRectZero;
}

size_t CGDisplayPixelsWide(CGDirectDisplayID id)
{
  // Taken from the bounds without applying the display's scale; an unknown id gives 0.
  return static_cast<size_t>(CGRectGetWidth(CGDisplayBounds(id)));
}

size_t CGDisplayPixelsHigh(CGDirectDisplayID id)
{
  return static_cast<size_t>(CGRectGetHeight(CGDisplayBounds(id)));
}
