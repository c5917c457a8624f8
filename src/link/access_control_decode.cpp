// Access-control settings decoding: structure generation 1 (Rx_Decode_AccCtrl,
// high byte first; module clock and impact data) and structure generation 2
// (Rx_Decode_AccCtrl2, low byte first; checklist settings, action
// configuration, checklist date and size), into gAccCur and the
// access-control single-instance fields; the choice by generation that every
// reader of the block uses; the read of the block for the checklist reader.
//
// Generation 1:
//   OFFSET  SIZE  MEANING
//   5       3     capability word
//   8       3     option bits (0 inspection timer, 1 XY impact, 2 Z impact,
//                 3 horn at impact, 4 operator in seat is GND)
//   11      2     access faults
//   13-16   1,1,2 card file date (month, day, year)
//   17      2     number of cards
//   19, 21  2, 2  inspection timer (s), inspection delay (s)
//   23-27         module clock: hour, minute, year - 2000, month, day
//   28      1     vertical accelerometer orientation
//   29, 31  2, 2  XY and Z accelerometer thresholds (0.002929687 g)
//   33, 35  2, 2  horn after impact on, off (10 ms)
//   37-40         impact data edit date
//   41, 43  2, 2  vehicle category, number of impacts and resets
//   45      2     impact Z compensation (signed, 0.002929687 g)
//   47, 49  2, 2  seat switch turn-off delay (s), RF-ID card type
//   51      2     number of passwords
//   53      2     not decoded
//   55      2     seat switch logout delay (s)
//   57-60   4x1   reset authorization codes 1 to 4
//   61-84   24x1  authorization codes
//   85-88         password file date
//
// Generation 2:
//   5       4     capability word;  9 option bits (32);  13 access faults
//   15-26   2x6   card type, seat turn-off delay, logout delay, inspection
//                 timer, inspection delay, vehicle category
//   27-30   4x1   reset authorization codes;  31-54 authorization codes
//   55, 57  2, 2  checklist group 1 and 2 counts
//   59, 60  1, 1  checklist mode, randomize
//   61      2     kept word
//   63      8     action configuration
//   79-84         card file date, number of cards
//   87-92         password file date, number of passwords
//   95-100        checklist file date, number of checklist items
#include "foundation/bytes.h"
#include "link/corvan_commands.h"
#include "link/settings_decode.h"

using namespace sdec;

namespace {

AccessCtrlSettings& C = gAccCur;

uint16_t* const kAuthCodes[24] = {
    &gAcc_VehicleAccessAuthorizationG,   &gAcc_VehicleAccessAuthorizationG2,  &gAcc_VehicleAccessAuthorizationG3,
    &gAcc_VehicleAccessAuthorizationG4,  &gAcc_VehicleAccessAuthorizationG5,  &gAcc_VehicleAccessAuthorizationG6,
    &gAcc_VehicleAccessAuthorizationG7,  &gAcc_VehicleAccessAuthorizationG8,  &gAcc_VehicleAccessAuthorizationG9,
    &gAcc_VehicleAccessAuthorizationG10, &gAcc_VehicleAccessAuthorizationG11, &gAcc_VehicleAccessAuthorizationG12,
    &gAcc_VehicleAccessAuthorizationG13, &gAcc_VehicleAccessAuthorizationG14, &gAcc_VehicleAccessAuthorizationG15,
    &gAcc_VehicleAccessAuthorizationG16, &gAcc_VehicleAccessAuthorizationG17, &gAcc_VehicleAccessAuthorizationG18,
    &gAcc_VehicleAccessAuthorizationG19, &gAcc_VehicleAccessAuthorizationG20, &gAcc_VehicleAccessAuthorizationG21,
    &gAcc_VehicleAccessAuthorizationG22, &gAcc_VehicleAccessAuthorizationG23, &gAcc_VehicleAccessAuthorizationG24};

uint16_t* const kResetCodes[4] = {&gAcc_ResetAuthorizationCode1, &gAcc_ResetAuthorizationCode2,
                                  &gAcc_ResetAuthorizationCode3, &gAcc_ResetAuthorizationCode4};

// Steps 3 to 5 that both generations share: the faults word, the five
// switches (cleared, then set from their bits) and the clock request.
void Head(const std::optional<uint32_t>& opt, const std::optional<uint16_t>& faults) {
  Put(C.AccessFaults, faults);
  if (opt) {
    int32_t* const sw[5] = {&C.VehicleInspectionTimerTurne, &C.VehicleImpactXYHorizontalPl,
                            &C.VehicleImpactZVerticalPlane, &C.HornAtImpactTurnedON, &C.OperatorInSeatGNDON};
    for (int n = 0; n < 5; ++n) *sw[n] = Bit(*opt, n) ? 1 : 0;
  }
  gAcc_ProgramEcmWithDateAndTime = 0;
}

void Codes(const Frame& f, int resetAt, int authAt) {
  for (int i = 0; i < 4; ++i) Put(*kResetCodes[i], f.B(resetAt + i));
  for (int i = 0; i < 24; ++i) Put(*kAuthCodes[i], f.B(authAt + i));
  if (f.Has(authAt, 1)) gAcc_VehicleAccessAuthorizationG1Copy = gAcc_VehicleAccessAuthorizationG;
}

// A date text from month and day bytes and a year word, when all are there.
template <class Word>
void PutDate(std::string& field, const Frame& f, int monthAt, int dayAt, Word year) {
  auto m = f.B(monthAt), d = f.B(dayAt);
  if (m && d && year) field = DateText(*m, *d, *year);
}

void ImpactCount(const std::optional<uint16_t>& w) {
  if (!w) return;
  C.NoOfImpactsResets = C.ImpactResetCount = C.ImpactEventCount = *w;
  gAccNew.NoOfImpactsResets = gAccNew.ImpactResetCount = gAccNew.ImpactEventCount = *w;
}

// The module's list descriptors under their second names.
void ListDescriptors() {
  gAccessCardCount_Cur = C.NoOfCards;
  gPasswordCount_Cur = C.NoOfPasswords;
  gChecklistCount_Cur = C.NoOfChecklistItems;
  gAccessCardListDate_Cur = C.CardFileDate;
  gPasswordListDate_Cur = C.PasswordFileDate;
  gChecklistListDate_Cur = C.ChecklistFileDate;
}

}  // namespace

