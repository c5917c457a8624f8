// What the telematics dialogs edit reaches the module and the settings
// file: READ and COPY of a complete telematics module, edits typed and
// clicked into the WiFi, e-mail, data port, productivity, hour meter,
// vehicle identity and CAN dialogs, PROGRAM, and a second READ gives every
// value back in Current; Save and Open give back every value the file carries.
#include <filesystem>
#include <unistd.h>

#include "app/main_commands.h"
#include "app/pages/telematics_page.h"
#include "app/startup.h"
#include "commands/module_roads.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "screens/telematics/can_dialogs.h"
#include "screens/telematics/data_port_dialogs.h"
#include "screens/telematics/productivity_hour_meter.h"
#include "screens/telematics/vehicle_ids_dialog.h"
#include "screens/telematics/wifi_dialogs.h"
#include "settings/files/settings_file.h"
#include "settings/files/settings_file_state.h"
#include "telem_fixture.h"

namespace {

using T = TelematicsSettings;

// One edited field: how to read it from a copy, and which module layouts
// and which settings files carry it (the QuillMini's blocks and file have
// no place for some).
enum Carriers : uint8_t { kBigQuill = 1, kQuillMini = 2, kBoth = 3, kNone = 0 };
// The getter returns text, so strings, flags, integers and fractions all go through one comparison
// and print readably on failure. module and file are bit masks tested with & against the layout
// under test: a field marked kQuillMini (2) gives 2 & 1 = 0 on the BigQuill and is skipped there,
// and kNone is skipped on both.
struct Field {
  const char* name;
  std::function<std::string(const T&)> get;
  uint8_t module = kBoth;
  uint8_t file = kBoth;
};

// Deduces M from the member pointer, so one table can mix fields of different types. The lambda
// captures the pointer by value because the getter outlives this call inside the table.
template <class M>
Field F(const char* name, M T::*m, uint8_t module = kBoth, uint8_t file = kBoth) {
  return {name,
          [m](const T& t) {
            // The choice must be made at compile time, since std::to_string has no overload for a
            // string. Numbers are widened to long double and printed with six decimals, so 24.5
            // compares as "24.500000" and a difference beyond the sixth decimal does not show.
            if constexpr (std::is_same_v<M, std::string>)
              return t.*m;
            else
              return std::to_string(static_cast<long double>(t.*m));
          },
          module, file};
}

// Built on the first call and then shared by both module profiles. Add a field here when a dialog
// edit should survive the round trip; the masks must say where it is carried, or the comparison
// fails for a layout that has no place for it. The name is only the label in the failure message.
const std::vector<Field>& Fields() {
  static const std::vector<Field> f = {
      F("VIN", &T::VINNo),
      F("vehicle ID", &T::AssignedVehicleID),
      F("company", &T::Company, kBigQuill, kBigQuill),
      F("SSID", &T::WiFiSSID),
      F("WiFi user", &T::WiFiUsername),
      F("WiFi password", &T::WiFiPassword),
      F("WiFi security", &T::WiFiSecurity),
      F("e-mail server", &T::EMailServer),
      F("e-mail user", &T::EMailUsername),
      F("e-mail password", &T::EMailPassword),
      F("TLS", &T::EMailTLSSecureTurnedON),
      F("e-mail port", &T::EMailPortNo),
      F("server URL", &T::ServerURL),
      F("server IP", &T::ServerIPXxxXxxXxxXxx),
      F("server user", &T::ServerUsername),
      F("server password", &T::ServerPassWord),
      F("server port", &T::ServerPortNo),
      F("sender", &T::EMailFrom),
      F("address 1", &T::EMailAddress1),
      F("address 5", &T::EMailAddress5),
      F("subject", &T::EMailSubject),
      F("body", &T::EMailBody),
      F("SSID 2", &T::WiFiSSID2, kBigQuill, kBigQuill),
      F("user 2", &T::WiFiUsername2, kBigQuill, kBigQuill),
      F("password 2", &T::WiFiPassword2, kBigQuill, kBigQuill),
      F("security 2", &T::WiFiSecurity2, kBigQuill, kBigQuill),
      F("data port type", &T::DataPortTypeTurnedON),
      F("data port on", &T::DataPortTurnedON),
      F("data port Ardo1", &T::DataPortArdo1ECMSelected, kQuillMini),
      F("data port access control", &T::DataPortAccessControlECMSelect, kQuillMini),
      F("include hour meter", &T::DataPortIncludeHourMeterSelect, kBigQuill),
      F("include Z impact", &T::DataPortIncludeZImpactsSelecte, kBigQuill),
      F("include vehicle type", &T::DataPortIncludeVehcileTypeSele, kBigQuill),
      F("engine off time switch", &T::ProductivityFlagBit8),
      F("gear engaged time switch", &T::ProductivityFlagBit4),
      F("mast operations switch", &T::ProductivityFlagBit0),
      F("trigger 1", &T::HourMeterFlagBit0, kBigQuill),
      F("trigger 2", &T::HourMeterFlagBit1, kBigQuill),
      F("trigger 3", &T::HourMeterFlagBit2, kBigQuill),
      F("tach", &T::HourMeterFlagBit6, kBigQuill),
      F("hour meter", &T::HourMeter, kBigQuill, kNone),  // Open keeps the module's own counter
      F("group number", &T::AssignedVehicleGroupNo, kBigQuill, kNone),
      F("CAN type on", &T::CANTypeTurnedON, kQuillMini),  // the BigQuill's comes from its capability word
      F("CAN J1939", &T::CANSAEJ1939Selected),
      F("CAN Generic", &T::CANGenericSelected),
      F("impact land speed", &T::CANSendOnImpactLandSpeedSelect),
      F("impact seat belt", &T::CANSendOnImpactSeatBeltStatusS),
      F("critical coolant", &T::CANCriticalEngineCoolantTempSe),
      F("critical idle time", &T::CANCriticalTotalIdleTimeSelect),
      F("coolant threshold", &T::CANCriticalEngineCoolantTempTh),
      F("battery threshold", &T::CANCriticalBatteryVoltageThres),
      F("soot threshold", &T::CANCriticalDPFSootLoadThreshol),
      F("coolant low alarm", &T::CANAlarmsEngineCoolantLevelLow),
      F("coolant level threshold", &T::CANAlarmsEngineCoolantLevelLow_8),
      F("send oil pressure with alarm", &T::CANAlarmsIncludeEngineOilPress),
  };
  return f;
}

// The parameter is the simulator profile, so the same test body runs once per module layout. Each
// run starts from the base fixture's cleared settings and has its own simulator session.
class TelemRoundTrip : public TelemDialogTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The base fixture goes first because it resets the settings and feature flags that the later
  // calls build on. The process id in the directory name keeps test processes running side by side
  // out of each other's files.
  void SetUp() override {
    TelemDialogTest::SetUp();
    Link_ResetState();
    StartUp_SetStartValues();
    dir_ = std::filesystem::temp_directory_path() / ("corvan_telem_rt_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  // The base fixture stops the simulator before the start values are set again. The directory goes
  // last, together with the settings file saved in it.
  void TearDown() override {
    TelemDialogTest::TearDown();
    StartUp_SetStartValues();
    std::filesystem::remove_all(dir_);
  }
  // Starts the simulated module and puts the link side back to its starting state before the first
  // read. The message recorder is cleared last, so a box raised while starting up is not held
  // against the read or the dialogs.
  void Start(const std::string& profile) {
    ASSERT_TRUE(Sim_Start(profile + ":gen2")) << profile;
    Link_ResetState();
    EcmIdTable_Init();
    gCorvanHighSpeed = 1;
    Msg_ResetRecorder();
  }
  // Joins the recorded message boxes as "[text] [text] ". The assertions append it to their
  // output, so a failed read, program or save also shows what the user would have been told.
  static std::string Boxes() {
    std::string all;
    for (const auto& r : Msg_Recorded()) all += "[" + r.text + "] ";
    return all;
  }
  // Runs every dialog through OnDialog, which closes it with Esc and expects no message box. Check
  // boxes are clicked only when they are not ticked yet: a click toggles, and a box already ticked
  // from the values read would otherwise be switched off.
  static void Edit() {
    OnDialog(TeleM_WiFi_Dialog, {[] {
               UiTest_Type(IDC_WIFI_NewVin, "1HGBH41JX-MN109186");
               UiTest_Type(IDC_WIFI_NewVehicleId, "4711");
               // 21 characters on purpose: the company is limited to 18, so the test expects
               // "Corvan Fleet Servi" afterwards.
               UiTest_Type(IDC_WIFI_NewCompany, "Corvan Fleet Services");
               UiTest_Type(IDC_WIFI_NewSsid, "Depot-WiFi");
               UiTest_Type(IDC_WIFI_NewUser, "tech");
               UiTest_Type(IDC_WIFI_NewPassword, "pw-wifi");
               // The security options have consecutive ids starting at "open", and the stored code
               // is the offset plus one, so this click stores 3. The second network below gets
               // offset 3, code 4, so swapping the two networks would show up.
               UiTest_Click(IDC_WIFI_NewOpen + 2);
               UiTest_Type(IDC_WIFI_NewMailServer, "smtp.example.com");
               UiTest_Type(IDC_WIFI_NewMailUser, "mailer");
               UiTest_Type(IDC_WIFI_NewMailPassword, "pw-mail");
               UiTest_Click(IDC_WIFI_NewTls);
               UiTest_Type(IDC_WIFI_NewMailPort, "587");
               UiTest_Type(IDC_WIFI_NewUrl, "mqtt.example.com");
               // Typed with commas to cover the re-joining: the module and the file must carry
               // 10.20.30.40.
               UiTest_Type(IDC_WIFI_NewIp, "10,20,30,40");
               UiTest_Type(IDC_WIFI_NewServerUser, "mq");
               UiTest_Type(IDC_WIFI_NewServerPassword, "pw-mqtt");
               UiTest_Type(IDC_WIFI_NewServerPort, "1883");
             }});
    OnDialog(TeleM_Email_Dialog, {[] {
               // Only addresses 1 and 5 are typed, and only these two are compared from the
               // address list.
               UiTest_Type(IDC_EMAIL_NewFrom, "truck7@example.com");
               UiTest_Type(IDC_EMAIL_NewTo1, "fleet@example.com");
               UiTest_Type(IDC_EMAIL_NewTo5, "service@example.com");
               UiTest_Type(IDC_EMAIL_NewSubject, "Impact report");
               UiTest_Type(IDC_EMAIL_NewBody, "Truck 7");
               UiTest_Type(IDC_EMAIL_NewSsid2, "Yard");
               UiTest_Type(IDC_EMAIL_NewUser2, "yard-user");
               UiTest_Type(IDC_EMAIL_NewPassword2, "pw-yard");
               UiTest_Click(IDC_EMAIL_NewOpen + 3);
             }});
    OnDialog(TeleM_DataPortSel_Dialog, {[] {
               if (!UiTest_Checked(IDC_DPS_NewEnable)) UiTest_Click(IDC_DPS_NewEnable);
               UiTest_Click(IDC_DPS_NewArdo1);
             }});
    OnDialog(TeleM_DataPort_Dialog, {[] {
               for (int k : {0, 4, 7})
                 if (!UiTest_Checked(IDC_DP_NewFirst + k)) UiTest_Click(IDC_DP_NewFirst + k);
             }});
    OnDialog(TeleM_Productivity_Dialog, {[] {
               for (int k : {0, 4, 8})
                 if (!UiTest_Checked(kProductivityRowIds[k].NewCheck)) UiTest_Click(kProductivityRowIds[k].NewCheck);
             }});
    // Only the BigQuill holds the hour meter; the QuillMini's dialog takes
    // nothing.
    if (gPfTelem_BigQuill != 0)
      OnDialog(HourMeter_Dialog, {[] {
                 // All three trigger fields are in the table, so the two options not clicked must
                 // come back unchanged as well.
                 UiTest_Click(IDC_HM_NewTrigger2);
                 if (!UiTest_Checked(IDC_HM_NewTach)) UiTest_Click(IDC_HM_NewTach);
                 UiTest_Type(IDC_HM_NewHours, "1234.5");
               }});
    OnDialog(VehicleIds_Dialog, {[] { UiTest_Type(IDC_VID_Group, "12"); }});
    OnDialog(TeleM_CanType_Dialog, {[] {
               if (!UiTest_Checked(IDC_CANT_NewEnable)) UiTest_Click(IDC_CANT_NewEnable);
               UiTest_Click(IDC_CANT_NewJ1939);
             }});
    // The three steps run in different dialogs. The first opens the alarms dialog from the
    // parameters dialog, the second works inside it, and the third runs once the parameters dialog
    // is active again. Their order therefore matters.
    OnDialog(TeleM_CanParams_Dialog, {[] { UiTest_Click(IDC_CANP_Alarms); },
                                      [] {
                                        for (int r : {CanAlarm_CoolantLow, CanAlarm_SendOilPressure})
                                          if (!UiTest_Checked(IDC_CANAL_NewRow + r)) UiTest_Click(IDC_CANAL_NewRow + r);
                                        UiTest_Type(IDC_CANAL_NewThreshold + 0, "35");
                                        // Closes only the alarms dialog. The Esc that OnDialog
                                        // queues after the last step closes the parameters dialog.
                                        UiTest_Key(UiKey_Escape);
                                      },
                                      [] {
                                        for (int id : {IDC_CANP_NewImpact + 0, IDC_CANP_NewImpact + 3,
                                                       IDC_CANP_NewCritical + 0, IDC_CANP_NewCritical + 13})
                                          if (!UiTest_Checked(id)) UiTest_Click(id);
                                        UiTest_Type(IDC_CANP_NewThreshold + 0, "95");
                                        // A fraction on purpose, to show that the threshold is not
                                        // cut to a whole number on the way. 24.5 is exact in
                                        // binary, so the test can compare it with EXPECT_EQ.
                                        UiTest_Type(IDC_CANP_NewThreshold + 8, "24.5");
                                        UiTest_Type(IDC_CANP_NewThreshold + 10, "120");
                                      }});
    // What the telematics page does after its dialogs.
    Telem_FillEmptyTexts();
    // Both calls must come before the test takes its snapshot of New, so that whatever they change
    // counts as part of the expected values.
    EcmTitle_Ids(0);
  }

  std::filesystem::path dir_;
};

// The first half goes through the module and the second through the settings file, both measured
// against one snapshot of the edited values. Steps that later ones depend on use ASSERT, while the
// field comparisons use EXPECT so that one run reports every field that was lost.
TEST_P(TelemRoundTrip, EditsComeBackFromTheModuleAndFromTheFile) {
  const std::string profile = GetParam();
  // rfind with position 0 matches only at the start, so this is a prefix test: "bigquill-complete"
  // gives kBigQuill, anything else kQuillMini. A profile of a third layout would need its own case
  // here.
  const uint8_t layout = profile.rfind("bigquill", 0) == 0 ? kBigQuill : kQuillMini;
  Start(profile);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << Boxes();
  Main_Copy(0);
  Edit();
  // These checks come before PROGRAM so that a value the dialogs tidied wrongly is told apart from
  // one lost on the way to the module.
  EXPECT_EQ(gTelemNew.VINNo, "1HGBH41JXMN109186");
  EXPECT_EQ(gTelemNew.ServerIPXxxXxxXxxXxx, "10.20.30.40");
  EXPECT_EQ(gTelemNew.Company, "Corvan Fleet Servi");
  // Edit skips the hour meter dialog on the QuillMini, so 1234.5 is expected only here.
  if (layout == kBigQuill) {
    EXPECT_EQ(gTelemNew.HourMeter, 1234.5L);
  }
  EXPECT_EQ(gTelemNew.DataPortTurnedON, 1) << "derived from the data port type";
  EXPECT_EQ(gTelemNew.CANCriticalBatteryVoltageThres, 24.5L);
  EXPECT_EQ(gTelemNew.CANCriticalAlarmParametersSet, 2);
  // A copy by value, because gTelemNew is live state that the commands below may touch. Both
  // comparisons use this copy.
  const T edited = gTelemNew;

  Sim_ClearReceived();
  ASSERT_TRUE(Program_Module(RoadScreens{})) << Boxes();
  // This test does not clear the recorder after Start, so a box raised by the first read or by the
  // dialogs would also fail here.
  EXPECT_TRUE(Msg_Recorded().empty()) << Boxes();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << Boxes();
  for (const Field& f : Fields()) {
    if (f.module & layout) {
      // The second read fills Current, so Current is what is compared with the edits.
      EXPECT_EQ(f.get(gTelemCur), f.get(edited)) << "module: " << f.name;
    }
  }

  const std::string path = (dir_ / "telematics.txt").string();
  // Puts the edited values back in New, so that the save does not depend on what programming and
  // reading did to it.
  gTelemNew = edited;
  gSettingsFilePath = path;
  ASSERT_TRUE(SettingsFile_Save(path)) << Boxes();
  ASSERT_TRUE(SettingsFile_Open(path, 0)) << Boxes();
  for (const Field& f : Fields()) {
    // Uses the file mask, which can differ from the module mask: the group number comes back from
    // the BigQuill but is not expected from its file.
    if (f.file & layout) {
      EXPECT_EQ(f.get(gTelemCur), f.get(edited)) << "file: " << f.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modules, TelemRoundTrip, ::testing::Values("bigquill-complete", "quillmini-complete"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           // GoogleTest allows only letters, digits and underscores in a parameter
                           // name, so the profile is cut at its dash: "bigquill-complete" becomes
                           // "bigquill". The names must also be unique, so two profiles with the
                           // same part before the dash would clash.
                           return std::string(i.param).substr(0, std::string(i.param).find('-'));
                         });

}  // namespace
