// The telematics section, last in the file: the telematics module's
// feature flags, its switches and values (faults, module status, link
// values, impact sensing, hour meter, CAN reporting and alarms, data port,
// report scheduler, maintenance, productivity) and its texts. The section's
// writer also ends the file with " ********** EOF ********** ".
//
//   BLOCK                 LINES     CONTENT
//   EOPF                  13        gGen2Product, the telematics feature flags
//   EOSTD                 220, 232  standard rows 1..232; rows 6..16 and 37
//                                   only while gPfTelem_BigQuill is set
//   EO_TELEM_ASCII_PARAM  19, 25    the texts; rows 12..17 only while
//                                   gPfTelem_BigQuill is set
//
// Values: a number is read from the text after the line's last ':'; a text
// is everything after the line's first ':' less the one blank after it, so
// URLs, times and subjects keep their colons and a text keeps a blank it
// begins with. Texts are printed as held (a line break in one is printed as
// a blank). Account texts (WiFi, e-mail and server passwords) belong to the
// format and stand in the file as held; the section shows no value in any
// message.
//
// Rows of their own kind:
//   52   the 13 hour-meter switches packed (bits 13..5 and 3..0, see
//        kHourMeterBits) into gTelem_HourMeterFlags, printed "####0"; read
//        into gTelem_HourMeterFlags_Cur and unpacked into the Current
//        switches once row 53 has come;
//   53   the hour meter is the module's own counter: it is printed for the
//        reader of the file but not taken back, so an opened file never
//        puts its hour meter into the settings that PROGRAM writes;
//   49   the impact edit date read is dropped; the Current date becomes
//        today's;
//   57, 59..62 and 112..116  one field printed five times; the last wins;
//   93..99  seven alarm switches under one label, told apart by position;
//   222  once stored, the Current maintenance status is cleared;
//   223  the nine productivity switches packed (bits 8..0, see
//        kProductivityBits), printed "####0", unpacked on reading.
#include "settings/files/settings_file.h"
#include "foundation/text_file.h"
#include "settings/module_state.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

// Wraps one member of gProductFeatureFlags for a table row. ONCE marks a value held in a single
// instance, so the row prints from and reads into the same place, unlike NEW_CUR rows, which print
// the New record and read into the Current one. Reading a feature row therefore changes the flag
// in force at once, and rows further down that depend on it see the new value.
#define PF(name) ONCE(gProductFeatureFlags.name)
// The prefix is joined to the argument by the compiler's joining of adjacent string literals, so
// the argument has to be a literal, not a variable. PF_LABEL("Big Quill: ") becomes "Product
// Feature for TeleMatics - Big Quill: ". The shut-down section defines a macro of the same name
// with another prefix, so the two definitions must not be alive together in one unity file.
#define PF_LABEL(text) "Product Feature for TeleMatics - " text
// Works like PF_LABEL for the standard and text rows: TM("VIN No : ") becomes "TeleMatics - VIN No
// : ". The prefix holds no colon, and must not gain one, because a text value starts after the
// first ':' of its line; a colon in here would make the rest of the label part of every text read.
#define TM(text) "TeleMatics - " text

// Row condition for the rows that exist only with this feature. It is a function, not a stored
// value, so each call sees the flag as it stands then: on writing, the flag of the settings in
// hand; on reading, the one that the last row of the feature block has just stored. With the flag
// off, standard rows 6..16 and 37 drop out, 11 + 1 = 12 rows, which takes the block from 232 lines
// to 220. The sixth line of the block is then row 17, not row 6.
bool BigQuill() { return gPfTelem_BigQuill != 0; }

// Packed switch words: bit n is the switch at index n (none where a bit has
// no switch).
using SwitchMember = int32_t TelematicsSettings::*;
// The position in this array is the bit number in the file, so entries must not be moved or closed
// up: the words in files already saved would then set other switches. Index 4 is null to hold the
// place of bit 4. HourMeterFlagBit5 sits at index 5 and is worth 32. With all 13 switches on the
// word is 16383 - 16 = 16367. The size is spelled out, so an entry left off the end becomes null
// and is passed over without any message from the compiler, while one too many does not compile.
constexpr SwitchMember kHourMeterBits[14] = {
    &TelematicsSettings::HourMeterFlagBit0,  &TelematicsSettings::HourMeterFlagBit1,
    &TelematicsSettings::HourMeterFlagBit2,  &TelematicsSettings::HourMeterFlagBit3,
    nullptr,                                 &TelematicsSettings::HourMeterFlagBit5,
    &TelematicsSettings::HourMeterFlagBit6,  &TelematicsSettings::HourMeterFlagBit7,
    &TelematicsSettings::HourMeterFlagBit8,  &TelematicsSettings::HourMeterFlagBit9,
    &TelematicsSettings::HourMeterFlagBit10, &TelematicsSettings::HourMeterFlagBit11,
    &TelematicsSettings::HourMeterFlagBit12, &TelematicsSettings::HourMeterFlagBit13,
};
// Same rule as the hour-meter table, here without a gap: index 0 is worth 1 and index 8 is worth
// 256, so all nine switches on give 511. The word travels through 16-bit variables, so the table
// can grow to 16 entries before the cast in PackStandardRows would cut off the upper ones. New
// switches belong at the end, where files saved earlier have a 0 bit and so read them as off.
constexpr SwitchMember kProductivityBits[9] = {
    &TelematicsSettings::ProductivityFlagBit0, &TelematicsSettings::ProductivityFlagBit1,
    &TelematicsSettings::ProductivityFlagBit2, &TelematicsSettings::ProductivityFlagBit3,
    &TelematicsSettings::ProductivityFlagBit4, &TelematicsSettings::ProductivityFlagBit5,
    &TelematicsSettings::ProductivityFlagBit6, &TelematicsSettings::ProductivityFlagBit7,
    &TelematicsSettings::ProductivityFlagBit8,
};

// Builds one word out of separate switch fields by walking the table and setting bit b for each
// switch that is not zero. N is taken from the array passed in, so table and loop bound cannot
// disagree. Any value other than zero counts as on: Bit0 = 1 and Bit5 = 7 give 1 + 32 = 33, and
// the 7 itself is not kept. The word has 32 bits, so a table must not have more than 32 entries; a
// shift by 32 or more is undefined.
template <size_t N>
uint32_t PackSwitches(const TelematicsSettings& t, const SwitchMember (&bits)[N]) {
  // Starting from zero means that a switch that is off and a position with no switch both come out
  // as a 0 bit. Bit 4 of the hour-meter word is therefore 0 in every word packed here, whatever
  // word was read from a file before.
  uint32_t word = 0;
  // The null test has to stand first: && stops there, and following a null member pointer would be
  // undefined behaviour. In t.*bits[b] the index is applied first, then the member access, then
  // the comparison, so no parentheses are needed. For the hour-meter table b = 4 stops at the null
  // test, and b = 13 adds 8192 when its switch is on.
  for (size_t b = 0; b < N; ++b)
    if (bits[b] && t.*bits[b] != 0) word |= 1u << b;
  // The result is unsigned and holds no bit at or above N, so callers can narrow it as long as
  // their type has room for N bits. A record with every listed switch at zero gives 0, which is
  // printed as a plain 0 and unpacks to all switches off again.
  return word;
}

