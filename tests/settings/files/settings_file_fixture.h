// The fixture of the settings-file tests and the round-trip harness that
// every section's tests use.
//
// SettingsFileTest: a temporary folder, the test clock on a fixed day, every
// setting at its start-up value, the message recorder empty; helpers to save,
// open, put and get files and to split them into lines.
//
// The round-trip harness (RoundTrip_*) works from a section's own tables:
//   1. RoundTrip_Fill gives every New member of the group a marker and then
//      every field the section prints a value of its own that its mask
//      carries exactly (whole numbers for integer widths, a binary fraction
//      with as many decimals as the mask for reals);
//   2. after the save, RoundTrip_Expect records what each line printed;
//   3. after the open, RoundTrip_CheckLines compares what each line stored
//      with what it printed, and RoundTrip_CheckRecord compares the group's
//      Current record with its New record member by member, where only the
//      members of kFileLosses may differ;
//   4. RoundTrip_Promote takes the Current values back into what the writer
//      prints, and a second save must give the same bytes (W1 = W2).
// A section issue adds its group to kRoundTripGroups and its losses to
// kFileLosses.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/text_file.h"
#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"
#include "settings/files/settings_file.h"
#include "settings/module_state.h"
#include "settings/record_snapshot.h"
#include "settings/settings_records.h"

using Lines = std::vector<std::string>;

// The file split at CR LF (the last line end included).
inline Lines SplitCrLf(const std::string& bytes) {
  Lines lines;
  size_t start = 0;
  for (;;) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      if (start < bytes.size()) lines.push_back(bytes.substr(start));
      return lines;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
}

inline std::string JoinCrLf(const Lines& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// Open's message for a refused file whose part `what` could not be read.
inline std::string NotLoadedText(const std::string& what) {
  return kMsgFileNotLoaded + what + " could not be read. The settings are as they were before. ";
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/corvan_settingsfile_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    File_CloseAll();
    Sys_Folders_SetRoots(dir_ + "/docs", dir_ + "/share");
    Sys_TestClock_Enable(SysTime{2024, 3, 2, 5, 10, 30, 0, 0});
    Sys_Install_SetPath(dir_ + "/config/installation.conf");
    SettingsFile_LoadIntegrityKey();
    ResetState();
  }
  void TearDown() override {
    File_CloseAll();
    ResetState();
    Sys_TestClock_Disable();
    Sys_Folders_SetRoots("", "");
    Sys_Install_SetPath("");
    gIntegrityKeyText.clear();
    std::filesystem::remove_all(dir_);
  }

  static void ResetState() {
    snap::ResetAllSettingsState();
    ModuleState_Reset();
    gIrRfZoneCount = 6;
    gGen2Product = 0;
    gExtDataStructNo = 0;
    gProgramVersion = {6, 1, 12};
    gGroupId = 0;
    gSettingsVersion = {};
    gFirmwareVersion = {};
    Msg_ResetRecorder();
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Saves the New settings under name (the header names that path).
  std::string Save(const std::string& name = "settings.txt") {
    gSettingsFilePath = Path(name);
    EXPECT_TRUE(SettingsFile_Save(Path(name)));
    return Get(name);
  }
  bool Open(const std::string& name = "settings.txt") { return SettingsFile_Open(Path(name), 0); }
  bool OpenBytes(const std::string& bytes) {
    Put("edited.txt", bytes);
    return Open("edited.txt");
  }
  // The texts of the boxes shown so far.
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const MsgBoxRecord& r : Msg_Recorded()) texts.push_back(r.text);
    return texts;
  }

  // Writes one section alone (as the whole-file writer would) and returns its lines.
  Lines WriteSection(void (*writer)(int)) {
    const int f = File_FreeNumber();
    EXPECT_TRUE(File_Open(f, Path("section.txt"), FileMode_Output));
    writer(f);
    EXPECT_TRUE(File_Close(f));
    return SplitCrLf(Get("section.txt"));
  }
  // Reads lines with one section reader; returns its result. at receives the
  // line that followed the section ("<eof>" at the end of the file).
  bool ReadSection(bool (*reader)(int&), const Lines& lines, std::string* at = nullptr) {
    Put("section.txt", JoinCrLf(lines));
    int f = File_FreeNumber();
    EXPECT_TRUE(File_Open(f, Path("section.txt"), FileMode_Input));
    const bool ok = reader(f);
    if (at) {
      std::string next;
      *at = File_Eof(f) ? "<eof>" : (TextFile_ReadLine(f, next), next);
    }
    File_Close(f);
    return ok;
  }

  std::string dir_;
};

