// The Audio Unit build's two exported component entry points.
#include "TOVRIX.h"

// C linkage keeps the two names unmangled and default visibility exports them, so they can be
// looked up by name; both only forward to IEffectAU.
extern "C"
{
  __attribute__((visibility("default"))) ComponentResult TOVRIX_Entry(ComponentParameters* params,
                                                                      void* storage)
  {
    return IEffectAU::IEffectAUEntry(params, storage);
  }

  __attribute__((visibility("default"))) ComponentResult
  TOVRIX_ViewEntry(ComponentParameters* params, void* storage)
  {
    return IEffectAU::IEffectAUCarbonViewEntry(params, storage);
  }
}
