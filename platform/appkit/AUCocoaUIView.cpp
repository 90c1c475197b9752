// The factory protocol's type information lives here, once for the process, so that hosts and
// bundles agree on it.

#include "AudioUnit/AUCocoaUIView.h"

AUCocoaUIBase::~AUCocoaUIBase() = default;
