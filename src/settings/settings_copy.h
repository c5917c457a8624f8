// COPY: the group copies that make the New settings of a group equal to its
// Current settings, with the clamps, defaults, side stores and blank filling
// each group needs. None validates, reports or fails; PROGRAM validates the
// New values afterwards. The main window's COPY runs all eight in order
// (Copy_TessarinBlock, Copy_ArdoBlock, Copy_ShutdownBlock, Copy_IdleCtrlBlock,
// Copy_SpeedoBlock, Copy_IrRfReceiverBlock, Copy_AccessCtrlBlock,
// Copy_TelematicsBlock) whatever bits gProducts holds.
#pragma once

#include "foundation/real.h"

void Copy_TessarinBlock();
void Copy_ShutdownBlock();
void Copy_IdleCtrlBlock();
void Copy_SpeedoBlock();
void Copy_IrRfReceiverBlock();
void Copy_AccessCtrlBlock();
void Copy_TelematicsBlock();

// All eight in the order above, as the main window's COPY runs them (without
// its page fillers). Each notes that the group's New settings were made from
// what its Current ones were (settings_provenance.h).
void Copy_AllBlocks();

// The WOT speed clamp of the shift-lock copy: gWOTSpeedPerHz above the
// ceiling for the module's traction and speed-sensor kind becomes the ceiling
// (1800 Hz without Gen 2 traction, 7800 Hz with a wide-band sensor, else 1950).
void Copy_ClampWotSpeedTessarin();

// The ceilings of the WOT speed clamps of the shift-lock copy (above) and
// of the speed-control copy (1950 Hz, 7800 with a wide-band sensor, with
// joystick APPS; otherwise 1800 Hz without Gen 2 traction, 7800 Hz on an
// electric fork lift or with a wide-band sensor, else 1950), and the
// highest gWOTSpeedPerHz the main window's COPY keeps, as it runs both:
// the lower of the two. A box that offers more would take a value the next
// COPY lowers.
Real Copy_WotSpeedCeilingTessarin();
Real Copy_WotSpeedCeilingArdo();
Real Copy_WotSpeedCeiling();

// What a box that sets gWOTSpeedPerHz stores for hz: hz kept within
// [lo, hi] and no higher than the next COPY keeps (Copy_WotSpeedCeiling),
// as the speed of the nearest period the module holds within those limits
// (SharedInput_WotSpeedHeld). So READ gives it back and COPY leaves it.
Real Copy_WotSpeedKept(Real hz, Real lo, Real hi);

// The gWOTSpeedPerHz of a speed-sensor period of 16 us ticks (the I/O
// option words' top-speed period, 1 .. 65,535): 62,500 / period, a speed
// the module holds; above what the next COPY keeps, the speed of the
// period the module holds below that ceiling (30 ticks, 2,083.33 Hz, give
// 1,785.71 Hz without Gen 2 traction).
Real Copy_WotSpeedOfPeriod(uint16_t period);

// The throttle clamps on speed-control New fields that the shift-lock
// copy shares with the speed-control copy are Ardo_ClampThrottleNew
// (settings/ardo_settings.h).
