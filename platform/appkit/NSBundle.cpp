/*
 * Offers CFBundle lookups through an NSObject class. Each NSBundle owns one CF reference, which
 * its destructor releases, and is handed out autoreleased. CFText turns NSString arguments into CF
 * strings for the length of a call, and PathOfCopiedURL turns the resulting URLs back into
 * NSString paths.
 */
#include "Foundation/NSBundle.h"

#include "CoreFoundation/CFString.h"

#include "Foundation/NSString.h"

#include <string>

namespace
{

// A CF string made from the text, released when it goes.
class CFText
{
public:
  explicit CFText(const NSString* text)
      : mString(text != nullptr
                    ? CFStringCreateWithCString(nullptr, text->UTF8String(), kCFStringEncodingUTF8)
                    : nullptr)
  {
  }
  ~CFText()
  {
    if (mString != nullptr) CFRelease(mString);
  }
  // A copy would release the same CF string twice.
  CFText(const CFText&) = delete;
  CFText& operator=(const CFText&) = delete;
  CFStringRef get() const { return mString; }

private:
  CFStringRef mString;
};

NSString* FromCF(CFStringRef string)
{
  const char* text =
      string != nullptr ? CFStringGetCStringPtr(string, kCFStringEncodingUTF8) : nullptr;
  return NSString::stringWithUTF8String(text);
}

// The POSIX path of a URL the caller owns; the URL is released.
NSString* PathOfCopiedURL(CFURLRef url)
{
  if (url == nullptr) return nullptr;
  CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
  CFRelease(url);
  // FromCF reads the characters through a pointer the CF string owns, so this must come before
  // path is released.
  NSString* result = FromCF(path);
  if (path != nullptr) CFRelease(path);
  return result;
}

} // namespace

NS_IMPLEMENT_CLASS(NSBundle, "NSBundle")

NSBundle::~NSBundle()
{
  if (mBundle != nullptr) CFRelease(mBundle);
}

// Takes over the caller's reference without adding one. A bundle from a CF Get function must
// therefore be retained first, while one from a Create function is passed as it is.
NSBundle* NSBundle::wrapping(CFBundleRef bundle)
{
  if (bundle == nullptr) return nullptr;
  NSBundle* result = alloc();
  result->mBundle = bundle;
  return NSAutoreleased(result);
}

NSBundle* NSBundle::mainBundle()
{
  CFBundleRef main = CFBundleGetMainBundle();
  // CFBundleGetMainBundle does not give its reference away, so one is added for the wrapper to
  // own. CFRetain returns a const void pointer, hence the casts.
  return main != nullptr ? wrapping(static_cast<CFBundleRef>(const_cast<void*>(CFRetain(main))))
                         : nullptr;
}

NSBundle* NSBundle::bundleWithIdentifier(NSString* identifier)
{
  CFText id(identifier);
  // A null identifier skips the lookup and gives null, as an unknown one does.
  CFBundleRef found = id.get() != nullptr ? CFBundleGetBundleWithIdentifier(id.get()) : nullptr;
  return found != nullptr ? wrapping(static_cast<CFBundleRef>(const_cast<void*>(CFRetain(found))))
                          : nullptr;
}

NSBundle* NSBundle::bundleWithPath(NSString* path)
{
  CFText text(path);
  if (text.get() == nullptr) return nullptr;
  CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text.get(), kCFURLPOSIXPathStyle, true);
  if (url == nullptr) return nullptr;
  CFBundleRef bundle = CFBundleCreate(nullptr, url);
  CFRelease(url);
  // The reference from CFBundleCreate passes straight to the wrapper, and a failed creation comes
  // back as null.
  return wrapping(bundle);
}

NSString* NSBundle::bundleIdentifier() const
{
  return FromCF(CFBundleGetIdentifier(mBundle));
}

NSString* NSBundle::bundlePath() const
{
  // The CF Copy function hands over a reference, which PathOfCopiedURL releases; the same holds
  // for the two paths below.
  return PathOfCopiedURL(CFBundleCopyBundleURL(mBundle));
}

NSString* NSBundle::resourcePath() const
{
  return PathOfCopiedURL(CFBundleCopyResourcesDirectoryURL(mBundle));
}

NSString* NSBundle::executablePath() const
{
  return PathOfCopiedURL(CFBundleCopyExecutableURL(mBundle));
}

NSString* NSBundle::pathForResource(NSString* name, NSString* type) const
{
  return pathForResource(name, type, nullptr);
}

// Only the name is required. A null type or subdirectory becomes a null CF string, which CF takes
// as not given.
NSString* NSBundle::pathForResource(NSString* name, NSString* type, NSString* subdirectory) const
{
  if (name == nullptr) return nullptr;
  CFText cfName(name);
  CFText cfType(type);
  CFText cfSub(subdirectory);
  return PathOfCopiedURL(CFBundleCopyResourceURL(mBundle, cfName.get(), cfType.get(), cfSub.get()));
}

// Each lookup makes a new wrapper, so equality compares the CFBundle inside: two mainBundle calls
// return different objects that are equal.
bool NSBundle::isEqual(const NSObject* other) const
{
  auto* bundle = dynamic_cast<const NSBundle*>(other);
  return bundle != nullptr && bundle->mBundle == mBundle;
}
