/*
 * Defines the two boolean objects and exports their addresses. constinit guarantees they are built
 * before any dynamic initialiser runs, so other files' initialisers can use them.
 */
#include "BooleanObject.h"

namespace
{

constinit CFBooleanObject trueObject(true);
constinit CFBooleanObject falseObject(false);

} // namespace

extern "C"
{

  const CFBooleanRef kCFBooleanTrue = &trueObject;
  const CFBooleanRef kCFBooleanFalse = &falseObject;

  CFTypeID CFBooleanGetTypeID(void)
  {
    return CFBooleanObject::kTypeID;
  }

  Boolean CFBooleanGetValue(CFBooleanRef boolean)
  {
    const CFBooleanObject* b = cf::as<CFBooleanObject>(boolean);
    return b && b->value();
  }
}
