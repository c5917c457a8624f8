// What the settings in hand were made from (settings_provenance.h).
#include "settings/settings_provenance.h"

#include <string_view>
#include <utility>
#include <vector>

#include "settings/module_state.h"

namespace {

// State shared by the functions below: a READ or Open replaces the Current note whole, and COPY
// snapshots it by value into a group's New slot, so a later READ leaves what was noted for New
// untouched until that group is copied again.
SettingsProvenance gCurrentMade;
// Nine slots because the groups count from 1 to 8; slot 0 takes whatever GroupIndex cannot match.
SettingsProvenance gNewMade[9];  // by group number, the index of its product bit

// Only a single product bit matches: 1 << 3 gives 3, while a combination of bits, or bit 0, gives
// 0.
int GroupIndex(int32_t bit) {
  for (int n = 1; n <= 8; ++n)
    if (bit == 1 << n) return n;
  return 0;
}

// The flags with no settings-file line: the identification or the reader
// sets them beside a flag that has one.
constexpr std::string_view kFlagsWithoutLine[] = {
    "gPfTess_Gen2TractionSignalSmoothing3SpdCopy",     "gPfTess_EtcCombo", "gPfTess_SS",
    "gPfArdo_Gen2TractionSignalSmoothingAnd3SpdCopy", "gPfArdo_CaptureAppsSpdFineTuningCopy",
    "gPfArdo_MastHeightAntiTamper",                    "gPfArdo_SS",
};

bool HasLine(std::string_view name) {
  for (std::string_view n : kFlagsWithoutLine)
    if (n == name) return false;
  return true;
}

// The flags of the block of the group of product bit that a file carries,
// by name, in list order.
std::vector<std::pair<const char*, int32_t>> BlockFlags(const ProductFeatureFlags& from, int32_t bit) {
  // The visitors run on a local copy, so neither a stored note nor the live flags can be changed
  // through them.
  ProductFeatureFlags f = from;
  std::vector<std::pair<const char*, int32_t>> out;
  auto take = [&out](const char* name, int32_t v) {
    if (HasLine(name)) out.emplace_back(name, v);
  };
  switch (bit) {
    case kProductBitTessarin: Pf_VisitTessFlags(f, take); break;
    case kProductBitArdo: Pf_VisitArdoFlags(f, take); break;
    case kProductBitShutdown: Pf_VisitSdFlags(f, take); break;
    case kProductBitIdleCtrl: Pf_VisitIdleFlags(f, take); break;
    case kProductBitIrRf: Pf_VisitIrRfFlags(f, take); break;
    case kProductBitAccessCtrl: Pf_VisitAccFlags(f, take); break;
    case kProductBitTelematics: Pf_VisitTelemFlags(f, take); break;
    default: break;  // the speedometer has no block
  }
  return out;
}

// The features a technician knows by what they change on the truck: the
// flag, what a module with it has and what one without it has.
struct NamedFeature {
  int32_t bit;
  // A pointer to member lets one table row read the same flag from the stored note and from the
  // live features.
  int32_t ProductFeatureFlags::*flag;
  const char* with;
  const char* without;
};
const NamedFeature kNamedFeatures[] = {
    {kProductBitShutdown, &ProductFeatureFlags::gPfSd_CANCapabilityFlag, "CAN senders", "voltage senders"},
    {kProductBitIdleCtrl, &ProductFeatureFlags::gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF, "the particulate filter",
     "no particulate filter"},
};

// Start of a refusal sentence. Anything but File reads as a module, so Provenance_Refusal rules
// out Nothing before calling it.
std::string Made(const SettingsProvenance& p) {
  return p.from == SettingsMadeFrom::File ? "the settings were saved from " : "the settings were read from ";
}

}  // namespace

