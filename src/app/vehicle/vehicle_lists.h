// The fleet tree of the data folder: the vehicle, group and facility lists,
// the settings version with its state file "Vers.txt", and which settings
// files of the current version exist.
//
//   gVehiclesFolder  data folder + "\Vehicles": "Vehicle_List.txt",
//                    "Vehicle_Model_List.txt", "Facility_List.txt",
//                    "Setngs_Versions.txt", the folder "ECMs"
//   gEcmsFolder      gVehiclesFolder + "\ECMs": "Vers.txt" and one version
//                    folder "ECMs_a_b_c_d" per settings version, each with
//                    the family folders "BigQuill_Setngs_Files",
//                    "Ardo1_Setngs_Files", "QuillMini_Setngs_Files",
//                    "QuillZone_Setngs_Files"
//
// The list files: CR LF text, lines 1 to 7 headings (line 3 of the vehicle
// list names the company), from line 8 one TAB-separated entry a line; the
// list ends at the first entry whose first field reads 0. An entry that
// cannot be taken (too few fields, control characters, a number its field
// cannot hold) and the entry after the last one a list can hold end the list
// too, with a message naming the file and the line: the entries above it are
// kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One vehicle (field 1 VehId, 2 VehModel, 3 Vin, 4 GroupNo, 5 Description).
struct VehicleRec {
  uint16_t VehId = 0;
  std::string VehModel;  // 32 characters, blank-padded
  std::string Vin;
  uint16_t GroupNo = 0;
  std::string Description;
};

// One vehicle group (GroupNo, VehModel, Description).
struct GroupRec {
  uint16_t GroupNo = 0;
  std::string VehModel;
  std::string Description;
};

// One facility (FacilityId, FacilityName).
struct FacilityRec {
  uint32_t FacilityId = 0;
  std::string FacilityName;
};

// Per group: its checklist file and its Ardo1 settings file exist.
struct GroupFileFlags {
  int32_t ChkLstOk = 0;
  int32_t ArdoSetngsOk = 0;
};

// The lists, indexed from 1 (element 0 unused), with their counts.
extern std::vector<VehicleRec> gVehicleList;
extern int32_t gVehicleCount;
extern std::vector<GroupRec> gGroupList;
extern int32_t gGroupCount;
extern std::vector<FacilityRec> gFacilityList;
extern int32_t gFacilityCount;
extern std::vector<GroupFileFlags> gGroupFileFlags;

// The most entries one list holds.
inline constexpr int32_t kVehListMaxEntries = 65535;

// The settings version a.b.c.d (a most significant), its date (MM-DD-YYYY)
// and the version before the last change; the path of "Vers.txt".
extern uint32_t gSetngsVersion;
extern std::string gSetngsVersionDate;
extern uint32_t gSetngsVersionPrev;
extern std::string gVersFilePath;

// The company (line 3 of the vehicle list) and the vehicle in hand.
extern std::string gCompany;
extern std::string gVehVin;
extern std::string gVehModel;
extern std::string gVehFacility;
extern uint32_t gVehFacilityId;

// "Settings Version:  a.b.c.d" and "Vers.:  a.b.c.d".
extern std::string gSetngsVersionCaption;
extern std::string gSetngsVersionText;

// 1 when the file (or, for the sets, every file of the family) exists in
// the current version folder.
extern int32_t gSetngsOk_BigQuill;
extern int32_t gSetngsOk_BigQuillCards;
extern int32_t gSetngsOk_BigQuillPasswords;
extern int32_t gSetngsOk_BigQuillSet;
extern int32_t gSetngsOk_QuillMini;
extern int32_t gSetngsOk_QuillZone;
extern int32_t gSetngsOk_ArdoGroups;

// The family folders, in the order every tree operation walks them.
inline constexpr const char* kFamilyFolders[4] = {"BigQuill_Setngs_Files", "Ardo1_Setngs_Files",
                                                  "QuillMini_Setngs_Files", "QuillZone_Setngs_Files"};

// "a.b.c.d" and "a_b_c_d" of a version (decimal, no leading zeros).
std::string SetngsVersion_Dotted(uint32_t version);
std::string SetngsVersion_Underscored(uint32_t version);
// ecmsFolder + "\ECMs_a_b_c_d".
std::string SetngsVersion_Folder(const std::string& ecmsFolder, uint32_t version);
// Rebuilds gSetngsVersionCaption and gSetngsVersionText from gSetngsVersion.
void SetngsVersion_BuildLabels();

// "Ardo1_Setngs_Grp_" + n + ".txt" and "BigQuill_ChkLst_Grp_" + n + ".txt".
std::string SetngsFile_ArdoName(int64_t groupNo);
std::string SetngsFile_ChkLstName(int64_t groupNo);

// Reads "Vers.txt" from versFolder and the three lists from listFolder;
// versPath becomes the path of the version file, which is also returned.
std::string VehLists_Load(std::string& versPath, const std::string& listFolder, const std::string& versFolder);

// Recomputes the presence flags and gGroupFileFlags for the version folder
// of gSetngsVersion under ecmsFolder; 1 when every file looked for exists.
int32_t SetngsFiles_BuildNames(int32_t groupCount, const std::string& ecmsFolder);

// Writes "Vers.txt" at gVersFilePath (a failure is silent: the old file stays).
void VersFile_Write();

// Every value above back to its start (empty lists, version 0, default date).
void VehLists_Reset();
