// The demo installation of simulated runs (demo_installation.h).
#include "app/demo_installation.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/startup.h"
#include "app/vehicle/vehicle_lists.h"
#include "commands/module_roads.h"
#include "foundation/crc.h"
#include "foundation/program_folders.h"
#include "foundation/text_codecs.h"
#include "foundation/text_file.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "platform/sys/shell.h"
#include "platform/usb/port_sim.h"
#include "security/reflash_files.h"
#include "security/sealed_file.h"
#include "settings/ardo_settings.h"
#include "settings/files/settings_file.h"
#include "settings/files/settings_file_state.h"
#include "settings/settings_copy.h"

// Builds an installation for simulated runs on disk and points the process at it through
// environment variables. Control enters at DemoInstall_Prepare, which sets the folders, looks for
// the mark file and, if it does not match, has a child process run DemoInstall_Make. That writes
// the fleet lists, the firmware and the settings files in turn and the mark last, so a broken-off
// attempt is started over on the next run. Failures travel up as false with a text in error. The
// steps work through the program's global settings, link state and message recorder, so their
// order matters.
const DemoSettingsFile kDemoSettingsFiles[5] = {
    {"ardo-s2-settings", "Ardo1_Setngs_Files", "Ardo1_Setngs_Grp_1.txt"},
    {"ardo-s1-settings", "Ardo1_Setngs_Files", "Ardo1_Setngs_Grp_2.txt"},
    {"receiver-s1-complete", "QuillZone_Setngs_Files", "QuillZone_Setngs.txt"},
    {"quillmini-complete", "QuillMini_Setngs_Files", "QuillMini_Setngs.txt"},
    {"bigquill-complete", "BigQuill_Setngs_Files", "BigQuill_Setngs.txt"},
};

// The build number of a Gen 2 file appears only in its version line, because its end record
// carries just major and minor.
const DemoFirmwareFile kDemoFirmware[7] = {
    {"", "CorvanCode_6xx_Encr.txt", true, 6, 1, 12, 200},
    {"", "CorvanCode_6xx_56_Encr.txt", true, 5, 6, 0, 200},
    {"CorvanG3_ReFlash", "Corvan_G3_Code_6xx.txt", false, 6, 1, 12, 120},
    {"ECM_ReFlash", "QuillZone_ECMCode_6xx.txt", false, 2, 0, 1, 60},
    {"ECM_ReFlash", "QuillMini_ECMCode_6xx.txt", false, 2, 0, 1, 60},
    {"ECM_ReFlash", "QuillMax_ECMCode_6xx.txt", false, 2, 0, 1, 60},
    {"ECM_ReFlash", "Rd1CANIO_ECMCode_6xx.txt", false, 2, 0, 1, 60},
};

