// The vehicle CAN configurations of the decode window's list: row text <->
// 16-bit code (maker index x 256 + model index) and the presets a row
// stages for the window to copy.
//
// The maker table holds 179 names in letter groups: the letter's makers,
// then five reserved names "X_zzz1" .. "X_zzz5" (the G group four, then
// "Generic_CAN"). Only five makers have models. The code search spells the
// legacy Hyundai models with two trailing blanks, so those codes find only
// the legacy rows.
#include <algorithm>
#include <cctype>

#include "app/vehicle/vehicle_text.h"
#include "foundation/bytes.h"
#include "screens/can/can_decode.h"

// Translates between a row of the vehicle configuration list and its 16-bit code, and fills the
// gCanCfg globals with the row's preset. CanCfg_TextToCode splits the text into maker and model,
// resets the staging, looks both up and lets the maker's Stage function write the messages and
// inputs. Each lookup in that direction therefore overwrites what was staged before, so the result
// has to be copied before the next one. The reverse direction, CanCfg_CodeToItem, only builds a
// search text and leaves the staging alone.
CanMsgSpec gCanCfgAppsMsg{};
CanMsgSpec gCanCfgSpeedMsg{};
std::array<CanParamRec, kCanInputRecords> gCanCfgInputs{};
uint16_t gCanCfgSpeedDiv = 0, gCanCfgSpeedMul = 0;
int32_t gCanCfgMaxSpeedMph = 0;
int32_t gCanSpeedOn = 0;
int32_t gCanCfgApssFaultDelayOn = 0, gCanCfgWideBandSpeedOn = 0;
Real gCanCfgWotApps1V = 0, gCanCfgWotApps2V = 0, gCanCfgIdleApps1V = 0, gCanCfgIdleApps2V = 0;
Real gCanCfgJoyApps1FullV = 0, gCanCfgJoyApps2FullV = 0, gCanCfgJoyIdleV = 0;
std::string gCanCfgItemSep;

