#include "graphics/mac/CocoaFormatter.h"

@implementation CocoaFormatter

- (void)setAcceptableCharacterSet:(NSCharacterSet*)set
{
  [set retain];
  [filterCharacterSet release];
  filterCharacterSet = set;
}

- (void)setMaximumLength:(int)length
{
  maxLength = length;
}

- (void)setMaximumValue:(int)value
{
  maxValue = value;
}

// Refuses a text with a character outside the set, longer than the maximum length, or whose
// leading integer exceeds the maximum value.
- (BOOL)isPartialStringValid:(NSString*)partialString
            newEditingString:(NSString**)newString
            errorDescription:(NSString**)error
{
  (void)newString;
  (void)error;
  if (partialString == nil) return YES;
  const NSUInteger length = [partialString length];
  if (filterCharacterSet != nil)
    for (NSUInteger i = 0; i < length; ++i)
      if (![filterCharacterSet characterIsMember:[partialString characterAtIndex:i]]) return NO;
  if (maxLength != 0 && length > static_cast<NSUInteger>(maxLength)) return NO;
  if (maxValue != 0 && [partialString intValue] > maxValue) return NO;
  return YES;
}

- (NSString*)stringForObjectValue:(id)object
{
  return [object isKindOfClass:[NSString class]] ? object : nil;
}

- (BOOL)getObjectValue:(id*)object forString:(NSString*)string errorDescription:(NSString**)error
{
  (void)error;
  if (object != nullptr) *object = [[string copy] autorelease];
  return YES;
}

- (void)dealloc
{
  [filterCharacterSet release];
  [super dealloc];
}

@end