void Provenance_ModuleRead(int32_t products, int32_t whole) {
  // Starting from a fresh note keeps nothing of the previous READ or Open.
  gCurrentMade = SettingsProvenance{};
  gCurrentMade.from = SettingsMadeFrom::Module;
  gCurrentMade.heldBits = products & 0x1FE;
  // Whole stays a subset of held: products 0x06 with whole 0x0A gives held 0x06 and whole 0x02.
  gCurrentMade.wholeBits = whole & gCurrentMade.heldBits;
  gCurrentMade.flags = gProductFeatureFlags;
  gCurrentMade.structNo = gExtDataStructNo;
  gCurrentMade.gen2 = gGen2Product;
}

void Provenance_FileOpened(int32_t whole, bool structKnown) {
  gCurrentMade = SettingsProvenance{};
  gCurrentMade.from = SettingsMadeFrom::File;
  // A file's held and whole sets are equal, so "not read whole" can arise only for a module.
  gCurrentMade.heldBits = gCurrentMade.wholeBits = whole & 0x1FE;
  gCurrentMade.flags = gProductFeatureFlags;
  // With -1 Provenance_Refusal skips the structure comparison.
  gCurrentMade.structNo = structKnown ? gExtDataStructNo : -1;
  gCurrentMade.gen2 = gGen2Product;
}

void Provenance_Copied(int32_t bit) { gNewMade[GroupIndex(bit)] = gCurrentMade; }

void Provenance_Forget() {
  gCurrentMade = SettingsProvenance{};
  for (SettingsProvenance& p : gNewMade) p = SettingsProvenance{};
}

const SettingsProvenance& Provenance_Current() { return gCurrentMade; }
const SettingsProvenance& Provenance_New(int32_t bit) { return gNewMade[GroupIndex(bit)]; }

bool Provenance_NewMadeFromAnything() {
  for (const SettingsProvenance& p : gNewMade)
    if (p.from != SettingsMadeFrom::Nothing) return true;
  return false;
}
void Provenance_RestoreCurrent(const SettingsProvenance& p) { gCurrentMade = p; }

std::string Provenance_Refusal(int32_t bit) {
  const SettingsProvenance& p = gNewMade[GroupIndex(bit)];
  if (p.from == SettingsMadeFrom::Nothing)
    return "no settings were read or opened for it: READ the module or open its file";
  // With held 0x06 and whole 0x02, bit 0x04 was present but not read to its end, while bit 0x08
  // was not in the module at all; each gets its own message.
  if ((p.wholeBits & bit) == 0) {
    if (p.from == SettingsMadeFrom::File) return "the settings opened hold none for this module: READ it first";
    if ((p.heldBits & bit) == 0) return "the settings were read from a module without it: READ this module first";
    return "it was not read whole: READ the module again";
  }
  // Compared as zero or non-zero, so two different non-zero values count as the same generation.
  if ((p.gen2 != 0) != (gGen2Product != 0)) {
    const auto gen = [](int32_t g) { return std::string(g != 0 ? "a Gen 2" : "a Gen 1"); };
    return Made(p) + gen(p.gen2) + " module; this module is " + gen(gGen2Product) + " one";
  }
  if (p.structNo >= 0 && p.structNo != gExtDataStructNo)
    return Made(p) + "a module of data structure " + std::to_string(p.structNo) + "; this module has data structure " +
           std::to_string(gExtDataStructNo);
  // Tried before the general comparison so that a difference in a named feature is reported in
  // concrete words rather than as "other features".
  for (const NamedFeature& n : kNamedFeatures) {
    if (n.bit != bit) continue;
    const bool was = p.flags.*n.flag != 0, is = gProductFeatureFlags.*n.flag != 0;
    if (was != is)
      return Made(p) + "a module with " + (was ? n.with : n.without) + "; this module has " + (is ? n.with : n.without);
  }
  const auto made = BlockFlags(p.flags, bit), now = BlockFlags(gProductFeatureFlags, bit);
  // Pairing by index relies on both lists coming from the same visitor and name filter. The
  // speedometer gives two empty lists, so no flag can refuse it.
  for (size_t i = 0; i < made.size(); ++i)
    if (made[i].second != now[i].second) return Made(p) + "a module with other features: READ this module first";
  return {};
}
