// Access-control images: Chk_AccessCtrl_ExtDs1 (high byte first) and
// Chk_AccessCtrl_ExtDs2 (low byte first). Neither checks anything; both
// rebuild the option word over the word as read and pack the New settings.
//
// Ext Data Struct No 1:
//   OFFSET  SIZE  MEANING
//   5, 8    3, 3  feature word as read, option word (switches and
//                 requests; every other bit as read)
//   11      2     access faults
//   13-16         card list date: month, day, year (2 bytes)
//   17      2     number of cards
//   19, 21  2, 2  inspection timer (s), inspection delay (s)
//   23, 24  1, 1  module clock hour, minute
//   25-27         module date: year - 2000, month, day
//   28      1     vertical accelerometer axis
//   29, 31  2, 2  XY and Z impact thresholds (0.002929687 g)
//   33, 35  2, 2  horn after impact on, off (10 ms)
//   37-40         impact-threshold date: month, day, year (the impact data
//                 edit date READ took, or the day a threshold was edited)
//   41, 43  2, 2  vehicle category, impact record count (as read)
//   45      2     Z gravity compensation (0.002929687 g)
//   47, 49  2, 2  seat-switch turn-off delay (s), card type
//   51      2     number of passwords
//   55      2     seat-switch logout delay (s)
//   57-60   4x1   reset codes 1-4
//   61-84   24x1  vehicle access codes: group 1 (16), group 2 (7), group 3
//   85-88         password list date
//
// Ext Data Struct No 2:
//   5, 9    4, 4  feature word as read, option word (likewise)
//   13, 15  2, 2  access faults, card type
//   17, 19  2, 2  seat-switch turn-off and logout delays (s)
//   21, 23  2, 2  inspection timer, inspection delay (s)
//   25      2     vehicle category
//   27-30, 31-54  reset codes, vehicle access codes
//   55, 57  2, 2  checklist engine-off items, engine-running items
//   59, 60  1, 1  checklist font size code, randomize
//   61      2     word as read
//   63      8     operator actions
//   79, 87, 95    card, password and checklist list: month, day, year
//                 (2 bytes), count (2 bytes)
// Bytes not named keep the block as read.
#include "foundation/bytes.h"
#include "foundation/number_reader.h"
#include "settings/settings_records.h"
#include "settings/validate.h"

namespace {

const AccessCtrlSettings& N = gAccNew;

// VAL of characters first..first+count-1 (1-based), rounded, ties to even.
int64_t Val(const std::string& text, size_t first, size_t count) {
  if (text.size() < first) return 0;
  return Real_RoundEven(Number_Read(std::string_view(text).substr(first - 1, count)));
}

struct Date {
  int64_t month, day, year;
};
// The year is the number from character 7 on, so that a year of five digits
// a module holds in its 16-bit field (READ shows 11496) goes back as it stands.
Date ParseDate(const std::string& t) { return {Val(t, 1, 2), Val(t, 4, 2), Val(t, 7, 5)}; }

uint16_t G(Real x) { return Count_Of16(scale::kImpactG, x); }
uint16_t GSigned(Real x) { return Count_Of16(scale::kImpactGSigned, x); }
uint16_t Ms10(int32_t ms) { return Count_Of16(scale::kTensOfMs, static_cast<Real>(ms)); }
uint16_t Hours(Real h) { return Count_Of16(scale::kHoursInSeconds, h); }
uint16_t Minutes(Real m) { return Count_Of16(scale::kMinutesInSeconds, m); }
uint16_t Whole(Real v) { return Count_Of16(scale::kWhole, v); }

// The five switches (bits 0-4) of the option word.
constexpr uint32_t kOptionSwitches = 0x1Fu;

uint32_t BaseOptionBits() {
  uint32_t w = 0;
  if (N.VehicleInspectionTimerTurne != 0) w |= 1u << 0;
  if (N.VehicleImpactXYHorizontalPl != 0) w |= 1u << 1;
  if (N.VehicleImpactZVerticalPlane != 0) w |= 1u << 2;
  if (N.HornAtImpactTurnedON != 0) w |= 1u << 3;
  if (N.OperatorInSeatGNDON != 0) w |= 1u << 4;
  return w;
}

// Reset codes then the 24 access codes, one low byte each, from byte at.
void Codes(LinkBuf& image, int at) {
  for (int i = 0; i < kAccAuthorizationCodeCount; ++i)
    image[static_cast<size_t>(at + i)] = static_cast<uint8_t>(*gAccAuthorizationCodes[i]);
}

void DateBe(LinkBuf& image, int at, const std::string& text) {
  const Date d = ParseDate(text);
  image[static_cast<size_t>(at)] = Low8(d.month);
  image[static_cast<size_t>(at + 1)] = Low8(d.day);
  Image_Be16(image, at + 2, Low16(d.year));
}

void ListLe(LinkBuf& image, int at, const std::string& date, int32_t count) {
  const Date d = ParseDate(date);
  image[static_cast<size_t>(at)] = Low8(d.month);
  image[static_cast<size_t>(at + 1)] = Low8(d.day);
  Image_Le16(image, at + 2, Low16(d.year));
  Image_Le16(image, at + 4, Low16(count));
}

}  // namespace

