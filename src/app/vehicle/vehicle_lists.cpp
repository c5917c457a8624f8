// The fleet tree's lists, version file and presence flags (vehicle_lists.h).
#include "app/vehicle/vehicle_lists.h"

#include <cerrno>

#include "app/vehicle/vehicle_text.h"

#include "foundation/number_reader.h"
#include "foundation/real.h"
#include "foundation/text_file.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"

// Reads the version file and the three fleet lists into globals, probes which settings files the
// current version has, and writes the version state back. VehLists_Load comes first: each list
// goes through LoadList and ReadEntries, which hands every entry to a Take function that checks
// and stores its fields. SetngsFiles_BuildNames then depends on the version and the group list
// loaded before it. The labels are separate copies, so SetngsVersion_BuildLabels has to run after
// each change of the version. VersFile_Write does nothing until gVersFilePath is set.
std::vector<VehicleRec> gVehicleList(1);
int32_t gVehicleCount = 0;
std::vector<GroupRec> gGroupList(1);
int32_t gGroupCount = 0;
std::vector<FacilityRec> gFacilityList(1);
int32_t gFacilityCount = 0;
std::vector<GroupFileFlags> gGroupFileFlags(1);

uint32_t gSetngsVersion = 0;
std::string gSetngsVersionDate = "01-01-2000";
uint32_t gSetngsVersionPrev = 0;
std::string gVersFilePath;

// Shared with the vehicle IDs dialog, which replaces the company with the telematics one when it
// opens for a telematics product. Loading the lists sets only the company; the VIN, model and
// facility values are left alone.
std::string gCompany;
std::string gVehVin;
std::string gVehModel;
std::string gVehFacility;
uint32_t gVehFacilityId = 0;

std::string gSetngsVersionCaption;
std::string gSetngsVersionText;

int32_t gSetngsOk_BigQuill = 0;
int32_t gSetngsOk_BigQuillCards = 0;
int32_t gSetngsOk_BigQuillPasswords = 0;
int32_t gSetngsOk_BigQuillSet = 0;
int32_t gSetngsOk_QuillMini = 0;
int32_t gSetngsOk_QuillZone = 0;
int32_t gSetngsOk_ArdoGroups = 0;