// ---- The fields the file does not carry, or carries lossily ----

struct FileLoss {
  const char* group;   // the record's prefix (Tess, Speedo, IrRf, Acc), or Header
  const char* name;    // a member of the record, or a line's label
  const char* reason;
};

inline const FileLoss kFileLosses[] = {
    {"Header", "File Name: ", "not read back: the path under which the file was written"},
    {"Header", "Date: ", "dated line: the day of writing, not read back"},
    {"Header", "Vehicle ID: xxxxx", "constant: the vehicle ID is not carried, five x stand in its place"},
    {"Speedo", "MaxSpeed", "constant line: \"Recorder Max Speed: \" always holds 0.000, so an opened file sets the "
                           "Current maximum speed to 0 and the New one is not carried"},
    {"Speedo", "Wheel Diameter [in]: ", "precision under the mask: three decimals"},
    {"Tess", "WOT Speed [1/Hz] (Traction) : ", "precision under the mask: a real printed as a whole number; written "
                                                "twice (standard and traction block), the last line read wins"},
    {"Tess", "Kp (Gen 2 Traction Only): ", "precision under the mask: a real printed as a whole number"},
    {"Tess", "Mast Limit Load Limit Hi Set Time [mS]: ",
     "the record holds a real, the file a whole number (as the other mast-limit times in mS)"},
    {"Tess", "Product Feature for Tessarin - Gen 2 Product: ",
     "duplicate: every section's feature block prints gGen2Product, the last section read sets it"},
    {"IrRf", "IR/RF Receiver - IR/RF StartUp Zone: ",
     "recomputed on read: a zone above the receiver's zone count reads as 1, into both twins"},
    {"IrRf", "RF RECEIVER ID MAIN LIST",
     "the list is written sorted; an entry whose RF ID is 0 is not read back; site code and location lose their "
     "leading and trailing blanks; a TAB, CR, LF or Ctrl-Z in them is written as a blank"},
    {"Acc", "Access Control - Impact Z Pane Compensation (for Gravity): ",
     "precision under the mask: a real printed as a whole number"},
    {"Acc", "Access Control - Access Operator Actions - Service Params Flags: ",
     "the operator actions reach the Current settings only when all eight lines were read"},
    // Members of the records that no line carries: module state that READ and
    // the screens keep (option and status words, module-side counters and
    // dates, zones 7 and 8, dialog copies).
    {"Tess", "FlagsA", "not carried: packed module flags"},
    {"Tess", "FlagsB", "not carried: packed module flags"},
    {"Tess", "Gen1OptionByte", "not carried: first-generation option byte"},
    {"Tess", "Gen1OptionByte2", "not carried: first-generation option byte"},
    {"Tess", "OptionBits1", "not carried: module option bits"},
    {"Tess", "OptionBits2", "not carried: module option bits"},
    {"Tess", "OptionWord", "not carried: module option word"},
    {"Tess", "OptionWord2", "not carried: module option word"},
    {"Tess", "OutputFaultDetected", "not carried: module status"},
    {"Tess", "SoftStopBit14", "not carried: module option bit"},
    {"Tess", "StatusWord", "not carried: module status word"},
    {"Tess", "TiltLimitOverrideCounter", "not carried: module counter"},
    {"Tess", "TransBrakeDlgEngineBrake", "not carried: the transmission-brake dialog's copy"},
    {"Tess", "TransBrakeEngineBrake", "not carried: the transmission-brake dialog's copy"},
    {"IrRf", "StartUpZone", "the New side of the start-up zone is gIrRf_StartUpZone; this member is not printed"},
    {"Acc", "RFIDCardType", "the New side of the card type is gAcc_RFIDCardType; this member is not printed"},
    {"IrRf", "ConvertToZoneTransmitter", "not carried: module option"},
    {"IrRf", "ConvertToZoneTransmitterDlg", "not carried: the dialog's copy"},
    {"IrRf", "DefaultZoneEnable", "not carried: module option"},
    {"IrRf", "DefaultZoneWord", "not carried: module word"},
    {"IrRf", "FaultZoneNo", "not carried: module option"},
    {"IrRf", "IRZone7Alias", "not carried: zones 7 and 8 have no line"},
    {"IrRf", "IRZone8Alias", "not carried: zones 7 and 8 have no line"},
    {"IrRf", "Zone7Priority", "not carried: zones 7 and 8 have no line"},
    {"IrRf", "Zone8Priority", "not carried: zones 7 and 8 have no line"},
    {"IrRf", "NoOfSpeeds", "not carried: module option"},
    {"IrRf", "ONOFFSettingsConvertRecVrToR_2", "not carried: the dialog's copy"},
    {"IrRf", "OptionBits", "not carried: module option bits"},
    {"IrRf", "ReceiverSpeeds", "not carried: set by COPY from the capability"},
    {"IrRf", "StartUpZoneAux", "not carried: module option"},
    {"IrRf", "Word15", "not carried: module word"},
    {"Acc", "AccelCalDate", "not carried: module date"},
    {"Acc", "ActionConfig", "second name of the operator actions: set from them on reading"},
    {"Acc", "AccessOperatorActions", "second name of the operator actions: set from them on reading"},
    {"Acc", "CardFileDate", "not carried: list date"},
    {"Acc", "ChecklistFileDate", "not carried: list date"},
    {"Acc", "PasswordFileDate", "not carried: list date"},
    {"Acc", "EcmDate", "not carried: module clock"},
    {"Acc", "EcmTime", "not carried: module clock"},
    {"Acc", "ImpactDataEditDate", "not carried: module date"},
    {"Acc", "ImpactEventCount", "not carried: module counter"},
    {"Acc", "ImpactResetCount", "not carried: module counter"},
    {"Acc", "NoOfImpactsResets", "not carried: module counter"},
    {"Acc", "NoOfCards", "not carried: list count"},
    {"Acc", "NoOfChecklistItems", "not carried: list count"},
    {"Acc", "NoOfPasswords", "not carried: list count"},
    {"Acc", "OptionBits", "not carried: module option bits"},
    {"Acc", "OptionWord", "not carried: module option word"},
    {"Sd", "Xds1DateModified", "dated line: the file carries the day of writing, read into the Current date only"},
    {"Sd", "EngineOilTempDegC", "carried in the T6 layout only: the CAN and volt layouts print 0"},
    {"Sd", "EngineOilPressureKPa", "carried in the T6 layout only: the CAN and volt layouts print 0"},
    {"Sd", "MetricUnits", "not carried: the units flag; a T6 file reads back in degrees Fahrenheit and psi"},
    {"Sd", "Engine Oil Temp  [Deg C]: ", "recomputed on read: in the T6 layout Celsius becomes Fahrenheit; two decimals"},
    {"Sd", "Engine Oil Pressure  [kPa]: ", "recomputed on read: in the T6 layout kPa become psi; two decimals"},
    {"Sd", "Coolant Temp  [Deg C]: ", "recomputed on read: Celsius becomes Fahrenheit; two decimals"},
    {"Sd", "Trans Fluid Temp  [Deg C]: ", "recomputed on read: Celsius becomes Fahrenheit; two decimals"},
    {"Sd", "AlarmCanParamsOn", "not carried: module option"},
    {"Sd", "CriticalCanParamsOn", "not carried: module option"},
    {"Sd", "OptionsCount", "not carried: module option"},
    {"Sd", "MetricUnitsHeld", "not carried: the shut-down screen's working copy"},
    {"Idle", "AppsIdleThresholdApps1Dig", "carried in the T6 layout only (the volt layout carries the volts)"},
    {"Idle", "IdleUp1Apps1Dig", "carried in the T6 layout only (the volt layout carries the volts)"},
    {"Idle", "IdleUp1Apps2Dig", "carried in the T6 layout only (the volt layout carries the volts)"},
    {"Idle", "IdleUp2Apps1Dig", "carried in the T6 layout only (the volt layout carries the volts)"},
    {"Idle", "IdleUp2Apps2Dig", "carried in the T6 layout only (the volt layout carries the volts)"},
    {"Idle", "Engine Warm-Up Temp  [Deg C]: ", "recomputed on read: Celsius becomes Fahrenheit; two decimals"},
    {"Idle", "IdleCTRLMCFADPFPerkinsDPFRegenCounter", "printed for information, not taken back: the module's counter, which Open keeps with the filter group"},
    {"Idle", "IdleCTRLMCFADPFPerkinsDPFResetableRegenC", "printed for information, not taken back: the module's counter, which Open keeps with the filter group"},
    {"Idle", "WarmTempHeldMetric", "not carried: the warm-up screen's units state"},
    {"Idle", "WarmUpTempInCelsius", "not carried: the units flag; a T6 file reads back in degrees Fahrenheit"},
    {"Idle", "ExtraWord", "not carried: packed module words"},
    {"Idle", "FlagsByte", "not carried: packed module words"},
    {"Idle", "Gen1OptionByte", "not carried: packed module words"},
    {"Idle", "OptionWord", "not carried: packed module words"},
    {"Idle", "OptionWord2", "not carried: packed module words"},
    {"Idle", "OptionWord3", "not carried: packed module words"},
    {"Idle", "ShortIdleInterlockWord", "not carried: packed module words"},
    {"Idle", "ShortIdleStartInterlockBits", "not carried: packed module words"},
    {"Idle", "StartInterlockAnyOn", "not carried: packed module words"},
    {"Idle", "StatusWord", "not carried: packed module words"},
    {"Telem", "HourMeter", "not read back: the module's own counter; Open keeps the value the last READ gave"},
    {"Telem", "HourMeterFlags", "the New side of the packed word is gTelem_HourMeterFlags, rebuilt from the switches"},
    {"Telem", "HourMeterFlagBit0", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "HourMeterFlagBit1", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "HourMeterFlagBit2", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "HourMeterFlagBit3", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "HourMeterFlagBit5", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "HourMeterFlagBit6", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "HourMeterFlagBit7", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "HourMeterFlagBit8", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "HourMeterFlagBit9", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "HourMeterFlagBit10", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "HourMeterFlagBit11", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "HourMeterFlagBit12", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "HourMeterFlagBit13", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "ProductivityFlagBit8", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "ProductivityFlagBit7", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "ProductivityFlagBit6", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "ProductivityFlagBit5", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "ProductivityFlagBit4", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "ProductivityFlagBit3", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "ProductivityFlagBit2", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "ProductivityFlagBit1", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "ProductivityFlagBit0", "packed switch: any value but 0 reads back as 1"},
    {"Telem", "Xds2ImpactDateOfFileEdit", "recomputed on read: the Current edit date becomes the day of reading"},
    {"Telem", "MaintenanceStatus", "not carried: the module's status bits; reading the block clears the Current word"},
    {"Telem", "FaultReportBit14", "carried by the speed-control section"},
    {"Telem", "FaultReportBit15", "carried by the speed-control section"},
    {"Telem", "Xds2ImpactSoftXYOn", "carried by the speed-control section"},
    {"Telem", "Xds2ImpactSoftZOn", "carried by the speed-control section"},
    {"Telem", "Xds2ImpactMaxSoftImpactEventsPerMin", "carried by the speed-control section"},
    {"Telem", "ClockDate", "not carried: the module clock"},
    {"Telem", "ClockTime", "not carried: the module clock"},
    {"Telem", "DstBiasMin", "not carried: the module clock"},
    {"Telem", "EcmDate", "not carried: the module clock"},
    {"Telem", "EcmDateText", "not carried: the module clock"},
    {"Telem", "EcmDstBias", "not carried: the module clock"},
    {"Telem", "EcmTime", "not carried: the module clock"},
    {"Telem", "EcmTimeText", "not carried: the module clock"},
    {"Telem", "EcmTimeZoneBias", "not carried: the module clock"},
    {"Telem", "UtcBiasMin", "not carried: the module clock"},
    {"Telem", "AppsFaultSummary", "not carried: module words and counters"},
    {"Telem", "AssignedVehicleGroupNo", "not carried: module words and counters"},
    {"Telem", "CANAlarmsWord1", "not carried: module words and counters"},
    {"Telem", "CANAlarmsWord2", "not carried: module words and counters"},
    {"Telem", "EventCount", "not carried: module words and counters"},
    {"Telem", "FaultBit8", "not carried: module words and counters"},
    {"Telem", "FaultBits", "not carried: module words and counters"},
    {"Telem", "ImpactXYFaultExtra", "not carried: module words and counters"},
    {"Telem", "ImpactXYFaultFlag2", "not carried: module words and counters"},
    {"Telem", "ImpactZFaultExtra", "not carried: module words and counters"},
    {"Telem", "ImpactZFaultFlag2", "not carried: module words and counters"},
    {"Telem", "LoggedEventCount", "not carried: module words and counters"},
    {"Telem", "MaintenanceTripFlags", "not carried: module words and counters"},
    {"Telem", "Option15On", "not carried: module words and counters"},
    {"Telem", "OptionBits", "not carried: module words and counters"},
    {"Telem", "Xds2ImpactFlags", "not carried: module words and counters"},
    {"Telem", "EMailExtra1", "not carried: module text"},
    {"Telem", "SpareText1", "not carried: module text"},
    {"Telem", "EMailExtra2", "not carried: module text"},
    {"Telem", "SpareText2", "not carried: module text"},
    {"Telem", "EMailExtra3", "not carried: module text"},
    {"Telem", "SpareText3", "not carried: module text"},
    {"Telem", "EMailExtra4", "not carried: module text"},
    {"Telem", "SpareText4", "not carried: module text"},
    {"Telem", "EMailExtra5", "not carried: module text"},
    {"Telem", "SpareText5", "not carried: module text"},
    {"Telem", "MaintenanceMonthlyCalendarDaysFromToday", "not carried: READ counts it from today to the due date; Open keeps it"},
    {"Telem", "MaintenanceMonthlyResetDate", "not carried: the last reset date READ found, from which PROGRAM counts the due date; Open keeps it"},
    {"Telem", "MaintenanceQuarterlyCalendarDaysFromToday", "not carried: READ counts it from today to the due date; Open keeps it"},
    {"Telem", "MaintenanceQuarterlyResetDate", "not carried: the last reset date READ found, from which PROGRAM counts the due date; Open keeps it"},
    {"Telem", "MaintenanceSemiAnnuallyCalendarDaysFromToday", "not carried: READ counts it from today to the due date; Open keeps it"},
    {"Telem", "MaintenanceSemiAnnuallyResetDate", "not carried: the last reset date READ found, from which PROGRAM counts the due date; Open keeps it"},
    {"Telem", "MaintenanceAnnuallyCalendarDaysFromToday", "not carried: READ counts it from today to the due date; Open keeps it"},
    {"Telem", "MaintenanceAnnuallyResetDate", "not carried: the last reset date READ found, from which PROGRAM counts the due date; Open keeps it"},
    {"Telem", "MaintenanceBienniallyCalendarDaysFromToday", "not carried: READ counts it from today to the due date; Open keeps it"},
    {"Telem", "MaintenanceBienniallyResetDate", "not carried: the last reset date READ found, from which PROGRAM counts the due date; Open keeps it"},
    {"Telem", "MaintenanceCustom1CalendarDaysFromToday", "not carried: READ counts it from today to the due date; Open keeps it"},
    {"Telem", "MaintenanceCustom1ResetDate", "not carried: the last reset date READ found, from which PROGRAM counts the due date; Open keeps it"},
    {"Telem", "MaintenanceCustom2CalendarDaysFromToday", "not carried: READ counts it from today to the due date; Open keeps it"},
    {"Telem", "MaintenanceCustom2ResetDate", "not carried: the last reset date READ found, from which PROGRAM counts the due date; Open keeps it"},
    {"Telem", "TeleMatics - Server IP (xxx.xxx.xxx.xxx): ", "duplicate: the text block prints the field again, the last line read wins"},
    {"Telem", "TeleMatics - CAN HS GM LAN Selected: ", "duplicate: printed five times, the last line read wins"},
    {"Telem", "TeleMatics - Data Port, Tessarin ECM Selected: ", "duplicate: the Tessarin choice is printed five times, the last line read wins"},
};

