// The settings resets: before READ or Open fill the Current settings, the
// Current copy of every group, its product bit and its feature-flag block
// start again from nothing.
//
// No reset writes a New instance, with one exception: the access-control
// reset also clears gAcc_ImpactResetCount_New, the count of impact and reset
// records in the module, which the decoder writes into both copies.
// Every reset is idempotent: calling it twice leaves the state of once.
#pragma once

// gProducts = 0 (bit 0 included), then the eight group resets in order:
// Settings_ResetTessarin, Settings_ResetArdo, Settings_ResetGroup3 ... 8.
void Settings_ResetAll();

// The reset at the start of READ: everything the module read before left in
// memory, so that READ of a module gives the settings READ of it gives in a
// freshly started program. Settings_ResetAll, and besides what it keeps
// for the file reader: every field of every Current record, every single
// field its group's list declares on the module's side (field_side.h), the
// shared inputs and every feature flag. The New side stays whole, as every
// reset leaves it: the New records, the single fields of the New side
// (those a decoder fills too, such as the New I/O logic structure and I/O
// options), and so does the program's own state: the operator lists with
// the check list's counts, font and order, the requests for the next
// PROGRAM (set the module clock, set the default zone, the manual time
// zone) and the fuel figures stored for the next Save.
void Settings_ResetForRead();

void Settings_ResetTessarin();  // group 1: shift lock
void Settings_ResetGroup3();    // group 3: shut-down
void Settings_ResetGroup4();    // group 4: idle control
void Settings_ResetGroup5();    // group 5: speedometer
void Settings_ResetGroup6();    // group 6: IR/RF receiver
void Settings_ResetGroup7();    // group 7: access control
void Settings_ResetGroup8();    // group 8: telematics

// Product bits 1 to 8, the feature flags of every group (those the group
// resets clear), gGroup1Caps = 0 and gInputFullScale = 5.0; no field of any
// Current or New instance. PROGRAM calls it before identifying the module
// again. Bit 0 of gProducts keeps its value.
void Settings_ResetPartial();