// The reverse of PackSwitches, using the same table, so that a word packed and unpacked again
// gives the same on and off states. It writes every listed switch, not just those whose bit is
// set: a 0 bit turns a switch off that was on before. Switches come out as exactly 0 or 1, so a 7
// that was packed comes back as 1. Other fields of the record are not touched.
template <size_t N>
void UnpackSwitches(TelematicsSettings& t, const SwitchMember (&bits)[N], uint32_t word) {
  // Each bit is shifted down to the lowest place and masked to 0 or 1. With word 33, b = 5 gives
  // 33 >> 5 = 1, so on; b = 1 gives 33 >> 1 = 16, whose lowest bit is 0, so off. A bit that stands
  // at a null position, such as the 16 of the hour-meter word, or at N and above is ignored, so a
  // word read from a file may carry extra bits without reaching a wrong field.
  for (size_t b = 0; b < N; ++b)
    if (bits[b]) t.*bits[b] = (word >> b) & 1u;
}

// The packed productivity row as printed and as read.
uint16_t sProductivityOut, sProductivityIn;

// Runs as the preparation step of the standard block when the section is written, as
// WorkOutStandardLines does in the shut-down section. Rows 52 and 223 print the two packed words,
// not the switches, so without this step they would print whatever was left there by an earlier
// write or, for the productivity word, 0 at first. It packs from the New record, the same one that
// the NEW_CUR rows of the block print, so the words and the rows around them describe the same
// settings.
void PackStandardRows() {
  // Writing a file changes this global: whatever word it held is replaced by the one packed from
  // the New switches. The Current word, gTelemCur.HourMeterFlags, is left alone here, as it is
  // filled on reading. The largest word is 16367, so turning it into a signed 32-bit number does
  // not change it and it cannot come out negative. Its five digits fit the "####0" of row 52.
  gTelem_HourMeterFlags = static_cast<int32_t>(PackSwitches(gTelemNew, kHourMeterBits));
  // The productivity word has no field of its own in the tables' records, so this file-level
  // variable carries it from here to row 223. Nine switches give at most 511, far below the 65535
  // that the 16 bits can hold, so the cast loses nothing. Bit0, Bit3 and Bit8 on, for example,
  // give 1 + 8 + 256 = 265.
  sProductivityOut = static_cast<uint16_t>(PackSwitches(gTelemNew, kProductivityBits));
}

// Follow-up step of row 53. Row 52 stores the packed word into the Current record one line
// earlier, and this turns it into the Current switches. It depends on that order: put ahead of row
// 52, it would spread the word held before the file was read. Row 53 has an empty FieldRef as its
// reading target, so the step gets nothing from the hour meter on its own line.
void UnpackHourMeterFlags() {
  // The word is taken as unsigned so that the shifts and masks work on a plain bit pattern. Word
  // 8193, which is 8192 + 1, turns on Bit13 and Bit0 and turns the other eleven switches off. The
  // stored word itself stays as it was read, including a bit 4 if the file had one, so after this
  // the switches and the word can differ in bits that have no switch.
  UnpackSwitches(gTelemCur, kHourMeterBits, static_cast<uint32_t>(gTelemCur.HourMeterFlags));
}
// Follow-up step of row 223, the row that fills sProductivityIn, so here the word and its
// unpacking hang on the same line. The input word is kept apart from sProductivityOut, so reading
// a file does not disturb the word last printed. A 5 in the file, 4 + 1, turns on Bit2 and Bit0 of
// the Current record and turns the other seven off; the word is not stored in the record besides.
void UnpackProductivityFlags() { UnpackSwitches(gTelemCur, kProductivityBits, sProductivityIn); }
// Follow-up step of row 49. The row has an empty FieldRef as its reading target, so the date in
// the file is not stored, and this puts the day of reading in its place. The row prints the date
// of the New record, while this changes the Current one, so the date put here is not what the next
// write prints until the New record has been given it too.
void StampEditDate() { gTelemCur.Xds2ImpactDateOfFileEdit = SettingsFile_TodayText(); }
// Follow-up step of row 222, the last of the maintenance rows, so the switches, trip limits and
// reference values of rows 175..222 are already in the Current record when the status goes to 0.
// No row of the section's tables prints or reads the status, so a file cannot bring one with it. A
// maintenance row added later should go before row 222, or the step should move to the new last
// row, if it is still to run after all of them.
void ClearMaintenanceStatus() { gTelemCur.MaintenanceStatus = 0; }

// Read first, because its last row holds the flag that BigQuill tests for the two blocks after it.
// The first row is the shared gGen2Product, which the shut-down and speedometer sections print as
// well; this section stands last in the file, so its value is the one that remains. The second row
// differs from those sections: they carry gExtDataStructNo under a like label, whereas this one
// has a telematics field of its own, so reading it leaves gExtDataStructNo alone.
const FileLine kTelematicsFeatureLines[] = {
    {PF_LABEL("Gen 2 Product: "), "###0", W_Dword, ONCE(gGen2Product)},
    {PF_LABEL("Gen 2 Extended Data Structure No: "), "###0", W_Dword, PF(gPfTelem_Gen2ExtendedDataStructureNo)},
    {PF_LABEL("Display Enabled: "), "###0", W_Dword, PF(gPfTelem_DisplayEnabled)},
    {PF_LABEL("Impact Sensor Enabled: "), "###0", W_Dword, PF(gPfTelem_ImpactSensorEnabled)},
    {PF_LABEL("Access Ctrl Enabled: "), "###0", W_Dword, PF(gPfTelem_AccessCtrlEnabled)},
    {PF_LABEL("Ardo 1 Enabled: "), "###0", W_Dword, PF(gPfTelem_Ardo1Enabled)},
    {PF_LABEL("Shut Down Enabled: "), "###0", W_Dword, PF(gPfTelem_ShutDownEnabled)},
    {PF_LABEL("Tessarin Enabled: "), "###0", W_Dword, PF(gPfTelem_TessarinEnabled)},
    {PF_LABEL("Generic CAN Enabled: "), "###0", W_Dword, PF(gPfTelem_GenericCANEnabled)},
    {PF_LABEL("SAE J1939 CAN Enabled: "), "###0", W_Dword, PF(gPfTelem_SAEJ1939CANEnabled)},
    {PF_LABEL("GM LAN CAN Enabled: "), "###0", W_Dword, PF(gPfTelem_GMLANCANEnabled)},
    {PF_LABEL("For CAN Enabled: "), "###0", W_Dword, PF(gPfTelem_ForCANEnabled)},
    {PF_LABEL("Big Quill: "), "###0", W_Dword, PF(gPfTelem_BigQuill)},
};

