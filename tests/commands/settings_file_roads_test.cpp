// Settings files over every complete simulated module, nothing edited: the
// file saved after a READ (and after a PROGRAM round) opens without a
// message, and an opened file saved again is a fixed point: Save, Open,
// Save gives the same bytes. The first save after a READ may differ from
// the second on the lines file_commands_test lists (values the reader
// recomputes or takes only with the feature they belong to). And the values
// a module holds that travel through the file, or that the file does not
// carry, come back: the hour meter, the data-port include word, the group
// number of a BigQuill.
#include "roads_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/main_commands.h"
#include "settings/files/settings_file.h"
#include "support/complete_profiles.h"

namespace {

std::string FileRoadsBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct FileRoadsCase {
  std::string profile;
  bool programFirst;  // READ, COPY, PROGRAM and READ again before the first save
};

void PrintTo(const FileRoadsCase& c, std::ostream* os) { *os << c.profile << (c.programFirst ? " after PROGRAM" : ""); }

std::vector<FileRoadsCase> FileRoadsCases() {
  std::vector<FileRoadsCase> cases;
  for (const std::string& p : complete::kProfiles) {
    cases.push_back({p, false});
    cases.push_back({p, true});
  }
  return cases;
}

class SettingsFileRoads : public RoadsTest {
 protected:
  void SetUp() override {
    RoadsTest::SetUp();
    char tmpl[] = "/tmp/corvan_file_roads_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    for (const std::string& f : files_) std::remove(f.c_str());
    rmdir(dir_.c_str());
    RoadsTest::TearDown();
  }
  // COPY and Save under name (every header names the same path), then Open
  // it again; the file's bytes.
  std::string CopySaveOpen(const std::string& name) {
    const std::string path = dir_ + "/" + name;
    files_.push_back(path);
    Main_Copy(0);
    gSettingsFilePath = dir_ + "/truck.txt";
    EXPECT_TRUE(SettingsFile_Save(path, SysPath_AsTyped)) << FirstText();
    Msg_ResetRecorder();
    EXPECT_TRUE(SettingsFile_Open(path, 0, SysPath_AsTyped)) << name;
    EXPECT_TRUE(Msg_Recorded().empty()) << name << ": " << FirstText();
    return FileRoadsBytes(path);
  }
  std::string dir_;
  std::vector<std::string> files_;
};

class SettingsFileFixedPoint : public SettingsFileRoads, public ::testing::WithParamInterface<FileRoadsCase> {};

TEST_P(SettingsFileFixedPoint, TheSavedFileOpensWholeAndSavesTheSameBytesAgain) {
  const FileRoadsCase& c = GetParam();
  Start(c.profile);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  if (c.programFirst) {
    Main_Copy(0);
    Program_Module(RoadScreens{});
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  }
  CopySaveOpen("read.txt");
  const std::string second = CopySaveOpen("opened.txt");
  const std::string third = CopySaveOpen("again.txt");
  EXPECT_GT(second.size(), 1000u);
  EXPECT_EQ(third, second) << "a file saved from an opened file is not saved alike again";
}

INSTANTIATE_TEST_SUITE_P(Complete, SettingsFileFixedPoint, ::testing::ValuesIn(FileRoadsCases()),
                         [](const ::testing::TestParamInfo<FileRoadsCase>& i) {
                           return complete::TestName(i.param.profile) + (i.param.programFirst ? "_after_program" : "");
                         });

// The hour meter is the module's counter: the file prints it and Open keeps
// the one the last READ gave (docs/settings-file.md), so an hour meter
// programmed and read back survives Save As and Open.
TEST_F(SettingsFileRoads, AProgrammedHourMeterSurvivesSaveAndOpen) {
  Start("bigquill-complete");
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  Main_Copy(0);
  gTelemNew.HourMeter = 1234.5L;
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  EXPECT_EQ(gTelemCur.HourMeter, 1234.5L);
  const std::string file = CopySaveOpen("hours.txt");
  EXPECT_NE(file.find("TeleMatics - Hour Meter: 1234.500000\r\n"), std::string::npos);
  EXPECT_EQ(gTelemCur.HourMeter, 1234.5L);
  Main_Copy(0);
  EXPECT_EQ(gTelemNew.HourMeter, 1234.5L);
}

// What a file does not carry comes from the module last read, as the hour
// meter does: a module programmed from its own file keeps the particulate
// filter's regeneration counters (345 and 12) and the telematics
// maintenance due dates (area 0x00C8, frame bytes 19-32), which PROGRAM
// counts on from the last reset dates READ found.
TEST_F(SettingsFileRoads, AModuleProgrammedFromItsOwnFileKeepsWhatTheFileDoesNotCarry) {
  Start("idle-s1-dpf-complete");
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  ASSERT_EQ(gIdleCur.IdleCTRLMCFADPFPerkinsDPFRegenCounter, 345);
  ASSERT_EQ(gIdleCur.IdleCTRLMCFADPFPerkinsDPFResetableRegenC, 12);
  CopySaveOpen("dpf.txt");
  EXPECT_EQ(gIdleCur.IdleCTRLMCFADPFPerkinsDPFRegenCounter, 345);
  EXPECT_EQ(gIdleCur.IdleCTRLMCFADPFPerkinsDPFResetableRegenC, 12);
  Main_Copy(0);
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  EXPECT_EQ(gIdleCur.IdleCTRLMCFADPFPerkinsDPFRegenCounter, 345);
  EXPECT_EQ(gIdleCur.IdleCTRLMCFADPFPerkinsDPFResetableRegenC, 12);
  Sim_Stop();

  for (const char* profile : {"quillmini-complete", "bigquill-complete"}) {
    SCOPED_TRACE(profile);
    auto due = [] {
      std::vector<uint8_t> b = Sim_TelematicsBlock(0x0C8, 1);
      if (b.empty()) b = Sim_Block(0xBF, 0x00, 200);
      return b.size() >= 28 ? std::vector<uint8_t>(b.begin() + 14, b.begin() + 28) : std::vector<uint8_t>{};
    };
    Start(profile);
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    const std::vector<uint8_t> before = due();
    ASSERT_EQ(before.size(), 14u);
    CopySaveOpen(std::string(profile) + ".txt");
    Main_Copy(0);
    ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
    EXPECT_EQ(due(), before) << "the due dates a PROGRAM from the file wrote";
    Sim_Stop();
  }
}

// PROGRAM writes the data-port include word for every telematics module;
// READ takes it back from the QuillMini's layout as from the BigQuill's.
TEST_F(SettingsFileRoads, TheDataPortIncludeWordReadsBackOnEveryTelematicsModule) {
  for (const char* profile : {"quillmini-complete", "bigquill-complete"}) {
    SCOPED_TRACE(profile);
    Start(profile);
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    Main_Copy(0);
    TelematicsSettings& n = gTelemNew;
    n.DataPortIncludeVehcileTypeSele = 1, n.DataPortIncludeCurrentSpeedLim = 0;
    n.DataPortIncludeSeatSwitchSelec = 1, n.DataPortIncludeZImpactsSelecte = 0;
    n.DataPortIncludeXYImpactsSelect = 0, n.DataPortIncludeLandSpeedHzSele = 1;
    n.DataPortIncludePercentThrottle = 0, n.DataPortIncludeHourMeterSelect = 1;
    ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    const TelematicsSettings& c = gTelemCur;
    EXPECT_EQ(c.DataPortIncludeVehcileTypeSele, 1);
    EXPECT_EQ(c.DataPortIncludeCurrentSpeedLim, 0);
    EXPECT_EQ(c.DataPortIncludeSeatSwitchSelec, 1);
    EXPECT_EQ(c.DataPortIncludeZImpactsSelecte, 0);
    EXPECT_EQ(c.DataPortIncludeXYImpactsSelect, 0);
    EXPECT_EQ(c.DataPortIncludeLandSpeedHzSele, 1);
    EXPECT_EQ(c.DataPortIncludePercentThrottle, 0);
    EXPECT_EQ(c.DataPortIncludeHourMeterSelect, 1);
    Sim_Stop();
  }
}

// COPY leaves the New vehicle group number, which only the vehicle identity
// dialog sets; until it has, PROGRAM gives a BigQuill back the group it
// reported, and once it has, the dialog's group.
TEST_F(SettingsFileRoads, CopyLeavesTheVehicleGroupNumberAndProgramKeepsTheModulesOwn) {
  Start("bigquill-complete");
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  const int32_t moduleGroup = gTelemCur.AssignedVehicleGroupNo;
  ASSERT_NE(moduleGroup, 0);
  Main_Copy(0);
  EXPECT_EQ(gTelemNew.AssignedVehicleGroupNo, 0) << "COPY copied the group number";
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  EXPECT_EQ(gTelemCur.AssignedVehicleGroupNo, moduleGroup);
  gTelemNew.AssignedVehicleGroupNo = 42;  // as the vehicle identity dialog stores it
  Main_Copy(0);
  EXPECT_EQ(gTelemNew.AssignedVehicleGroupNo, 42);
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  EXPECT_EQ(gTelemCur.AssignedVehicleGroupNo, 42);
}

// A Gen 2 mast-limit module holds its mast and tilt limits in the bytes
// where another shift lock holds the speed limits, their delays, the
// throttle voltages and delay and the engine-brake and enable-gear limits.
// New mast and tilt limits programmed into every one of those bytes come
// back, and the file saved afterwards has the same shift-lock lines as the
// one saved before: READ gives the shift lock none of the mast limit's
// values, so the file carries none as the shift lock's.
TEST_F(SettingsFileRoads, AMastLimitModulesFileKeepsItsShiftLockLinesWhenTheMastLimitChanges) {
  static const char* const kShiftLockLabels[] = {
      "Speed Limit (High) [Hz]: ",    "Speed Limit (Low) [Hz]: ",        "Speed Limit (High) Delay [mS]: ",
      "Speed Limit (Low) Delay [mS]: ", "Throttle (Set Delay) [V]: ",    "Throttle (Release Delay) [V]: ",
      "Idle (to Shift) Delay [mS]: ", "Engine Brake Max Throttle APPS1 [V]: ", "Enable Gear Max Throttle APPS1 [V]: ",
      "Engine Brake Max Throttle APPS2 [V]: ", "Enable Gear Max Throttle APPS2 [V]: "};
  auto shiftLockLines = [](const std::string& file) {
    std::vector<std::string> lines;
    for (const char* label : kShiftLockLabels) {
      const size_t at = file.find(std::string("\n") + label);
      lines.push_back(at == std::string::npos ? "missing " + std::string(label)
                                              : file.substr(at + 1, file.find('\r', at) - at - 1));
    }
    return lines;
  };
  for (const char* profile : {"tessarin-mast-limit-complete", "tessarin-mast-only-complete"}) {
    SCOPED_TRACE(profile);
    Start(profile);
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    ASSERT_NE(gPfTess_MastLimitController, 0);
    const std::vector<std::string> before = shiftLockLines(CopySaveOpen(std::string(profile) + "-before.txt"));
    Main_Copy(0);
    TessarinSettings& n = gTessNew;
    n.MastLimitLoadLimitHiV = 3.125L;                       // 43-44
    n.MastLimitLoadLimitLoV = 1.875L;                       // 45-46
    n.TiltLimitOverrideTimeS = 2.5L;                        // 47-48
    n.TiltLimitStaticNoLoadWeightV = 0.625L;                // 49-50
    n.MastLimitLoadLimitHiSetTimeMs = 1230.0L;              // 51-52
    n.MastLimitLoadLimitLoResetTimeMs = 450.0L;             // 53-54
    n.MastLimitMeasurementQualificationWindowM = 670.0L;    // 55-56
    n.MastLimitDynamicMastPressureCompensation = 1.25L;     // 57-58
    n.MastLimitUpperMastPressureCompensationV = 2.8125L;     // 59-60
    n.MastLimitApps1ClipVoltageV = 3.75L;                   // 61-62
    n.MastLimitApps2ClipVoltageV = 0.9375L;                 // 63-64
    const TessarinSettings typed = n;
    ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    const TessarinSettings& c = gTessCur;
    EXPECT_EQ(c.MastLimitLoadLimitHiV, typed.MastLimitLoadLimitHiV);
    EXPECT_EQ(c.TiltLimitOverrideTimeS, typed.TiltLimitOverrideTimeS);
    EXPECT_EQ(c.MastLimitMeasurementQualificationWindowM, typed.MastLimitMeasurementQualificationWindowM);
    EXPECT_EQ(c.MastLimitApps2ClipVoltageV, typed.MastLimitApps2ClipVoltageV);
    const std::vector<std::string> after = shiftLockLines(CopySaveOpen(std::string(profile) + "-after.txt"));
    EXPECT_EQ(after, before);
    Sim_Stop();
  }
}

}  // namespace