inline bool IsFileLoss(const std::string& group, const std::string& name) {
  for (const FileLoss& l : kFileLosses)
    if (group == l.group && name == l.name) return true;
  return false;
}

// ---- The round-trip harness ----

// One section with a record of Current and New twins.
struct RoundTripGroup {
  const char* group;
  const SettingsSection* section;
  snap::Snapshot (*takeCur)();
  snap::Snapshot (*takeNew)();
  void (*fillNew)();    // every New member a marker (before the lines get theirs)
  void (*fillExtra)();  // what the lines do not reach: lists, byte blocks, valid ranges
  void (*promote)();    // Current into New for what the lines do not reach
};

inline void RoundTrip_FillIrRf() {
  gIrRf_StartUpZone = 5;  // within the six zones, so it reads back as it is
  const uint32_t ids[] = {4294967295u, 17, 1234567, 17, 900};
  RfMainList_Count = 5;
  for (size_t i = 0; i < 5; ++i) {
    RfIdRec& e = RfMainList[i + 1];
    e = RfIdRec{};
    e.RfId = ids[i];
    e.ZoneNo = static_cast<uint8_t>(i * 3);
    e.ZonePed = i % 2;
    e.TransFlood = i % 3 == 0;
    RfIdRec_SetSiteCode(e, i == 2 ? "" : "SITE " + std::to_string(i));
    RfIdRec_SetDevLocation(e, "Dock door " + std::to_string(10 - i));
  }
}
inline void RoundTrip_PromoteIrRf() {
  RfMainList_Count = static_cast<uint16_t>(RfIdList_CopyEntries(RfMainList, RfEcmList, RfEcmList_Count));
}
inline void RoundTrip_FillAcc() {
  gAccNew.OperatorActions = {1, 200, 3, 4, 255, 0, 7, 128};
}
inline void RoundTrip_PromoteAcc() { gAccNew.OperatorActions = gAccCur.OperatorActions; }

