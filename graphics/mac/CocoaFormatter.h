// The formatter of the text field a typed parameter value goes into: it refuses, character by
// character, what the parameter's kind cannot read, and text longer than the control allows.
#pragma once

#include "graphics/mac/CocoaClassNames.h"

#import <Foundation/Foundation.h>

@interface CocoaFormatter : NSFormatter
{
  NSCharacterSet* filterCharacterSet;
  int maxLength;
  int maxValue;
}

// Retained; nil accepts every character.
- (void)setAcceptableCharacterSet:(NSCharacterSet*)set;
// 0 for no limit.
- (void)setMaximumLength:(int)length;
// The largest leading integer value; 0 for no limit.
- (void)setMaximumValue:(int)value;
@end
