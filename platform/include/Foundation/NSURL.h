#pragma once
// URLs: web addresses and file locations.

#include "Foundation/NSObject.h"
#include "Foundation/NSRef.h"

class NSString;

class NS_EXPORT NSURL : public NSObject
{
  NS_DECLARE_CLASS(NSURL, NSObject)

  // Autoreleased; nil when the text is empty or holds characters a URL cannot (spaces, quotes,
  // angle brackets, braces, backslashes, carets, backquotes, bars, non-ASCII) or a stray "%".
  static NSURL* URLWithString(NSString* string);
  // A file URL for the path; a relative path is taken from the working directory.
  static NSURL* fileURLWithPath(NSString* path);

  NSString* absoluteString() const { return mString.get(); }
  // The scheme without its ":"; nil when there is none.
  NSString* scheme() const { return mScheme.get(); }
  // The path part, percent escapes decoded.
  NSString* path() const { return mPath.get(); }
  bool isFileURL() const;

  bool isEqual(const NSObject* other) const override;
  NSString* description() const override { return absoluteString(); }

protected:
  NSURL() = default;

private:
  NSRef<NSString> mString;
  NSRef<NSString> mScheme;
  NSRef<NSString> mPath;
};
