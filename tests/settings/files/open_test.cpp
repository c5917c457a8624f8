// Open as its callers see it: the version line and the newer-version
// warning, the identity line by mode, the three modes, the product bits of
// files that end early, and files refused whole with the settings as they
// were before (over settings already loaded, with New, the identity and the
// module's hour meter untouched).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "settings/files/settings_file_fixture.h"
#include "settings/settings_reset.h"
#include "support/settings_file_sections.h"

namespace {

class OpenTest : public SettingsFileTest {
 protected:
  void SetUp() override {
    SettingsFileTest::SetUp();
    RoundTrip_FillEverySection();
    full_ = SplitCrLf(Save("full.txt"));
    ResetState();
  }
  // The saved file with its header lines replaced.
  Lines WithHeader(const std::string& version, const std::string& identity) const {
    Lines l = full_;
    l[5] = version;
    l[8] = identity;
    return l;
  }
  // The saved file up to (not including) the first line from `from` on that
  // begins with text.
  Lines CutBefore(const std::string& text, size_t from = 0) const {
    auto at = full_.begin() + static_cast<long>(from);
    while (at != full_.end() && at->rfind(text, 0) != 0) ++at;
    return Lines(full_.begin(), at);
  }
  static std::string Title(int indent, const char* title) { return std::string(static_cast<size_t>(indent), ' ') + title; }
  // Loads the saved file, then gives the settings marks of a module read
  // since: what a refused file must leave in place.
  void LoadSettingsOfAModule() {
    ASSERT_TRUE(Open("full.txt"));
    gTessCur.SpeedLimitHighHz = 123.5L;
    gIdleCur.IdleTimeMinutes = 9;
    RfEcmList_Count = 2;
    gTelemCur.HourMeter = 4321.25L;
    gProducts = kProductBitTessarin | kProductBitIdleCtrl;
    SettingsIdentity = {77, 5, {1, 2, 3, 4}, {5, 6, 7}, 9};
    gAccNew.ImpactResetCount = 3;
    Msg_ResetRecorder();
  }
  Lines full_;
};

std::string Identity(const std::string& group, const std::string& settings, const std::string& firmware) {
  return "Vehicle ID: xxxxx, Group ID: " + group + ", Settings Version: " + settings + ", Firmware Version: " + firmware;
}

TEST_F(OpenTest, TheVersionLineWarnsOfNewerProgramsAndTheFileIsReadAllTheSame) {
  struct Case {
    const char* line;
    const char* warning;  // nullptr: no box
  };
  const Case cases[] = {
      {"Corvan Version: 06.01.12", nullptr},
      {"Corvan Version: 06.01.13", "6.01.13"},
      {"corvan version: 06.01.13", "6.01.13"},
      {"Corvan Version: 06.02", "6.02.00"},
      {"Corvan Version: 1.6.01.13", "6.01.13"},  // the last three pieces
      {"Corvan Version: 7", nullptr},            // no major part: 4.1.0
      {"Corvan Version: none", nullptr},
      {"Corvan Version: 10.0.0", "10.00.00"},
      {"Corvan Version: 256.00.00", "256.00.00"},  // whole numbers: no part wraps at 8 bits
      {"Corvan Version: 06.257.00", "6.257.00"},
      {"Remark: 99.99.99", nullptr},
  };
  for (const Case& c : cases) {
    ResetState();
    Lines l = full_;
    l[5] = c.line;
    EXPECT_TRUE(OpenBytes(JoinCrLf(l))) << c.line;
    const std::vector<std::string> expected =
        c.warning ? std::vector<std::string>{"You have Selected a file that is Created by a Newer Software Version - "
                                             "Version " + std::string(c.warning)}
                  : std::vector<std::string>{};
    EXPECT_EQ(Messages(), expected) << c.line;
    EXPECT_EQ(gProducts, 510) << c.line;
  }
  // A version line after the products line is not part of the header.
  ResetState();
  Lines l = full_;
  l[5] = "";
  l.insert(l.begin() + 9, "Corvan Version: 09.00.00");
  Put("late.txt", JoinCrLf(l));
  int f = File_FreeNumber();
  ASSERT_TRUE(File_Open(f, Path("late.txt"), FileMode_Input));
  std::string first;
  TextFile_ReadLine(f, first);
  SettingsFile_Header h;
  SettingsFile_ReadHeader(f, h);
  File_Close(f);
  EXPECT_FALSE(h.hasVersion);
  EXPECT_EQ(FileVersion_Packed(SettingsFile_WrittenVersion(h)), FileVersion_Packed({4, 1, 0}));
}

TEST_F(OpenTest, TheIdentityLineIsTakenInFileOpenAndTheCallersIdentityKeptInVehicleManagement) {
  struct Case {
    int mode;
    std::string identity;
    SettingsIdentityRec expected;
  };
  const SettingsIdentityRec callers = {4711, 3, {9, 8, 7, 6}, {3, 2, 1}, 1};
  // The file carries no vehicle ID ("xxxxx"): File Open keeps the one READ
  // gave, so PROGRAM after the Open does not write 0 over the module's.
  const Case cases[] = {
      {0, Identity("12", "1.2.3.4", "5.6.7"), {4711, 12, {4, 3, 2, 1}, {7, 6, 5}, 0}},
      {0, Identity("70000", "1.2.3.4", "5.6.7"), {4711, 4464, {4, 3, 2, 1}, {7, 6, 5}, 0}},
      {0, "Vehicle ID: xxxxx, Group ID: 12", {4711, 12, {}, {}, 0}},  // missing fields read 0
      {1, Identity("12", "1.2.3.4", "5.6.7"), callers},
  };
  for (const Case& c : cases) {
    ResetState();
    SettingsIdentity = callers;
    Put("id.txt", JoinCrLf(WithHeader(full_[5], c.identity)));
    ASSERT_TRUE(SettingsFile_Open(Path("id.txt"), c.mode)) << c.identity;
    EXPECT_EQ(SettingsIdentity.VehicleIdNo, c.expected.VehicleIdNo) << c.mode << " " << c.identity;
    EXPECT_EQ(SettingsIdentity.GroupId, c.expected.GroupId) << c.mode << " " << c.identity;
    EXPECT_EQ(SettingsIdentity.SettingsVersion, c.expected.SettingsVersion) << c.mode << " " << c.identity;
    EXPECT_EQ(SettingsIdentity.FirmwareVersion, c.expected.FirmwareVersion) << c.mode << " " << c.identity;
    EXPECT_EQ(SettingsIdentity.Last, c.expected.Last) << c.mode << " " << c.identity;
    EXPECT_EQ(gProducts, 510);
  }
}

TEST_F(OpenTest, OpenFillsTheCurrentSettingsOnlyAndKeepsTheModulesHourMeter) {
  snap::FillAll(gTessNew);
  snap::FillAll(gIdleNew);
  snap::FillAll(gTelemNew);
  const snap::Snapshot tessNew = snap::Take(gTessNew), idleNew = snap::Take(gIdleNew),
                       telemNew = snap::Take(gTelemNew);
  gTelemCur.HourMeter = 812.5L;
  ASSERT_TRUE(Open("full.txt"));
  EXPECT_EQ(snap::Take(gTessNew), tessNew);
  EXPECT_EQ(snap::Take(gIdleNew), idleNew);
  EXPECT_EQ(snap::Take(gTelemNew), telemNew);
  EXPECT_EQ(gTelemCur.HourMeter, 812.5L);
  EXPECT_NE(gTessCur.SpeedLimitHighHz, 0) << "the Current settings are the file's";
}

// What a file does not carry keeps the values of the last READ: module words
// and counters always, the vehicle ID in File Open, the pedal calibration
// when no section of the file carries one (an idle-control file), the
// land-speed offset without CAN-based APPS; what the file carries comes from
// the file.
TEST_F(OpenTest, WhatTheFileDoesNotCarryKeepsTheValuesOfTheLastRead) {
  struct Case {
    const char* what;
    int32_t products;  // the sections the saved file holds
    bool pedalMapKept;
  };
  const Case cases[] = {
      {"an idle-control file", kProductBitIdleCtrl, true},
      {"a speed-control file", kProductBitArdo, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetState();
    RoundTrip_FillEverySection();
    gProducts = c.products;
    gWOTApps1V = 4.5L;
    gIdleApps1V = 0.5L;
    gPfArdo_CANBasedApps = 0;
    Save("carry.txt");
    // The module as the last READ left it.
    gWOTApps1V = 3.75L;
    gIdleApps1V = 1.25L;
    gTessCur.OptionWord = 0x1234;
    gTelemCur.EcmTimeZoneBias = 300;
    gSpeedoCur.MaxSpeed = 42.5L;
    gArdoCur.MaintTimerHrs = 12.5L;
    gArdoCur.ArdoChassisCanRec.OffsetRaw = 500;
    gSpeedConvDiv = 77;
    SettingsIdentity.VehicleIdNo = 4711;
    gTelemCur.HourMeter = 812.5L;
    ASSERT_TRUE(Open("carry.txt")) << Messages().size();
    EXPECT_EQ(gTessCur.OptionWord, 0x1234);
    EXPECT_EQ(gTelemCur.EcmTimeZoneBias, 300);
    EXPECT_EQ(gSpeedoCur.MaxSpeed, 42.5L);
    EXPECT_EQ(gArdoCur.MaintTimerHrs, 12.5L);
    EXPECT_EQ(gSpeedConvDiv, 77);
    EXPECT_EQ(SettingsIdentity.VehicleIdNo, 4711);
    EXPECT_EQ(gTelemCur.HourMeter, 812.5L);
    if (c.pedalMapKept) {
      EXPECT_EQ(gWOTApps1V, 3.75L);
      EXPECT_EQ(gIdleApps1V, 1.25L);
    } else {
      EXPECT_NE(gWOTApps1V, 3.75L) << "the file's calibration";
    }
    if (!c.pedalMapKept) {
      EXPECT_EQ(gArdoCur.ArdoChassisCanRec.OffsetRaw, 500) << "line 236 is not taken without CAN-based APPS";
    }
  }
  // Vehicle management keeps the identity it set, its own vehicle ID included.
  ResetState();
  RoundTrip_FillEverySection();
  Save("carry.txt");
  SettingsIdentity.VehicleIdNo = 99;
  ASSERT_TRUE(SettingsFile_Open(Path("carry.txt"), 1));
  EXPECT_EQ(SettingsIdentity.VehicleIdNo, 99);
}

// A real the file prints with fewer digits than its field holds (a whole
// number, three decimals of a finer count) reads back as the value it was
// printed from when that is the value held before the Open, the one the
// module last read gave: a file saved from a module gives the module back
// its own counts. A number that prints otherwise, or a file opened over
// settings that hold no value printing so, reads as the file has it.
TEST_F(OpenTest, ARealPrintedWithFewerDigitsReadsBackAsTheHeldValueItWasPrintedFrom) {
  struct Case {
    const char* what;
    Real* printed;  // the field the file prints
    Real* held;     // the field Open reads the line into
    Real value, heldValue, expected;
  };
  const Case cases[] = {
      {"gravity compensation, printed -1", &gAccNew.ImpactZPaneCompensationForG, &gAccCur.ImpactZPaneCompensationForG,
       -0.75L, -0.75L, -0.75L},
      {"gravity compensation, held otherwise", &gAccNew.ImpactZPaneCompensationForG,
       &gAccCur.ImpactZPaneCompensationForG, -2.25L, -0.75L, -2.0L},
      {"gravity compensation, nothing held prints 1", &gAccNew.ImpactZPaneCompensationForG,
       &gAccCur.ImpactZPaneCompensationForG, 0.6L, 0.0L, 1.0L},
      {"WOT APPS1 of 800 counts, printed 3.906", &gWOTApps1V, &gWOTApps1V, 3.90625L, 3.90625L, 3.90625L},
      {"WOT APPS1, held one count lower", &gWOTApps1V, &gWOTApps1V, 3.90625L, 3.90137L, 3.906L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetState();
    RoundTrip_FillEverySection();
    *c.printed = c.value;
    Save("printed.txt");
    *c.held = c.heldValue;
    ASSERT_TRUE(Open("printed.txt")) << Messages().size();
    EXPECT_EQ(*c.held, c.expected);
  }
}

TEST_F(OpenTest, AFileThatEndsEarlyKeepsTheProductBitsOfTheSectionsItHoldsWhole) {
  struct Case {
    const char* what;
    Lines lines;
    std::vector<std::string> messages;
    int32_t products;
  };
  const size_t speedo = static_cast<size_t>(std::find(full_.begin(), full_.end(), Title(33, "Speedo Section")) -
                                            full_.begin());
  const Lines toReceiverTitle = [&] {
    Lines l = CutBefore(Title(33, "IR/RF Receiver Section"));
    l.push_back(Title(33, "IR/RF Receiver Section"));
    return l;
  }();
  const Lines toTelematicsTitle = [&] {
    Lines l = CutBefore(Title(33, "TeleMatics Section"));
    l.push_back(Title(33, "TeleMatics Section"));
    return l;
  }();
  const Lines afterSpeedo = [&] {
    Lines l = CutBefore(std::string(BlockMarker_EOS), speedo);
    l.push_back(std::string(BlockMarker_EOS));
    l.push_back("");
    return l;
  }();
  const int32_t firstFive = kProductBitTessarin | kProductBitArdo | kProductBitShutdown | kProductBitIdleCtrl |
                            kProductBitSpeedo;
  const Case cases[] = {
      {"the whole file", full_, {}, 510},
      {"a version-4 file ending at the receiver's title", toReceiverTitle, {kMsgOldFormat}, firstFive},
      {"a file ending at the telematics title", toTelematicsTitle, {}, 510 & ~kProductBitTelematics},
      {"a file ending one line after the speedometer section", afterSpeedo, {kMsgOldFormat}, firstFive},
  };
  for (const Case& c : cases) {
    ResetState();
    EXPECT_TRUE(OpenBytes(JoinCrLf(c.lines))) << c.what;
    EXPECT_EQ(Messages(), c.messages) << c.what;
    EXPECT_EQ(gProducts, c.products) << c.what;
    EXPECT_EQ(gProducts & ~SettingsFileText_SectionBits(JoinCrLf(c.lines)) & 0x1FE, 0) << c.what;
  }
}

TEST_F(OpenTest, ARefusedFileLeavesEverySettingAsItWasBeforeAndSaysWhichSectionFailed) {
  struct Case {
    const char* what;
    Lines lines;
    std::vector<std::string> messages;
  };
  const auto idleTitle = std::find(full_.begin(), full_.end(), Title(32, "IdleCtrl Section"));
  Lines wrongTitle = full_;
  wrongTitle[static_cast<size_t>(idleTitle - full_.begin())] = Title(32, "IdleCtrl Sektion");
  const Lines cutInIdle = CutBefore("Idle Up 3 Apps1 [V]: ");
  Lines noProducts = full_;
  noProducts.erase(noProducts.begin() + 7, noProducts.begin() + 9);
  // Files that end where a section ends, holding none of the sections their
  // products line names.
  const Lines headerOnly(full_.begin(), full_.begin() + 9);
  // A speed-control file to the end-of-section line of its (bare)
  // shift-lock section, and no further.
  RoundTrip_FillEverySection();
  gProducts = kProductBitArdo;
  const Lines speedControlFile = SplitCrLf(Save("speed.txt"));
  ResetState();
  const auto tessEnd = std::find(speedControlFile.begin(), speedControlFile.end(), std::string(BlockMarker_EOS));
  const Lines speedControlOnly(speedControlFile.begin(), tessEnd + 1);
  Lines noSectionNamed = headerOnly;
  noSectionNamed[7] = "Products: 0";
  const Case cases[] = {
      {"a wrong title", wrongTitle, {kMsgCorruptedData, NotLoadedText("IdleCtrl Section")}},
      {"a file cut inside the idle-control section", cutInIdle, {kMsgReadFailure, NotLoadedText("IdleCtrl Section")}},
      {"a header without its products line", noProducts, {NotLoadedText("header")}},
      {"a file cut after its header", headerOnly, {kMsgReadFailure, NotLoadedText("Tessarin Section")}},
      {"a speed-control file cut after the shift-lock section", speedControlOnly,
       {kMsgReadFailure, NotLoadedText("Ardo1 Section")}},
      {"a file naming no product, cut after its header", noSectionNamed,
       {kMsgReadFailure, NotLoadedText("Tessarin Section")}},
  };
  for (int mode : {0, 1}) {
    for (const Case& c : cases) {
      ResetState();
      LoadSettingsOfAModule();
      const snap::Snapshot tess = snap::Take(gTessCur), idle = snap::Take(gIdleCur), acc = snap::Take(gAccCur),
                           telem = snap::Take(gTelemCur), singles = snap::TakeSingles(),
                           tessNew = snap::Take(gTessNew);
      const ProductFeatureFlags flags = gProductFeatureFlags;
      const SettingsIdentityRec identity = SettingsIdentity;
      Put("bad.txt", JoinCrLf(c.lines));
      EXPECT_FALSE(SettingsFile_Open(Path("bad.txt"), mode)) << c.what;
      EXPECT_EQ(Messages(), c.messages) << c.what;
      EXPECT_EQ(snap::Take(gTessCur), tess) << c.what;
      EXPECT_EQ(snap::Take(gIdleCur), idle) << c.what;
      EXPECT_EQ(snap::Take(gAccCur), acc) << c.what;
      EXPECT_EQ(snap::Take(gTelemCur), telem) << c.what;
      EXPECT_EQ(snap::TakeSingles(), singles) << c.what;
      EXPECT_EQ(snap::Take(gTessNew), tessNew) << c.what;
      EXPECT_EQ(std::memcmp(&gProductFeatureFlags, &flags, sizeof flags), 0) << c.what;
      EXPECT_EQ(gProducts, kProductBitTessarin | kProductBitIdleCtrl) << c.what;
      EXPECT_EQ(RfEcmList_Count, 2) << c.what;
      EXPECT_EQ(gAccNew.ImpactResetCount, 3) << c.what;
      EXPECT_EQ(std::memcmp(&SettingsIdentity, &identity, sizeof identity), 0) << c.what;
    }
  }
}

// A file refused inside the RF list (its reader has written rows into the
// Current list, and the reset cleared the list before that) gives the list
// back byte for byte, rows beyond its count and a lone byte at its very end
// included.
TEST_F(OpenTest, ARefusedFileGivesTheCurrentRfListBackByteForByte) {
  Lines cutInList = full_;
  const auto third = std::find_if(cutInList.begin(), cutInList.end(), [n = 0](const std::string& l) mutable {
    return l.find("Dock door") != std::string::npos && ++n == 3;
  });
  ASSERT_NE(third, cutInList.end());
  cutInList.erase(third + 1, cutInList.end());
  Put("cut.txt", JoinCrLf(cutInList));
  const auto rows = [](int count, int filled) {
    RfEcmList_Count = static_cast<uint16_t>(count);
    for (int i = 1; i <= filled; ++i) {
      RfIdRec& e = RfEcmList[static_cast<size_t>(i)];
      e.RfId = 1000003u * static_cast<uint32_t>(i);
      e.ZoneNo = static_cast<uint8_t>(i % 7);
      RfIdRec_SetSiteCode(e, "OLD " + std::to_string(i));
    }
  };
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"an empty list", [&] { rows(0, 0); }},
      {"three rows", [&] { rows(3, 3); }},
      {"a list that shrank, its old rows left beyond its count", [&] { rows(2, 40); }},
      {"a full list", [&] { rows(RfList_Capacity, RfList_Capacity); }},
      {"an empty list but for the last byte of its last entry",
       [&] {
         rows(0, 0);
         reinterpret_cast<unsigned char*>(&RfEcmList)[sizeof RfEcmList - 1] = 0x5A;
       }},
  };
  for (const Case& c : cases) {
    ResetState();
    LoadSettingsOfAModule();
    RfEcmList = {};
    c.make();
    const RfIdList before = RfEcmList;
    const uint16_t count = RfEcmList_Count;
    EXPECT_FALSE(SettingsFile_Open(Path("cut.txt"), 0)) << c.what;
    EXPECT_EQ(std::memcmp(&RfEcmList, &before, sizeof before), 0) << c.what;
    EXPECT_EQ(RfEcmList_Count, count) << c.what;
  }
}

TEST_F(OpenTest, TheSpeedFileImportChangesNoSetting) {
  LoadSettingsOfAModule();
  const snap::Snapshot tess = snap::Take(gTessCur), idle = snap::Take(gIdleCur), singles = snap::TakeSingles();
  EXPECT_TRUE(SettingsFile_Open(Path("full.txt"), 2));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(snap::Take(gTessCur), tess);
  EXPECT_EQ(snap::Take(gIdleCur), idle);
  EXPECT_EQ(snap::TakeSingles(), singles);
  EXPECT_EQ(gProducts, kProductBitTessarin | kProductBitIdleCtrl);
  EXPECT_EQ(RfEcmList_Count, 2);

  // A file whose shift-lock section is refused never reaches the import.
  Lines l = full_;
  l[10] = "Tessarin Sektion";
  Put("bad.txt", JoinCrLf(l));
  Msg_ResetRecorder();
  EXPECT_FALSE(SettingsFile_Open(Path("bad.txt"), 2));
  EXPECT_EQ(Messages(), (std::vector<std::string>{kMsgCorruptedData}));
}

TEST_F(OpenTest, FilesOfOtherKindsAndMissingFilesChangeNothing) {
  LoadSettingsOfAModule();
  const snap::Snapshot tess = snap::Take(gTessCur);
  const std::pair<const char*, std::string> cases[] = {
      {"", "You have selected a Data Log file, or a file of unknown format "},
      {"Date,Time,APPS1\r\n", "You have selected a Data Log file, or a file of unknown format "},
      {"   Corvan Programmer data log\r\n", "You have selected a Data Log file, or a file of unknown format "},
  };
  for (const auto& [bytes, message] : cases) {
    Msg_ResetRecorder();
    EXPECT_FALSE(OpenBytes(bytes)) << bytes;
    EXPECT_EQ(Messages(), (std::vector<std::string>{message})) << bytes;
    EXPECT_EQ(snap::Take(gTessCur), tess) << bytes;
    EXPECT_EQ(gProducts, kProductBitTessarin | kProductBitIdleCtrl) << bytes;
  }
  Msg_ResetRecorder();
  EXPECT_FALSE(SettingsFile_Open(Path("missing.txt"), 1));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Failure to Open Specified File:  " + Path("missing.txt")}));
  EXPECT_EQ(Msg_Recorded()[0].flags & MsgBox_IconMask, MsgBox_IconError);
  EXPECT_EQ(snap::Take(gTessCur), tess);
}

}  // namespace
