// PROGRAM: the New settings into the module.
//
//   0   after a settings file opened before any module was read: the
//       module read and the file opened again over it (file_reopen.h)
//   1   identification as READ makes it (Ecm_ReadIdentity without the
//       settings reset: only the product bits and feature flags start anew)
//   2   structure generation 1 or more: the identification block, validated
//       and written (the speed-control throttle tuning travels in it), then
//       the module's own block read
//   3   the path of the module's own family (tables below), section by
//       section: the first section takes the block in hand, every later one
//       pre-reads its block from its own address; the section's feature
//       decoder refreshes the flags, its validator checks the New settings
//       and encodes the image, and the block is written with the length of
//       the block just read
//   4   the operator lists of an access-control function
//   5   the end: two beeps and the self-closing success box only when every
//       block was written and accepted; otherwise one message naming what
//       was not written. The description line in every case.
//
// A group is written only where its New settings are whole and were made
// under the features the module has for it (settings_provenance.h): the
// feature decoder has run on the module's block, and the group is refused
// like a rejected validation, its reason given with its name. The module's
// own group is asked before the identification block is written (its block
// is read first for that), so a module whose own settings are refused gets
// nothing at all.
//
// Every write is judged by its reply (Program_WriteBlock). A rejected
// validation writes nothing of its group: the path's own group ends PROGRAM
// there (what follows is not written either), a later group is skipped and
// PROGRAM goes on with the next section. A pre-read that fails skips its
// section. Once the programmer is gone (gLinkOpen 0) nothing more is sent.
// A section whose structure generation has no validator writes nothing and
// sends nothing.
#include <algorithm>
#include <array>
#include <string>

#include "commands/module_roads.h"
#include "commands/program_writers.h"
#include "commands/rfid_transfer.h"
#include "commands/road_scope.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "link/preread_decode.h"
#include "platform/sys/message_box.h"
#include "settings/feature_flags.h"
#include "settings/files/file_reopen.h"
#include "settings/files/settings_snapshot.h"
#include "settings/idle_control_encode.h"
#include "settings/module_state.h"
#include "settings/new_hold.h"
#include "settings/settings_provenance.h"
#include "settings/shared_input_layout.h"
#include "settings/shutdown_encode.h"
#include "settings/speed_control_image.h"
#include "settings/validate.h"