namespace {

const char* const kMarkFile = "demo-installation.txt";
// The mark's first line; a demo installation made to another plan is made
// again.
const char* const kMarkLine = "Corvan demo installation, plan 1";

// One byte per version part, highest first. "Vers.txt" receives it as a decimal number, 16777216.
constexpr uint32_t kDemoSettingsVersion = 0x01000000;  // 1.0.0.0
const char* const kDemoDate = "06-02-2025";

// ---- Files ----

bool WriteLines(const std::string& path, const std::vector<std::string>& lines, std::string& error) {
  const int f = File_FreeNumber();
  bool ok = f != 0 && File_Open(f, path, FileMode_Output);
  // After the first failure the remaining lines are skipped, but the loop still ends at the close
  // below.
  for (const std::string& l : lines) ok = ok && TextFile_WriteLine(f, l);
  // The close stands left of && so that it runs even after a failed write; a failing close also
  // counts as failure.
  ok = File_Close(f) && ok;
  File_ClearError();
  if (!ok) error = "cannot write " + path;
  return ok;
}

// The seven heading lines of a list file (the company on line 3).
std::vector<std::string> ListHeadings(const std::string& title, const std::string& company,
                                      const std::string& columns) {
  return {title, "", company, "", "Demo installation of simulated runs", "", columns};
}

bool WriteFleetLists(std::string& error) {
  const std::string v = Sys_NativePath(gVehiclesFolder);
  const std::string ecms = Sys_NativePath(gEcmsFolder);
  if (!Sys_MakeFolders(ecms)) {
    error = "cannot make " + ecms;
    return false;
  }
  std::vector<std::string> vehicles =
      ListHeadings("Vehicle List", "Demo Fleet", "VehId\tVehModel\tVin\tGroupNo\tDescription");
  // Fields are separated by tabs in the order of the column line. GroupNo and VehModel repeat the
  // rows of the model list below, so change both together.
  for (const char* e : {"101\tSit-down 4000\tDEMO4000000000101\t1\tSit-down truck, bay 1",
                        "102\tSit-down 4000\tDEMO4000000000102\t1\tSit-down truck, bay 2",
                        "201\tReach 2500\tDEMO2500000000201\t2\tReach truck, high racks"})
    vehicles.push_back(e);
  std::vector<std::string> groups = ListHeadings("Vehicle Model List", "", "GroupNo\tVehModel\tDescription");
  groups.push_back("1\tSit-down 4000\tSit-down trucks");
  groups.push_back("2\tReach 2500\tReach trucks");
  std::vector<std::string> facilities = ListHeadings("Facility List", "", "FacilityId\tFacilityName");
  facilities.push_back("5001\tPlant North");
  facilities.push_back("5002\tPlant South");
  return WriteLines(v + "/Vehicle_List.txt", vehicles, error) &&
         WriteLines(v + "/Vehicle_Model_List.txt", groups, error) &&
         WriteLines(v + "/Facility_List.txt", facilities, error) &&
         WriteLines(ecms + "/Vers.txt", {" " + std::to_string(kDemoSettingsVersion), kDemoDate, " 0"}, error);
}

// The boxes the program showed meanwhile, for a message.
std::string RecordedBoxes() {
  // Each text gets a leading space and brackets, so the result can be appended directly to a
  // message and is empty when no box was shown.
  std::string all;
  for (const MsgBoxRecord& r : Msg_Recorded()) all += " [" + r.text + "]";
  return all;
}

// READ of a simulator module, COPY, Save: one settings file.
bool WriteSettingsFile(const DemoSettingsFile& s, std::string& error) {
  // Link state, settings and recorded boxes start afresh for each file; otherwise values or
  // messages from the previous module could end up in this one.
  Link_ResetState();
  StartUp_SetStartValues();
  Msg_ResetRecorder();
  const std::string folder = Sys_NativePath(SetngsVersion_Folder(gEcmsFolder, kDemoSettingsVersion) + "\\" + s.family);
  const std::string path = folder + "/" + s.file;
  // The prefix is set before anything has failed and stays there on success, so only the return
  // value tells the outcome.
  error = std::string(s.file) + " (from the simulator's " + s.profile + "): ";
  if (!Port_UseSimulator(std::string(s.profile) + ":gen2")) {
    error += "no such simulator profile";
    return false;
  }
  PortSim_SetPacing(false, 0);  // made for a file, not for a person to watch
  // The version query comes first, and when it fails no READ is attempted.
  if (!Corvan_QueryVersion() || Read_Module(RoadScreens{}) != ReadResult::Done) {
    error += "READ failed." + RecordedBoxes();
    return false;
  }
  // READ fills the Current settings but Save writes the New ones, so each block has to be copied
  // across. A block left out would be saved with its start values.
  Copy_TessarinBlock();
  Copy_ArdoBlock();
  Copy_ShutdownBlock();
  Copy_IdleCtrlBlock();
  Copy_SpeedoBlock();
  Copy_IrRfReceiverBlock();
  Copy_AccessCtrlBlock();
  Copy_TelematicsBlock();
  gSettingsFilePath = path;
  // A box shown since the reset counts as failure even if the save itself succeeded, since nobody
  // is there to answer it.
  if (!Sys_MakeFolders(folder) || !SettingsFile_Save(path) || !Msg_Recorded().empty()) {
    error += "not written." + RecordedBoxes();
    return false;
  }
  return true;
}

// ---- Firmware ----

std::string HexByte(uint8_t b) {
  static const char* d = "0123456789ABCDEF";
  return {d[b >> 4], d[b & 15]};
}

// bytes followed by their CRC-16, low byte first.
std::string WithCrc(std::string bytes) {
  // The checksum is taken before the string grows. A CRC of 0x1234 is appended as 0x34, 0x12.
  const uint16_t crc = Crc16_Calc(bytes.data(), static_cast<uint32_t>(bytes.size()));
  bytes += static_cast<char>(crc & 0xFF);
  bytes += static_cast<char>(crc >> 8);
  return bytes;
}

// A re-flash block: kind (0x60: 64 data bytes, else 96), load address, data
// (filled with a pattern of the address), CRC.
std::string ReflashBlock(uint8_t kind, uint32_t address, const std::string& data) {
  // The address takes three bytes, highest first: 0x1060 becomes 00 10 60.
  std::string b = {static_cast<char>(kind), static_cast<char>(address >> 16), static_cast<char>(address >> 8),
                   static_cast<char>(address)};
  std::string d = data;
  const size_t size = kind == 0x60 ? 64 : 96;
  // Filling starts behind the given data, which keeps its place at the front.
  for (size_t i = d.size(); i < size; ++i) d += static_cast<char>((i * 29 + address * 7) & 0xFF);
  // Cuts data that is too long, so a block is always 70 bytes for kind 0x60 (4 + 64 + 2) and 102
  // for the others.
  d.resize(size);
  return WithCrc(b + d);
}

std::string VersionLine(const DemoFirmwareFile& f) {
  std::string t = ";Firmware Version " + std::to_string(f.major) + "." + std::to_string(f.minor) + "." +
                  std::to_string(f.build) + " - DEMO - " + kDemoDate + ", demo firmware of the simulator ";
  // The CRC covers the whole text from the semicolon to the final space, so any change to the
  // wording changes it. It is appended as hex digits, low byte first: 0x1234 gives "3412".
  const uint16_t crc = Crc16_Calc(t.data(), static_cast<uint32_t>(t.size()));
  return t + HexByte(static_cast<uint8_t>(crc & 0xFF)) + HexByte(static_cast<uint8_t>(crc >> 8));
}

// The plain lines of a firmware file, as hex text (element 0 unused).
std::vector<std::string> PlainFirmware(const DemoFirmwareFile& f) {
  ReflashFile_SetCrc();
  // The empty element 0 is why the sealing call passes size - 1 as the line count. With 200 data
  // lines the vector has 204 elements and 203 lines.
  std::vector<std::string> lines(1);
  lines.push_back(";Corvan demo firmware image");
  for (int i = 0; i < f.lines; ++i) {
    std::string data;
    if (f.gen2) {
      // A programmer record: three header characters, L, L data bytes.
      data = {'S', '1', '0', 16};
      // The bytes count upward across records: record 1 starts at 0x10, record 15 ends at 0xFF and
      // record 16 starts at 0 again.
      for (int k = 0; k < 16; ++k) data += static_cast<char>((i * 16 + k) & 0xFF);
    } else {
      // Even blocks hold 96 bytes and odd ones 64, yet the address always advances by 0x60 (96).
      // Blocks start at 0x1000, 0x1060, 0x10C0 and never overlap; each odd one leaves 32 addresses
      // unused.
      data = ReflashBlock(i % 2 == 0 ? 0x61 : 0x60, 0x1000 + static_cast<uint32_t>(i) * 0x60, "");
    }
    lines.push_back(Bytes_To_Hex(data));
  }
  // The end record: a Gen 2 programmer takes its version from it, a G3 or
  // module the version it reports afterwards.
  const std::string version = {static_cast<char>(f.major), static_cast<char>(f.minor), static_cast<char>(f.build)};
  lines.push_back(Bytes_To_Hex(f.gen2 ? std::string("\xFF\xFF\xFF\x02", 4) + version.substr(0, 2)
                                      : ReflashBlock(0xFF, 0xFFFF00, version)));
  lines.push_back(VersionLine(f));
  return lines;
}

}  // namespace

