#include "graphics/mac/CustomCocoaWindow.h"

@implementation CustomCocoaWindow

- (BOOL)canBecomeKeyWindow
{
  return YES;
}

@end
