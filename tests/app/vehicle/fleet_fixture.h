// A fleet tree in a temporary folder: the data folder's "Vehicles" tree
// with its three lists, "Vers.txt" (version 1.2.0.5) and settings files
// written by the program itself, and the main window over a simulated
// module for the screens that load into it.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "../main_window_fixture.h"

#include "app/screen_size.h"
#include "app/vehicle/vehicle_lists.h"
#include "app/vehicle/vehicle_load.h"
#include "foundation/program_folders.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/folders.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/irrf_settings.h"
#include "settings/files/settings_file.h"
#include "settings/files/settings_file_state.h"
#include "settings/settings_reset.h"
#include "settings/telematics_settings.h"

namespace fleet {

namespace fs = std::filesystem;

inline std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void Write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// An operator list file: title on line 3, the date on line 5, then the
// rows from line firstRow (CR LF lines).
inline std::string ListFile(const std::string& title, int firstRow, const std::string& rows) {
  std::string text = " \r\n \r\n" + title + "\r\n \r\n03-14-2025\r\n";
  for (int n = 6; n < firstRow; ++n) text += " \r\n";
  return text + rows;
}

// Every file below root (relative path -> contents).
inline std::map<std::string, std::string> Tree(const std::string& root) {
  std::map<std::string, std::string> t;
  if (!fs::exists(root)) return t;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) t[fs::relative(e.path(), root).string()] = Read(e.path().string());
  return t;
}

// The seven heading lines of a list file, the company on line 3.
inline std::string Headings(const std::string& company = "  \"Acme Fleet\"  ") {
  return "List\r\n\r\n" + company + "\r\n\r\n\r\n\r\n\r\n";
}

constexpr uint32_t kVersion = 0x01020005;  // 1.2.0.5

}  // namespace fleet

class FleetTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    char tmpl[] = "/tmp/corvan_fleet_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    Sys_Folders_SetRoots(dir_ + "/docs", dir_ + "/share");
    // The fonts the main window sets up, for the screens run on their own.
    const DialogFontChoice font = ScreenSize_DialogFont(3);
    Ui_SetDialogFont(font.Face, font.Points);
    int32_t base = font.Points;
    Font_Sizes_By_ScreenSize(base);
    BuildFleet();
  }
  void TearDown() override {
    Sys_CopyFile_TestFailAfter(-1);
    Sys_ListFolder_TestFail("");
    MainWindowTest::TearDown();
    Sys_Folders_SetRoots("", "");
    fleet::fs::remove_all(dir_);
  }
  std::string Docs() const { return dir_ + "/docs"; }
  std::string Vehicles() const { return dir_ + "/docs/Corvan_6xx/Vehicles"; }
  std::string Ecms() const { return Vehicles() + "/ECMs"; }
  std::string VersionFolder() const { return Ecms() + "/ECMs_1_2_0_5"; }
  std::string Family(const std::string& f) const { return VersionFolder() + "/" + f; }

  // The lists and "Vers.txt" of the fleet.
  void WriteLists() {
    using fleet::Headings;
    fleet::Write(Vehicles() + "/Vehicle_List.txt",
                 Headings() + "101\tModel A\tVIN0000000000001\t3\tFirst truck\r\n" +
                     "102\tModel B\tVIN0000000000002\t7\tSecond truck\r\n");
    fleet::Write(Vehicles() + "/Vehicle_Model_List.txt",
                 Headings("") + "3\tModel A\tSit-down trucks\r\n7\tModel B\tReach trucks\r\n");
    fleet::Write(Vehicles() + "/Facility_List.txt", Headings("") + "5001\tPlant North\r\n5002\tPlant South\r\n");
    fleet::Write(Ecms() + "/Vers.txt", " 16908293\r\n03-04-2024\r\n 16908292\r\n");
  }

  // A settings text file of the family as the program writes it, with a
  // mark of its own in each group it holds (mark tells files apart).
  void WriteSettingsFile(const std::string& path, int32_t products, int32_t mark) {
    Settings_ResetAll();
    gProducts = products;
    gTelemNew.WDTFaultON = mark;
    gTelemNew.Company = "File Company";
    gArdoNew.Speed2ActivationDelayMs = mark;
    gIrRfNew.IRHoldTimeS = mark;
    gSettingsFilePath = path;
    fleet::fs::create_directories(fleet::fs::path(path).parent_path());
    ASSERT_TRUE(SettingsFile_Save(path)) << path;
  }

  void BuildFleet() {
    WriteLists();
    WriteSettingsFile(Family("BigQuill_Setngs_Files") + "/BigQuill_Setngs.txt", 0x180, 11);
    WriteSettingsFile(Family("QuillMini_Setngs_Files") + "/QuillMini_Setngs.txt", 0x100, 12);
    WriteSettingsFile(Family("Ardo1_Setngs_Files") + "/Ardo1_Setngs_Grp_3.txt", 0x04, 13);
    WriteSettingsFile(Family("Ardo1_Setngs_Files") + "/Ardo1_Setngs_Grp_7.txt", 0x04, 15);
    WriteSettingsFile(Family("QuillZone_Setngs_Files") + "/QuillZone_Setngs.txt", 0x40, 14);
    fleet::Write(Family("BigQuill_Setngs_Files") + "/BigQuill_RFID_Cards.txt",
                 fleet::ListFile("ACCESS CARD MAIN LIST", 19, "7\t00/00/00\t100\t0\tAnn\t5\r\n"));
    fleet::Write(Family("BigQuill_Setngs_Files") + "/BigQuill_Passwords.txt",
                 fleet::ListFile("PASSWORD MAIN LIST", 10, "5\t00/00/00\tsecret\t1\tAnn\t5\r\n8\t00/00/00\tabc\t2\tBo\t5\r\n"));
    fleet::Write(Family("BigQuill_Setngs_Files") + "/BigQuill_ChkLst_Grp_3.txt",
                 fleet::ListFile("CHECKLIST MAIN LIST", 12, " 1\tCRIT_PARAM\tENG_OFF\tHorn\t\r\n"));
    Settings_ResetAll();
    gProducts = kProductsAtStartUp;
    gSettingsFilePath = "Unsaved File";
    Msg_ResetRecorder();
  }

  // The start-up's load of the lists and names, as WinMain runs it.
  void LoadLists() {
    StartUp_LoadVehicleLists();
    Msg_ResetRecorder();
  }

  // The mark of the file last loaded, in Current or New, from the group
  // the family's file holds.
  static Real Mark(int32_t products, bool current) {
    if ((products & 0x100) != 0) return current ? gTelemCur.WDTFaultON : gTelemNew.WDTFaultON;
    if ((products & 0x04) != 0) return current ? gArdoCur.Speed2ActivationDelayMs : gArdoNew.Speed2ActivationDelayMs;
    return current ? gIrRfCur.IRHoldTimeS : gIrRfNew.IRHoldTimeS;
  }

  std::string dir_;
};
