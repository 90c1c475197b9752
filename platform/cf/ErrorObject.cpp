/*
 * Error objects pair a domain and code with an optional dictionary, and their readable text is
 * worked out on request from that dictionary or from domain and code. Creation checks the argument
 * types once, so the object's own methods can rely on them. The C functions at the end answer a
 * neutral value for a reference that is not an error.
 */
#include "ErrorObject.h"

#include "DictionaryObject.h"
#include "StringObject.h"

extern "C"
{
  const CFErrorDomain kCFErrorDomainPOSIX = CFSTR("NSPOSIXErrorDomain");
  const CFErrorDomain kCFErrorDomainOSStatus = CFSTR("NSOSStatusErrorDomain");
  const CFErrorDomain kCFErrorDomainCocoa = CFSTR("NSCocoaErrorDomain");
  const CFStringRef kCFErrorDescriptionKey = CFSTR("NSLocalizedDescription");
}

// CFRetain returns its argument, so each member is retained as it is set; a NULL userInfo passes
// through as NULL. The destructor gives both references back.
CFErrorObject::CFErrorObject(CFAllocatorRef allocator, CFStringRef domain, CFIndex code,
                             CFDictionaryRef userInfo)
    : Object(kTypeID, allocator), domain_(static_cast<CFStringRef>(CFRetain(domain))), code_(code),
      userInfo_(static_cast<CFDictionaryRef>(CFRetain(userInfo)))
{
}

CFErrorObject::~CFErrorObject()
{
  CFRelease(domain_);
  CFRelease(userInfo_);
}

// A description that is missing or not a string falls back to the generic sentence, such as
// "(NSPOSIXErrorDomain error 2.)" at its end for code 2.
std::string CFErrorObject::text() const
{
  const auto* description =
      cf::as<CFStringObject>(CFDictionaryGetValue(userInfo_, kCFErrorDescriptionKey));
  if (description) return description->utf8();
  return "The operation couldn't be completed. (" + cf::utf8Of(domain_) + " error " +
         std::to_string(code_) + ".)";
}

bool CFErrorObject::equals(const Object& other) const
{
  // CFEqual compares the type IDs before it calls here, which makes this cast valid.
  const auto& that = static_cast<const CFErrorObject&>(other);
  return code_ == that.code_ && CFEqual(domain_, that.domain_) &&
         (userInfo_ == that.userInfo_ || CFEqual(userInfo_, that.userInfo_));
}

std::string CFErrorObject::describe() const
{
  return "Error Domain=" + cf::utf8Of(domain_) + " Code=" + std::to_string(code_) + " \"" + text() +
         "\"";
}

namespace cf
{

void setError(CFErrorRef* error, CFStringRef domain, CFIndex code, std::string_view description)
{
  if (!error) return;
  CFStringRef text = createString(kCFAllocatorDefault, description);
  const void* keys[] = {kCFErrorDescriptionKey};
  const void* values[] = {text};
  // If the text could not be made, the count of 0 gives an empty dictionary and the error is still
  // created.
  CFDictionaryRef info =
      CFDictionaryCreate(kCFAllocatorDefault, keys, values, text ? 1 : 0,
                         &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  *error = CFErrorCreate(kCFAllocatorDefault, domain, code, info);
  // The error and the dictionary hold their own references by now, so the local ones are dropped.
  // The caller owns the error.
  CFRelease(info);
  CFRelease(text);
}

} // namespace cf

extern "C"
{

  CFTypeID CFErrorGetTypeID(void)
  {
    return CFErrorObject::kTypeID;
  }

  CFErrorRef CFErrorCreate(CFAllocatorRef allocator, CFErrorDomain domain, CFIndex code,
                           CFDictionaryRef userInfo)
  {
    // This also refuses a NULL domain, which the constructor and the text methods do not expect.
    if (!cf::as<CFStringObject>(domain)) return nullptr;
    if (userInfo && !cf::as<CFDictionaryObject>(userInfo)) return nullptr;
    return cf::make<CFErrorObject>(allocator, domain, code, userInfo);
  }

  CFErrorDomain CFErrorGetDomain(CFErrorRef err)
  {
    const CFErrorObject* e = cf::as<CFErrorObject>(err);
    return e ? e->domain() : nullptr;
  }

  CFIndex CFErrorGetCode(CFErrorRef err)
  {
    const CFErrorObject* e = cf::as<CFErrorObject>(err);
    return e ? e->code() : 0;
  }

  CFDictionaryRef CFErrorCopyUserInfo(CFErrorRef err)
  {
    const CFErrorObject* e = cf::as<CFErrorObject>(err);
    if (!e) return nullptr;
    // The caller owns the result in both cases: an extra reference to the stored dictionary, or a
    // new empty one when the error has none.
    if (e->userInfo()) return static_cast<CFDictionaryRef>(CFRetain(e->userInfo()));
    return CFDictionaryCreate(kCFAllocatorDefault, nullptr, nullptr, 0,
                              &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  }

  CFStringRef CFErrorCopyDescription(CFErrorRef err)
  {
    const CFErrorObject* e = cf::as<CFErrorObject>(err);
    return e ? cf::createString(kCFAllocatorDefault, e->text()) : nullptr;
  }
}