namespace {

// A dual-joystick module holds a forward speed threshold as a count above
// the neutral 102. A file that carries the neutral count for an enabled
// speed (here typed into the file, as a module programmed that way would
// give it back) is refused by PROGRAM with the speed's message: the block
// keeps its bytes and no success is reported.
struct NeutralThresholdCase {
  const char* profile;
  const char* enableLabel;
  const char* countLabel;
  uint16_t block;  // 0x65 / 0x00 / block
  int frameByte;   // the count's low byte
  const char* message;
};

void PrintTo(const NeutralThresholdCase& c, std::ostream* os) { *os << c.profile << " " << c.message; }

const NeutralThresholdCase kNeutralThresholdCases[] = {
    {"ardo-s2-settings", "Enable Speed3 Limit: ", "Speed Limit3 APPS1 [Digital %ozThrottle]: ", 0, 19,
     "Invalid Speed Limit 3 [V] APPS1"},
    {"ardo-s2-settings", "Ext Data Struct No 2 - Rd1_10_60, Enable Speed 5: ",
     "Ext Data Struct No 2 - Rd1_10_60, Speed Limit5 APPS1 [Digital %ozThrottle]: ", 1, 15,
     "Invalid Speed Limit 5 [V] APPS1"},
    {"ardo-t6-complete", "Enable Speed3 Limit: ", "Speed Limit3 APPS1 [Digital %ozThrottle]: ", 0, 19,
     "Invalid Speed Limit 3 [V] APPS1"},
};

class NeutralThreshold : public SettingsFileRoads, public ::testing::WithParamInterface<NeutralThresholdCase> {
 protected:
  // The file at path with the values of the lines that begin with each
  // label replaced.
  static void Rewrite(const std::string& path, const std::vector<std::pair<std::string, std::string>>& values) {
    std::istringstream in(FileRoadsBytes(path));
    std::string out, line;
    int replaced = 0;
    while (std::getline(in, line)) {
      for (const auto& [label, value] : values)
        if (line.rfind(label, 0) == 0) {
          line = label + value + (!line.empty() && line.back() == '\r' ? "\r" : "");
          ++replaced;
        }
      out += line + "\n";
    }
    EXPECT_EQ(replaced, static_cast<int>(values.size()));
    std::ofstream(path, std::ios::binary) << out;
  }
};

TEST_P(NeutralThreshold, ProgramRefusesAForwardThresholdAtNeutralThatCameFromAFile) {
  const NeutralThresholdCase& c = GetParam();
  Start(c.profile);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  Main_Copy(0);
  const std::string path = dir_ + "/neutral.txt";
  files_.push_back(path);
  ASSERT_TRUE(SettingsFile_Save(path, SysPath_AsTyped)) << FirstText();
  Rewrite(path, {{c.enableLabel, "1"}, {c.countLabel, "102"}});
  Msg_ResetRecorder();
  ASSERT_TRUE(SettingsFile_Open(path, 0, SysPath_AsTyped)) << FirstText();
  Main_Copy(0);
  const std::vector<uint8_t> before = Sim_Block(0x65, 0x00, c.block);
  ASSERT_GT(before.size(), static_cast<size_t>(c.frameByte - 4));
  Msg_ResetRecorder();
  EXPECT_FALSE(Program_Module(RoadScreens{})) << "PROGRAM reported success";
  bool told = false;
  for (const auto& m : Msg_Recorded()) told = told || m.text == c.message;
  EXPECT_TRUE(told) << FirstText();
  const std::vector<uint8_t> after = Sim_Block(0x65, 0x00, c.block);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[c.frameByte - 5], before[c.frameByte - 5]);
  EXPECT_EQ(after[c.frameByte - 4], before[c.frameByte - 4]);
  EXPECT_NE(after[c.frameByte - 5] | after[c.frameByte - 4] << 8, 0x66) << "the neutral count was written";
}

INSTANTIATE_TEST_SUITE_P(DualJoystick, NeutralThreshold, ::testing::ValuesIn(kNeutralThresholdCases));

}  // namespace