void Rx_Decode_AccCtrl(LinkBuf& rx) {
  const Frame f(rx);
  const auto opt = f.W24(8);
  Put(C.OptionBits, opt);
  Rx_Decode_AccCtrlCaps(rx, gReqId, gReqIdSub, gProducts);
  Head(opt, f.W(11));

  PutDate(C.CardFileDate, f, 13, 14, f.W(15));
  PutCount(C.NoOfCards, f.W(17), AccessCardList_Capacity);
  PutDate(C.PasswordFileDate, f, 85, 86, f.W(87));
  PutCount(C.NoOfPasswords, f.W(51), PasswordList_Capacity);
  Put(C.VehicleInspectionTimerHrs, f.W(19), By(scale::kHoursInSeconds));
  Put(C.VehicleInspectionDelayMin, f.W(21), Minutes);
  if (auto h = f.B(23), m = f.B(24); h && m) C.EcmTime = TimeText(*h, *m);
  if (auto y = f.B(25); y) PutDate(C.EcmDate, f, 26, 27, std::optional<uint32_t>(2000u + *y));
  Put(C.VerticalAccelerometerOrient, f.B(28));
  Put(C.AccelerometerThresholdXYHor, f.W(29), By(scale::kImpactG));
  Put(C.AccelerometerThresholdZVert, f.W(31), By(scale::kImpactG));
  Put(C.HornAfterImpactONTimeMS, f.W(33), TimeX10);
  Put(C.HornAfterImpactOFFTimeMS, f.W(35), TimeX10);
  PutDate(C.ImpactDataEditDate, f, 37, 38, f.W(39));
  Put(C.VehicleCategoryTugger4ForkL, f.W(41));
  ImpactCount(f.W(43));
  Put(C.ImpactZPaneCompensationForG, f.W(45), By(scale::kImpactGSigned));
  Put(C.SeatSwitchTurnOffDelaySecs, f.W(47), By(scale::kWhole));
  Put(C.RFIDCardType, f.W(49));
  Put(C.SeatSwitchLogoutDelaySecs, f.W(55), By(scale::kWhole));
  Codes(f, 57, 61);
  ListDescriptors();
}

void Rx_Decode_AccCtrl2(LinkBuf& rx) {
  const Frame f(rx);
  const auto opt = f.L32(9);
  Put(C.OptionBits, opt);
  Rx_Decode_AccCtrlCaps2(rx, gReqId, gReqIdSub, gProducts);
  Head(opt, f.L(13));

  Put(C.RFIDCardType, f.L(15));
  Put(C.SeatSwitchTurnOffDelaySecs, f.L(17), By(scale::kWhole));
  Put(C.SeatSwitchLogoutDelaySecs, f.L(19), By(scale::kWhole));
  Put(C.VehicleInspectionTimerHrs, f.L(21), By(scale::kHoursInSeconds));
  Put(C.VehicleInspectionDelayMin, f.L(23), Minutes);
  Put(C.VehicleCategoryTugger4ForkL, f.L(25));
  Codes(f, 27, 31);
  Put(gAcc_ChecklistGroup1Count, f.L(55));
  Put(gAcc_ChecklistGroup2Count, f.L(57));
  Put(gAcc_ChecklistMode, f.B(59));
  Put(gAcc_ChecklistRandomize, f.B(60));
  if (auto w = f.L(61)) gAcc_ChecklistWord61 = gAcc_Xds2Word61 = *w;
  if (f.Has(63, 8)) {
    Mem_Copy(C.ActionConfig.data(), &rx[63], 8);
    C.OperatorActions = C.AccessOperatorActions = C.ActionConfig;
  }
  PutDate(C.CardFileDate, f, 79, 80, f.L(81));
  PutCount(C.NoOfCards, f.L(83), AccessCardList_Capacity);
  PutDate(C.PasswordFileDate, f, 87, 88, f.L(89));
  PutCount(C.NoOfPasswords, f.L(91), PasswordList_Capacity);
  PutDate(C.ChecklistFileDate, f, 95, 96, f.L(97));
  PutCount(C.NoOfChecklistItems, f.L(99), ChecklistList_Capacity);
  ListDescriptors();
}

bool Rx_Decode_AccCtrlByGen(LinkBuf& rx) {
  switch (gExtDataStructNo) {
    case 1:
      Rx_Decode_AccCtrl(rx);
      return true;
    case 2:
      Rx_Decode_AccCtrl2(rx);
      return true;
    default:
      return false;
  }
}

bool Acc_ReadSettings() {
  gReqId = kAddrAccessCtrl;
  gReqIdSub = 0;
  gReqCmd = Cmd_ReadBlock.cmd;
  gReqCmdSub = Cmd_ReadBlock.cmdSub;
  gReqLen = 1;
  gReqDat1 = 0;
  gReqDat2 = 0;
  Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
  if (!Corvan_ReplyAccepted(Cmd_ReadBlock.cmd)) return false;
  return Rx_Decode_AccCtrlByGen(gRxBuf);
}
