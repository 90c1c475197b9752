#include "graphics/mac/IGraphicsMenuRcvr.h"

@implementation IGraphicsMenuRcvr

- (void)OnMenuSelection:(id)sender
{
  [sender retain];
  [nsMenuItem release];
  nsMenuItem = sender;
}

- (NSMenuItem*)MenuItem
{
  return nsMenuItem;
}

- (void)dealloc
{
  [nsMenuItem release];
  [super dealloc];
}

@end
