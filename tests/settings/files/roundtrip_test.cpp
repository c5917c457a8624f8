// Save and open round trips over every built section: what each line prints
// comes back, every record member but the listed losses survives, a second
// save gives the same bytes, and each loss of the table loses exactly what it
// says.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/number_reader.h"
#include "settings/files/file_uncarried.h"
#include "settings/files/settings_file_fixture.h"

namespace {

TEST_F(SettingsFileTest, EverySectionSurvivesSaveAndOpenAndTheSecondSaveIsByteEqual) {
  RoundTrip_FillEverySection();
  const std::string w1 = Save();
  std::vector<std::vector<std::string>> printed;
  for (const RoundTripGroup& g : kRoundTripGroups) printed.push_back(RoundTrip_Expect(*g.section));

  ASSERT_TRUE(Open());
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(gProducts, 510);
  EXPECT_EQ(gGroupId, 12);
  EXPECT_EQ(gSettingsVersion, (ByteBlock<4>{7, 2, 0, 1}));
  EXPECT_EQ(gFirmwareVersion, (ByteBlock<3>{1, 14, 3}));
  for (size_t i = 0; i < std::size(kRoundTripGroups); ++i) {
    RoundTrip_CheckLines(*kRoundTripGroups[i].section, printed[i]);
    RoundTrip_CheckRecord(kRoundTripGroups[i]);
  }
  EXPECT_EQ(RfEcmList_Count, 5);

  for (const RoundTripGroup& g : kRoundTripGroups) RoundTrip_Promote(g);
  const std::string w2 = Save();
  EXPECT_EQ(w1, w2);
}

TEST_F(SettingsFileTest, TheLossTableNamesRealMembersAndLines) {
  std::map<std::string, std::set<std::string>> known;
  for (const RoundTripGroup& g : kRoundTripGroups) {
    for (const auto& [name, value] : g.takeNew()) known[g.group].insert(name);
    RoundTrip_EachLine(*g.section, [&](const FileLine& l) { known[g.group].insert(l.label); });
  }
  known["IrRf"].insert("RF RECEIVER ID MAIN LIST");
  known["Header"] = {"File Name: ", "Date: ", "Vehicle ID: xxxxx"};
  for (const FileLoss& loss : kFileLosses)
    EXPECT_TRUE(known[loss.group].count(loss.name))
        << loss.group << ": " << loss.name << " is neither a member nor a line";
}

// Every member Open keeps from the last READ is a member of its record, and
// one the file does not carry: the loss table says so (speed control, which
// has no loss table, by its members alone).
TEST_F(SettingsFileTest, TheValuesOpenKeepsAreMembersTheFileDoesNotCarry) {
  std::map<std::string, std::set<std::string>> members, lost;
  for (const RoundTripGroup& g : kRoundTripGroups)
    for (const auto& [name, value] : g.takeNew()) members[g.group].insert(name);
  Ardo_VisitFields(gArdoNew, [&](const char* name, auto&) { members["Ardo"].insert(name); });
  for (const FileLoss& loss : kFileLosses) lost[loss.group].insert(loss.name);
  for (const UncarriedMembers& m : SettingsFile_UncarriedMembers()) {
    for (std::string_view n : m.names) {
      const std::string name(n), group(m.group);
      EXPECT_TRUE(members[group].count(name)) << group << ": " << name << " is no member";
      if (group != "Ardo") {
        EXPECT_TRUE(lost[group].count(name)) << group << ": " << name << " is not in the loss table";
      }
    }
  }
}

// A line found by its label (the n-th line of that label).
const FileLine* FindLine(const SettingsSection& s, const char* label, int n = 1) {
  const FileLine* found = nullptr;
  RoundTrip_EachLine(s, [&](const FileLine& l) {
    if (!found && std::string(l.label) == label && --n == 0) found = &l;
  });
  return found;
}

struct LossCase {
  const SettingsSection* section;
  const char* label;
  int occurrence;
  Real value;
  const char* readBack;
  void (*setup)();
};

TEST_F(SettingsFileTest, LossyLinesLoseWhatTheTableSays) {
  const LossCase cases[] = {
      {&kSpeedoSection, "Recorder Max Speed: ", 1, 55.5L, "0",
       [] {
         gSpeedoNew.MaxSpeed = 55.5L;
         gSpeedoCur.MaxSpeed = 9;
       }},
      {&kSpeedoSection, "Wheel Diameter [in]: ", 1, 24.1236L, "24.124", nullptr},
      {&kTessarinSection, "WOT Speed [1/Hz] (Traction) : ", 1, 80.4L, "80",
       [] { gPfTess_SpeedSensorFilteringCapable = 1; }},
      {&kTessarinSection, "Kp (Gen 2 Traction Only): ", 1, 12.7L, "13", [] { gPfTess_Traction = 1; }},
      {&kTessarinSection, "Mast Limit Load Limit Hi Set Time [mS]: ", 1, 250.4L, "250",
       [] { gPfTess_MastLimitController = 1; }},
      {&kIrRfReceiverSection, "IR/RF Receiver - IR/RF StartUp Zone: ", 1, 7, "1", nullptr},
      {&kAccessCtrlSection, "Access Control - Impact Z Pane Compensation (for Gravity): ", 1, 0.6L, "1", nullptr},
  };
  for (const LossCase& c : cases) {
    ResetState();
    gProducts = c.section->productBit;
    const FileLine* line = FindLine(*c.section, c.label, c.occurrence);
    ASSERT_NE(line, nullptr) << c.label;
    if (c.setup) c.setup();
    line->out.Set(c.value);
    const int f = File_FreeNumber();
    ASSERT_TRUE(File_Open(f, Path("loss.txt"), FileMode_Output));
    SettingsSection_Write(f, *c.section);
    TextFile_WriteLine(f, "next");
    ASSERT_TRUE(File_Close(f));
    int g = File_FreeNumber();
    ASSERT_TRUE(File_Open(g, Path("loss.txt"), FileMode_Input));
    EXPECT_TRUE(SettingsSection_Read(g, *c.section)) << c.label;
    File_Close(g);
    EXPECT_EQ(line->in.Get(), Number_Read(c.readBack)) << c.label;
  }
}

TEST_F(SettingsFileTest, ASingleFieldThatSeveralSectionsPrintTakesTheValueOfTheLastSectionRead) {
  gProducts = kProductBitTessarin | kProductBitSpeedo;
  gGen2Product = 1;
  gVehicleSpeedSensorSignalHex = 31;
  Lines lines = SplitCrLf(Save());
  // Hand-edit the speedometer section's lines only (it is read after the
  // Tessarin section, which prints the signal byte as well).
  for (std::string& l : lines)
    if (l == "Product Feature for Speedo - Gen 2 Product: 1") l = "Product Feature for Speedo - Gen 2 Product: 0";
  const auto last = std::find(lines.rbegin(), lines.rend(), "Vehicle Speed Sensor Signal (Hex): 31");
  ASSERT_NE(last, lines.rend());
  *last = "Vehicle Speed Sensor Signal (Hex): 77";
  ASSERT_TRUE(OpenBytes(JoinCrLf(lines)));
  EXPECT_EQ(gGen2Product, 0);
  EXPECT_EQ(gVehicleSpeedSensorSignalHex, 77);
}

}  // namespace
