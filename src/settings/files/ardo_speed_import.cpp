// The speed-file import (SettingsFile_ReadArdoSpeedPart): speed limit 1 of
// a settings file's speed-control section into the import record
// SpeedFileImport, which "Open Speed 1 File" then takes into chosen speed
// sets. Nothing else is stored: no setting, no feature flag; the file's own
// product-feature block is passed over, so the lines are understood by the
// flags in force.
//
// What it reads, the file standing at the first of the two empty lines
// before the section's title:
//
//   WHERE                       TAKEN
//   standard block lines 2, 3   the APPS1 and APPS2 thresholds, as counts with
//                               gPfArdo_PctThrottleEnabled, else as volts
//   lines 4 to 7                on and off speed [Hz], on and off delay [ms]
//   "Enable Ardo1 Ext1 -"       the anti-saturation switch (0 without the line)
//   "...Separate Forw/Rev"      with separate forward/reverse speeds: speed 1's
//                               74-byte speed-set record and its two counts
//   assistant block line 1      the speed-tuning assistant switch
//
// and it stops right after the assistant block's marker. Lines are taken by
// position (lines 1 to 7) or by the text they begin with; a value the file
// does not hold keeps what the previous import left. The forward/reverse
// record is copied only as far as its line decodes (the rest 0) and never
// beyond its 74 bytes, whatever the line holds.
#include <algorithm>
#include <cstring>

#include "foundation/number_reader.h"
#include "foundation/text_codecs.h"
#include "platform/sys/message_box.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/files/ardo_section.h"
#include "settings/files/settings_file.h"
#include "settings/input_range.h"
#include "settings/sensor_scaling.h"

