// "Vehicle Speed Threshold" (speed_threshold.h), 460 x 200.
//
// The I/O option record (20 bytes, little-endian; working gIoOptions,
// committed gIoOptionsNew), the words this dialog edits in the working copy:
//   0  OptionBits          bit 0 ECM CAN on, bit 8 speed threshold enabled
//                          (both shown only)
//   2  MaxSpeedPeriod      speed-sensor period at the maximum speed, 16 us counts
//   4  MaxSpeedMph         maximum speed in mph x 256
//   6  ThresholdPeriod     period at which the output switches on
//   8  OffThresholdPeriod  period at which it switches off
// A period p shows as 62500 / p Hz (250000 / p with the wide-band sensor).
//
//   control                 takes
//   the three [Hz] boxes    "," dropped, 0 .. 62500 Hz, as a period limited
//                           to 30 .. 65535 (0 Hz: 65535), rounded half to even
//   "[mph]"                 "," dropped, x 256 limited to 0 .. 65535
//   output list             its entry into gSpeedThresholdOutput of the
//                           working I/O logic record when it closes; the I/O
//                           logic screen's caption rule then moves a choice
//                           that is not available (list 0x172D)
//   "Capture Max", "Capture Spd"
//                           the period of one live sample into MaxSpeedPeriod
//                           or ThresholdPeriod
//   "Exit", Esc, close box  end the dialog
//
// The dialog shows what it edits: the working copy, normalised when it opens
// (periods of 0 become 65535, below 30 become 30), so that reopening before
// the I/O logic screen loads its changes shows the edits that "Load
// Changes" would commit.
//
// Capture: the module is identified again; one that is no Gen 2 product or
// has no APPS capture ends it silently. Then one live sample to the
// identified address (Cmd 0x41 / 1, L 1): the period is reply frame bytes
// 9-10, high first, taken only from an accepted reply that carries bytes 5
// to 10, and normalised as above. Nothing is stored on any failure; the link
// shows its own messages, and a reply cut short is said here.
#include "screens/speed_config/speed_threshold.h"

#include "foundation/format_mask.h"
#include "platform/sys/message_box.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "screens/features/feature_dialog.h"
#include "screens/speed_config/io_logic_ids.h"
#include "screens/speed_config/io_logic_lists.h"
#include "screens/speed_config/moving_speed.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/module_state.h"
#include "settings/shared_inputs.h"