// The all-sections round trip writes the CAN layout of the shut-down lines,
// the volt layout of the idle-control lines and every optional telematics
// line; the section tests take the other layouts.
inline void RoundTrip_FillLayouts() {
  gPfArdo_T6Truck = 0;
  gPfSd_CANCapabilityFlag = 1;
  gPfTelem_BigQuill = 1;
}

inline const RoundTripGroup kRoundTripGroups[] = {
    {"Tess", &kTessarinSection, [] { return snap::Take(gTessCur); }, [] { return snap::Take(gTessNew); },
     [] { snap::FillAll(gTessNew); }, nullptr, nullptr},
    {"Speedo", &kSpeedoSection, [] { return snap::Take(gSpeedoCur); }, [] { return snap::Take(gSpeedoNew); },
     [] { snap::FillAll(gSpeedoNew); }, nullptr, nullptr},
    {"IrRf", &kIrRfReceiverSection, [] { return snap::Take(gIrRfCur); }, [] { return snap::Take(gIrRfNew); },
     [] { snap::FillAll(gIrRfNew); }, RoundTrip_FillIrRf, RoundTrip_PromoteIrRf},
    {"Acc", &kAccessCtrlSection, [] { return snap::Take(gAccCur); }, [] { return snap::Take(gAccNew); },
     [] { snap::FillAll(gAccNew); }, RoundTrip_FillAcc, RoundTrip_PromoteAcc},
    {"Sd", &kShutdownSection, [] { return snap::Take(gSdCur); }, [] { return snap::Take(gSdNew); },
     [] { snap::FillAll(gSdNew); }, RoundTrip_FillLayouts, nullptr},
    {"Idle", &kIdleCtrlSection, [] { return snap::Take(gIdleCur); }, [] { return snap::Take(gIdleNew); },
     [] { snap::FillAll(gIdleNew); }, RoundTrip_FillLayouts, nullptr},
    {"Telem", &kTelematicsSection, [] { return snap::Take(gTelemCur); }, [] { return snap::Take(gTelemNew); },
     [] { snap::FillAll(gTelemNew); }, RoundTrip_FillLayouts, nullptr},
};