namespace {

constexpr std::string_view kAntiSaturationStart = "Enable Ardo1 Ext1 -";
constexpr std::string_view kForwRevStart = "Ext Data Struct No 2 - Rd1_10_60, Separate Forw/Rev";

bool StartsWith(std::string_view line, std::string_view start) { return line.starts_with(start); }

// Reads the next line; false (after the Read Failure message) at the end of
// the file.
bool NextOrFail(SectionReader& r) {
  r.Next();
  if (!r.AtEof()) return true;
  Msg_Box(kMsgReadFailure, " ", MsgBox_Ok | MsgBox_IconError);
  return false;
}

// Lines 2 to 7 of the standard block, the first line read. False when the
// block's marker came first (the file then stands at it).
bool ReadSpeedLimit1(SectionReader& r, bool& failed) {
  const bool counts = gPfArdo_PctThrottleEnabled != 0;
  for (int line = 2; line <= 7; ++line) {
    if (!NextOrFail(r)) {
      failed = true;
      return false;
    }
    if (r.Is(BlockMarker_EOSTD)) return false;
    const std::string_view v = r.Value();
    if (line == 2 || line == 3) {
      if (counts) {
        (line == 2 ? gSpdImp_Apps1Count : gSpdImp_Apps2Count) = Number_Read16(v);
      } else {
        (line == 2 ? gSpdImp_Apps1V : gSpdImp_Apps2V) = Number_Read(v);
      }
    } else {
      Real* const times[] = {&gSpdImp_OnHz, &gSpdImp_OffHz, &gSpdImp_OnDelayMs, &gSpdImp_OffDelayMs};
      *times[line - 4] = Number_Read(v);
    }
  }
  return true;
}

// The two forms of the thresholds brought into line, then reconciled.
void AlignPedalValues() {
  if (gPfArdo_PctThrottleEnabled == 0) {
    gSpdImp_Apps2V = Input_Range_Check(gSpdImp_Apps1V);
    gSpdImp_Apps1Count = Sensor_ValueToCounts_A(gSpdImp_Apps1V);
    gSpdImp_Apps2Count = Sensor_ValueToCounts_B(gSpdImp_Apps2V);
    Sensor_SyncCounts(gSpdImp_Apps1Count, gSpdImp_Apps2Count);
  } else {
    gSpdImp_Apps1V = Sensor_CountsToValue_A(gSpdImp_Apps1Count);
    gSpdImp_Apps2V = Sensor_CountsToValue_B(gSpdImp_Apps2Count);
    Sensor_SyncValues(gSpdImp_Apps1V, gSpdImp_Apps2V, 0);
  }
  gSpdImp_AppsSync = Sensor_SyncCounts(gSpdImp_Apps1Count, gSpdImp_Apps2Count);
}

// Reads from the current line on until a line begins with start; false at
// the block's marker (the file then stands at it) or, with failed set, at
// the end of the file.
bool FindLine(SectionReader& r, std::string_view start, bool& failed) {
  for (;;) {
    if (StartsWith(r.Line(), start)) return true;
    if (r.Is(BlockMarker_EOSTD)) return false;
    if (!NextOrFail(r)) {
      failed = true;
      return false;
    }
  }
}

// Speed 1's forward/reverse record from a found line's value (nullptr: no
// line), its APPS2 volts paired with its APPS1 volts, and its counts.
void TakeForwRevRecord(const std::string_view* value) {
  gSpdImp_ForwRevSpeedSet.fill(0);
  if (value && value->size() > 1) {
    const std::string bytes = Base64_Decode_Str(std::string(*value));
    std::memcpy(gSpdImp_ForwRevSpeedSet.data(), bytes.data(), std::min(bytes.size(), gSpdImp_ForwRevSpeedSet.size()));
  }
  SeparateSpeedLimitRec rec;
  SeparateSpeedLimitRec_Unpack(gSpdImp_ForwRevSpeedSet.data(), rec);
  rec.Apps2V = Input_Range_Check(rec.Apps1V);
  SeparateSpeedLimitRec_Pack(rec, gSpdImp_ForwRevSpeedSet.data());
  gSpdImp_RevApps1Count = Sensor_ValueToCounts_A(rec.Apps1V);
  gSpdImp_RevApps2Count = Sensor_ValueToCounts_B(rec.Apps2V);
  Sensor_SyncCounts(gSpdImp_RevApps1Count, gSpdImp_RevApps2Count);
}

// Steps on the standard block after its first line; false after a failure.
bool ReadStandardBlock(SectionReader& r) {
  bool failed = false;
  if (r.Is(BlockMarker_EOSTD) || !ReadSpeedLimit1(r, failed)) return !failed;
  AlignPedalValues();
  gSpdImp_Ext1AntiSaturation = 0;
  if (FindLine(r, kAntiSaturationStart, failed)) gSpdImp_Ext1AntiSaturation = Number_Read32(r.Value());
  if (failed) return false;
  if (gPfArdo_ForwAndRevSpeedsForSpeeds18 == 0) {
    gSpdImp_ForwRevSpeedSet.fill(0);
    gSpdImp_RevApps1Count = gSpdImp_RevApps2Count = 0;
    return true;
  }
  if (FindLine(r, kForwRevStart, failed)) {
    const std::string_view value = r.Value();
    TakeForwRevRecord(&value);
  } else if (!failed) {
    TakeForwRevRecord(nullptr);
  }
  return !failed;
}

}  // namespace

void SettingsFile_ReadArdoSpeedPart(int& fileNo) {
  SectionReader r(fileNo, ValueRule_SkipColonAndBlank);
  // The title, after two empty lines, then two more empty lines.
  r.Next();
  r.Next();
  r.Next();
  if (SettingsFile_TitleKey(r.Line()) != "ARDO1 SECTION") {
    r.RefuseRest();
    return;
  }
  r.Next();
  r.Next();
  // The product-feature block, passed over.
  r.Next();
  if (r.Is(BlockMarker_EOS) || !r.SkipTo(BlockMarker_EOPF)) return;
  // The standard block, after the marker's empty line.
  r.Next();
  r.Next();
  if (r.Is(BlockMarker_EOS)) return;
  if (!ReadStandardBlock(r)) return;
  // The traction and electronic-throttle blocks, passed over.
  if (!r.SkipTo(BlockMarker_EOSTD) || !r.SkipTo(BlockMarker_EOETC)) return;
  // The assistant block's first line, then its marker.
  if (!NextOrFail(r) || !NextOrFail(r)) return;
  if (r.Is(BlockMarker_EOS) || r.Is(BlockMarker_EOVLOMANCE)) return;
  gSpdImp_Velomance1On = Number_Read32(r.Value());
  r.SkipTo(BlockMarker_EOVLOMANCE);
}