bool DemoInstall_SealFirmware(const DemoFirmwareFile& f, std::string& error) {
  std::string folder = Sys_DataFolderOld();
  if (*f.sub != '\0') folder += std::string("/") + f.sub;
  const std::string path = folder + "/" + f.file;
  // Clears earlier boxes so that a failure quotes only those shown for this file.
  Msg_ResetRecorder();
  const std::vector<std::string> lines = PlainFirmware(f);
  if (!Sys_MakeFolders(folder) ||
      !Fw_File_SealToPath(lines, static_cast<int32_t>(lines.size() - 1), path, FwFileMode_Counter, 1)) {
    error = std::string(f.file) + ": not sealed." + RecordedBoxes();
    return false;
  }
  return true;
}

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

}  // namespace

std::string DemoInstall_Folder() { return Sys_UserDataFolder() + "/corvan-programmer/demo"; }

void DemoInstall_Use(const std::string& folder) {
  auto use = [](const char* name, const std::string& value) {
    // Env returns "" for both unset and empty variables. The final 1 lets setenv replace one that
    // is set but empty, which would otherwise stay empty.
    if (Env(name).empty()) setenv(name, value.c_str(), 1);
  };
  use("CORVAN_DOCUMENTS_DIR", folder + "/documents");
  use("CORVAN_SHARE_DIR", folder + "/share");
  use("CORVAN_CONFIG_DIR", folder + "/config");
}

