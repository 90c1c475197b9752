/*
 * Describes displays as screens, in coordinates whose y axis points up from the bottom of the main
 * display. Screen objects are created afresh on each query and hold just a display ID, so geometry
 * is read live and equality must go by ID rather than by pointer.
 */
#include "AppKit/NSScreen.h"

#include "AppKit/NSApplication.h"
#include "AppKit/NSWindow.h"

NS_IMPLEMENT_CLASS(NSScreen, "NSScreen")

NSScreen* NSScreen::screenForDisplay(CGDirectDisplayID display)
{
  // Empty bounds are taken to mean that there is no such display.
  if (CGRectIsEmpty(CGDisplayBounds(display))) return nullptr;
  NSScreen* screen = alloc();
  screen->mDisplay = display;
  return NSAutoreleased(screen);
}

NSArray<NSScreen>* NSScreen::screens()
{
  std::uint32_t count = 0;
  // The first call asks for the number of displays, the second fills a buffer of that size.
  CGGetActiveDisplayList(0, nullptr, &count);
  std::vector<CGDirectDisplayID> displays(count);
  CGGetActiveDisplayList(count, displays.data(), &count);
  auto* result = NSMutableArray<NSScreen>::array();
  for (CGDirectDisplayID display : displays)
    if (NSScreen* screen = screenForDisplay(display)) result->addObject(screen);
  return result;
}

NSScreen* NSScreen::mainScreen()
{
  // The screen of the key window comes first; without one, the first active display is used.
  if (NSWindow* key = NSApplication::sharedApplication()->keyWindow())
    if (NSScreen* screen = key->screen()) return screen;
  return screens()->firstObject();
}

NSScreen* NSScreen::screenForRect(NSRect rect)
{
  NSScreen* best = nullptr;
  // Starting below zero lets a screen with no overlap area win if it contains the rectangle's
  // origin, as for an empty rectangle. On equal areas the earlier screen stays.
  CGFloat bestArea = -1;
  for (NSScreen* screen : *screens())
  {
    NSRect overlap = NSIntersectionRect(screen->frame(), rect);
    CGFloat area = NSWidth(overlap) * NSHeight(overlap);
    bool touches = NSPointInRect(rect.origin, screen->frame()) || area > 0;
    if (touches && area > bestArea)
    {
      best = screen;
      bestArea = area;
    }
  }
  return best;
}

NSRect NSScreen::frame() const
{
  CGRect bounds = CGDisplayBounds(mDisplay);
  CGFloat mainHeight = CGRectGetHeight(CGDisplayBounds(CGMainDisplayID()));
  // Turns the top-down y of the upper edge into the bottom-up y of the lower edge. With a main
  // display 900 high, that display gets 900 - (0 + 900) = 0, and one 600 high placed directly
  // below it gets 900 - (900 + 600) = -600.
  return NSMakeRect(bounds.origin.x, mainHeight - (bounds.origin.y + bounds.size.height),
                    bounds.size.width, bounds.size.height);
}

CGFloat NSScreen::backingScaleFactor() const
{
  return StandIn::DisplayScale(mDisplay);
}

bool NSScreen::isEqual(const NSObject* other) const
{
  auto* screen = dynamic_cast<const NSScreen*>(other);
  return screen != nullptr && screen->mDisplay == mDisplay;
}