// The standard block; the trailing numbers are the rows.
const FileLine kTelematicsStandardLines[] = {
    {TM("Impact X-Y Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, ImpactXYFaultON)},  // 1
    {TM("Impact Z Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, ImpactZFaultON)},  // 2
    {TM("WDT Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, WDTFaultON)},  // 3
    {TM("CAN Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, CANFaultON)},  // 4
    {TM("TeleM Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, TeleMFaultON)},  // 5
    {TM("Soft Impact X-Y Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, SoftImpactXYFaultON), BigQuill},  // 6
    {TM("Soft Impact Z Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, SoftImpactZFaultON), BigQuill},  // 7
    {TM("WiFi Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, WiFiFaultON), BigQuill},  // 8
    {TM("EMail Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, EMailFaultON), BigQuill},  // 9
    {TM("MQTT Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, MQTTFaultON), BigQuill},  // 10
    {TM("CAN 2 Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, CAN2FaultON), BigQuill},  // 11
    {TM("CAN 1 Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, CAN1FaultON), BigQuill},  // 12
    {TM("Apps Accuracy Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, AppsAccuracyFaultON), BigQuill},  // 13
    {TM("Apps 1 and 2 Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, Apps1And2FaultON), BigQuill},  // 14
    {TM("Apps 1 Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, Apps1FaultON), BigQuill},  // 15
    {TM("Apps 2 Fault ON: "), "###0", W_Dword, NEW_CUR(gTelem, Apps2FaultON), BigQuill},  // 16
    {TM("WiFi Turned ON: "), "###0", W_Dword, NEW_CUR(gTelem, WiFiTurnedON)},  // 17
    {TM("WiFi Configured: "), "###0", W_Dword, NEW_CUR(gTelem, WiFiConfigured)},  // 18
    {TM("Internal Impact Sensor Turned ON: "), "###0", W_Dword, NEW_CUR(gTelem, InternalImpactSensorTurnedON)},  // 19
    {TM("Internal Impact Sensor Configured: "), "###0", W_Dword, NEW_CUR(gTelem, InternalImpactSensorConfigured)},  // 20
    {TM("CAN Turned ON: "), "###0", W_Dword, NEW_CUR(gTelem, CANTurnedON)},  // 21
    {TM("CAN Configured: "), "###0", W_Dword, NEW_CUR(gTelem, CANConfigured)},  // 22
    {TM("Data Port Turned ON: "), "###0", W_Dword, NEW_CUR(gTelem, DataPortTurnedON)},  // 23
    {TM("Data Port Configured: "), "###0", W_Dword, NEW_CUR(gTelem, DataPortConfigured)},  // 24
    {TM("Display Turned ON: "), "###0", W_Dword, NEW_CUR(gTelem, DisplayTurnedON)},  // 25
    {TM("Display Configured: "), "###0", W_Dword, NEW_CUR(gTelem, DisplayConfigured)},  // 26
    {TM("E-Mail TLS (Secure) Turned ON: "), "###0", W_Dword, NEW_CUR(gTelem, EMailTLSSecureTurnedON)},  // 27
    {TM("MQTT TLS (Secure) Turned ON: "), "###0", W_Dword, NEW_CUR(gTelem, MQTTTLSSecureTurnedON)},  // 28
    {TM("1 or More E-Mails Configured: "), "###0", W_Dword, NEW_CUR(gTelem, _1OrMoreEMailsConfigured)},  // 29
    {TM("Password Hidden Turned ON: "), "###0", W_Dword, NEW_CUR(gTelem, PasswordHiddenTurnedON)},  // 30
    {TM("Turn OFF Delay [S]: "), "#####0.000", W_Real, ONCE(gTurnOFFDelayS)},  // 31
    {TM("Assigned Vehicle ID: "), "#####0", W_Dword, NEW_CUR(gTelem, AssignedVehicleID)},  // 32
    {TM("E-Mail Port No: "), "#####0", W_Dword, NEW_CUR(gTelem, EMailPortNo)},  // 33
    {TM("Server IP (xxx.xxx.xxx.xxx): "), "", W_Text, NEW_CUR(gTelem, ServerIPXxxXxxXxxXxx)},  // 34
    {TM("Server Port No: "), "#####0", W_Dword, NEW_CUR(gTelem, ServerPortNo)},  // 35
    {TM("WiFi Security: "), "#####0", W_Word, NEW_CUR(gTelem, WiFiSecurity)},  // 36
    {TM("WiFi Security2: "), "#####0", W_Word, NEW_CUR(gTelem, WiFiSecurity2), BigQuill},  // 37
    {TM("Vehicle Impact (X-Y/Horizontal Plane) Sensor Turned ON: "), "###0", W_Dword, NEW_CUR(gTelem, Xds2ImpactXYOn)},  // 38
    {TM("Vehicle Impact (z/Vertical Plane) Turned ON: "), "###0", W_Dword, NEW_CUR(gTelem, Xds2ImpactZOn)},  // 39
    {TM("Horn on Impact Turned ON: "), "###0", W_Dword, NEW_CUR(gTelem, Xds2ImpactHornOn)},  // 40
    {TM("Speed Limit 4 on Impact Turned ON: "), "###0", W_Dword, NEW_CUR(gTelem, Xds2ImpactLimpSpeedPriority4On)},  // 41
    {TM("Impact Calibrate: "), "###0", W_Dword, NEW_CUR(gTelem, ImpactCalibrate)},  // 42
    {TM("Impact Accelerometer Orientation - X,Y,Z 3,2,1 Resp. : "), "#####0.000", W_Dword, NEW_CUR(gTelem, Xds2ImpactXYPlaneOrientation)},  // 43
    {TM("Impact Accelerometer Threshold (X-Y/Horizontal Plane) [g]: "), "#####0.000", W_Real, NEW_CUR(gTelem, Xds2ImpactXYThreshold)},  // 44
    {TM("Impact Accelerometer Threshold (Z/Vertical Plane) [g]: "), "#####0.000", W_Real, NEW_CUR(gTelem, Xds2ImpactZThreshold)},  // 45
    {TM("Impact Horn (After Impact) ON Time [mS]: "), "#####0.000", W_Dword, NEW_CUR(gTelem, Xds2ImpactHornOnTime10MSIncrements)},  // 46
    {TM("Impact Horn (After Impact) OFF Time [mS]: "), "#####0.000", W_Dword, NEW_CUR(gTelem, Xds2ImpactHornOffTime10MSIncrements)},  // 47
    {TM("Impact Z Pane Compensation (for Gravity): "), "####0.000", W_Real, NEW_CUR(gTelem, Xds2ImpactZCompensation)},  // 48
    {TM("Impact Parameters Edit Date: "), "", W_Text, gTelemNew.Xds2ImpactDateOfFileEdit, FieldRef(), nullptr, StampEditDate},  // 49
    {TM("Impact Accelerometer Soft Threshold (X-Y/Horizontal Plane) [g]: "), "#####0.000", W_Real, NEW_CUR(gTelem, Xds2ImpactSoftXYThreshold)},  // 50
    {TM("Impact Accelerometer Soft Threshold (Z/Vertical Plane) [g]: "), "#####0.000", W_Real, NEW_CUR(gTelem, Xds2ImpactSoftZThreshold)},  // 51
    {TM("Hour Meter Flags: "), "####0", W_Dword, gTelem_HourMeterFlags, gTelemCur.HourMeterFlags},  // 52
    {TM("Hour Meter: "), "#########0.000000", W_Real, gTelemNew.HourMeter, FieldRef(), nullptr, UnpackHourMeterFlags},  // 53
    {TM("CAN Type Turned ON: "), "###0", W_Dword, NEW_CUR(gTelem, CANTypeTurnedON)},  // 54
    {TM("CAN Generic Selected: "), "###0", W_Dword, NEW_CUR(gTelem, CANGenericSelected)},  // 55
    {TM("CAN SAE J1939 Selected: "), "###0", W_Dword, NEW_CUR(gTelem, CANSAEJ1939Selected)},  // 56
    {TM("CAN HS GM LAN Selected: "), "###0", W_Dword, NEW_CUR(gTelem, CANHSGMLANSelected)},  // 57
    {TM("CAN Ford Selected: "), "###0", W_Dword, NEW_CUR(gTelem, CANFordSelected)},  // 58
    {TM("CAN HS GM LAN Selected: "), "###0", W_Dword, NEW_CUR(gTelem, CANHSGMLANSelected)},  // 59
    {TM("CAN HS GM LAN Selected: "), "###0", W_Dword, NEW_CUR(gTelem, CANHSGMLANSelected)},  // 60
    {TM("CAN HS GM LAN Selected: "), "###0", W_Dword, NEW_CUR(gTelem, CANHSGMLANSelected)},  // 61
    {TM("CAN HS GM LAN Selected: "), "###0", W_Dword, NEW_CUR(gTelem, CANHSGMLANSelected)},  // 62
    {TM("CAN Send On Impact, Land Speed Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANSendOnImpactLandSpeedSelect)},  // 63
    {TM("CAN Send On Impact, Percent Throttle Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANSendOnImpactPercentThrottle)},  // 64
    {TM("CAN Send On Impact, Engine RPM Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANSendOnImpactEngineRPMSelect)},  // 65
    {TM("CAN Send On Impact, Seat Belt Status Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANSendOnImpactSeatBeltStatusS)},  // 66
    {TM("CAN Send On Impact, Seat Switch Status Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANSendOnImpactSeatSwitchStatu)},  // 67
    {TM("CAN Send On Impact, Transmission Gear Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANSendOnImpactTransmissionGea)},  // 68
    {TM("CAN Send On Impact, Brake Pedal Status Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANSendOnImpactBrakePedalStatu)},  // 69
    {TM("CAN Send On Impact, Steering Angle Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANSendOnImpactSteeringAngleSe)},  // 70
    {TM("CAN Send On Impact, Vehicle ID Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANSendOnImpactVehicleIDSelect)},  // 71
    {TM("CAN Critical, Hour Meter Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalHourMeterSelected)},  // 72
    {TM("CAN Critical, Engine Oil Pressure Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalEngineOilPressureSe)},  // 73
    {TM("CAN Critical, Engine Coolant Temp Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalEngineCoolantTempSe)},  // 74
    {TM("CAN Critical, Transmission Fluid Temp Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalTransmissionFluidTe)},  // 75
    {TM("CAN Critical, Check Engine Light Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalCheckEngineLightSel)},  // 76
    {TM("CAN Critical, Battery Voltage Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalBatteryVoltageSelec)},  // 77
    {TM("CAN Critical, Inching Switch Status Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalInchingSwitchStatus)},  // 78
    {TM("CAN Critical, Fuel Level Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalFuelLevelSelected)},  // 79
    {TM("CAN Critical, VIN No Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalVINNoSelected)},  // 80
    {TM("CAN Critical, Odometer Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalOdometerSelected)},  // 81
    {TM("CAN Critical, Soot Load Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalSootLoadSelected)},  // 82
    {TM("CAN Critical, Ash Load Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalAshLoadSelected)},  // 83
    {TM("CAN Critical, Total Idle Time Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalTotalIdleTimeSelect)},  // 84
    {TM("CAN Critical, Total Fuel Used Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalTotalFuelUsedSelect)},  // 85
    {TM("CAN Critical, Alarm Parameters Set : "), "###0", W_Dword, NEW_CUR(gTelem, CANCriticalAlarmParametersSet)},  // 86
    {TM("CAN Critical, Engine Coolant Temp Threshold [Deg C]: "), "#####0.000", W_Real, NEW_CUR(gTelem, CANCriticalEngineCoolantTempTh)},  // 87
    {TM("CAN Critical, Engine Oil Pressure Threshold [psi]: "), "#####0.000", W_Real, NEW_CUR(gTelem, CANCriticalEngineOilPressureTh)},  // 88
    {TM("CAN Critical, Transmission Fluid Temp Threshold [Deg C]: "), "#####0.000", W_Real, NEW_CUR(gTelem, CANCriticalTransmissionFluidTe_2)},  // 89
    {TM("CAN Critical, Fuel Level Threshold [%]: "), "#####0.000", W_Real, NEW_CUR(gTelem, CANCriticalFuelLevelThresholdP)},  // 90
    {TM("CAN Critical, Battery Voltage Threshold [V: "), "#####0.000", W_Real, NEW_CUR(gTelem, CANCriticalBatteryVoltageThres)},  // 91
    {TM("CAN Critical, DPF Soot Load Threshold [%]: "), "#####0.000", W_Real, NEW_CUR(gTelem, CANCriticalDPFSootLoadThreshol)},  // 92
    {TM("CAN Alarms, Engine Coolant Level Low Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANAlarmsEngineCoolantLevelLow)},  // 93
    {TM("CAN Alarms, Engine Coolant Level Low Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANAlarmsEngineCoolantLevelLow_2)},  // 94
    {TM("CAN Alarms, Engine Coolant Level Low Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANAlarmsEngineCoolantLevelLow_3)},  // 95
    {TM("CAN Alarms, Engine Coolant Level Low Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANAlarmsEngineCoolantLevelLow_4)},  // 96
    {TM("CAN Alarms, Engine Coolant Level Low Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANAlarmsEngineCoolantLevelLow_5)},  // 97
    {TM("CAN Alarms, Engine Coolant Level Low Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANAlarmsEngineCoolantLevelLow_6)},  // 98
    {TM("CAN Alarms, Engine Coolant Level Low Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANAlarmsEngineCoolantLevelLow_7)},  // 99
    {TM("CAN Alarms, Include Engine Coolant Temp Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANAlarmsIncludeEngineCoolantT)},  // 100
    {TM("CAN Alarms, Include Transmission Fluid Temp Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANAlarmsIncludeTransmissionFl)},  // 101
    {TM("CAN Alarms, Include Fuel Level Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANAlarmsIncludeFuelLevelSelec)},  // 102
    {TM("CAN Alarms, Include Engine Oil Pressure Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANAlarmsIncludeEngineOilPress)},  // 103
    {TM("CAN Alarms, Include Vehicle ID Selected : "), "###0", W_Dword, NEW_CUR(gTelem, CANAlarmsIncludeVehicleIDSelec)},  // 104
    {TM("CAN Alarms, Engine Coolant Level Low Threshold [%]: "), "#####0.000", W_Real, NEW_CUR(gTelem, CANAlarmsEngineCoolantLevelLow_8)},  // 105
    {TM("CAN Alarms, Transmission Fluid Level Low Threshold [%]: "), "#####0.000", W_Real, NEW_CUR(gTelem, CANAlarmsTransmissionFluidLeve)},  // 106
    {TM("CAN Alarms, Engine Oil Level Low Threshold [%]: "), "#####0.000", W_Real, NEW_CUR(gTelem, CANAlarmsEngineOilLevelLowThre)},  // 107
    // Data port, report scheduler, maintenance and productivity
    {TM("Data Port, Type Turned ON: "), "###0", W_Dword, NEW_CUR(gTelem, DataPortTypeTurnedON)},  // 108
    {TM("Data Port, Access Control ECM Selected: "), "###0", W_Dword, NEW_CUR(gTelem, DataPortAccessControlECMSelect)},  // 109
    {TM("Data Port, Ardo1 ECM Selected: "), "###0", W_Dword, NEW_CUR(gTelem, DataPortArdo1ECMSelected)},  // 110
    {TM("Data Port, Tessarin ECM Selected: "), "###0", W_Dword, NEW_CUR(gTelem, DataPortTessarinECMSelected)},  // 111
    {TM("Data Port, Tessarin ECM Selected: "), "###0", W_Dword, NEW_CUR(gTelem, DataPortTessarinECMSelected_2)},  // 112
    {TM("Data Port, Tessarin ECM Selected: "), "###0", W_Dword, NEW_CUR(gTelem, DataPortTessarinECMSelected_2)},  // 113
    {TM("Data Port, Tessarin ECM Selected: "), "###0", W_Dword, NEW_CUR(gTelem, DataPortTessarinECMSelected_2)},  // 114
    {TM("Data Port, Tessarin ECM Selected: "), "###0", W_Dword, NEW_CUR(gTelem, DataPortTessarinECMSelected_2)},  // 115
    {TM("Data Port, Tessarin ECM Selected: "), "###0", W_Dword, NEW_CUR(gTelem, DataPortTessarinECMSelected_2)},  // 116
    {TM("Data Port, Include Hour Meter Selected : "), "###0", W_Dword, NEW_CUR(gTelem, DataPortIncludeHourMeterSelect)},  // 117
    {TM("Data Port, Include Percent Throttle Selected : "), "###0", W_Dword, NEW_CUR(gTelem, DataPortIncludePercentThrottle)},  // 118
    {TM("Data Port, Include Land Speed [Hz] Selected : "), "###0", W_Dword, NEW_CUR(gTelem, DataPortIncludeLandSpeedHzSele)},  // 119
    {TM("Data Port, Include x-y Impacts Selected : "), "###0", W_Dword, NEW_CUR(gTelem, DataPortIncludeXYImpactsSelect)},  // 120
    {TM("Data Port, Include z Impacts Selected : "), "###0", W_Dword, NEW_CUR(gTelem, DataPortIncludeZImpactsSelecte)},  // 121
    {TM("Data Port, Include Seat Switch Selected : "), "###0", W_Dword, NEW_CUR(gTelem, DataPortIncludeSeatSwitchSelec)},  // 122
    {TM("Data Port, Include Current Speed Limit (1 - 4) Selected : "), "###0", W_Dword, NEW_CUR(gTelem, DataPortIncludeCurrentSpeedLim)},  // 123
    {TM("Data Port, Include Vehcile Type Selected : "), "###0", W_Dword, NEW_CUR(gTelem, DataPortIncludeVehcileTypeSele)},  // 124
    {TM("Report Scheduler - Impact, Send on Impact - Internal Sensor Exceeding Threshold : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerImpactSendOnImp)},  // 125
    {TM("Report Scheduler - Impact, Send on Impact - Access Control ECM Sensor Exceeding Threshold : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerImpactSendOnImp_3)},  // 126
    {TM("Report Scheduler - Impact, Include Selected CAN Impact Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerImpactIncludeSe)},  // 127
    {TM("Report Scheduler - Impact, Include Selected Data Port (Access Control ECM) Impact Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerImpactIncludeSe_2)},  // 128
    {TM("Report Scheduler - Impact, Include Hour Meter : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerImpactIncludeHo)},  // 129
    {TM("Report Scheduler - Critical, Send Selected Critical CAN parameters when Tripped : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerCriticalSendSel)},  // 130
    {TM("Report Scheduler - Critical, Include Selected CAN Impact Parameters w/ Critical CAN Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerCriticalInclude)},  // 131
    {TM("Report Scheduler - Critical, Include Selected CAN Alarm Parameters w/ Critical CAN Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerCriticalInclude_2)},  // 132
    {TM("Report Scheduler - Critical, Include Selected Data Port Parameters w/ Critical CAN Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerCriticalInclude_3)},  // 133
    {TM("Report Scheduler - Critical, Include Selected Hour Meter Parameters w/ Critical CAN Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerCriticalInclude_4)},  // 134
    {TM("Report Scheduler - Schedule, Include Hour Meter w/ Scheduled Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerScheduleInclude)},  // 135
    {TM("Report Scheduler - Schedule, Include Selected Impact CAN Parameters w/ Scheduled Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerScheduleInclude_2)},  // 136
    {TM("Report Scheduler - Schedule, Include Selected Critical CAN Parameters w/ Scheduled Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerScheduleInclude_3)},  // 137
    {TM("Report Scheduler - Schedule, Include Selected Data Port Parameters w/ Scheduled Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerScheduleInclude_5)},  // 138
    {TM("Report Scheduler, Use CAN Based Hour Meter : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerUseCANBasedHour)},  // 139
    {TM("Report Scheduler, Send Report to Listed E-Mail Addresses : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerSendReportToLis)},  // 140
    {TM("Report Scheduler, Send Report to Listed Server : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerSendReportToLis_2)},  // 141
    {TM("Report Scheduler, Send Report Every x Hours, is Turn ON : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerSendReportEvery)},  // 142
    {TM("Report Scheduler, Send Report Every x Hours: "), "########0.000", W_Real, NEW_CUR(gTelem, ReportSchedulerSendReportEvery_2)},  // 143
    {TM("Report Scheduler, Send Report On x ???, is Turn ON : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerSendReportOnXIs)},  // 144
    {TM("Report Scheduler, Send Report On Hour : "), "###0", W_Byte, NEW_CUR(gTelem, ReportSchedulerSendReportOnHou)},  // 145
    {TM("Report Scheduler, Send Report On Minute : "), "###0", W_Byte, NEW_CUR(gTelem, ReportSchedulerSendReportOnMin)},  // 146
    {TM("Report Scheduler, Send Report Every Day : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerSendReportEvery_3)},  // 147
    {TM("Report Scheduler, Send Report Every Week : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerSendReportEvery_4)},  // 148
    {TM("Report Scheduler, Send Report Every Month : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerSendReportEvery_5)},  // 149
    {TM("Report Scheduler, Send Report On Day of Month (1 - 31) : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerSendReportOnDay)},  // 150
    {TM("Report Scheduler, Send Report On Day of Week ( 1=Sunday through 7=Saturday) : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerSendReportOnDay_2)},  // 151
    {TM("Report Scheduler - Impact, Send on Impact - Soft Impact Exceeding Threshold : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerImpactSendOnImp_2)},  // 152
    {TM("Report Scheduler - Critical, Include Operator ID w/ Critical CAN Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerCriticalInclude_5)},  // 153
    {TM("Report Scheduler - Schedule, Include Operator ID w/ Scheduled Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerScheduleInclude_4)},  // 154
    {TM("Report Scheduler - Alarm, Send Selected Alarm CAN parameters when Tripped : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerAlarmSendSelect)},  // 155
    {TM("Report Scheduler - Alarm, Include Selected CAN Impact Parameters w/ Alarm CAN Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerAlarmIncludeSel)},  // 156
    {TM("Report Scheduler - Alarm, Include Selected CAN Critical Parameters w/ Alarm CAN Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerAlarmIncludeSel_2)},  // 157
    {TM("Report Scheduler - Alarm, Include Operator ID w/ Alarm CAN Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerAlarmIncludeOpe)},  // 158
    {TM("Report Scheduler - Log, Send Selected CAN Impact parameters w/ Log : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerLogSendSelected)},  // 159
    {TM("Report Scheduler - Log, Include Selected CAN Impact Parameters w/ Log Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerLogIncludeSelec)},  // 160
    {TM("Report Scheduler - Log, Include Accelerometer Signals w/ Log Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerLogIncludeAccel)},  // 161
    {TM("Report Scheduler - Log, Include Operator ID w/ Log Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerLogIncludeOpera)},  // 162
    {TM("Report Scheduler - Log, Number of Logging Samples per Hour : "), "#####0", W_Dword, NEW_CUR(gTelem, ReportSchedulerLogNumberOfLogg)},  // 163
    {TM("Report Scheduler - Log, Log Duration [min] : "), "########0.000", W_Real, NEW_CUR(gTelem, ReportSchedulerLogLogDurationM)},  // 164
    {TM("Report Scheduler - Log, Log Repeat Times : "), "#####0", W_Dword, NEW_CUR(gTelem, ReportSchedulerLogLogRepeatTim)},  // 165
    {TM("Report Scheduler - Maintenance, Send Maintenance parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerMaintenanceSend)},  // 166
    {TM("Report Scheduler - Maintenance, Include Hour Meter w/ Maintenance Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerMaintenanceIncl)},  // 167
    {TM("Report Scheduler - Maintenance, Include Operator ID w/ Maintenance Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerMaintenanceIncl_2)},  // 168
    {TM("Report Scheduler - Productivity, Send Productivity parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerProductivitySen)},  // 169
    {TM("Report Scheduler - Productivity, Include Hour Meter w/ Productivity Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerProductivityInc)},  // 170
    {TM("Report Scheduler - Productivity, Include Operator ID w/ Productivity Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerProductivityInc_2)},  // 171
    {TM("Report Scheduler - OSHA Check List, Send Check List parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerOSHACheckListSe)},  // 172
    {TM("Report Scheduler - OSHA Check List, Include Hour Meter w/ Check List Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerOSHACheckListIn)},  // 173
    {TM("Report Scheduler - OSHA Check List, Include Operator ID w/ Check List Parameters : "), "###0", W_Dword, NEW_CUR(gTelem, ReportSchedulerOSHACheckListIn_2)},  // 174
    {TM("Maintenance, Monthly w/ Hour Meter : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceMonthlyHourMeter)},  // 175
    {TM("Maintenance, Monthly w/ Calendar : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceMonthlyCalendar)},  // 176
    {TM("Maintenance, Quarterly w/ Hour Meter : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceQuarterlyHourMeter)},  // 177
    {TM("Maintenance, Quarterly w/ Calendar : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceQuarterlyCalendar)},  // 178
    {TM("Maintenance, Semi Annually w/ Hour Meter : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceSemiAnnuallyHourMet)},  // 179
    {TM("Maintenance, Semi Annually w/ Calendar : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceSemiAnnuallyCalenda)},  // 180
    {TM("Maintenance, Annually w/ Hour Meter : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceAnnuallyHourMeter)},  // 181
    {TM("Maintenance, Annually w/ Calendar : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceAnnuallyCalendar)},  // 182
    {TM("Maintenance, Biennially w/ Hour Meter : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceBienniallyHourMeter)},  // 183
    {TM("Maintenance, Biennially w/ Calendar : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceBienniallyCalendar)},  // 184
    {TM("Maintenance, Custom 1 w/ Hour Meter : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceCustom1HourMeter)},  // 185
    {TM("Maintenance, Custom 1 w/ Calendar : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceCustom1Calendar)},  // 186
    {TM("Maintenance, Custom 2 w/ Hour Meter : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceCustom2HourMeter)},  // 187
    {TM("Maintenance, Custom 2 w/ Calendar : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceCustom2Calendar)},  // 188
    {TM("Maintenance, Warn at x % ON : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceWarnAtXPctON)},  // 189
    {TM("Maintenance, Speed4 on Maint Expiration ON : "), "###0", W_Dword, NEW_CUR(gTelem, MaintenanceSpeed4OnMaintExpira)},  // 190
    {TM("Maintenance, Monthly, trip on Hour Meter at Hours: "), "#####0.000", W_Real, NEW_CUR(gTelem, MaintenanceMonthlyTripOnHourMe)},  // 191
    {TM("Maintenance, Monthly, trip on Calendar after x Months: "), "#####0.000", W_Real, NEW_CUR(gTelem, MaintenanceMonthlyTripOnCalend)},  // 192
    {TM("Maintenance, Quarterly, trip on Hour Meter at Hours: "), "#####0.000", W_Real, NEW_CUR(gTelem, MaintenanceQuarterlyTripOnHour)},  // 193
    {TM("Maintenance, Quarterly, trip on Calendar after x Months: "), "#####0.000", W_Real, NEW_CUR(gTelem, MaintenanceQuarterlyTripOnCale)},  // 194
    {TM("Maintenance, Semi Annually, trip on Hour Meter at Hours: "), "#####0.000", W_Real, NEW_CUR(gTelem, MaintenanceSemiAnnuallyTripOnH)},  // 195
    {TM("Maintenance, Semi Annually, trip on Calendar after x Months: "), "#####0.000", W_Real, NEW_CUR(gTelem, MaintenanceSemiAnnuallyTripOnC)},  // 196
    {TM("Maintenance, Annually, trip on Hour Meter at Hours: "), "#####0.000", W_Real, NEW_CUR(gTelem, MaintenanceAnnuallyTripOnHourM)},  // 197
    {TM("Maintenance, Annually, trip on Calendar after x Months: "), "#####0.000", W_Real, NEW_CUR(gTelem, MaintenanceAnnuallyTripOnCalen)},  // 198
    {TM("Maintenance, Biennially, trip on Hour Meter at Hours: "), "#####0.000", W_Real, NEW_CUR(gTelem, MaintenanceBienniallyTripOnHou)},  // 199
    {TM("Maintenance, Biennially, trip on Calendar after x Months: "), "#####0.000", W_Real, NEW_CUR(gTelem, MaintenanceBienniallyTripOnCal)},  // 200
    {TM("Maintenance, Custom 1, trip on Hour Meter at Hours: "), "#####0.000", W_Real, NEW_CUR(gTelem, MaintenanceCustom1TripOnHourMe)},  // 201
    {TM("Maintenance, Custom 1, trip on Calendar after x Days: "), "#####0.000", W_Real, NEW_CUR(gTelem, MaintenanceCustom1TripOnCalend)},  // 202
    {TM("Maintenance, Custom 2, trip on Hour Meter at Hours: "), "#####0.000", W_Real, NEW_CUR(gTelem, MaintenanceCustom2TripOnHourMe)},  // 203
    {TM("Maintenance, Custom 2, trip on Calendar after x Days: "), "#####0.000", W_Real, NEW_CUR(gTelem, MaintenanceCustom2TripOnCalend)},  // 204
    {TM("Maintenance, Warn at x % : "), "#####.000", W_Real, NEW_CUR(gTelem, MaintenanceWarnAtXPct)},  // 205
    {TM("Maintenance, Maintenance Reference (Reset) Date : "), "", W_Text, NEW_CUR(gTelem, MaintenanceMaintenanceReferenc)},  // 206
    {TM("Maintenance, Maintenance Reference (Reset) Time : "), "", W_Text, NEW_CUR(gTelem, MaintenanceMaintenanceReferenc_2)},  // 207
    {TM("Maintenance, Maintenance Reference (Reset) Hour Meter : "), "#########0.000000", W_Real, NEW_CUR(gTelem, MaintenanceMaintenanceReferenc_3)},  // 208
    {TM("Maintenance, Monthly, trip on Hour Meter at Hours: "), "########0.000", W_Real, NEW_CUR(gTelem, MaintenanceMonthlyTripOnHourMe_2)},  // 209
    {TM("Maintenance, Monthly, trip on Calendar after x Months: "), "########0.000", W_Real, NEW_CUR(gTelem, MaintenanceMonthlyTripOnCalend_2)},  // 210
    {TM("Maintenance, Quarterly, trip on Hour Meter at Hours: "), "########0.000", W_Real, NEW_CUR(gTelem, MaintenanceQuarterlyTripOnHour_2)},  // 211
    {TM("Maintenance, Quarterly, trip on Calendar after x Months: "), "########0.000", W_Real, NEW_CUR(gTelem, MaintenanceQuarterlyTripOnCale_2)},  // 212
    {TM("Maintenance, Semi Annually, trip on Hour Meter at Hours: "), "########0.000", W_Real, NEW_CUR(gTelem, MaintenanceSemiAnnuallyTripOnH_2)},  // 213
    {TM("Maintenance, Semi Annually, trip on Calendar after x Months: "), "########0.000", W_Real, NEW_CUR(gTelem, MaintenanceSemiAnnuallyTripOnC_2)},  // 214
    {TM("Maintenance, Annually, trip on Hour Meter at Hours: "), "########0.000", W_Real, NEW_CUR(gTelem, MaintenanceAnnuallyTripOnHourM_2)},  // 215
    {TM("Maintenance, Annually, trip on Calendar after x Months: "), "########0.000", W_Real, NEW_CUR(gTelem, MaintenanceAnnuallyTripOnCalen_2)},  // 216
    {TM("Maintenance, Biennially, trip on Hour Meter at Hours: "), "########0.000", W_Real, NEW_CUR(gTelem, MaintenanceBienniallyTripOnHou_2)},  // 217
    {TM("Maintenance, Biennially, trip on Calendar after x Months: "), "########0.000", W_Real, NEW_CUR(gTelem, MaintenanceBienniallyTripOnCal_2)},  // 218
    {TM("Maintenance, Custom 1, trip on Hour Meter at Hours: "), "########0.000", W_Real, NEW_CUR(gTelem, MaintenanceCustom1TripOnHourMe_2)},  // 219
    {TM("Maintenance, Custom 1, trip on Calendar after x Days: "), "########0.000", W_Real, NEW_CUR(gTelem, MaintenanceCustom1TripOnCalend_2)},  // 220
    {TM("Maintenance, Custom 2, trip on Hour Meter at Hours: "), "########0.000", W_Real, NEW_CUR(gTelem, MaintenanceCustom2TripOnHourMe_2)},  // 221
    {TM("Maintenance, Custom 2, trip on Calendar after x Days: "), "########0.000", W_Real, NEW_CUR(gTelem, MaintenanceCustom2TripOnCalend_2), nullptr, ClearMaintenanceStatus},  // 222
    {TM("Productivity, Productivity Flags : "), "####0", W_Word, sProductivityOut, sProductivityIn, nullptr, UnpackProductivityFlags},  // 223
    {TM("Productivity, Engine Off Time [Min] : "), "#####0", W_Dword, NEW_CUR(gTelem, ProductivityEngineOffTimeMin)},  // 224
    {TM("Productivity, Engine On Time [Min] : "), "#####0", W_Dword, NEW_CUR(gTelem, ProductivityEngineOnTimeMin)},  // 225
    {TM("Productivity, Engine at Idle Time [Min] : "), "#####0", W_Dword, NEW_CUR(gTelem, ProductivityEngineAtIdleTimeMi)},  // 226
    {TM("Productivity, Engine Above Idle Time [Min] : "), "#####0", W_Dword, NEW_CUR(gTelem, ProductivityEngineAboveIdleTim)},  // 227
    {TM("Productivity, Transmission in Gear Time [Min] : "), "#####0", W_Dword, NEW_CUR(gTelem, ProductivityTransmissionInGear)},  // 228
    {TM("Productivity, Throttle Ops Counter : "), "#####0", W_Dword, NEW_CUR(gTelem, ProductivityThrottleOpsCounter)},  // 229
    {TM("Productivity, Gear shift Counter : "), "#####0", W_Dword, NEW_CUR(gTelem, ProductivityGearShiftCounter)},  // 230
    {TM("Productivity, Foot Brake Counter : "), "#####0", W_Dword, NEW_CUR(gTelem, ProductivityFootBrakeCounter)},  // 231
    {TM("Productivity, Mast Ops Counter : "), "#####0", W_Dword, NEW_CUR(gTelem, ProductivityMastOpsCounter)},  // 232
};

const FileLine kTextLines[] = {
    {TM("VIN No : "), "", W_Text, NEW_CUR(gTelem, VINNo)},
    {TM("WiFi SSID : "), "", W_Text, NEW_CUR(gTelem, WiFiSSID)},
    {TM("WiFi Username : "), "", W_Text, NEW_CUR(gTelem, WiFiUsername)},
    {TM("WiFi Password : "), "", W_Text, NEW_CUR(gTelem, WiFiPassword)},
    {TM("E-Mail Server : "), "", W_Text, NEW_CUR(gTelem, EMailServer)},
    {TM("E-Mail Username : "), "", W_Text, NEW_CUR(gTelem, EMailUsername)},
    {TM("E-Mail Password : "), "", W_Text, NEW_CUR(gTelem, EMailPassword)},
    {TM("Server URL : "), "", W_Text, NEW_CUR(gTelem, ServerURL)},
    {TM("Server IP : "), "", W_Text, NEW_CUR(gTelem, ServerIPXxxXxxXxxXxx)},
    {TM("Server Username : "), "", W_Text, NEW_CUR(gTelem, ServerUsername)},
    {TM("Server PassWord : "), "", W_Text, NEW_CUR(gTelem, ServerPassWord)},
    {TM("WiFi SSID 2 : "), "", W_Text, NEW_CUR(gTelem, WiFiSSID2), BigQuill},
    {TM("WiFi Username 2 : "), "", W_Text, NEW_CUR(gTelem, WiFiUsername2), BigQuill},
    {TM("WiFi Password 2 : "), "", W_Text, NEW_CUR(gTelem, WiFiPassword2), BigQuill},
    {TM("Company : "), "", W_Text, NEW_CUR(gTelem, Company), BigQuill},
    {TM("Facility Name : "), "", W_Text, NEW_CUR(gTelem, FacilityName), BigQuill},
    {TM("Vehicle Model : "), "", W_Text, NEW_CUR(gTelem, VehicleModel), BigQuill},
    {TM("E-Mail From : "), "", W_Text, NEW_CUR(gTelem, EMailFrom)},
    {TM("E-Mail Address 1 : "), "", W_Text, NEW_CUR(gTelem, EMailAddress1)},
    {TM("E-Mail Address 2 : "), "", W_Text, NEW_CUR(gTelem, EMailAddress2)},
    {TM("E-Mail Address 3 : "), "", W_Text, NEW_CUR(gTelem, EMailAddress3)},
    {TM("E-Mail Address 4 : "), "", W_Text, NEW_CUR(gTelem, EMailAddress4)},
    {TM("E-Mail Address 5 : "), "", W_Text, NEW_CUR(gTelem, EMailAddress5)},
    {TM("E-Mail Subject : "), "", W_Text, NEW_CUR(gTelem, EMailSubject)},
    {TM("E-Mail Body : "), "", W_Text, NEW_CUR(gTelem, EMailBody)},
};

// The order here is the order in the file, and it matters: the feature block has to come before
// the two blocks whose row conditions depend on it. Rows are told apart by position, since labels
// repeat: rows 191..204 and 209..222 carry the same fourteen labels but go to different fields. A
// row added or removed in the middle therefore shifts every later value of that block. Packing
// hangs on the block and is done before it is written, while unpacking hangs on single rows and is
// done as they are read.
const FileBlock kTelematicsBlocks[] = {
    {BlockMarker_EOPF, kTelematicsFeatureLines},
    {BlockMarker_EOSTD, kTelematicsStandardLines, nullptr, PackStandardRows},
    {BlockMarker_EO_TELEM_ASCII_PARAM, kTextLines},
};

}  // namespace

// One description serves both the writer and the reader, so a change to a table reaches both sides
// together, while files already saved keep the older form. The value rule differs from that of the
// shut-down and speedometer sections, which use ValueRule_SkipColonAndBlank: the texts here may
// hold colons and a leading blank that have to survive. The rule covers the whole section, numbers
// included, so number labels with a ':' of their own still work, as the value is taken after the
// last one.
const SettingsSection kTelematicsSection = {
    "TeleMatics Section", 33, 2, kProductBitTelematics, ValueRule_WholeText, TitleAtEnd_Quiet, kTelematicsBlocks,
};

// Writes the whole section out of the New record and the single-instance fields, then closes the
// file's text. As it adds the end-of-file line itself, it has to be called after the writers of
// all other sections; a section written later would stand behind the end mark. It does not close
// the file number, which stays with the caller, and it returns nothing, so a caller learns of no
// write failure from here.
void SettingsFile_WriteTelematics(int fileNo) {
  SettingsSection_Write(fileNo, kTelematicsSection);
  // Written by this function and not as part of the section description, so the end mark is no row
  // or block of the telematics tables. A new block added to kTelematicsBlocks still comes out
  // ahead of it.
  TextFile_WriteLine(fileNo, BlockMarker_EOF);
}

// Fills the Current record and the single-instance fields, and passes the result of the shared
// reader on unchanged. Four follow-up steps run on the way, after rows 49, 53, 222 and 223. Values
// are stored row by row, so a read that stops early leaves the rows before that point changed and
// the later steps not done: stopping at row 52 can leave a new hour-meter word beside the old
// switches. The file number is passed by reference, so the shared reader can change the caller's
// copy. The end-of-file line that the writer adds is not handled here.
bool SettingsFile_ReadTelematics(int& fileNo) { return SettingsSection_Read(fileNo, kTelematicsSection); }

// The macros stay in this file (the libraries compile as unity files).
#undef PF
#undef PF_LABEL
#undef TM