inline int MaskDecimals(const char* mask) {
  const char* point = std::strchr(mask, '.');
  return point ? static_cast<int>(std::strlen(point + 1)) : 0;
}

// Calls v(line) for every value line of a section's tables.
template <class V>
void RoundTrip_EachLine(const SettingsSection& s, V&& v) {
  for (const FileBlock& b : s.blocks)
    for (const FileLine& l : b.lines) v(l);
}

// Gives every printed field of the section a value of its own that its line
// carries exactly; a field printed by several lines gets one value. k is the
// running number that keeps values apart across sections.
inline void RoundTrip_FillLines(const SettingsSection& s, int& k, std::set<void*>& filled) {
  RoundTrip_EachLine(s, [&](const FileLine& l) {
    if (l.out.Empty() || !filled.insert(l.out.at).second) return;
    ++k;
    Real v = 0;
    switch (l.width) {
      case W_Dword: v = k % 2 ? -(1000 + k) : 1000 + k; break;
      case W_DwordU: v = 4000000000.0L + k; break;
      case W_Word: v = 40000 + k; break;
      case W_Byte: v = 100 + k % 150; break;
      case W_Real: v = l.out.store == FieldRef::R80 ? k + std::ldexp(1.0L, -MaskDecimals(l.mask)) : k; break;
      case W_Text:
        // Colons and a leading blank, which a text must keep.
        l.out.SetText(" Text " + std::to_string(k) + ": a:b");
        return;
    }
    l.out.Set(v);
  });
}

