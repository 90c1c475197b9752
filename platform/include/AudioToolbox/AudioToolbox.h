/* AudioToolbox stand-in: the Audio Unit interface and the Audio Unit event listeners. */
#ifndef TOVRIX_AUDIOTOOLBOX_H
#define TOVRIX_AUDIOTOOLBOX_H

#include <AudioToolbox/AudioUnitUtilities.h>
#include <AudioUnit/AudioUnit.h>

#endif
