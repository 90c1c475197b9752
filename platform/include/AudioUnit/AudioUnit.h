/* AudioUnit stand-in: the component interface, properties, music devices and the Carbon view. */
#ifndef TOVRIX_AUDIOUNIT_H
#define TOVRIX_AUDIOUNIT_H

#include <AudioUnit/AUComponent.h>
#include <AudioUnit/AudioUnitCarbonView.h>
#include <AudioUnit/AudioUnitProperties.h>
#include <AudioUnit/MusicDevice.h>

#endif