// Calls v(line) for every value line the section writes with the flags as
// they stand (the lines of one layout, in the blocks written with rows).
template <class V>
void RoundTrip_EachPresentLine(const SettingsSection& s, V&& v) {
  for (const FileBlock& b : s.blocks) {
    if (b.rowsWritten && !b.rowsWritten()) continue;
    for (const FileLine& l : b.lines)
      if ((!l.present || l.present()) && (!l.written || l.written())) v(l);
  }
}

// What each written line of the section printed, in table order.
inline std::vector<std::string> RoundTrip_Expect(const SettingsSection& s) {
  std::vector<std::string> printed;
  RoundTrip_EachPresentLine(s, [&](const FileLine& l) {
    printed.push_back(SettingsFile_FormatValue(l.out, l.width, l.mask));
  });
  return printed;
}

// Every line stored what it printed (through its own mask). Lines that
// print a value of their own (print hooks: records, built words, constants)
// and lines the section's flags leave out are checked by the section's tests.
inline void RoundTrip_CheckLines(const SettingsSection& s, const std::vector<std::string>& printed,
                                 const std::set<std::string>& lossy = {}) {
  size_t i = 0;
  RoundTrip_EachPresentLine(s, [&](const FileLine& l) {
    if (!l.in.Empty() && !l.print && !lossy.count(l.label)) {
      EXPECT_EQ(SettingsFile_FormatValue(l.in, l.width, l.mask), printed[i]) << s.title << ": " << l.label;
    }
    ++i;
  });
}