namespace {

struct LetterGroup {
  char letter;
  std::vector<const char*> makers;
};
// Order is part of the code format: a name added in the middle shifts the index of every later
// maker, and with it their codes and the constants such as kHyster. Each group adds five names
// after its makers, so the first group takes 1 to 7 and the second starts at 8.
const LetterGroup kGroups[] = {
    {'A', {"Anhui", "Atlet"}},
    {'B', {"Baoli", "Barrett", "Bendi", "Big_Joe"}},
    {'C', {"Case", "CAT", "CHL", "Clark", "Combilift", "Crown"}},
    {'D', {"Doosan", "Drexel"}},
    {'E', {}},
    {'F', {"FenWick", "Flexi"}},
    {'G', {"Godrej"}},
    {'H', {"Hamech", "Hangcha", "HC", "Heli", "Hoist", "Hubtex", "Hyster", "Hyundai"}},
    {'I', {}},
    {'J', {"Jungheinrich"}},
    {'K', {"Kalmar", "Komatsu", "Konecranes"}},
    {'L', {"Linde", "Lonking"}},
    {'M', {"Manitou", "Mitsubishi", "Moffett"}},
    {'N', {"Nichiyu", "Nissan"}},
    {'O', {}},
    {'P', {"Paletrans", "PettiBone"}},
    {'Q', {}},
    {'R', {"Raymond", "Rocla"}},
    {'S', {"Sany", "Still", "SveTruck"}},
    {'T', {"Taylor", "TCM", "Toyota"}},
    {'U', {"UniCarriers"}},
    {'V', {"Vallee"}},
    {'W', {}},
    {'X', {}},
    {'Y', {"Yale"}},
    {'Z', {}},
};

// Index 0 is empty; names 1 .. 179.
std::vector<std::string> BuildMakers() {
  // The empty entry at 0 makes a vector index equal to the maker index and leaves 0 free for "not
  // found".
  std::vector<std::string> t(1);
  for (const LetterGroup& g : kGroups) {
    for (const char* m : g.makers) t.emplace_back(m);
    const int reserved = g.letter == 'G' ? 4 : 5;
    for (int i = 1; i <= reserved; ++i) t.push_back(std::string(1, g.letter) + "_zzz" + std::to_string(i));
    // Takes the place of the fifth reserved name, so this group is as long as the rule for the
    // others gives: one maker plus five, 47 to 52.
    if (g.letter == 'G') t.emplace_back("Generic_CAN");
  }
  return t;
}
const std::vector<std::string>& Makers() {
  static const std::vector<std::string> t = BuildMakers();
  return t;
}

// Positions in the table from BuildMakers, which must be kept in step with kGroups. For example,
// the groups before H fill 1 to 52, so Hamech is 53 and Hyster, seventh in its group, is 59.
constexpr int kGenericCan = 52, kHyster = 59, kHyundai = 60, kJungheinrich = 71, kRaymond = 124;

// The order of a model list defines the model index, counted from 1. The second six repeat the
// first six with the 500k suffix, and StageGeneric relies on that.
const std::vector<std::string> kGenericModels = {
    "Joystick-1",      "Joystick-2",      "Joystick-3",      "Ext-Joystick-1",      "Ext-Joystick-2",      "Ext-Joystick-3",
    "Joystick-1_500k", "Joystick-2_500k", "Joystick-3_500k", "Ext-Joystick-1_500k", "Ext-Joystick-2_500k", "Ext-Joystick-3_500k"};
const std::vector<std::string> kHysterModels = {"E30HSD3", "E35HSD3", "E40HSD3", "N35ZDR2", "N45ZR2"};
const std::vector<std::string> kHyundaiModels = {"1*-BRP-9", "2*-BRP-9", "1*-BRP", "2*-BRP"};
// Must match kHyundaiModels in order and length, as the same index is used with both. A prefix
// search for "1*-BRP" would also accept a "1*-BRP-9" row; the blanks rule that out.
const std::vector<std::string> kHyundaiSearch = {"1*-BRP-9", "2*-BRP-9", "1*-BRP  ", "2*-BRP  "};
const std::vector<std::string> kJungheinrichModels = {"ETG", "ETR", "EZS"};
const std::vector<std::string> kRaymondModels = {"86*0", "86*0_Alt"};

// search picks the spelling for finding a row; otherwise it is the spelling compared with a
// trimmed model name. A null result means the maker has no models, and therefore no preset.
const std::vector<std::string>* Models(int maker, bool search) {
  switch (maker) {
    case kGenericCan: return &kGenericModels;
    case kHyster: return &kHysterModels;
    case kHyundai: return search ? &kHyundaiSearch : &kHyundaiModels;
    case kJungheinrich: return &kJungheinrichModels;
    case kRaymond: return &kRaymondModels;
    default: return nullptr;
  }
}

// Position (from 1) of name in the list, 0 when absent; exact, case counts.
int IndexOf(const std::vector<std::string>& list, const std::string& name, size_t from) {
  // Positions count from the starting element. Starting the maker table at 1 skips its empty
  // entry, so the position is the maker index itself and an empty name yields 0.
  for (size_t i = from; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i - from + 1);
  return 0;
}

// Clears what an earlier row staged, so the Stage functions need to write only what differs:
// inputs they leave out stay zero. None of them sets the voltages, so these values hold for every
// row.
void ResetStaging() {
  gCanCfgAppsMsg = CanMsgSpec{};
  gCanCfgSpeedMsg = CanMsgSpec{};
  gCanCfgInputs = {};
  gCanCfgSpeedDiv = gCanCfgSpeedMul = 0;
  gCanCfgAppsMsg.MaxSpeedZero = 1;  // ModuleFlag1
  gCanCfgApssFaultDelayOn = 1;
  gCanCfgWideBandSpeedOn = 1;
  gCanCfgWotApps1V = 4.5L;
  gCanCfgWotApps2V = 4.5L;
  gCanCfgIdleApps1V = 0.5L;
  gCanCfgIdleApps2V = 0.5L;
  gCanCfgJoyApps1FullV = 4.5L;
  // The second joystick signal runs opposite to the first: from 2.5 V at idle one goes up to 4.5 V
  // and the other down to 0.5 V.
  gCanCfgJoyApps2FullV = 0.5L;
  gCanCfgJoyIdleV = 2.5L;
}

// The fields the presets share, by their catalogue names.
struct Msg {
  // Works on the caller's message through a reference, so the temporary in Msg{a} is enough and
  // chained calls write straight into a. A later call overrides an earlier one for the same field.
  CanMsgSpec& m;
  Msg& Id(uint32_t id, uint32_t ext, uint16_t kbps) {
    m.CanId = id;
    m.CanIdExtended = ext;
    m.BitRate = kbps;
    m.SamplePointPct = 87;
    return *this;
  }
  Msg& Scale(uint32_t scale256, int32_t offset, uint32_t isSigned) {
    m.ScaleRaw = scale256;
    m.OffsetRaw = offset;
    m.SignedValues = isSigned;
    return *this;
  }
  // Takes both start bytes first and then both lengths, so Bytes(2, 4, 2, 2) means two bytes from
  // 2 and two bytes from 4.
  Msg& Bytes(uint32_t start1, uint32_t start2, uint32_t len1, uint32_t len2) {
    m.A1StartByte = start1;
    m.A2StartByte = start2;
    m.A1ByteLength = len1;
    m.A2ByteLength = len2;
    return *this;
  }
  Msg& Range(int32_t minRaw, int32_t maxRaw) {
    CanMsg_MinRaw(m) = minRaw;
    CanMsg_MaxRaw(m) = maxRaw;
    return *this;
  }
  Msg& Bits(uint32_t f1, uint32_t r1, uint32_t f2, uint32_t r2) {
    m.Apps1ForwardBit = f1;
    m.Apps1ReverseBit = r1;
    m.Apps2ForwardBit = f2;
    m.Apps2ReverseBit = r2;
    return *this;
  }
};

// The joystick APPS message of the SAE J1939 sets (Generic_CAN, Hyundai).
void JoystickApps(CanMsgSpec& a) {
  // Sets the extended flag whatever Id was given before; StageHyundai has to clear it again for
  // its standard identifiers.
  a.CanIdExtended = 1;
  Msg{a}.Scale(820, 409, 0).Bytes(0, 0, 2, 2).Range(0, 1020).Bits(4, 2, 4, 2);
  a.IdleSwitchByte = 0;
  a.NeutralBit = 0;
  a.UseNeutralBit = 1;
  a.OverlapAppsData = 1;
}

// Covers twelve models with six identifiers: model 8 gives (8 - 1) % 6 = 1, so it uses 0xFDD800
// like model 2, but at 500 instead of 250 kbit/s. Model 0 stages identifier 0.
void StageGeneric(int model) {
  static const uint32_t kIds[6] = {0xFDD600, 0xFDD800, 0xFDDA00, 0xFDD700, 0xFDD900, 0xFDDB00};
  CanMsgSpec& a = gCanCfgAppsMsg;
  const uint32_t id = model >= 1 ? kIds[(model - 1) % 6] : 0;
  Msg{a}.Id(id, 1, model >= 7 ? 500 : 250);
  JoystickApps(a);
  a.SecondChassisBus = 0;
  a.MaxSpeedZero = 1;
  CanMsgSpec& s = gCanCfgSpeedMsg;
  // Reads the rate just staged in a, so both messages share one bit rate and the APPS message must
  // be filled first.
  Msg{s}.Id(0xFEF100, 1, a.BitRate).Bytes(0, 0, 2, 2).Range(0, 65535).Bits(0, 0, 0, 0);
  s.SpeedScale = 32;
  CanInput_Set(gCanCfgInputs[0], 0xF00B00, {0, 0, 0, 2}, {1, -125, -32000, 32000}, 0x008D);
  CanInput_Set(gCanCfgInputs[1], 0xFD1600, {0, 0, 0, 1}, {0, 1, 2, 0}, 0x2481);
  gCanCfgSpeedDiv = 184;
  gCanCfgSpeedMul = 3840;
  gCanCfgMaxSpeedMph = 159;
  gCanSpeedOn = 0;
}

// The first three models share one speed setup and the last two another. For model 0 both
// identifiers and rates are 0, and the speed factors and inputs keep their values from
// ResetStaging.
void StageHyster(int model) {
  const bool known = model >= 1;
  Msg{gCanCfgAppsMsg}.Id(known ? 0x1A2 : 0, 0, known ? 125 : 0).Scale(4193, 2048, 1).Bytes(2, 2, 1, 1).Range(-100, 100);
  CanMsgSpec& s = gCanCfgSpeedMsg;
  Msg{s}.Id(0, 0, 0).Bytes(2, 4, 2, 2).Range(0, 32767);
  s.SpeedScale = 64;
  if (model >= 1 && model <= 3) {
    Msg{s}.Id(0x190, 0, 125);
    gCanCfgMaxSpeedMph = 20;
    gCanCfgSpeedDiv = 800;
    gCanCfgSpeedMul = 1024;
    CanInput_Set(gCanCfgInputs[0], 0x4AC, {2, 0, 0, 1}, {261, -145, 55, 231}, 0x0009);
    CanInput_Set(gCanCfgInputs[1], 0x18C, {9, 9, 0, 0}, {9, 9, 4, 0}, 0x7901);
  } else if (model >= 4) {
    // Replaces the start bytes 2 and 4 set above; range and SpeedScale carry over.
    Msg{s}.Id(0x188, 0, 125).Bytes(0, 0, 2, 2);
    gCanCfgMaxSpeedMph = 18;
    gCanCfgSpeedDiv = 3364;
    gCanCfgSpeedMul = 1997;
    CanInput_Set(gCanCfgInputs[0], 0, {0, 0, 0, 1}, {1, 0, 0, 0}, 0x0000);
    CanInput_Set(gCanCfgInputs[1], 0x188, {6, 9, 6, 0}, {253, 9, 253, 0}, 0x0B01);
  }
}

// The first two models use the joystick message on the second chassis bus. The others, model 0
// included, start from the same message and then have the differing fields replaced.
void StageHyundai(int model) {
  CanMsgSpec& a = gCanCfgAppsMsg;
  if (model == 1 || model == 2) {
    Msg{a}.Id(0xFDD600, 0, 500);
    a.SecondChassisBus = 1;
  } else if (model >= 3) {
    Msg{a}.Id(0x2B3, 0, 125);
  } else {
    Msg{a}.Id(0, 0, 0);
  }
  JoystickApps(a);
  // SecondChassisBus was set above and is not touched by JoystickApps, so it tells the two kinds
  // apart here. This block must follow JoystickApps, which would otherwise overwrite the signed
  // scale and the cleared flags.
  if (a.SecondChassisBus == 0) {
    a.CanIdExtended = 0;
    Msg{a}.Bits(0, 0, 0, 0).Scale(419, 2048, 1).Range(-1000, 1000);
    a.UseNeutralBit = 0;
    a.OverlapAppsData = 0;
  }
  CanMsgSpec& s = gCanCfgSpeedMsg;
  Msg{s}.Id(model >= 1 ? 0x700 : 0, 0, model >= 1 ? 125 : 0).Bytes(0, 0, 2, 2).Range(0, 32767);
  s.BigEndian = 1;
  s.SpeedScale = 64;
  s.SecondChassisBus = a.SecondChassisBus;
  const bool nine = model <= 2;
  CanInput_Set(gCanCfgInputs[0], 0x298, {4, 0, 0, 1}, {264, 0, -87, 87}, nine ? 0x0004 : 0x0005);
  CanInput_Set(gCanCfgInputs[1], 0x388, {4, 0, 9, 0}, {0, 5, 9, 0}, nine ? 0x6700 : 0x6701);
  gCanCfgSpeedDiv = 4100;
  gCanCfgSpeedMul = 1843;
  gCanCfgMaxSpeedMph = 35;
}

void StageJungheinrich(int model) {
  struct Row {
    uint32_t id;
    uint16_t kbps;
    uint32_t start2, dual, idle, f1, r1, f2, r2;
  };
  // Indexed by model, with 0 also used for anything outside 1 to 3. ETG and ETR differ only in
  // rate; EZS has its own identifier, bits and second start byte, and is the only one with dual
  // controls and the idle switch on.
  static const Row kRows[4] = {{0, 0, 1, 0, 0, 1, 2, 0, 0},  // no model: the ETG row without identifier and rate
                               {0x182, 800, 1, 0, 0, 1, 2, 0, 0},
                               {0x182, 250, 1, 0, 0, 1, 2, 0, 0},
                               {0x18D, 800, 0, 1, 1, 6, 7, 0, 1}};
  const Row& r = kRows[model >= 1 && model <= 3 ? model : 0];
  CanMsgSpec& a = gCanCfgAppsMsg;
  Msg{a}.Id(r.id, 0, r.kbps).Scale(3289, 410, 0).Bytes(1, r.start2, 1, 1).Range(0, 255).Bits(r.f1, r.r1, r.f2, r.r2);
  a.DualControls = r.dual;
  a.UseIdleSwitch = r.idle;
  a.IdleSwitchByte = 4;
  CanMsgSpec& s = gCanCfgSpeedMsg;
  Msg{s}.Id(model >= 1 ? 0x1E9 : 0, 0, r.kbps).Bytes(2, 4, 2, 2).Range(0, 32767).Bits(1, 2, 0, 0);
  s.SpeedScale = 64;
  s.SecondChassisBus = 0;
  // The speed factors and inputs are not set for this maker and stay zero from ResetStaging.
  gCanCfgMaxSpeedMph = 0;
}

void StageRaymond(int model) {
  const bool known = model >= 1;
  Msg{gCanCfgAppsMsg}.Id(known ? 0x226 : 0, 0, known ? 125 : 0).Scale(13, 2048, 1).Bytes(2, 2, 2, 2).Range(-32767, 32767);
  CanMsgSpec& s = gCanCfgSpeedMsg;
  // The two models differ only here: the Alt model has its speed at byte 6 instead of 4.
  const uint32_t start = model == 2 ? 6 : 4;
  Msg{s}.Id(known ? 0x1A6 : 0, 0, known ? 125 : 0).Bytes(start, start, 2, 2).Range(0, 32767);
  s.SpeedScale = 64;
  CanInput_Set(gCanCfgInputs[0], 0x187, {6, 0, 0, 2}, {51, 0, -12893, 12854}, 0x0015);
  CanInput_Set(gCanCfgInputs[1], 0x1A6, {9, 9, 2, 0}, {9, 9, 7, 0}, 0x4901);
  gCanCfgSpeedDiv = 366;
  gCanCfgSpeedMul = 1536;
  gCanCfgMaxSpeedMph = 64;
}

}  // namespace

