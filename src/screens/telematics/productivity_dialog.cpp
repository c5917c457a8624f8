// The "Productivity" dialog (productivity_hour_meter.h).
#include "screens/telematics/productivity_hour_meter.h"
#include "foundation/number_reader.h"
#include "screens/telematics/telem_dialog.h"
#include "settings/telematics_settings.h"

const ProductivityRowIds kProductivityRowIds[9] = {
    {0xBBC, 0xBBE, 0xBC7, 0xBD4}, {0xBBD, 0xBBF, 0xBC8, 0xBD5}, {0xBC0, 0xBC2, 0xBC9, 0xBD6},
    {0xBC1, 0xBC3, 0xBCA, 0xBD7}, {0xBC4, 0xBC5, 0xBCB, 0xBD8}, {0xBCC, 0xBD9, 0xBCD, 0xBDA},
    {0xBCE, 0xBE0, 0xBCF, 0xBDB}, {0xBD0, 0xBDC, 0xBD1, 0xBDD}, {0xBD2, 0xBDE, 0xBD3, 0xBDF},
};

namespace {

constexpr int kProductivityDx = 320;
const ProductivityRowIds* const R = kProductivityRowIds;

const TelemFrame kProductivityFrame = {"Productivity", 560, 277, 240, 0xBEA, {0xBE6, 0xBE9, 0xBE7, 0xBE8}, 0xBB9,
                           "Productivity", 28, {0xBE4, 0xBE5}, {10, 330}, 220, IDC_PROD_Exit, 247};

// A row: the check box at y, w wide, and its value box two units higher.
#define ROW(k, text, y, w)                                       \
  {R[k].CurCheck, R[k].NewCheck, Twin_Check, text, 350, y, w, 10}, \
      {R[k].CurValue, R[k].NewValue, Twin_Value, "", 495, (y) - 2, 40, 13}
// clang-format off
const TwinControl kProductivityTwins[] = {
  ROW(0, "Engine Off Time  [min]", 50, 120),
  ROW(1, "Engine ON Time  [min]", 65, 120),
  ROW(2, "Engine Idle Time  [min]", 91, 120),
  ROW(3, "Above Idle Time  [min]", 106, 120),
  ROW(4, "Gear Engaged Time  [min]", 121, 120),
  ROW(5, "No of Throttle Ops  [Counts]", 152, 130),
  ROW(6, "No of Gear Changes  [Counts]", 167, 136),
  ROW(7, "No of Service Brake Ops  [Counts]", 182, 142),
  ROW(8, "No of Mast Ops  [Counts]", 197, 130),
  {0xBEC, 0xBE2, Twin_Heading, "Productivity Parameters", 330, 28, 220, 10},
  {0xBE1, 0xBE3, Twin_Frame, "", 330, 28, 220, 237},
};
// clang-format on
#undef ROW

const PageControl kNote[] = {
    {0xBC6, UiKind_Label, 0, "Note:  Operator Logout Resets productivity counters/timers.", 340, 240, 200, 20, 1,
     PageColors_Page},
};

// Rows 2k (the switch) and 2k + 1 (its value) of row k; the switch of row
// k is bit 8 - k of the module's productivity word.
void TakeValue(UiHandle page, const PageField& f, Real typed);
#define TELEM(m) PAGE_TWIN(gTelemCur, gTelemNew, m)
#define ROW(k, flag, value)                                          \
  {PageF_Flag, R[k].CurCheck, R[k].NewCheck, TELEM(flag)},           \
      {PageF_Number, R[k].CurValue, R[k].NewValue, TELEM(value), "#####0", 0, 65535, nullptr, TakeValue}
const PageField kProductivityFields[] = {
    ROW(0, ProductivityFlagBit8, ProductivityEngineOffTimeMin),
    ROW(1, ProductivityFlagBit7, ProductivityEngineOnTimeMin),
    ROW(2, ProductivityFlagBit6, ProductivityEngineAtIdleTimeMi),
    ROW(3, ProductivityFlagBit5, ProductivityEngineAboveIdleTim),
    ROW(4, ProductivityFlagBit4, ProductivityTransmissionInGear),
    ROW(5, ProductivityFlagBit3, ProductivityThrottleOpsCounter),
    ROW(6, ProductivityFlagBit2, ProductivityGearShiftCounter),
    ROW(7, ProductivityFlagBit1, ProductivityFootBrakeCounter),
    ROW(8, ProductivityFlagBit0, ProductivityMastOpsCounter),
};
#undef ROW
#undef TELEM
const PageDecl kProductivityDecl = {nullptr, 0, kProductivityFields, std::size(kProductivityFields), kMaskUnits_Common};

// Every value holds a whole number of minutes or counts.
void TakeValue(UiHandle page, const PageField& f, Real typed) {
  Page_StoreNew(page, kProductivityDecl, f, Telem_WholeIn(typed, 0, 65535));
}

// A value box is greyed while its switch is off.
void EnableValue(UiHandle dlg, size_t row, PageSide side) {
  const PageField& flag = kProductivityFields[2 * row];
  Ui_Enable(dlg, Page_FieldId(kProductivityFields[2 * row + 1], side), Page_FieldRef(flag, side).Get() != 0);
}

intptr_t TeleM_Productivity_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    for (PageSide side : {PageSide_Cur, PageSide_New}) {
      Page_ShowColumn(dlg, kProductivityDecl, side);
      for (size_t k = 0; k < 9; ++k) EnableValue(dlg, k, side);
    }
  } else if (ev.msg == UiMsg_Command && !TelemDialog_Closing(dlg, kProductivityFrame, ev)) {
    // The value boxes are read-only and no tab stops: nothing is typed into
    // them, and the focus reaches one only by a click on it. Its loss then
    // clips a value a settings file brought in out of range, which the
    // page take, taking only what was typed, would never do.
    const PageField* f = Page_FindField(kProductivityDecl, ev.id);
    if (f != nullptr && f->Kind == PageF_Number && ev.id == f->NewId) {
      if (ev.code == UiCode_KillFocus && Ui_IsEnabled(dlg, ev.id))
        TakeValue(dlg, *f, Number_Read(Ui_GetText(dlg, ev.id)));
      return 0;
    }
    Page_TakeCommand(dlg, kProductivityDecl, ev);
    for (size_t k = 0; k < 9; ++k)
      if (ev.id == R[k].NewCheck) EnableValue(dlg, k, PageSide_New);
  }
  return 0;
}

}  // namespace

int32_t TeleM_Productivity_Dialog(UiHandle owner) {
  return TelemDialog_Run(TelemDialog_Create(owner, kProductivityFrame, TeleM_Productivity_Callback, kProductivityTwins, kProductivityDx, kNote));
}
