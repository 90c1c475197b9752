/*
 * Finds, creates and loads bundles. The main bundle is worked out once from the running program's
 * path and kept apart from the table; other bundles are entered in the table by resolved folder
 * when created and take themselves out when destroyed. The table's mutex covers lookup, creation
 * and removal, while each bundle has its own mutex for its dlopen handle. Resource and executable
 * paths are built from the folder and the information dictionary, and code is loaded on the first
 * request for it.
 */
#include "BundleObject.h"

#include "DictionaryObject.h"
#include "ErrorObject.h"
#include "ProcessLifetime.h"
#include "PropertyList.h"
#include "StringObject.h"
#include "URLObject.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

extern "C"
{
  const CFStringRef kCFBundleInfoDictionaryVersionKey = CFSTR("CFBundleInfoDictionaryVersion");
  const CFStringRef kCFBundleExecutableKey = CFSTR("CFBundleExecutable");
  const CFStringRef kCFBundleIdentifierKey = CFSTR("CFBundleIdentifier");
  const CFStringRef kCFBundleVersionKey = CFSTR("CFBundleVersion");
  const CFStringRef kCFBundleNameKey = CFSTR("CFBundleName");
}

namespace
{

// The bundles alive, by folder; the table does not own them.
struct BundleTable
{
  // Must be held for every access to bundles, including the removal in a bundle's destructor.
  std::mutex mutex;
  std::map<std::string, CFBundleObject*> bundles;
};

BundleTable& table()
{
  return cf::processLifetime<BundleTable>();
}

bool isDirectory(const std::string& path)
{
  struct stat info
  {
  };
  // stat follows symbolic links, so a link to a folder counts as a folder.
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path)
{
  struct stat info
  {
  };
  return stat(path.c_str(), &info) == 0;
}

// The dictionary in the property-list file at path; an empty one when the file is missing or
// holds no dictionary.
CFDictionaryRef readInfo(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  CFPropertyListRef plist = file ? cf::readPropertyList(kCFAllocatorDefault, bytes.str(),
                                                        kCFPropertyListImmutable, nullptr, nullptr)
                                 : nullptr;
  // Whichever return is taken, the caller owns the dictionary and must release it. A property list
  // of another type, such as an array, is released before the empty dictionary replaces it.
  if (CFGetTypeID(plist) == CFDictionaryGetTypeID()) return static_cast<CFDictionaryRef>(plist);
  CFRelease(plist);
  return CFDictionaryCreate(kCFAllocatorDefault, nullptr, nullptr, 0,
                            &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
}

std::string executableIn(const std::string& folder, CFDictionaryRef info)
{
  const std::string name =
      cf::utf8Of(static_cast<CFStringRef>(CFDictionaryGetValue(info, kCFBundleExecutableKey)));
  // An empty name gives an empty path, which load() reports as a bundle without an executable.
  // Folder /a/B.app with the name B gives /a/B.app/Contents/MacOS/B.
  return name.empty() ? std::string() : folder + "/Contents/MacOS/" + name;
}

CFBundleObject* createMainBundle()
{
  char exe[PATH_MAX];
  // readlink writes no terminating zero, so the string below is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length <= 0) return nullptr;
  const std::string program(exe, static_cast<size_t>(length));
  std::string folder = program.substr(0, program.rfind('/'));
  const std::string suffix = "/Contents/MacOS";
  CFDictionaryRef info;
  // A program at /a/B.app/Contents/MacOS/B gets the folder /a/B.app, while one at /usr/bin/tool
  // keeps /usr/bin. The size test demands something in front of the suffix, so that the folder
  // cannot end up empty.
  if (folder.size() > suffix.size() && folder.ends_with(suffix))
  {
    folder.resize(folder.size() - suffix.size());
    info = readInfo(folder + "/Contents/Info.plist");
  }
  else
    info = readInfo(std::string());
  // The executable is the running program itself, whatever the information dictionary names. The
  // bundle retains info, so the local reference is dropped afterwards.
  CFBundleObject* bundle = cf::make<CFBundleObject>(kCFAllocatorDefault, folder, info, program);
  CFRelease(info);
  return bundle;
}

// The program's bundle lives as long as the process.
CFBundleObject* mainBundle()
{
  // The static is initialised once, even with several threads calling. A null from a failed
  // creation is kept too, so callers test the result.
  static CFBundleObject* const main = createMainBundle();
  return main;
}

CFBundleObject* bundle(CFBundleRef ref)
{
  return cf::asMutable<CFBundleObject>(ref);
}

} // namespace

CFBundleObject::CFBundleObject(CFAllocatorRef allocator, std::string path, CFDictionaryRef info,
                               std::string executable)
    : Object(kTypeID, allocator), path_(std::move(path)),
      info_(static_cast<CFDictionaryRef>(CFRetain(info))), executable_(std::move(executable))
{
}

CFBundleObject::~CFBundleObject()
{
  {
    BundleTable& bundles = table();
    std::lock_guard lock(bundles.mutex);
    // The entry may already belong to a newer bundle: CFBundleCreate replaces it when this one's
    // count has reached zero but its destructor has not got the lock yet. Erasing without
    // comparing the pointer would drop the live bundle from the table.
    if (auto it = bundles.bundles.find(path_); it != bundles.bundles.end() && it->second == this)
      bundles.bundles.erase(it);
  }
  // Released outside the block above, so the table is not locked while the dictionary goes away.
  CFRelease(info_);
}

CFStringRef CFBundleObject::identifier() const
{
  // A property list may hold another type under this key, so only a string is returned. It belongs
  // to info_ and is not retained for the caller.
  return cf::as<CFStringObject>(CFDictionaryGetValue(info_, kCFBundleIdentifierKey))
             ? static_cast<CFStringRef>(CFDictionaryGetValue(info_, kCFBundleIdentifierKey))
             : nullptr;
}

std::string CFBundleObject::resourcesPath() const
{
  // A folder without Contents, such as that of a plain program, serves as its own resources
  // folder.
  return isDirectory(path_ + "/Contents") ? path_ + "/Contents/Resources" : path_;
}

bool CFBundleObject::load(std::string* error)
{
  std::lock_guard lock(mutex_);
  // A successful load is kept and reused. After a failure handle_ stays null, so the next call
  // tries again.
  if (handle_) return true;
  if (executable_.empty())
  {
    if (error) *error = "the bundle " + path_ + " names no executable";
    return false;
  }
  // The main program is already loaded; for it dlopen(NULL) gives a handle on its symbols.
  const bool isMain = this == mainBundle();
  // RTLD_NOW makes unresolved symbols fail here instead of at the first call. RTLD_LOCAL keeps the
  // bundle's symbols from resolving references in libraries loaded later.
  handle_ = dlopen(isMain ? nullptr : executable_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_ && error)
  {
    // dlerror describes the latest failure in this thread, so it is read before another dl call
    // can replace it. It may return null, hence the fallback text.
    const char* message = dlerror();
    *error = message ? message : "the executable cannot be loaded";
  }
  return handle_ != nullptr;
}

bool CFBundleObject::loaded() const
{
  std::lock_guard lock(mutex_);
  return handle_ != nullptr;
}

void* CFBundleObject::symbol(const char* name)
{
  // load() takes mutex_ itself and the mutex is not recursive, so the lock may only be taken after
  // it returns.
  if (!load(nullptr)) return nullptr;
  std::lock_guard lock(mutex_);
  return dlsym(handle_, name);
}

extern "C"
{

  CFTypeID CFBundleGetTypeID(void)
  {
    return CFBundleObject::kTypeID;
  }

  CFBundleRef CFBundleGetMainBundle(void)
  {
    return mainBundle();
  }

  CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID)
  {
    if (!cf::as<CFStringObject>(bundleID)) return nullptr;
    CFBundleObject* main = mainBundle();
    // The main bundle is not in the table and has to be tried separately; it wins over a table
    // entry with the same identifier.
    if (main && CFEqual(main->identifier(), bundleID)) return main;
    BundleTable& bundles = table();
    std::lock_guard lock(bundles.mutex);
    for (const auto& [path, candidate] : bundles.bundles)
      if (candidate->retainCount() > 0 && CFEqual(candidate->identifier(), bundleID))
        return candidate;
    return nullptr;
  }

  CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL)
  {
    const auto path = cf::pathOf(bundleURL);
    char resolved[PATH_MAX];
    // realpath makes the path absolute and resolves links and dots, so that different spellings of
    // a folder, such as /a/B.app and /a/./B.app, share one table key.
    if (!path || !isDirectory(*path) || !realpath(path->c_str(), resolved)) return nullptr;
    const std::string folder = resolved;
    CFBundleObject* main = mainBundle();
    if (main && main->path() == folder)
      return static_cast<CFBundleRef>(const_cast<void*>(CFRetain(main)));
    BundleTable& bundles = table();
    // Held until the new bundle is entered, so two threads cannot both create one for the same
    // folder.
    std::lock_guard lock(bundles.mutex);
    // An entry can outlive its bundle's last reference for a moment. retainIfAlive decides and
    // retains in one step, and the destructor needs this lock, so the object cannot vanish during
    // the test.
    if (auto it = bundles.bundles.find(folder);
        it != bundles.bundles.end() && it->second->retainIfAlive())
      return it->second;
    CFDictionaryRef info = readInfo(folder + "/Contents/Info.plist");
    CFBundleObject* created =
        cf::make<CFBundleObject>(allocator, folder, info, executableIn(folder, info));
    CFRelease(info);
    // This may overwrite the entry of a bundle being destroyed, whose destructor then leaves the
    // new pointer alone.
    if (created) bundles.bundles[folder] = created;
    return created;
  }

  CFStringRef CFBundleGetIdentifier(CFBundleRef bundle)
  {
    // The parameter hides the helper of the same name, so the helper is called as ::bundle.
    const CFBundleObject* b = ::bundle(bundle);
    return b ? b->identifier() : nullptr;
  }

  CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle)
  {
    const CFBundleObject* b = ::bundle(bundle);
    return b ? b->info() : nullptr;
  }

  CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key)
  {
    return CFDictionaryGetValue(CFBundleGetInfoDictionary(bundle), key);
  }

  CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle)
  {
    const CFBundleObject* b = ::bundle(bundle);
    return b ? cf::createFileURL(kCFAllocatorDefault, b->path(), true) : nullptr;
  }

  CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle)
  {
    const CFBundleObject* b = ::bundle(bundle);
    if (!b || b->executable().empty()) return nullptr;
    return cf::createFileURL(kCFAllocatorDefault, b->executable(), false);
  }

  CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle)
  {
    const CFBundleObject* b = ::bundle(bundle);
    return b ? cf::createFileURL(kCFAllocatorDefault, b->resourcesPath(), true) : nullptr;
  }

  CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef resourceName,
                                   CFStringRef resourceType, CFStringRef subDirName)
  {
    const CFBundleObject* b = ::bundle(bundle);
    const std::string name = cf::utf8Of(resourceName);
    if (!b || name.empty()) return nullptr;
    // The path grows in the order resources folder, subdirectory, name, type. Name icon, type .png
    // and subdirectory img give img/icon.png under the resources folder; the type may come with or
    // without its dot.
    std::string file = b->resourcesPath();
    if (const std::string sub = cf::utf8Of(subDirName); !sub.empty()) file += "/" + sub;
    file += "/" + name;
    std::string type = cf::utf8Of(resourceType);
    if (type.starts_with(".")) type.erase(0, 1);
    if (!type.empty()) file += "." + type;
    // Only a resource that exists gets a URL, and the URL is marked as a directory when the
    // resource is a folder.
    if (!exists(file)) return nullptr;
    return cf::createFileURL(kCFAllocatorDefault, file, isDirectory(file));
  }

  Boolean CFBundleLoadExecutableAndReturnError(CFBundleRef bundle, CFErrorRef* error)
  {
    // Cleared first, so after a success the caller finds null there and no stale value.
    if (error) *error = nullptr;
    CFBundleObject* b = ::bundle(bundle);
    // This text remains only when the reference is no bundle; otherwise a failed load() replaces
    // it.
    std::string message = "not a bundle";
    if (b && b->load(&message)) return true;
    cf::setError(error, kCFErrorDomainCocoa, 3587, message);
    return false;
  }

  Boolean CFBundleLoadExecutable(CFBundleRef bundle)
  {
    return CFBundleLoadExecutableAndReturnError(bundle, nullptr);
  }

  Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle)
  {
    const CFBundleObject* b = ::bundle(bundle);
    return b && b->loaded();
  }

  void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName)
  {
    CFBundleObject* b = ::bundle(bundle);
    const std::string name = cf::utf8Of(functionName);
    // Asking for a function loads the executable if needed. Null stands for a bad reference, an
    // empty name, a failed load or a missing symbol alike.
    return b && !name.empty() ? b->symbol(name.c_str()) : nullptr;
  }
}