// The Current record equals the New record but for the members the file
// does not carry.
inline void RoundTrip_CheckRecord(const RoundTripGroup& g) {
  const snap::Snapshot cur = g.takeCur(), neu = g.takeNew();
  for (const auto& [name, value] : neu) {
    if (IsFileLoss(g.group, name)) continue;
    EXPECT_EQ(cur.at(name), value) << g.group << "." << name << " did not survive the round trip";
  }
}

// The Current values into what the writer prints.
inline void RoundTrip_Promote(const RoundTripGroup& g) {
  RoundTrip_EachLine(*g.section, [](const FileLine& l) {
    if (!l.out.Empty() && !l.in.Empty()) l.out.CopyFrom(l.in);
  });
  if (g.promote) g.promote();
}

// Every product bit and every built section's New settings filled by the
// harness, with an identity: a file that holds a value on every line.
inline void RoundTrip_FillEverySection() {
  gProducts = 510;
  int k = 0;
  std::set<void*> filled;
  for (const RoundTripGroup& g : kRoundTripGroups) g.fillNew();
  for (const RoundTripGroup& g : kRoundTripGroups) RoundTrip_FillLines(*g.section, k, filled);
  for (const RoundTripGroup& g : kRoundTripGroups)
    if (g.fillExtra) g.fillExtra();
  gGroupId = 12;
  gSettingsVersion = {7, 2, 0, 1};
  gFirmwareVersion = {1, 14, 3};
}