namespace {

using Decoder = void (*)();
using Validator = int32_t (*)(LinkBuf&);

enum class Kind : uint8_t {
  Plain,           // validate and encode, write
  SpeedMain,       // plain; a generation-2 image of a 6-speed zone-stop module goes with Len 123
  SpeedExtBlocks,  // the extension blocks 1 to 7 (generation 2)
  Receiver,        // plain, then the receiver page refresh
  Telematics,      // the validator sends the telematics blocks itself
  CardsGen1,       // the access-card list, first-generation form
  ListsTelem,      // the operator lists, telematics form
};

enum class OnReject : uint8_t { End, Next };

// One section of a path. Decoders and validators are by structure
// generation: 1, 2, every other; nullptr where a generation has none.
struct Section {
  const char* name;  // as the not-written message names it
  int32_t group;     // the product bit of the settings it writes (0: the operator lists)
  Kind kind;
  int32_t bit;       // the product bit a later section needs (0: the path's own group)
  uint8_t readFrom;  // the pre-read's address (0: the block in hand)
  bool retest;       // the bit is tested again after the feature decoder
  Decoder decoder[3];
  Validator validator[3];
  uint8_t (*writeTo)();
  OnReject onReject;
};

// ---- Feature decoders on the reply just read ----

void Dec174() { Rx_Decode_174(gReqId, gReqIdSub, gProducts); }
void Dec175() { Rx_Decode_175(gReqId, gReqIdSub, gProducts); }
void Dec176() { Rx_Decode_176(gReqId, gReqIdSub, gProducts); }
void Dec177() { Rx_Decode_177(gReqId, gReqIdSub, gProducts); }
void Dec178() { Rx_Decode_178(gReqId, gReqIdSub, gProducts); }
void Dec179() { Rx_Decode_179(gReqId, gReqIdSub, gProducts); }
void Dec180() { Rx_Decode_180(gReqId, gReqIdSub, gProducts, gExtDataStructNo); }
void Dec181() { Rx_Decode_181(gReqId, gReqIdSub, gProducts); }
void Dec182() { Rx_Decode_182(gReqId, gReqIdSub, gProducts); }
void Dec184() { Rx_Decode_184(gReqId, gReqIdSub, gProducts); }
void Dec185() { Rx_Decode_185(gReqId, gReqIdSub, gProducts); }
void DecIdentify() { Ecm_Identify(gReqId, gReqIdSub, gProducts); }

// ---- Write addresses ----

uint8_t gReplyModuleId = 0;  // reply byte 0 of the block in hand

uint8_t To6F() { return 0x6F; }
uint8_t To65() { return 0x65; }
uint8_t To84() { return 0x84; }
uint8_t To82() { return 0x82; }
uint8_t ToAB() { return 0xAB; }
// First-generation modules of these families take their block at 0x6F.
uint8_t To84Or6F() { return gGen2Product != 0 ? 0x84 : 0x6F; }
uint8_t To82Or6F() { return gGen2Product != 0 ? 0x82 : 0x6F; }
uint8_t ToABOr6F() { return gGen2Product != 0 ? 0xAB : 0x6F; }
uint8_t ToReceiver() { return gGen2Product != 0 ? 0xA1 : gReplyModuleId; }

// ---- The paths ----

constexpr int32_t kTess = kProductBitTessarin;
constexpr int32_t kArdo = kProductBitArdo;
constexpr int32_t kSd = kProductBitShutdown;
constexpr int32_t kIdle = kProductBitIdleCtrl;
constexpr int32_t kAcc = kProductBitAccessCtrl;

// A: shift-lock module (0x6F).
const Section kPathA[] = {
    {"Shift Lock", kTess, Kind::Plain, 0, 0, false, {Dec176, nullptr, nullptr},
     {Chk_Tessarin_ExtDs1, Chk_Tessarin_Std, Chk_Tessarin_Std}, To6F, OnReject::End},
    {"Speed Control", kArdo, Kind::Plain, kArdo, 0x65, true, {Dec180, DecIdentify, DecIdentify},
     {Chk_ArdoSpeedLimits_ExtDs1, Chk_ArdoSpeedLimits_Std, Chk_ArdoSpeedLimits_Std}, To65, OnReject::Next},
    {"Shut Down", kSd, Kind::Plain, kSd, 0x84, true, {Dec181, DecIdentify, DecIdentify},
     {Chk_Shutdown_ExtDs1, Chk_Shutdown_Std, Chk_Shutdown_Std}, To84, OnReject::End},
};

// B: speed-control module (0x65).
const Section kPathB[] = {
    {"Speed Control", kArdo, Kind::SpeedMain, 0, 0, false, {Dec180, Dec180, nullptr},
     {Chk_ArdoSpeedLimits_ExtDs1, Chk_ArdoSpeedLimits_ExtDs2, Chk_ArdoSpeedLimits_Std}, To65, OnReject::End},
    {"Speed Control Extension Blocks", kArdo, Kind::SpeedExtBlocks, kArdo, 0, false, {}, {}, To65, OnReject::Next},
    {"Shut Down", kSd, Kind::Plain, kSd, 0x84, true, {Dec181, Dec182, DecIdentify},
     {Chk_Shutdown_ExtDs1, Chk_Shutdown_ExtDs2, Chk_Shutdown_Std}, To84, OnReject::Next},
    {"Idle Control", kIdle, Kind::Plain, kIdle, 0x82, true, {Dec177, Dec178, DecIdentify},
     {Chk_IdleCtrl_ExtDs1, Chk_IdleCtrl_ExtDs2, Chk_IdleCtrl_Std}, To82, OnReject::Next},
    {"Shift Lock", kTess, Kind::Plain, kTess, 0x6F, true, {Dec176, nullptr, nullptr},
     {Chk_Tessarin_ExtDs1, nullptr, nullptr},
     To6F, OnReject::End},
};

// C: shut-down module (0x84).
const Section kPathC[] = {
    {"Shut Down", kSd, Kind::Plain, 0, 0, false, {Dec181, nullptr, nullptr},
     {Chk_Shutdown_ExtDs1, Chk_Shutdown_Std, Chk_Shutdown_Std}, To84Or6F, OnReject::End},
    {"Speed Control", kArdo, Kind::Plain, kArdo, 0x65, true, {Dec180, nullptr, nullptr},
     {Chk_ArdoSpeedLimits_ExtDs1, nullptr, nullptr}, To65, OnReject::Next},
    {"Idle Control", kIdle, Kind::Plain, kIdle, 0x82, true, {Dec177, DecIdentify, DecIdentify},
     {Chk_IdleCtrl_ExtDs1, Chk_IdleCtrl_Std, Chk_IdleCtrl_Std}, To82, OnReject::End},
};

// D: idle-control module (0x82, or a product set of idle control alone).
const Section kPathD[] = {
    {"Idle Control", kIdle, Kind::Plain, 0, 0, false, {Dec177, nullptr, nullptr},
     {Chk_IdleCtrl_ExtDs1, Chk_IdleCtrl_Std, Chk_IdleCtrl_Std}, To82Or6F, OnReject::End},
};

// E: speedometer. Its generation-1 validator has no layout and returns 0.
const Section kPathE[] = {
    {"Speedometer", kProductBitSpeedo, Kind::Plain, 0, 0, false, {nullptr, nullptr, nullptr},
     {Chk_Speedo_ExtDs1, Chk_Speedo_Std, Chk_Speedo_Std}, To6F, OnReject::End},
};

// F: IR/RF receiver.
const Section kPathF[] = {
    {"Receiver", kProductBitIrRf, Kind::Receiver, 0, 0, false, {Dec179, nullptr, nullptr},
     {Chk_IrRfReceiver_ExtDs1, nullptr, nullptr},
     ToReceiver, OnReject::End},
};

// G: access-control module (0xAB).
const Section kPathG[] = {
    {"Access Control", kAcc, Kind::Plain, 0, 0, false, {Dec174, nullptr, nullptr},
     {Chk_AccessCtrl_ExtDs1, nullptr, nullptr},
     ToABOr6F, OnReject::End},
    {"Speed Control", kArdo, Kind::Plain, kArdo, 0x65, true, {Dec180, nullptr, nullptr},
     {Chk_ArdoSpeedLimits_ExtDs1, nullptr, nullptr}, To65, OnReject::Next},
    {"Access Card List", 0, Kind::CardsGen1, 0, 0, false, {}, {}, ToAB, OnReject::End},
};

// H: telematics module. Its later sections do not test their bits again.
const Section kPathH[] = {
    {"Telematics", kProductBitTelematics, Kind::Telematics, 0, 0, false, {Dec184, Dec185, nullptr},
     {Chk_Telematics_ExtDs1, Chk_Telematics_ExtDs2, nullptr}, nullptr, OnReject::End},
    {"Speed Control", kArdo, Kind::Plain, kArdo, 0x65, false, {Dec180, nullptr, nullptr},
     {Chk_ArdoSpeedLimits_ExtDs1, nullptr, nullptr}, To65, OnReject::Next},
    {"Shut Down", kSd, Kind::Plain, kSd, 0x84, false, {Dec181, nullptr, nullptr},
     {Chk_Shutdown_ExtDs1, nullptr, nullptr},
     To84, OnReject::Next},
    {"Idle Control", kIdle, Kind::Plain, kIdle, 0x82, false, {Dec177, nullptr, nullptr},
     {Chk_IdleCtrl_ExtDs1, nullptr, nullptr}, To82, OnReject::Next},
    {"Access Control", kAcc, Kind::Plain, kAcc, 0xAB, false, {Dec174, Dec175, nullptr},
     {Chk_AccessCtrl_ExtDs1, Chk_AccessCtrl_ExtDs2, nullptr}, ToAB, OnReject::Next},
    {"Operator Lists", 0, Kind::ListsTelem, kAcc, 0, false, {}, {}, ToAB, OnReject::End},
};

struct Path {
  const Section* sections;
  int count;
};
template <size_t N>
constexpr Path P(const Section (&s)[N]) {
  return {s, static_cast<int>(N)};
}

// ---- Running a path ----

// The caller's screens, for the length of one Program_Module call
// (RoadScope).
const RoadScreens* S = nullptr;
bool gAnyWritten = false;

void Call(void (*f)()) {
  if (f != nullptr) f();
}

int GenIndex() { return gExtDataStructNo == 1 ? 0 : gExtDataStructNo == 2 ? 1 : 2; }

bool ListsPending() {
  return gAccessCardListPending != 0 || gPasswordListPending != 0 || gChecklistListPending != 0;
}

// Whether a section would run at all (its bit, its list flags).
bool Applies(const Section& s) {
  if (s.kind == Kind::CardsGen1) return gAccessCardListPending != 0;
  if (s.kind == Kind::ListsTelem) return (gProducts & s.bit) != 0;
  if (s.kind == Kind::SpeedExtBlocks)
    return (gProducts & s.bit) != 0 &&
           (gPfArdo_6SpeedSupportZoneStop != 0 || gPfArdo_6SpeedThrottleRamp != 0 || gPfArdo_PluggingCapable != 0 ||
            gPfArdo_ForwRevAsymetricComp != 0 || gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0);
  return s.bit == 0 || (gProducts & s.bit) != 0;
}

// Notes every section from first on that would have run.
void NoteRest(const Path& p, int first) {
  for (int i = first; i < p.count; ++i) {
    const Section& s = p.sections[i];
    if (Applies(s) && (s.kind != Kind::ListsTelem || ListsPending())) ProgramJournal_NotWritten(s.name);
  }
}

bool LinkGone() { return gLinkOpen == 0; }

bool Write(const Section& s, uint8_t len) {
  const bool ok = Program_WriteBlock(s.writeTo(), 0x00, len, s.name);
  gAnyWritten = gAnyWritten || ok;
  return ok;
}

enum class Outcome { Written, Skipped, Rejected, Failed };

// One validated group: the pre-read (later sections), the feature decoder,
// the validator and the write.
Outcome RunGroup(const Section& s, bool first) {
  const int g = GenIndex();
  const Validator validate = s.validator[g];
  if (validate == nullptr) {
    // No layout of this structure generation: nothing to encode or send.
    ProgramJournal_NotWritten(s.name);
    return Outcome::Rejected;
  }
  if (!first) {
    if (!Corvan_Request(s.readFrom, Cmd_ReadBlock, 1)) {
      ProgramJournal_NotWritten(s.name);
      return Outcome::Failed;
    }
  }
  Call(s.decoder[g]);
  if (s.retest && (gProducts & s.bit) == 0) return Outcome::Skipped;
  if (const std::string why = Provenance_Refusal(s.group); !why.empty()) {
    ProgramJournal_NotWritten(std::string(s.name) + " (" + why + ")");
    return Outcome::Rejected;
  }
  gReplyModuleId = gReqId;
  if (validate(gTxBuf) != 1) {
    ProgramJournal_NotWritten(s.name);
    return Outcome::Rejected;
  }
  if (s.kind == Kind::Telematics) {
    // The transfer wrote (and judged) every block itself.
    gAnyWritten = true;
    return Outcome::Written;
  }
  uint8_t len = gReqLen;
  if (s.kind == Kind::SpeedMain && gExtDataStructNo == 2 && gPfArdo_6SpeedSupportZoneStop != 0) len = 0x7B;
  if (!Write(s, len)) return Outcome::Failed;
  // The module took the clock with this block: the next PROGRAM leaves it.
  if (validate == Chk_AccessCtrl_ExtDs1) gAcc_SetEcmDateTime = 0;
  if (s.kind == Kind::Receiver) {
    // The RF-ID list follows the receiver block; an empty list sends nothing.
    if (RfMainList_Count != 0 && !RfIdList_WriteToEcm(RfMainList_Count)) ProgramJournal_NotWritten("RF ID list");
    Call(S->ReceiverPageRefresh);
  }
  return Outcome::Written;
}

void RunPath(const Path& p) {
  for (int i = 0; i < p.count; ++i) {
    const Section& s = p.sections[i];
    if (!Applies(s)) continue;
    Outcome o = Outcome::Written;
    switch (s.kind) {
      case Kind::SpeedExtBlocks:
        if (gExtDataStructNo == 2) {
          const size_t before = ProgramJournal_NotWrittenList().size();
          Ardo_ProgramXdsBlocks();
          if (ProgramJournal_NotWrittenList().size() == before) gAnyWritten = true;
        } else {
          ProgramJournal_NotWritten(s.name);
        }
        break;
      case Kind::CardsGen1:
        AccessCards_SendGen1();
        gAnyWritten = true;
        break;
      case Kind::ListsTelem:
        // Runs with no list pending too: it then sends nothing and only
        // starts the timer that hides the progress bar.
        if (ListsPending()) gAnyWritten = true;
        OperatorLists_SendTelematics(*S);
        break;
      default:
        o = RunGroup(s, i == 0);
        break;
    }
    if (LinkGone() || (o == Outcome::Rejected && s.onReject == OnReject::End)) {
      NoteRest(p, i + 1);
      return;
    }
  }
}

// The path of the module's own family (the address of the block in hand;
// the lookup leaves the generation as the identification found it).
const Path* ChoosePath() {
  static const Path kA = P(kPathA), kB = P(kPathB), kC = P(kPathC), kD = P(kPathD), kE = P(kPathE),
                    kF = P(kPathF), kG = P(kPathG), kH = P(kPathH);
  const int32_t gen2 = gGen2Product;
  const uint8_t address = Ecm_TargetId(gReqId);
  gGen2Product = gen2;
  auto has = [](int32_t bit) { return (gProducts & bit) != 0; };
  if (has(kTess) && address == 0x6F) return &kA;
  if (has(kArdo) && address == 0x65) return &kB;
  if (has(kSd) && (address == 0x84 || gProducts == kSd)) return &kC;  // as READ chooses
  if ((has(kIdle) && address == 0x82) || gProducts == kIdle) return &kD;
  if (has(kProductBitSpeedo)) return &kE;
  if (has(kProductBitIrRf)) return &kF;
  if (has(kAcc) && address == 0xAB) return &kG;
  if (has(kProductBitTelematics)) return &kH;
  return nullptr;
}

// The module's own block after the identification block (generation 1 or
// more): length 3 with the third data byte 1 on a telematics module of the
// extended structure.
bool ReadOwnBlock() {
  const int32_t gen2 = gGen2Product;
  const uint8_t address = Ecm_TargetId(gReqId);
  gGen2Product = gen2;
  uint8_t len = 1;
  if (gPfTelem_Gen2ExtendedDataStructureNo != 0) {
    len = 3;
    gTxBuf[7] = 1;
  }
  return Corvan_Request(address, Cmd_ReadBlock, len);
}

// Whether the module's own settings, the first group of its path, have no
// layout of the module's structure generation: PROGRAM could write nothing
// of them.
bool OwnSettingsWithoutLayout(const Path& p) {
  const Section& s = p.sections[0];
  const bool group = s.kind != Kind::SpeedExtBlocks && s.kind != Kind::CardsGen1 && s.kind != Kind::ListsTelem;
  return group && Applies(s) && s.validator[GenIndex()] == nullptr;
}

// Whether the module's own settings (the first group of its path) may go
// into it: its feature decoder on the block in hand, then the note of the
// New settings; refused, the group is named with the reason and every later
// one after it. What the decoder changed goes back (it runs again when the
// group is written), so the identification block is encoded as before.
bool OwnSettingsAccepted(const Path& p) {
  const Section& s = p.sections[0];
  if (s.group == 0) return true;
  SettingsSnapshot kept;
  SettingsSnapshot_Take(kept);
  uint32_t* const capabilities[] = {&gTess_CapabilityWord, &gArdo_CapabilityWord, &gSd_CapabilityWord,
                                    &gIdle_CapabilityWord, &gAcc_CapabilityBits,  &gIrRf_CapabilityWord,
                                    &gTelem_CapabilityBits};
  std::array<uint32_t, std::size(capabilities)> keptCapabilities{};
  for (size_t i = 0; i < keptCapabilities.size(); ++i) keptCapabilities[i] = *capabilities[i];
  Call(s.decoder[GenIndex()]);
  const std::string why = Provenance_Refusal(s.group);
  SettingsSnapshot_Restore(kept);
  for (size_t i = 0; i < keptCapabilities.size(); ++i) *capabilities[i] = keptCapabilities[i];
  if (why.empty()) return true;
  ProgramJournal_NotWritten(std::string(s.name) + " (" + why + ")");
  NoteRest(p, 1);
  return false;
}

// The reply an exchange left: its header, its frame and the request frame
// bytes it built.
struct HeldReply {
  RequestHeader header = gRequestHeader;
  LinkBuf reply = gRxBuf;
  std::array<uint8_t, 8> request{};
  HeldReply() { std::copy_n(gTxBuf.begin(), request.size(), request.begin()); }
  void PutBack(bool withRequest) const {
    gRequestHeader = header;
    gRxBuf = reply;
    if (withRequest) std::copy(request.begin(), request.end(), gTxBuf.begin());
  }
};

// Steps 1 to 3; false when PROGRAM ended before any path ran.
bool Identify() {
  NewHold_BeforeProgram();
  // With nothing read or opened since the start, the New settings are the
  // program's start values: nothing of them goes into a truck.
  const bool nothingMade = !Provenance_NewMadeFromAnything();
  // A file opened before any module was read holds the start values where
  // it carries nothing: the module is read and the file opened over it.
  if (!nothingMade && SettingsFile_OpenedWithoutModule()) {
    const ReopenResult reopened = SettingsFile_OpenAgainOverModule([] {
      RoadScreens quiet;  // no page shows what this READ finds; the window still pumps
      quiet.PumpOnce = S->PumpOnce;
      return Read_Module(quiet) == ReadResult::Done;
    });
    if (reopened == ReopenResult::NotOpened)
      ProgramJournal_NotWritten("All Settings (the settings file could not be opened again: READ the module, "
                                "then open the file)");
    else if (reopened == ReopenResult::NotRead && gEcmReadIdError == 0)
      ProgramJournal_NotWritten("All Settings (the module could not be read: READ the module first)");
    if (reopened != ReopenResult::Done) return false;
  }
  const IdentResult ident = Ecm_ReadIdentity(false);
  if (ident == IdentResult::NoModuleId) return false;
  if (ident == IdentResult::NoIdBlock) {
    ProgramJournal_NotWritten("All Settings (the module was not identified)");
    return false;
  }
  NewHold_ProgramIdentified();
  if ((gProducts & kProductNoBlocks) != 0) {
    ProgramJournal_NotWritten("All Settings (the module is not one this program can program)");
    return false;
  }
  if (nothingMade) {
    // After a READ or an Open without COPY the New column still holds the
    // start values: the message says what to press, not to READ again.
    ProgramJournal_NotWritten(Provenance_Current().from == SettingsMadeFrom::Nothing
                                  ? "All Settings (no settings were read or opened: READ the module or open its file)"
                                  : "All Settings (the New settings were not copied from those read or opened: "
                                    "COPY, then PROGRAM)");
    return false;
  }
  // A module whose own settings cannot be programmed gets nothing, its
  // identification block included: "Not Written" then says all that
  // happened, and the module keeps every byte it holds.
  if (const Path* p = ChoosePath(); p != nullptr && OwnSettingsWithoutLayout(*p)) {
    ProgramJournal_NotWritten(p->sections[0].name);
    NoteRest(*p, 1);
    return false;
  }
  if (gExtDataStructNo < 1) {
    // The identification reply is the block in hand: nothing is written
    // before the module's own settings are asked.
    const Path* p = ChoosePath();
    return p == nullptr || OwnSettingsAccepted(*p);
  }
  // The module's own block is read before the identification block is
  // written, the reply of each put back for the step that takes it.
  const HeldReply identification;
  if (LinkGone() || !ReadOwnBlock()) {
    ProgramJournal_NotWritten("All Settings Blocks");
    return false;
  }
  const HeldReply own;
  ShiftLock_NoteOwnBlock(gRxBuf);  // what a shift lock's identification block keeps its copies by
  if (const Path* p = ChoosePath(); p != nullptr && !OwnSettingsAccepted(*p)) return false;
  identification.PutBack(false);
  if (IdBlock_ValidateAndWrite() == 1 && ProgramJournal_NotWrittenList().empty()) gAnyWritten = true;
  if (LinkGone()) {
    ProgramJournal_NotWritten("All Settings Blocks");
    return false;
  }
  own.PutBack(true);
  return true;
}

}  // namespace

std::string Program_NotWrittenText() {
  const std::vector<std::string>& list = ProgramJournal_NotWrittenList();
  if (list.empty()) return "Programming NOT Completed - Nothing Was Written";
  std::string text = "Programming NOT Completed - Not Written: ";
  for (size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + list[i];
  return text;
}

bool Program_Module(const RoadScreens& screens) {
  const RoadScope<const RoadScreens> scope(S, screens);
  ProgramJournal_Begin();
  gAnyWritten = false;
  bool identified = Identify();
  if (!identified && gEcmReadIdError != 0) return false;  // no module: the exchange has said so
  if (identified) {
    if (const Path* p = ChoosePath())
      RunPath(*p);
    else
      ProgramJournal_NotWritten("All Settings (no settings this program can program)");
  }
  const bool success = gAnyWritten && ProgramJournal_NotWrittenList().empty();
  if (success)
    Call(S->ProgrammingSuccessful);
  else
    Msg_Box(Program_NotWrittenText(), " ", MsgBox_IconError);
  Call(S->Module_Description);
  return success;
}
