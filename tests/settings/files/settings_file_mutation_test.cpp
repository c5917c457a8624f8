// A bounded mutation loop over the settings-file reader: saved files with
// lines dropped, doubled, swapped, cut, bytes flipped and values replaced by
// extreme numbers and marker lines are opened one after the other. None may
// crash (the sanitizer build runs this too), the RF list count stays within
// the list, every box shown is one of the reader's own, a refused file
// leaves the Current settings as they were before it was opened, and a
// loaded file keeps no product bit of a section it did not read whole.
// The speed-file import's reader takes mutated speed-control sections alike.
#include <gtest/gtest.h>

#include <random>

#include "settings/feature_flags.h"
#include "settings/files/ardo_section.h"
#include "settings/files/settings_file_fixture.h"
#include "settings/settings_reset.h"
#include "support/settings_file_sections.h"

namespace {

constexpr int kIterations = 1500;

const char* const kPieces[] = {
    " ********** EOS ********** ", " ********** EOPF ********** ", " ********** EOSTD ********** ",
    " ********** EO_RFID_PARAM ********** ", " ********** EOF ********** ", "", " ",
    "Label: 1E9999", "Label: -1E9999", "Label: &HFFFFFFFFFFFFFFFF", "Label: 99999999999999999999",
    "Label: nan", "IR/RF Receiver - Total No. of RF Zones: 65535", "\t\t\t\t\t", "1\t2\tZone\tT\tS\tL",
    "\"4,294,967,296\" 300 Zone Transition\tS\tL", "\x1A", "\r", "\n", "::::", "Products: 511",
};

std::string Mutate(const std::string& seed, std::mt19937& rng) {
  Lines lines = SplitCrLf(seed);
  auto pick = [&](size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  const int edits = 1 + static_cast<int>(pick(4));
  for (int e = 0; e < edits && !lines.empty(); ++e) {
    const size_t at = pick(lines.size());
    switch (pick(7)) {
      case 0: lines.erase(lines.begin() + static_cast<long>(at)); break;
      case 1: lines.insert(lines.begin() + static_cast<long>(at), lines[at]); break;
      case 2: std::swap(lines[at], lines[pick(lines.size())]); break;
      case 3: lines.resize(at); break;
      case 4: lines.insert(lines.begin() + static_cast<long>(at), kPieces[pick(std::size(kPieces))]); break;
      case 5: {
        const size_t colon = lines[at].rfind(':');
        lines[at] = (colon == std::string::npos ? lines[at] : lines[at].substr(0, colon + 2)) +
                    kPieces[pick(std::size(kPieces))];
        break;
      }
      default:
        if (!lines[at].empty()) lines[at][pick(lines[at].size())] = static_cast<char>(pick(256));
        break;
    }
  }
  std::string bytes = JoinCrLf(lines);
  if (pick(8) == 0 && !bytes.empty()) bytes.resize(pick(bytes.size()));  // cut mid-line
  return bytes;
}

bool KnownMessage(const std::string& text) {
  for (const char* known : {kMsgCorruptedData, kMsgReadFailure, kMsgOldFormat, kMsgCanAppsKey,
                            "You have selected a Data Log file, or a file of unknown format "})
    if (text == known) return true;
  return text.rfind("You have Selected a file that is Created by a Newer Software Version - Version ", 0) == 0 ||
         text.rfind("The RF ID list of this file holds ", 0) == 0 || text.rfind(kMsgFileNotLoaded, 0) == 0;
}

TEST_F(SettingsFileTest, MutatedFilesNeverCrashNorLeaveHalfReadSettings) {
  RoundTrip_FillEverySection();
  RfMainList_Count = 40;
  for (int i = 6; i <= 40; ++i) RfMainList[static_cast<size_t>(i)] = RfMainList[1 + i % 5];
  const std::string full = Save("full.txt");
  gProducts = 0;
  const std::string bare = Save("bare.txt");
  // The speed-control section with every block and its optional lines.
  ResetState();
  gProducts = kProductBitArdo;
  {
    int k = 0;
    std::set<void*> filled;
    RoundTrip_FillLines(kArdoSection, k, filled);
  }
  Pf_ClearBlock(2);
  for (int32_t* flag : {&gPfArdo_Traction, &gPfArdo_Gen2ETC, &gPfArdo_Velomance, &gPfArdo_ThrottleRampLimit,
                        &gPfArdo_ThrottleTuningEnabled, &gPfArdo_AccntbltyEnabled, &gPfArdo_ForwAndRevSpeedsForSpeeds18,
                        &gPfArdo_PluggingCapable, &gPfArdo_IOLogicEnabled, &gPfArdo_Speed3PriorityVsSpeed1And2})
    *flag = 1;
  const std::string ardo = Save("ardo.txt");
  const std::string ardoSection = JoinCrLf(WriteSection(SettingsFile_WriteArdo));
  const std::string seeds[] = {full, bare, ardo};

  // Each file is opened over settings already loaded (the full file, with
  // a module's hour meter), so that a refused file has something to keep.
  ResetState();
  std::mt19937 rng(20240305);
  int refused = 0, trimmed = 0;
  for (int n = 0; n < kIterations; ++n) {
    if (n % 3 == 2) {
      // The import reader on a mutated speed-control section.
      ResetState();
      Put("import.txt", Mutate(ardoSection, rng));
      int f = File_FreeNumber();
      ASSERT_TRUE(File_Open(f, Path("import.txt"), FileMode_Input));
      SettingsFile_ReadArdoSpeedPart(f);
      File_Close(f);
      for (const std::string& text : Messages()) ASSERT_TRUE(KnownMessage(text)) << "iteration " << n << ": " << text;
    }
    const std::string bytes = Mutate(seeds[n % 3], rng);
    ASSERT_TRUE(Open("full.txt"));
    gTelemCur.HourMeter = 1234.5L;
    Msg_ResetRecorder();
    const snap::Snapshot tessBefore = snap::Take(gTessCur), speedoBefore = snap::Take(gSpeedoCur),
                         irrfBefore = snap::Take(gIrRfCur), accBefore = snap::Take(gAccCur),
                         sdBefore = snap::Take(gSdCur), idleBefore = snap::Take(gIdleCur),
                         telemBefore = snap::Take(gTelemCur), singlesBefore = snap::TakeSingles();
    const uint16_t listCountBefore = RfEcmList_Count;
    const bool ok = OpenBytes(bytes);
    ASSERT_LE(RfEcmList_Count, RfList_Capacity) << "iteration " << n;
    bool sectionFailed = false;
    for (const std::string& text : Messages()) {
      ASSERT_TRUE(KnownMessage(text)) << "iteration " << n << ": " << text;
      sectionFailed = sectionFailed || text == kMsgCorruptedData || text == kMsgReadFailure;
    }
    if (ok) {
      const std::string kind = SettingsFile_TitleKey(SettingsFileText_Lines(bytes).front());
      ASSERT_FALSE(sectionFailed) << "iteration " << n;
      if (kind != "CORVAN") continue;
      const int32_t whole = SettingsFileText_SectionBits(bytes);
      ASSERT_EQ(gProducts & 0x1FE & ~whole, 0) << "iteration " << n << ": a product bit without its section";
      trimmed += (gProducts & 0x1FE) != 0x1FE;
      continue;
    }
    if (!sectionFailed) continue;
    ++refused;
    ASSERT_EQ(snap::Take(gTessCur), tessBefore) << "iteration " << n;
    ASSERT_EQ(snap::Take(gSpeedoCur), speedoBefore) << "iteration " << n;
    ASSERT_EQ(snap::Take(gIrRfCur), irrfBefore) << "iteration " << n;
    ASSERT_EQ(snap::Take(gAccCur), accBefore) << "iteration " << n;
    ASSERT_EQ(snap::Take(gSdCur), sdBefore) << "iteration " << n;
    ASSERT_EQ(snap::Take(gIdleCur), idleBefore) << "iteration " << n;
    ASSERT_EQ(snap::Take(gTelemCur), telemBefore) << "iteration " << n;
    ASSERT_EQ(snap::TakeSingles(), singlesBefore) << "iteration " << n;
    ASSERT_EQ(RfEcmList_Count, listCountBefore) << "iteration " << n;
    ASSERT_EQ(gProducts, 510) << "iteration " << n;
  }
  EXPECT_GT(refused, kIterations / 10) << "the mutations reach the failure paths";
  EXPECT_GT(trimmed, 0) << "the mutations reach files that end early";
}

}  // namespace