namespace {

constexpr size_t kTextField = 32;
constexpr size_t kFirstEntryLine = 8;  // 1-based

// The rounded leading number of a field; false when it lies outside 0..max.
bool NumberField(const std::string& text, int64_t max, int64_t& value) {
  const Real r = Number_Read(text);
  // NaN is refused first, because both comparisons would be false for it and let it through. The
  // range test comes before the conversion to an integer and leaves half a unit for rounding; the
  // test after it catches the edge, such as 65535.5 rounded up to 65536.
  if (!Real_IsFinite(r) || r < -0.5L || r > static_cast<Real>(max) + 0.5L) return false;
  value = Real_RoundEven(r);
  return value >= 0 && value <= max;
}

bool HasControlCharacter(const std::string& line) {
  // Reading the bytes as unsigned matters: with a signed char, letters from 0x80 up would be
  // negative and count as control characters. TAB is let through because it separates the fields.
  for (unsigned char c : line)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return true;
  return false;
}

void TellOpenError(const char* what, int code) {
  Msg_Box(std::string("Open ") + what + " File Error = " + " " + std::to_string(code), "", MsgBox_TaskModal);
}

void TellBadEntry(const std::string& file, size_t line, const std::string& why, int32_t kept) {
  Msg_Box(file + ", line " + std::to_string(line) + ": " + why + ". The list ends above this line (entries read: " +
              std::to_string(kept) + ").",
          "Vehicle Files Error", MsgBox_IconError);
}

// One list file: lines 8 on through take(fields, entry) until the list
// ends. The lines are element 1 on; take returns "" or why the entry is bad.
template <typename Rec, typename Take>
void ReadEntries(const std::string& file, const std::vector<std::string>& lines, size_t fieldCount,
                 std::vector<Rec>& list, int32_t& count, Take take) {
  // Element 0 is a filler, so list.size() stays count + 1 and entry n is found at index n.
  list.assign(1, Rec{});
  count = 0;
  for (size_t n = kFirstEntryLine; n < lines.size(); ++n) {
    const std::vector<std::string> fields = VehText_SplitTabs(lines[n]);
    // The end mark is tested before the checks below, so it may have too few fields, or follow the
    // last entry of a full list, without raising a message.
    if (Real_RoundEven(Number_Read(fields[0])) == 0) return;
    std::string why;
    // The first reason found is the one reported. The field count must be checked before take
    // runs, as take indexes the fields without looking at their number; fields beyond the count
    // are ignored.
    if (count >= kVehListMaxEntries)
      why = "the list is full (" + std::to_string(kVehListMaxEntries) + " entries)";
    else if (HasControlCharacter(lines[n]))
      why = "the entry holds control characters";
    else if (fields.size() < fieldCount)
      why = "the entry has " + std::to_string(fields.size()) + " of its " + std::to_string(fieldCount) + " fields";
    Rec rec;
    if (why.empty()) why = take(fields, rec);
    if (!why.empty()) {
      // A bad entry ends the whole list, so good entries below it are not read either.
      TellBadEntry(file, n, why, count);
      return;
    }
    list.push_back(rec);
    ++count;
  }
}

// Reads one list file of listFolder; false when it was not there or did not
// open (the list is then empty or kept, as the rules say).
template <typename Rec, typename Take>
void LoadList(const std::string& listFolder, const char* fileName, const char* what, size_t fieldCount,
              std::vector<Rec>& list, int32_t& count, Take take, std::string* company = nullptr) {
  const std::string path = listFolder + "\\" + fileName;
  // A missing file empties the list without a message, whereas a file that does not open is
  // reported and leaves the list and count from the last load in place. In both cases the company
  // stays unchanged.
  if (!Sys_FileExists(path)) {
    list.assign(1, Rec{});
    count = 0;
    return;
  }
  const int f = File_FreeNumber();
  // File number 0 means that none is free, which is reported as EMFILE.
  if (f == 0 || !File_Open(f, path, FileMode_Input)) {
    TellOpenError(what, f == 0 ? EMFILE : File_Error());
    File_Close(f);
    File_ClearError();
    return;
  }
  // The filler element makes the index equal to the line number in the file, on which the first
  // entry line, the company line and the messages depend.
  std::vector<std::string> lines(1);
  std::string line;
  while (!File_Eof(f) && TextFile_ReadLine(f, line)) lines.push_back(line);
  // Closed before the entries are examined, so a message box about a bad one does not keep the
  // file open.
  File_Close(f);
  if (company != nullptr) {
    *company = VehText_NoQuotes(lines.size() > 3 ? VehText_TrimBlanks(lines[3]) : "");
  }
  ReadEntries(fileName, lines, fieldCount, list, count, take);
}

const char* const kBadNumber = "a number of the entry does not fit its field";

std::string TakeVehicle(const std::vector<std::string>& f, VehicleRec& r) {
  int64_t id = 0, group = 0;
  // Both numbers are checked before the record is touched. The fields read here go up to f[4],
  // which is why the caller asks for 5; the two numbers must change together.
  if (!NumberField(f[0], 0xFFFF, id) || !NumberField(f[3], 0xFFFF, group)) return kBadNumber;
  r.VehId = static_cast<uint16_t>(id);
  r.VehModel = VehText_Fit(f[1], kTextField);
  r.Vin = VehText_Fit(f[2], kTextField);
  r.GroupNo = static_cast<uint16_t>(group);
  r.Description = VehText_Fit(f[4], kTextField);
  return "";
}

std::string TakeGroup(const std::vector<std::string>& f, GroupRec& r) {
  int64_t group = 0;
  if (!NumberField(f[0], 0xFFFF, group)) return kBadNumber;
  r.GroupNo = static_cast<uint16_t>(group);
  r.VehModel = VehText_Fit(f[1], kTextField);
  r.Description = VehText_Fit(f[2], kTextField);
  return "";
}

std::string TakeFacility(const std::vector<std::string>& f, FacilityRec& r) {
  int64_t id = 0;
  // Facility IDs use 32 bits: 70000 is accepted here but would end the vehicle or group list.
  if (!NumberField(f[0], 0xFFFFFFFFLL, id)) return kBadNumber;
  r.FacilityId = static_cast<uint32_t>(id);
  r.FacilityName = VehText_Fit(f[1], kTextField);
  return "";
}

// The file holds a version as one decimal number with a part per byte: 16909060 is 0x01020304,
// that is 1.2.3.4.
uint32_t VersionLine(const std::string& line) {
  return static_cast<uint32_t>(Real_RoundEven(Number_Read(VehText_TrimBlanks(line))));
}

void ReadVersFile(std::string& versPath, const std::string& versFolder) {
  const std::string path = versFolder + "\\Vers.txt";
  // Set before the file is looked for, so the caller has the path even when the file does not
  // exist yet.
  versPath = path;
  // Only a missing file resets the version to the defaults; one that cannot be opened leaves the
  // values in memory as they were.
  if (!Sys_FileExists(path)) {
    gSetngsVersion = 0;
    gSetngsVersionPrev = 0;
    gSetngsVersionDate = "01-01-2000";
    return;
  }
  const int f = File_FreeNumber();
  if (f == 0 || !File_Open(f, path, FileMode_Input)) {
    TellOpenError("Vers", f == 0 ? EMFILE : File_Error());
    File_Close(f);
    File_ClearError();
    return;
  }
  std::string line;
  // The order of version, date and previous version must match VersFile_Write.
  TextFile_ReadLine(f, line);
  gSetngsVersion = VersionLine(line);
  TextFile_ReadLine(f, line);
  gSetngsVersionDate = line;
  TextFile_ReadLine(f, line);
  gSetngsVersionPrev = VersionLine(line);
  File_Close(f);
}

std::string Underscored(uint32_t v, char sep) {
  // Takes the bytes from the top down, so 0x01020304 gives 1, 2, 3, 4 and version 0 gives four
  // zeros.
  return std::to_string(v >> 24) + sep + std::to_string((v >> 16) & 0xFF) + sep + std::to_string((v >> 8) & 0xFF) +
         sep + std::to_string(v & 0xFF);
}

}  // namespace

