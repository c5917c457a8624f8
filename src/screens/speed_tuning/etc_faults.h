// The working fault flags of the electronic-throttle diagnostics dialogs and
// the one routine that turns the fault switches into the New fault flag.
//
// EtcFaultFlags holds one 0/1 flag per fault check box of the two dialogs:
// the Gen 2 dialog writes its twelve, the first-generation dialog its eight
// (the four APPS flags and the motor-index flag belong to both). The
// telematics "Faults" dialog sets them to match its switches as well.
//
// EtcFault_Update is what runs after any of the fault screens closes (the
// speed-control page's fault box, the main window's "Electronic Throttle
// Control" and "Faults" entries, the speed-control configuration screen's
// "Faults" button): it sums the switches of the set the caller names into
// gEtcFault_Count, sets gArdo_FaultFlag_New from the sum, shows it in the
// fault box 0x843 of the speed-control page given, and clears the APPS
// fault-group switch when any of the four APPS switches is off. It derives
// them only from a switch the user changed: each fault screen marks the
// switches once it has filled them (EtcFault_Mark), and a screen closed
// with its switches as marked leaves the module's flag and group switch as
// they were.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

struct EtcFaultFlags {
  // Both generations.
  int32_t Apps2 = 0, Apps1 = 0, Apps1And2 = 0, AppsAccuracy = 0, MotorIndex = 0;
  // Gen 2 only.
  int32_t BatteryVoltage = 0, DcDcConverter = 0, Can = 0, MotorCurrent = 0, EncoderPulse = 0, EncoderCounter = 0,
          EncoderIndexPosition = 0;
  // First generation only.
  int32_t DcVoltage = 0, Motor = 0, Encoder = 0;
  // The impact sensors, kept in step by the "Faults" dialog only (no set
  // counts them).
  int32_t ImpactXY = 0, ImpactZ = 0;
};
extern EtcFaultFlags gEtcFaultFlags;
extern int32_t gEtcFault_Count;

// The flags by the names the dialogs use.
inline int32_t& gEtcFault_Apps2 = gEtcFaultFlags.Apps2;
inline int32_t& gEtcFault_Apps1 = gEtcFaultFlags.Apps1;
inline int32_t& gEtcFault_Apps1And2 = gEtcFaultFlags.Apps1And2;
inline int32_t& gEtcFault_AppsAccuracy = gEtcFaultFlags.AppsAccuracy;
inline int32_t& gEtcFault_MotorIndex = gEtcFaultFlags.MotorIndex;
inline int32_t& gEtcFault_BatteryVoltage = gEtcFaultFlags.BatteryVoltage;
inline int32_t& gEtcFault_DcDcConverter = gEtcFaultFlags.DcDcConverter;
inline int32_t& gEtcFault_Can = gEtcFaultFlags.Can;
inline int32_t& gEtcFault_MotorCurrent = gEtcFaultFlags.MotorCurrent;
inline int32_t& gEtcFault_EncoderPulse = gEtcFaultFlags.EncoderPulse;
inline int32_t& gEtcFault_EncoderCounter = gEtcFaultFlags.EncoderCounter;
inline int32_t& gEtcFault_EncoderIndexPosition = gEtcFaultFlags.EncoderIndexPosition;
inline int32_t& gEtcFault_DcVoltage = gEtcFaultFlags.DcVoltage;
inline int32_t& gEtcFault_Motor = gEtcFaultFlags.Motor;
inline int32_t& gEtcFault_Encoder = gEtcFaultFlags.Encoder;

// Which switches a caller counts.
enum class EtcFaultSet {
  Telematics,  // the ten New telematics fault switches (gTelemNew)
  Gen2,        // the twelve flags of the Gen 2 dialog
  FirstGen,    // the eight flags of the first-generation dialog
};

// The number of switches of the set that are on.
int32_t EtcFault_CountOn(EtcFaultSet set);

// The set a Gen 2 family module's fault flag counts after its fault
// screens: the telematics switches from the second extended structure on
// (unless the module has the Gen 2 throttle control), else the Gen 2 flags.
EtcFaultSet EtcFault_Gen2FamilySet();

// A fault screen, once it has set its switches from the module: the switches
// as the user finds them.
void EtcFault_Mark();

// Whether a switch of any set differs from the mark (false with no mark).
bool EtcFault_Moved();

// gEtcFault_Count := the count of the set; when a switch of the set differs
// from the mark, gArdo_FaultFlag_New := 1 when the count is not 0, else 0;
// the box 0x843 of speedPage (the page tab 2 shows; none: no box) takes the
// flag; when one of the four APPS switches differs from the mark, the APPS
// fault-group switch is cleared if any of them is off. The mark is used up.
void EtcFault_Update(EtcFaultSet set, UiHandle speedPage);

// Before the Gen 2 dialog: on a module of the first extended structure, the
// four APPS telematics switches take bits 3, 2, 1 and 0 of gArdo_Faults
// (accuracy, 1 and 2, APPS1, APPS2), which that dialog then shows.
void EtcFault_PresetApps();

// The main window's "Electronic Throttle Control" (0xD6): the Gen 2 dialog
// for the module families that use it (after the APPS preset; the fault
// flag follows it), the Gen 2 dialog alone on a Gen 1.5 idle control, else
// the first-generation dialog. speedPage: the page tab 2 shows.
void EtcFault_MenuCommand(UiHandle mainWindow, UiHandle speedPage);
