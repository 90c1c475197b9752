#pragma once
// Bundles as Cocoa sees them: a view of the CoreFoundation bundle (CoreFoundation/CFBundle.h),
// so a bundle the Component Manager registered, or one made with bundleWithPath, is found by its
// identifier. Resources are the files in Contents/Resources.

#include "CoreFoundation/CFBundle.h"
#include "Foundation/NSObject.h"

class NSString;

class NS_EXPORT NSBundle : public NSObject
{
  NS_DECLARE_CLASS(NSBundle, NSObject)

  static NSBundle* mainBundle();
  // Autoreleased; nil when no bundle alive in the process has the identifier.
  static NSBundle* bundleWithIdentifier(NSString* identifier);
  // Autoreleased; nil when the path is not a folder. The bundle stays known by its identifier
  // while this object (or another reference to it) lives.
  static NSBundle* bundleWithPath(NSString* path);

  NSString* bundleIdentifier() const;
  NSString* bundlePath() const;
  NSString* resourcePath() const;
  // Contents/MacOS/<CFBundleExecutable>; nil when the information names no executable.
  NSString* executablePath() const;
  // The existing file Contents/Resources/name.type (the whole name when the type is nil or
  // empty), or nil.
  NSString* pathForResource(NSString* name, NSString* type) const;
  NSString* pathForResource(NSString* name, NSString* type, NSString* subdirectory) const;

  CFBundleRef CFBundle() const { return mBundle; }
  bool isEqual(const NSObject* other) const override;

protected:
  NSBundle() = default;
  ~NSBundle() override;

private:
  static NSBundle* wrapping(CFBundleRef bundle);

  CFBundleRef mBundle = nullptr;
};
