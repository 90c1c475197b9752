#pragma once
// The user's home and the standard directories.

#include "Foundation/NSArray.h"

class NSString;

enum NSSearchPathDirectory : NSUInteger
{
  NSDesktopDirectory = 12,
  NSApplicationSupportDirectory = 14,
  NSMusicDirectory = 18
};

enum NSSearchPathDomainMask : NSUInteger
{
  NSUserDomainMask = 1,
  NSLocalDomainMask = 2,
  NSSystemDomainMask = 8,
  NSAllDomainsMask = 0xFFFF
};

// $HOME, or the password database's home when it is not set.
NS_EXPORT NSString* NSHomeDirectory();
// The directories in domain order (user, local, system); a domain without such a directory adds
// nothing. Paths start with "~" unless expandTilde.
NS_EXPORT NSArray<NSString>* NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                                 NSUInteger domainMask,
                                                                 bool expandTilde);