std::string SetngsVersion_Dotted(uint32_t version) { return Underscored(version, '.'); }
std::string SetngsVersion_Underscored(uint32_t version) { return Underscored(version, '_'); }

std::string SetngsVersion_Folder(const std::string& ecmsFolder, uint32_t version) {
  return ecmsFolder + "\\ECMs_" + SetngsVersion_Underscored(version);
}

void SetngsVersion_BuildLabels() {
  gSetngsVersionCaption = "Settings Version:  " + SetngsVersion_Dotted(gSetngsVersion);
  gSetngsVersionText = "Vers.:  " + SetngsVersion_Dotted(gSetngsVersion);
}

std::string SetngsFile_ArdoName(int64_t groupNo) { return "Ardo1_Setngs_Grp_" + std::to_string(groupNo) + ".txt"; }
std::string SetngsFile_ChkLstName(int64_t groupNo) {
  return "BigQuill_ChkLst_Grp_" + std::to_string(groupNo) + ".txt";
}

std::string VehLists_Load(std::string& versPath, const std::string& listFolder, const std::string& versFolder) {
  ReadVersFile(versPath, versFolder);
  LoadList(listFolder, "Vehicle_List.txt", "Veh", 5, gVehicleList, gVehicleCount, TakeVehicle, &gCompany);
  LoadList(listFolder, "Vehicle_Model_List.txt", "Group", 3, gGroupList, gGroupCount, TakeGroup);
  LoadList(listFolder, "Facility_List.txt", "Facility", 2, gFacilityList, gFacilityCount, TakeFacility);
  // A list whose very first entry is bad also ends with count 0 and leads here after its own
  // message. One that failed to open keeps its earlier count and may not.
  if (gVehicleCount == 0 || gGroupCount == 0 || gFacilityCount == 0)
    Msg_Box("Vehicle Settings Files Missing. Hit F1, Import/Export, Import All, Then Select Folder 'Vehicles'",
            "Vehicle Files Missing", MsgBox_IconError);
  return versPath;
}