int32_t Chk_AccessCtrl_ExtDs1(LinkBuf& image) {
  uint32_t opt = BaseOptionBits();
  if (gAccessCardListPending != 0) opt |= 1u << 22;
  if (gAcc_SetEcmDateTime != 0) opt |= 1u << 23;

  Image_Prefill(image);
  // The switches and the list and clock requests (which go out only while
  // pending) over the word as read: a bit none of them owns goes back as the
  // module holds it.
  const uint32_t held = Image_GetBe24(image, 8);
  opt |= held & ~(kOptionSwitches | 1u << 22 | 1u << 23);
  gAccNew.OptionWord = static_cast<int32_t>(opt);
  Image_Be24(image, 5, static_cast<uint32_t>(gAcc_FeatureWord));
  Image_Be24(image, 8, opt);
  Image_Be16(image, 11, N.AccessFaults);
  DateBe(image, 13, gAccessCardListDate);
  Image_Be16(image, 17, Low16(gAccessCardCount));
  Image_Be16(image, 19, Hours(N.VehicleInspectionTimerHrs));
  Image_Be16(image, 21, Minutes(N.VehicleInspectionDelayMin));
  image[23] = Low8(Val(N.EcmTime, 1, 2));
  image[24] = Low8(Val(N.EcmTime, 4, 2));
  const Date ecm = ParseDate(N.EcmDate);
  image[25] = Low8(ecm.year - 2000);
  image[26] = Low8(ecm.month);
  image[27] = Low8(ecm.day);
  image[28] = Low8(N.VerticalAccelerometerOrient);
  Image_Be16(image, 29, G(N.AccelerometerThresholdXYHor));
  Image_Be16(image, 31, G(N.AccelerometerThresholdZVert));
  Image_Be16(image, 33, Ms10(N.HornAfterImpactONTimeMS));
  Image_Be16(image, 35, Ms10(N.HornAfterImpactOFFTimeMS));
  DateBe(image, 37, N.ImpactDataEditDate);
  Image_Be16(image, 41, Low16(N.VehicleCategoryTugger4ForkL));
  Image_Be16(image, 43, Low16(N.ImpactEventCount));
  Image_Be16(image, 45, GSigned(N.ImpactZPaneCompensationForG));
  Image_Be16(image, 47, Whole(N.SeatSwitchTurnOffDelaySecs));
  Image_Be16(image, 49, gAcc_RFIDCardType);
  Image_Be16(image, 51, Low16(gPasswordCount));
  Image_Be16(image, 55, Whole(N.SeatSwitchLogoutDelaySecs));
  Codes(image, 57);
  DateBe(image, 85, gPasswordListDate);
  return 1;
}

int32_t Chk_AccessCtrl_ExtDs2(LinkBuf& image) {
  uint32_t opt = BaseOptionBits();
  if (gChecklistListPending != 0) opt |= 1u << 28;
  if (gPasswordListPending != 0) opt |= 1u << 29;
  if (gAccessCardListPending != 0) opt |= 1u << 30;

  Image_Prefill(image);
  // As above: the switches and the three list requests over the word as read.
  const uint32_t held = Image_GetLe32(image, 9);
  opt |= held & ~(kOptionSwitches | 7u << 28);
  gAccNew.OptionWord = static_cast<int32_t>(opt);
  Image_Le32(image, 5, static_cast<uint32_t>(gAcc_FeatureWord));
  Image_Le32(image, 9, opt);
  Image_Le16(image, 13, N.AccessFaults);
  Image_Le16(image, 15, gAcc_RFIDCardType);
  Image_Le16(image, 17, Whole(N.SeatSwitchTurnOffDelaySecs));
  Image_Le16(image, 19, Whole(N.SeatSwitchLogoutDelaySecs));
  Image_Le16(image, 21, Hours(N.VehicleInspectionTimerHrs));
  Image_Le16(image, 23, Minutes(N.VehicleInspectionDelayMin));
  Image_Le16(image, 25, Low16(N.VehicleCategoryTugger4ForkL));
  Codes(image, 27);
  Image_Le16(image, 55, Low16(gAcc_ChecklistEngineOffCount));
  Image_Le16(image, 57, Low16(static_cast<int64_t>(gChecklistCount) - gAcc_ChecklistEngineOffCount));
  image[59] = Low8(gAcc_ChecklistFontSizeCode);
  image[60] = Low8(gAcc_ChecklistRandomize);
  Image_Le16(image, 61, gAcc_Xds2Word61);
  Mem_Copy(&image[63], N.OperatorActions.data(), 8);
  ListLe(image, 79, gAccessCardListDate, gAccessCardCount);
  ListLe(image, 87, gPasswordListDate, gPasswordCount);
  ListLe(image, 95, gChecklistListDate, gChecklistCount);
  return 1;
}
