// Whether the identified module's layouts carry two of the shared inputs:
// the turn-off delay and the pedal calibration (WOT and idle voltages of
// both tracks). PROGRAM writes them in the image of a product group or of
// the identification block, and READ takes them back from there; a module
// whose every layout lacks the bytes keeps neither, and a box for such a
// value shows "N/A" and is greyed rather than take a value that is dropped.
#pragma once

#include "foundation/real.h"
#include "settings/image_frame.h"

// Structure generation 0 carries the turn-off delay in every group's block;
// generations 1 and 2 in the identification block of the shift-lock,
// speed-control, receiver, access-control and telematics modules (on
// generation 2 the BigQuill's alone) and of the particulate-filter idle
// control of generation 1; not in the shut-down and idle-control blocks.
bool SharedInput_TurnOffDelayHeld();

// Structure generation 0 carries the pedal calibration in its blocks;
// generations 1 and 2 in the identification block of the shift-lock and
// speed-control modules alone.
bool SharedInput_PedalCalibrationHeld();

// Whether the shift-lock module's layout carries the shift-lock page's
// values: the speed limits, their delays, the throttle set and release
// voltages and the throttle delay (brakeAndGear false), or the engine-brake
// and enable-gear APPS limits (true). Of the standard structure, a Gen 2
// module with the mast-limit controller lends all those bytes (43-64) to
// the mast limit, one with the soft-stop controller the APPS limits' bytes
// (57-64) to the soft stop; Ext Data Struct No 1 with the soft stop holds
// the soft stop in place of all of them. PROGRAM then sends none of them
// and READ gives the other feature's values, so their boxes show "N/A".
bool ShiftLock_ValuesHeld(bool brakeAndGear);

// Whether the shift-lock module's layout carries the brake-pedal de-clutch
// and throttle-delay values of bytes 73-84 (the de-clutch delay, the
// brake-pedal APPS1 voltage and fraction, the throttle-delay set and reset
// and the engine-brake fractions). Only the Gen 2 layout of the standard
// structure has them, and there the ground-switched wet brake, the
// transmission brake, the mast limit (with the tilt limit) and the soft
// stop each write their own values over all of those bytes.
bool ShiftLock_BrakePedalValuesHeld();

// A Gen 2 shift lock of structure generation 2 holds some values twice: in
// its own block (the turn-off delay, the pedal calibration, the WOT speed
// and the Gen 2 traction values, frame bytes 9-28) and in its
// identification block. READ shows the own block's copy. PROGRAM notes the
// own block as the module holds it before it writes the identification
// block; ShiftLock_OwnBytesKept then says whether the own-block image sends
// the n bytes from frame byte at as the module holds them (false with no
// block noted): the identification block keeps its own copy of such a
// value, and follows the own block's where that changes.
void ShiftLock_NoteOwnBlock(const LinkBuf& reply);
void ShiftLock_ForgetOwnBlock();
bool ShiftLock_OwnBytesKept(int at, int n);

// What the shift-lock module holds for a speed limit of hz within [lo, hi]:
// the frequency of the nearest period the layout sends (2 us ticks on a
// first-generation module; 16 us ticks otherwise, of a quarter of the
// frequency with the wide-band speed sensor), kept within the limits.
Real ShiftLock_SpeedHeld(Real hz, Real lo, Real hi);

// What the module holds for the traction's WOT speed (gWOTSpeedPerHz) of
// hz within [lo, hi]: every layout sends it as a period, of 2 us ticks on a
// first-generation module, else of 16 us ticks; the frequency of the
// nearest period, kept within the limits (1,800 Hz in 16 us ticks is 34.72:
// 35 holds 1,785.71).
Real SharedInput_WotSpeedHeld(Real hz, Real lo, Real hi);

// Whether a frequency is one a period of 1 .. 65,535 ticks of 16 us holds
// (0.954 .. 62,500 Hz, to the nearest tick): the EAT controller's shift
// points with their offset added are sent so, and a sum below (8 Hz with an
// offset of -100) has no period to send.
bool ShiftLock_PeriodHolds(Real hz);