int32_t SetngsFiles_BuildNames(int32_t groupCount, const std::string& ecmsFolder) {
  gSetngsOk_BigQuill = gSetngsOk_BigQuillCards = gSetngsOk_BigQuillPasswords = gSetngsOk_BigQuillSet = 0;
  gSetngsOk_QuillMini = gSetngsOk_QuillZone = gSetngsOk_ArdoGroups = 0;
  // A negative count such as -5 would turn into a huge size in the cast below.
  if (groupCount < 0) groupCount = 0;
  gGroupFileFlags.assign(static_cast<size_t>(groupCount) + 1, GroupFileFlags{});
  int32_t result = 1;
  const std::string v = SetngsVersion_Folder(ecmsFolder, gSetngsVersion);
  // Each file is probed through this lambda, so a single missing one makes the result 0 while the
  // remaining flags are still worked out.
  auto exists = [&result](const std::string& path) {
    const bool there = Sys_FileExists(path);
    if (!there) result = 0;
    return there;
  };
  if (exists(v + "\\QuillZone_Setngs_Files\\QuillZone_Setngs.txt")) gSetngsOk_QuillZone = 1;
  if (exists(v + "\\QuillMini_Setngs_Files\\QuillMini_Setngs.txt")) gSetngsOk_QuillMini = 1;
  // With no groups this flag is 0, yet the return value can still be 1, as no group file was
  // looked for.
  gSetngsOk_ArdoGroups = groupCount > 0 ? 1 : 0;
  const auto groupNo = [](int32_t i) {
    // The count comes from the caller and may exceed the loaded list; such an index yields group
    // number 0 instead of reading past the end.
    return static_cast<size_t>(i) < gGroupList.size() ? gGroupList[static_cast<size_t>(i)].GroupNo : 0;
  };
  for (int32_t i = 1; i <= groupCount; ++i) {
    if (exists(v + "\\Ardo1_Setngs_Files\\" + SetngsFile_ArdoName(groupNo(i))))
      gGroupFileFlags[static_cast<size_t>(i)].ArdoSetngsOk = 1;
    else
      gSetngsOk_ArdoGroups = 0;
  }
  // These flags work the other way round: they start at 1 and a missing file clears its own flag
  // and the set flag. A missing card file, for example, leaves the settings and password flags at
  // 1.
  gSetngsOk_BigQuillSet = gSetngsOk_BigQuill = gSetngsOk_BigQuillCards = gSetngsOk_BigQuillPasswords = 1;
  const std::string bq = v + "\\BigQuill_Setngs_Files\\";
  if (!exists(bq + "BigQuill_Setngs.txt")) gSetngsOk_BigQuill = gSetngsOk_BigQuillSet = 0;
  if (!exists(bq + "BigQuill_RFID_Cards.txt")) gSetngsOk_BigQuillCards = gSetngsOk_BigQuillSet = 0;
  if (!exists(bq + "BigQuill_Passwords.txt")) gSetngsOk_BigQuillPasswords = gSetngsOk_BigQuillSet = 0;
  for (int32_t i = 1; i <= groupCount; ++i) {
    // A missing checklist has no family flag of its own; it shows in the group's ChkLstOk and
    // clears the set flag.
    if (exists(bq + SetngsFile_ChkLstName(groupNo(i))))
      gGroupFileFlags[static_cast<size_t>(i)].ChkLstOk = 1;
    else
      gSetngsOk_BigQuillSet = 0;
  }
  return result;
}

void VersFile_Write() {
  if (gVersFilePath.empty()) return;
  const int f = File_FreeNumber();
  if (f != 0 && File_Open(f, gVersFilePath, FileMode_Output)) {
    // The blank in front is harmless on reading, since VersionLine trims it.
    TextFile_WriteLine(f, " " + std::to_string(gSetngsVersion));
    TextFile_WriteLine(f, gSetngsVersionDate);
    TextFile_WriteLine(f, " " + std::to_string(gSetngsVersionPrev));
  }
  File_Close(f);
  // Clears the error of a failed open or write, so that it is not left for the next file operation
  // to find.
  File_ClearError();
}

void VehLists_Reset() {
  // The lists go back to one filler element rather than to empty, which keeps indexing from 1
  // valid.
  gVehicleList.assign(1, VehicleRec{});
  gGroupList.assign(1, GroupRec{});
  gFacilityList.assign(1, FacilityRec{});
  gGroupFileFlags.assign(1, GroupFileFlags{});
  gVehicleCount = gGroupCount = gFacilityCount = 0;
  gSetngsVersion = gSetngsVersionPrev = 0;
  gSetngsVersionDate = "01-01-2000";
  gVersFilePath.clear();
  gCompany.clear();
  gVehVin.clear();
  gVehModel.clear();
  gVehFacility.clear();
  gVehFacilityId = 0;
  gSetngsVersionCaption.clear();
  gSetngsVersionText.clear();
  gSetngsOk_BigQuill = gSetngsOk_BigQuillCards = gSetngsOk_BigQuillPasswords = gSetngsOk_BigQuillSet = 0;
  gSetngsOk_QuillMini = gSetngsOk_QuillZone = gSetngsOk_ArdoGroups = 0;
}