// Packs a record: Data[0] to [3] take the bytes, [4] to [11] the four words and [12] and [13] the
// flags, low byte first. A second word of -125 is 0xFF83, so Data[6] becomes 0x83 and Data[7]
// 0xFF.
void CanInput_Set(CanParamRec& r, uint32_t canId, std::array<uint8_t, 4> bytes, std::array<int16_t, 4> words,
                  uint16_t flags) {
  r.CanId = canId;
  for (int i = 0; i < 4; ++i) r.Data[i] = bytes[i];
  for (int i = 0; i < 4; ++i) {
    const auto w = static_cast<uint16_t>(words[i]);
    r.Data[4 + 2 * i] = static_cast<uint8_t>(w);
    r.Data[5 + 2 * i] = static_cast<uint8_t>(w >> 8);
  }
  r.Data[12] = static_cast<uint8_t>(flags);
  r.Data[13] = static_cast<uint8_t>(flags >> 8);
}

// "Hyster E40HSD3" gives maker 59 and model 3, so the code is 59 * 256 + 3 = 15107 (0x3B03) and
// the Hyster preset is staged. A maker without models gives model 0 and leaves the defaults
// staged; an unknown or empty maker gives code 0.
uint16_t CanCfg_TextToCode(const std::string& text) {
  const size_t blank = text.find(' ');
  const std::string maker = text.substr(0, blank);
  const std::string rest = blank == std::string::npos ? "" : VehText_TrimBlanks(text.substr(blank + 1));
  // Blanks around the model and anything after it are ignored, so a row text padded with trailing
  // blanks still matches.
  const std::string model = rest.substr(0, rest.find(' '));

  ResetStaging();
  const int makerIndex = IndexOf(Makers(), maker, 1);
  int modelIndex = 0;
  if (const std::vector<std::string>* models = Models(makerIndex, false)) {
    // An unknown model still runs the maker's Stage function, with 0, which stages the maker's
    // common fields without identifiers.
    modelIndex = IndexOf(*models, model, 0);
    switch (makerIndex) {
      case kGenericCan: StageGeneric(modelIndex); break;
      case kHyster: StageHyster(modelIndex); break;
      case kHyundai: StageHyundai(modelIndex); break;
      case kJungheinrich: StageJungheinrich(modelIndex); break;
      // Stands for kRaymond, the only other maker for which Models returns a list. A maker added
      // there needs its own case here.
      default: StageRaymond(modelIndex); break;
    }
  }
  return static_cast<uint16_t>(makerIndex * 256 + modelIndex);
}