namespace {

constexpr int kIdEcmCan = 0x1721, kIdEnable = 0x1722, kIdMaxHz = 0x1724, kIdMaxMph = 0x1726;
constexpr int kIdThreshHz = 0x1728, kIdOffHz = 0x172A, kThresholdIdList = IDC_IOL_ThresholdList;  // 0x172D
constexpr int kIdCaptureMax = 0x172E, kIdCaptureSpd = 0x172F, kThresholdIdExit = 0x1730;
constexpr int kThresholdEntries = 6;

constexpr const char* kEntryText[kThresholdEntries] = {"No Speed Threshold",      "Speed Threshold - Pin 3",
                                              "Speed Threshold - Pin 4", "Speed Threshold - Pin 5",
                                              "Speed Threshold - Pin 6", "Speed Threshold - ECM CAN"};

// clang-format off
const PageControl kThresholdControls[] = {
    {kThresholdIdList, UiKind_Combo, UiS_TabStop, "", 30, 80, 110, 100, 1},
    Tf_Label(0x1723, "Vehicle Max Speed  [Hz]", 145, 60, 145),            Tf_NewBox(kIdMaxHz, 293, 58, 50),
    Tf_Label(0x1725, "Vehicle Max Speed  [mph]", 145, 78, 145),           Tf_NewBox(kIdMaxMph, 293, 76, 50),
    Tf_Label(0x1727, "Vehicle Speed Threshold  [Hz]", 145, 110, 145),     Tf_NewBox(kIdThreshHz, 293, 108, 50),
    Tf_Label(0x1729, "Vehicle Speed Off Threshold  [Hz]", 145, 128, 145), Tf_NewBox(kIdOffHz, 293, 126, 50),
    Tf_Button(kIdCaptureMax, "Capture Max", 370, 55, 60),
    Tf_Button(kIdCaptureSpd, "Capture Spd", 370, 105, 60),
    Tf_Button(kThresholdIdExit, "Exit", 195, 175),
    Tf_NewCheck(kIdEcmCan, "Use ECM CAN", 30, 28, 100),
    Tf_NewCheck(kIdEnable, "Enable Speed Threshold", 30, 55, 110),
    Tf_Note(0x172C, "Speed Threshold Output", 30, 69, 110, 10),
    Tf_Frame(0x1731, 20, 40, 330, 110),
    Tf_Header(0x1732, "Vehicle Speed", 20, 40, 330, 10, PageColors_SectionRose),
    Tf_Band(0x1733, 0, 0, 460, 22),
    Tf_Title(0x1720, "Vehicle Speed Threshold", 0, 3, 460, 16),
    Tf_Band(0x1734, 0, 170, 460, 30),
    Tf_Band(0x1735, 0, 0, 3, 200), Tf_Band(0x1736, 457, 0, 3, 200),
};
// clang-format on

// The typed boxes go through the edit procedures (no field of their own:
// the words lie in the record's bytes).
void EditPeriod(UiHandle dlg, const PageField& f, Real typed);
void EditMph(UiHandle dlg, const PageField& f, Real typed);
const PageField kThresholdFields[] = {
    {PageF_Number, 0, kIdMaxHz, {}, {}, "###,###.00", {}, {}, nullptr, EditPeriod},
    {PageF_Number, 0, kIdMaxMph, {}, {}, "###,##0.00", {}, {}, nullptr, EditMph},
    {PageF_Number, 0, kIdThreshHz, {}, {}, "###,###.00", {}, {}, nullptr, EditPeriod},
    {PageF_Number, 0, kIdOffHz, {}, {}, "###,###.00", {}, {}, nullptr, EditPeriod},
};
// The record offset of each row's word.
constexpr size_t kWordOffset[] = {2, 4, 6, 8};
enum ThresholdRow : size_t { kMaxHzRow, kMaxMphRow, kThreshRow, kOffRow };

const PageDecl kThresholdPage = Page_Decl(kThresholdControls, kThresholdFields, kMaskUnits_SpeedThreshold);

uint16_t Word(size_t off) { return static_cast<uint16_t>(gIoOptions[off] | (gIoOptions[off + 1] << 8)); }
void SetWord(size_t off, uint16_t v) {
  gIoOptions[off] = static_cast<uint8_t>(v & 0xFF);
  gIoOptions[off + 1] = static_cast<uint8_t>(v >> 8);
}
size_t RowOf(const PageField& f) { return static_cast<size_t>(&f - kThresholdFields); }

Real PulsesPerPeriod() { return gXds1WideBandSpeedSensorONEnabled != 0 ? 250000.0L : 62500.0L; }

void ShowRow(UiHandle dlg, size_t r) {
  const uint16_t w = Word(kWordOffset[r]);
  const Real v = r == kMaxMphRow ? static_cast<Real>(w) / 256.0L : PulsesPerPeriod() / static_cast<Real>(w);
  Page_ShowValue(dlg, kThresholdPage, kThresholdFields[r], PageSide_New, v);
}

// The typed boxes read their text without thousands separators ("1,200" is
// 1200), not through the frame's number reader.
Real Typed(UiHandle dlg, const PageField& f) { return Feature_ReadNoCommas(dlg, f.NewId); }

void EditPeriod(UiHandle dlg, const PageField& f, Real) {
  Real hz = Typed(dlg, f);
  if (hz > 62500) hz = 62500;
  if (hz < 0) hz = 0;
  Real period = hz == 0 ? 65535.0L : PulsesPerPeriod() / hz;
  if (period > 65535) period = 65535;
  if (period < 30) period = 30;
  const size_t r = RowOf(f);
  SetWord(kWordOffset[r], static_cast<uint16_t>(Real_RoundEven(period)));
  ShowRow(dlg, r);
}

void EditMph(UiHandle dlg, const PageField& f, Real) {
  Real v = Typed(dlg, f) * 256.0L;
  if (v > 65535) v = 65535;
  if (v < 0) v = 0;
  SetWord(kWordOffset[kMaxMphRow], static_cast<uint16_t>(Real_RoundEven(v)));
  ShowRow(dlg, kMaxMphRow);
}

uint8_t& Output() { return IoLogicBlock.SpeedThresholdOutput(); }

void ThresholdFill(UiHandle dlg) {
  const uint16_t bits = Word(0);
  Ui_SetCheck(dlg, kIdEcmCan, (bits & 0x001u) != 0);
  Ui_SetCheck(dlg, kIdEnable, (bits & 0x100u) != 0);
  Ui_Enable(dlg, kIdEcmCan, false);
  Ui_Enable(dlg, kIdEnable, false);
  for (size_t r : {kMaxHzRow, kMaxMphRow, kThreshRow, kOffRow}) {
    if (r != kMaxMphRow) SetWord(kWordOffset[r], SpeedPeriod_Normalise(Word(kWordOffset[r])));
    ShowRow(dlg, r);
  }
  if (gPfArdo_VehicleSpeedThresholdHzOutDrv != 0) {
    if (Output() == 0 || Output() > kThresholdEntries) Output() = 1;
    Ui_ListSelect(dlg, kThresholdIdList, Output() - 1);
    IoLogic_SpeedThresholdCaption(dlg);
  } else {
    Ui_ListSelect(dlg, kThresholdIdList, 0);
    Ui_Enable(dlg, kThresholdIdList, false);
  }
}

const std::string kThresholdFailed = "Speed Threshold Capture Failed - ";

void Capture(UiHandle dlg, size_t row) {
  if (!Feature_Reidentify(0, kThresholdFailed)) return;
  uint16_t period = 0;
  switch (SpeedCapture_TakePeriod(period)) {
    case SpeedSample::NotOffered:
      return;
    case SpeedSample::Unanswered:  // the link has told it
      return;
    case SpeedSample::Short:
      Msg_Box(kThresholdFailed + "Incomplete Data from Module ", " ", MsgBox_IconError);
      return;
    case SpeedSample::Taken:
      break;
  }
  SetWord(kWordOffset[row], SpeedPeriod_Normalise(period));
  ShowRow(dlg, row);
}

UiHandle gSpeedThresholdSavedFocus = 0;

const TuningDialog kThresholdDialog{"Vehicle Speed Threshold", 460, 200, kThresholdPage, nullptr, ThresholdFill, nullptr, kThresholdIdExit,
                           &gSpeedThresholdSavedFocus};

}  // namespace