bool DemoInstall_Ready(const std::string& folder) {
  std::vector<std::string> lines;
  // Only the first line is compared, so the second may be reworded freely. After a change to the
  // demo tables, kMarkLine must change too, or existing installations keep their old files.
  return TextFile_ReadAllLines(folder + "/" + kMarkFile, lines) && !lines.empty() && lines[0] == kMarkLine;
}

bool DemoInstall_Make(const std::string& folder, std::string& error) {
  StartUp_SetStartValues();
  // The first failure ends the work. Files already written remain, but without the mark the next
  // attempt writes them again.
  if (!WriteFleetLists(error)) return false;
  for (const DemoFirmwareFile& f : kDemoFirmware)
    if (!DemoInstall_SealFirmware(f, error)) return false;
  for (const DemoSettingsFile& s : kDemoSettingsFiles)
    if (!WriteSettingsFile(s, error)) return false;
  return WriteLines(folder + "/" + kMarkFile,
                    {kMarkLine, "Made by corvan-programmer --simulate; delete this folder to have it made anew."},
                    error);
}

bool DemoInstall_Prepare() {
  // Static, so that the lambda below can use it without a capture.
  static std::string sFolder;
  sFolder = DemoInstall_Folder();
  // Done before the child starts, so that the child inherits the same roots and this process
  // already has them for its own run.
  DemoInstall_Use(sFolder);
  if (DemoInstall_Ready(sFolder)) return true;
  std::fprintf(stderr, "corvan-programmer: making the demo installation of simulated runs in %s\n", sFolder.c_str());
  // In a child process: the READs fill the program's settings and module
  // state, none of which may reach the run that follows.
  const int r = Sys_RunInChild([]() -> int {
    std::string error;
    if (DemoInstall_Make(sFolder, error)) return 0;
    std::fprintf(stderr, "corvan-programmer: %s\n", error.c_str());
    return 1;
  });
  // Only the exit status comes back; the error text lives in the child, which has printed it
  // itself.
  if (r == 0) return true;
  std::fprintf(stderr, "corvan-programmer: the demo installation in %s could not be made; the run goes on without it\n",
               sFolder.c_str());
  return false;
}