// Rows count from 1, and 0 means the current selection. A row that does not exist is treated as
// empty text: the code is 0, and the staging is still reset.
uint16_t CanCfg_ItemToCode(UiHandle dlg, int32_t row) {
  const int index = row == 0 ? Ui_ListSelected(dlg, IDC_COMBOBOX_CanDec_VehicleConfig) : row - 1;
  const bool exists = index >= 0 && index < Ui_ListCount(dlg, IDC_COMBOBOX_CanDec_VehicleConfig);
  return CanCfg_TextToCode(exists ? Ui_ListText(dlg, IDC_COMBOBOX_CanDec_VehicleConfig, index) : "");
}

// Inverse of the lookup above, with the search spelling. An index outside its table adds an empty
// part, so a code with model 0 gives the maker and the separator only.
std::string CanCfg_CodeSearchText(uint16_t code) {
  const int makerIndex = code >> 8, modelIndex = code & 0xFF;
  const std::vector<std::string>& makers = Makers();
  const std::string maker = makerIndex >= 1 && makerIndex < static_cast<int>(makers.size()) ? makers[makerIndex] : "";
  std::string model;
  if (const std::vector<std::string>* models = Models(makerIndex, true))
    if (modelIndex >= 1 && modelIndex <= static_cast<int>(models->size())) model = (*models)[modelIndex - 1];
  return maker + gCanCfgItemSep + model;
}

// Returns a row counted from 1, as CanCfg_ItemToCode expects, or 0 when none matches. Passing that
// 0 on to CanCfg_ItemToCode would read the current selection.
int32_t CanCfg_CodeToItem(UiHandle dlg, uint16_t code) {
  // A combo box's prefix search: the first row from the top, case ignored.
  const int found = Ui_ListFindPrefix(dlg, IDC_COMBOBOX_CanDec_VehicleConfig, CanCfg_CodeSearchText(code));
  return found < 0 ? 0 : found + 1;
}