uint16_t SpeedPeriod_Normalise(uint16_t period) {
  if (period == 0) return 65535;
  return period < 30 ? uint16_t{30} : period;
}

void SpeedThreshold_FillList(UiHandle dlg, int id) {
  Ui_ComboSetExtendedUi(dlg, id, true);
  for (const char* t : kEntryText) Ui_ListAdd(dlg, id, t);
}

intptr_t SpeedThreshold_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) SpeedThreshold_FillList(dlg, kThresholdIdList);
  if (ev.msg == UiMsg_Command) {
    if (ev.id == kThresholdIdList) {
      if (ev.code == UiCode_CloseUp) {
        Output() = static_cast<uint8_t>(Ui_ListSelected(dlg, kThresholdIdList) + 1);
        IoLogic_SpeedThresholdCaption(dlg);
      }
      return 0;
    }
    if (ev.id == kIdCaptureMax || ev.id == kIdCaptureSpd) {
      if (TuningFrame_Clicked(ev)) Capture(dlg, ev.id == kIdCaptureMax ? kMaxHzRow : kThreshRow);
      return 0;
    }
  }
  return TuningFrame_Handle(dlg, kThresholdDialog, ev);
}

int SpeedThreshold_Screen(UiHandle parent) { return TuningFrame_Show(parent, kThresholdDialog, SpeedThreshold_ScreenCB); }
