// "Mast Limit Parameters" and the "Tilt Limit Parameters" screen its New
// "Enable Tilt Limit" box opens: the New mast limit and tilt limit settings
// of the shift-lock module, beside the Current ones. Nothing is sent to the
// module and no file is written; every edit goes into gTessNew as its box
// loses the focus.
//
// Mast limit, New edits (clipped silently; the ms fields are rounded half
// to even and kept whole):
//   limits Hi/Lo, compensations, qualification [V]   0 .. 5
//   set, reset, horn on/off, crest window [ms]       10 .. 655350
//   APPS1 clip [V]   between the APPS1 idle and wide-open voltages, whichever
//                    is higher; APPS2 then follows it (Input_Apps2_From_Apps1)
//   APPS2 clip [V]   between the APPS2 calibration voltages; APPS1 stays
//   filter taps      16, 28, 32 or 37 (another stored count shows as 32)
// Opening shows the Current values clipped into the same ranges (APPS clips
// 0..5) without storing them, and clips the New values as typed ones are
// clipped.
//
// Tilt limit, New edits (commas of "1,234" are ignored):
//   weights [V] 0 .. 5, override time [s] 0.01 .. 655, trip counter 0 ..
//   65535 (rounded half to even). Opening clips nothing.
#include "screens/features/feature_dialog.h"
#include "screens/features/tessarin_screens.h"
#include "settings/shared_inputs.h"
#include "settings/tess_settings.h"

#define TESS(m) PAGE_TWIN(gTessCur, gTessNew, m)

namespace {

constexpr int C(int newId) { return newId + kMastLimitCurOffset; }

// ---- Mast limit ----

enum MastLimitOther : int {
  IDC_ML_Title = 0x780, IDC_ML_CurFrame, IDC_ML_NewFrame, IDC_ML_CurQual, IDC_ML_NewQual, IDC_ML_CurFilter,
  IDC_ML_NewFilter, IDC_ML_CurApps1Cap, IDC_ML_CurApps2Cap, IDC_ML_NewApps1Cap, IDC_ML_NewApps2Cap,
  IDC_ML_CurClipCap, IDC_ML_NewClipCap,
};

// clang-format off
const FeatureRow kMastRows[] = {
  {C(IDC_ML_HiV),       IDC_ML_HiV,       UiKind_Edit,     "Mast Load Limit Hi  [V]",        30},
  {C(IDC_ML_LoV),       IDC_ML_LoV,       UiKind_Edit,     "Mast Load Limit Lo  [V]",        47},
  {C(IDC_ML_HiSetMs),   IDC_ML_HiSetMs,   UiKind_Edit,     "Mast Load Hi Set Time  [mS]",    64},
  {C(IDC_ML_LoResetMs), IDC_ML_LoResetMs, UiKind_Edit,     "Mast Load Lo Reset Time  [mS]",  81},
  {C(IDC_ML_HornOnMs),  IDC_ML_HornOnMs,  UiKind_Edit,     "Horn ON Time  [mS]",             98},
  {C(IDC_ML_HornOffMs), IDC_ML_HornOffMs, UiKind_Edit,     "Horn OFF Time  [mS]",            115},
  {C(IDC_ML_DynOn),     IDC_ML_DynOn,     UiKind_CheckBox, "Enable Dynamic Mast Pressure Compensation", 134},
  {C(IDC_ML_DynV),      IDC_ML_DynV,      UiKind_Edit,     "Dynamic Mast Pressure Comp  [V]", 149},
  {C(IDC_ML_UpperOn),   IDC_ML_UpperOn,   UiKind_CheckBox, "Enable Upper Mast Pressure Compensation", 168},
  {C(IDC_ML_UpperV),    IDC_ML_UpperV,    UiKind_Edit,     "Upper Mast Pressure Comp  [V]",  183},
  {C(IDC_ML_Apps1Clip), IDC_ML_Apps1Clip, UiKind_Edit,     "",                               224, 88},
  {C(IDC_ML_Apps2Clip), IDC_ML_Apps2Clip, UiKind_Edit,     "",                               224},
  {C(IDC_ML_QualV),     IDC_ML_QualV,     UiKind_Edit,     "Mast Load Qualification  [V]",   241},
  {C(IDC_ML_WindowMs),  IDC_ML_WindowMs,  UiKind_Edit,     "Load Crest Detect Window  [mS]", 257},
  {C(IDC_ML_Taps16),    IDC_ML_Taps16,    UiKind_Radio,    "16-Tap Filter",                  297, 12, 80},
  {C(IDC_ML_Taps28),    IDC_ML_Taps28,    UiKind_Radio,    "28-Tap Filter",                  297, 97, 80},
  {C(IDC_ML_Taps32),    IDC_ML_Taps32,    UiKind_Radio,    "32-Tap Filter",                  313, 12, 80},
  {C(IDC_ML_Taps37),    IDC_ML_Taps37,    UiKind_Radio,    "37-Tap Filter",                  313, 97, 80},
  {C(IDC_ML_TiltOn),    IDC_ML_TiltOn,    UiKind_CheckBox, "Enable Tilt Limit",              345},
};
// clang-format on
constexpr FeatureLayout kMastLayout{5, 305, 4, 128, 135, 45, 0, 0x900};

const std::vector<PageControl> kMastControls = Feature_Controls(kMastLayout, kMastRows, std::vector<PageControl>{
  {IDC_ML_Title, UiKind_Label, UiS_Center, "Mast Limit Parameters", 150, 3, 195, 13, 0, PageColors_RedOnPage},
  {IDC_ML_CurFrame, UiKind_GroupBox, 0, "Current Settings", 5, 17, 185, 357, 0, PageColors_Page},
  {IDC_ML_NewFrame, UiKind_GroupBox, 0, "New Settings", 305, 17, 185, 357, 0, PageColors_Page},
  {IDC_ML_CurQual, UiKind_GroupBox, 0, "Mast Load Qualification", 9, 201, 177, 74, 0, PageColors_Page},
  {IDC_ML_NewQual, UiKind_GroupBox, 0, "Mast Load Qualification", 309, 201, 177, 74, 0, PageColors_Page},
  {IDC_ML_CurFilter, UiKind_GroupBox, 0, "Mast Pressure Sensor Filter Settings", 9, 283, 177, 48, 0, PageColors_Page},
  {IDC_ML_NewFilter, UiKind_GroupBox, 0, "Mast Pressure Sensor Filter Settings", 309, 283, 177, 48, 0, PageColors_Page},
  {IDC_ML_CurApps1Cap, UiKind_Label, UiS_Center, "Apps1", 93, 215, 45, 8, 0, PageColors_Page},
  {IDC_ML_CurApps2Cap, UiKind_Label, UiS_Center, "Apps2", 140, 215, 45, 8, 0, PageColors_Page},
  {IDC_ML_NewApps1Cap, UiKind_Label, UiS_Center, "Apps1", 393, 215, 45, 8, 0, PageColors_Page},
  {IDC_ML_NewApps2Cap, UiKind_Label, UiS_Center, "Apps2", 440, 215, 45, 8, 0, PageColors_Page},
  {IDC_ML_CurClipCap, UiKind_Label, UiS_Right, "Throttle Clipp  [V]", 9, 226, 80, 10, 0, PageColors_Page},
  {IDC_ML_NewClipCap, UiKind_Label, UiS_Right, "Throttle Clipp  [V]", 309, 226, 80, 10, 0, PageColors_Page},
});

void EditMs(UiHandle dlg, const PageField& f, Real typed);
void EditApps1(UiHandle dlg, const PageField& f, Real typed);
void EditApps2(UiHandle dlg, const PageField& f, Real typed);

// Row indices of kMastFields.
enum : size_t { kMlDynOn = 6, kMlDynV, kMlUpperOn, kMlUpperV, kMlApps1, kMlApps2, kMlTaps16 = 14, kMlTiltOn = 18 };

// clang-format off
const PageField kMastFields[] = {
  {PageF_Number, C(IDC_ML_HiV),       IDC_ML_HiV,       TESS(MastLimitLoadLimitHiV),        "####0.000", 0.0, 5.0},
  {PageF_Number, C(IDC_ML_LoV),       IDC_ML_LoV,       TESS(MastLimitLoadLimitLoV),        "####0.000", 0.0, 5.0},
  {PageF_Number, C(IDC_ML_HiSetMs),   IDC_ML_HiSetMs,   TESS(MastLimitLoadLimitHiSetTimeMs), "#####0.00", 10, 655350, nullptr, EditMs},
  {PageF_Number, C(IDC_ML_LoResetMs), IDC_ML_LoResetMs, TESS(MastLimitLoadLimitLoResetTimeMs), "#####0.00", 10, 655350, nullptr, EditMs},
  {PageF_Number, C(IDC_ML_HornOnMs),  IDC_ML_HornOnMs,  TESS(MastLimitWarningHornONTimeMs), "#####0.00", 10, 655350, nullptr, EditMs},
  {PageF_Number, C(IDC_ML_HornOffMs), IDC_ML_HornOffMs, TESS(MastLimitWarningHornOFFTimeMs), "#####0.00", 10, 655350, nullptr, EditMs},
  {PageF_Flag,   C(IDC_ML_DynOn),     IDC_ML_DynOn,     TESS(MastLimitDynamicMastPressureCompensation2)},
  {PageF_Number, C(IDC_ML_DynV),      IDC_ML_DynV,      TESS(MastLimitDynamicMastPressureCompensation), "#####0.000", 0.0, 5.0},
  {PageF_Flag,   C(IDC_ML_UpperOn),   IDC_ML_UpperOn,   TESS(MastLimitUpperMastPressureCompensationTu)},
  {PageF_Number, C(IDC_ML_UpperV),    IDC_ML_UpperV,    TESS(MastLimitUpperMastPressureCompensationV), "#####0.000", 0.0, 5.0},
  {PageF_Number, C(IDC_ML_Apps1Clip), IDC_ML_Apps1Clip, TESS(MastLimitApps1ClipVoltageV),   "####0.000", 0.0, 5.0, nullptr, EditApps1},
  {PageF_Number, C(IDC_ML_Apps2Clip), IDC_ML_Apps2Clip, TESS(MastLimitApps2ClipVoltageV),   "####0.000", 0.0, 5.0, nullptr, EditApps2},
  {PageF_Number, C(IDC_ML_QualV),     IDC_ML_QualV,     TESS(MastLimitMeasurementQualificationVoltage), "####0.000", 0.0, 5.0},
  {PageF_Number, C(IDC_ML_WindowMs),  IDC_ML_WindowMs,  TESS(MastLimitMeasurementQualificationWindowM), "#####0.00", 10, 655350, nullptr, EditMs},
  Page_Option(C(IDC_ML_Taps16), IDC_ML_Taps16, TESS(MastLimitMastPressureFilterTaps), 16),
  Page_Option(C(IDC_ML_Taps28), IDC_ML_Taps28, TESS(MastLimitMastPressureFilterTaps), 28),
  Page_Option(C(IDC_ML_Taps32), IDC_ML_Taps32, TESS(MastLimitMastPressureFilterTaps), 32),
  Page_Option(C(IDC_ML_Taps37), IDC_ML_Taps37, TESS(MastLimitMastPressureFilterTaps), 37),
  {PageF_Flag,   C(IDC_ML_TiltOn),    IDC_ML_TiltOn,    TESS(TiltLimitTurnedON)},
};
// clang-format on
const PageDecl kMastLimit = Feature_Decl(kMastControls, kMastFields);

void EditMs(UiHandle dlg, const PageField& f, Real typed) {
  // Clipped before it is rounded, so that a huge number ends at the limit.
  Page_StoreNew(dlg, kMastLimit, f, static_cast<Real>(Real_RoundEven(Page_Clip(f, typed))));
}

void EditApps1(UiHandle dlg, const PageField& f, Real typed) {
  Feature_TakeApps1(dlg, kMastLimit, f, kMastFields[kMlApps2], typed);  // APPS2 = Input_Apps2_From_Apps1(APPS1)
}
void EditApps2(UiHandle dlg, const PageField& f, Real typed) {
  Feature_TakeApps2(dlg, kMastLimit, f, typed);
}

// A compensation value: shown while its flag is on, else "N/A" and greyed
// (the stored value stays).
void ShowCompensation(const PageColumn& col, size_t flagRow) {
  const bool on = col.Field(flagRow).Get() != 0;
  col.Enable(flagRow + 1, on);
  if (on)
    col.Show(flagRow + 1);
  else
    col.NA(flagRow + 1);
}

void ShowMastColumn(UiHandle dlg, PageSide side) {
  const PageColumn col{dlg, kMastLimit, side};
  for (size_t r = 0; r < kMastLimit.FieldCount; ++r) {
    const PageField& f = kMastFields[r];
    if (f.Kind != PageF_Number) continue;
    const PageRef& ref = col.Field(r);
    if (side == PageSide_New && r == kMlApps1)
      ref.Set(Feature_ClipBetween(ref.Get(), gIdleApps1V, gWOTApps1V));
    else if (side == PageSide_New && r == kMlApps2)
      ref.Set(Feature_ClipBetween(ref.Get(), gIdleApps2V, gWOTApps2V));
    else
      ref.Set(Feature_Clip(ref.Get(), f.Lo.Get(), f.Hi.Get()));
  }
  Page_ShowColumn(dlg, kMastLimit, side);
  ShowCompensation(col, kMlDynOn);
  ShowCompensation(col, kMlUpperOn);
  // A count of no option shows as 32 taps and stays stored until one is chosen.
  const int32_t taps = static_cast<int32_t>(col.Field(kMlTaps16).Get());
  if (taps != 16 && taps != 28 && taps != 32 && taps != 37) col.Check(kMlTaps16 + 2, true);
}

}  // namespace

intptr_t MastLimit_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: {
      // The Current column is shown clipped as New is; the Current record
      // keeps what the module sent.
      const TessarinSettings kept = gTessCur;
      ShowMastColumn(dlg, PageSide_Cur);
      gTessCur = kept;
      ShowMastColumn(dlg, PageSide_New);
      break;
    }
    case UiMsg_Command:
      if (ev.id == 2) {
        Ui_EndDialog(dlg, 0);
      } else if (ev.id == IDC_ML_TiltOn) {
        // Only the tilt limit screen changes the flag.
        TiltLimit_Screen(dlg);
        Ui_SetCheck(dlg, IDC_ML_TiltOn, gTessNew.TiltLimitTurnedON != 0);
      } else if (Page_TakeCommand(dlg, kMastLimit, ev) && (ev.id == IDC_ML_DynOn || ev.id == IDC_ML_UpperOn)) {
        ShowCompensation(PageColumn{dlg, kMastLimit, PageSide_New}, ev.id == IDC_ML_DynOn ? kMlDynOn : kMlUpperOn);
      }
      break;
    default: break;
  }
  return 0;
}

int MastLimit_Screen(UiHandle owner) {
  constexpr const char* kMs = "MS Sans Serif";
  return Feature_RunDialog(owner, "Mast Limit Parameters", 495, 376, MastLimit_ScreenCB, kMastLimit,
                           {{IDC_ML_Title, kMs, 12, true}, {IDC_ML_CurFrame, kMs, 10, true},
                            {IDC_ML_NewFrame, kMs, 10, true}, {IDC_ML_CurQual, kMs, 8, true},
                            {IDC_ML_NewQual, kMs, 8, true}, {IDC_ML_CurFilter, kMs, 8, true},
                            {IDC_ML_NewFilter, kMs, 8, true}, {IDC_ML_CurApps1Cap, kMs, 6, false},
                            {IDC_ML_CurApps2Cap, kMs, 6, false}, {IDC_ML_NewApps1Cap, kMs, 6, false},
                            {IDC_ML_NewApps2Cap, kMs, 6, false}});
}

// ---- Tilt limit ----

namespace {

constexpr int T(int newId) { return newId + kTiltLimitCurOffset; }

enum TiltLimitOther : int { IDC_TL_Title = 0x7D8, IDC_TL_CurFrame, IDC_TL_NewFrame };

// clang-format off
const FeatureRow kTiltRows[] = {
  {T(IDC_TL_On),          IDC_TL_On,        UiKind_CheckBox, "Enable Tilt Limit",                 34},
  {T(IDC_TL_NoGoV),       IDC_TL_NoGoV,     UiKind_Edit,     "Tilt Limit NO Go Weight  [V]",      52},
  {T(IDC_TL_GoV),         IDC_TL_GoV,       UiKind_Edit,     "Tilt Limit Go Weight  [V]",         70},
  {T(IDC_TL_DeadHeadV),   IDC_TL_DeadHeadV, UiKind_Edit,     "Tilt Limit Dead Head Load  [V]",    88},
  {T(IDC_TL_StaticV),     IDC_TL_StaticV,   UiKind_Edit,     "Static No Load (Forks up)  [V]",    106},
  {T(IDC_TL_OverrideS),   IDC_TL_OverrideS, UiKind_Edit,     "Tilt Limit Override Time  [S]",     124},
  {IDC_TL_CurOverrideCount, 0,              UiKind_Edit,     "Tilt Limit Override Counter",       142},
  {T(IDC_TL_TripCount),   IDC_TL_TripCount, UiKind_Edit,     "Tilt Limit Override Trip Counter",  160},
};
// clang-format on
constexpr FeatureLayout kTiltLayout{5, 305, 4, 128, 135, 45, 0, 0x940};

const std::vector<PageControl> kTiltControls = Feature_Controls(kTiltLayout, kTiltRows, std::vector<PageControl>{
  {IDC_TL_Title, UiKind_Label, UiS_Center, "Tilt Limit Parameters", 150, 3, 195, 13, 0, PageColors_RedOnPage},
  {IDC_TL_CurFrame, UiKind_GroupBox, 0, "Current Settings", 5, 20, 185, 185, 0, PageColors_Page},
  {IDC_TL_NewFrame, UiKind_GroupBox, 0, "New Settings", 305, 20, 185, 185, 0, PageColors_Page},
});

void EditNoCommas(UiHandle dlg, const PageField& f, Real typed);

// clang-format off
const PageField kTiltFields[] = {
  {PageF_Flag,   T(IDC_TL_On),        IDC_TL_On,        TESS(TiltLimitTurnedON)},
  {PageF_Number, T(IDC_TL_NoGoV),     IDC_TL_NoGoV,     TESS(TiltLimitNoGoWeightV),       "#####0.000", 0.0, 5.0, nullptr, EditNoCommas},
  {PageF_Number, T(IDC_TL_GoV),       IDC_TL_GoV,       TESS(TiltLimitGoWeightV),         "#####0.000", 0.0, 5.0, nullptr, EditNoCommas},
  {PageF_Number, T(IDC_TL_DeadHeadV), IDC_TL_DeadHeadV, TESS(TiltLimitDeadHeadWeightV),   "#####0.000", 0.0, 5.0, nullptr, EditNoCommas},
  {PageF_Number, T(IDC_TL_StaticV),   IDC_TL_StaticV,   TESS(TiltLimitStaticNoLoadWeightV), "#####0.000", 0.0, 5.0, nullptr, EditNoCommas},
  {PageF_Number, T(IDC_TL_OverrideS), IDC_TL_OverrideS, TESS(TiltLimitOverrideTimeS),     "###,##0.00", 0.01, 655.0, nullptr, EditNoCommas},
  {PageF_Number, IDC_TL_CurOverrideCount, 0, PageRef(&gTessCur.TiltLimitOverrideCounter), PageRef(), "###,##0"},
  {PageF_Number, T(IDC_TL_TripCount), IDC_TL_TripCount, TESS(TiltLimitOverrideTripCounter), "###,##0", 0, 65535, nullptr, EditNoCommas},
};
// clang-format on
const PageDecl kTiltLimit = Feature_Decl(kTiltControls, kTiltFields);

void EditNoCommas(UiHandle dlg, const PageField& f, Real /*typed*/) {
  // An integer field is rounded half to even after the clip (PageRef::Set).
  Page_StoreNew(dlg, kTiltLimit, f, Page_Clip(f, Feature_ReadNoCommas(dlg, f.NewId)));
}

// A column's values while its tilt limit is on; "N/A", greyed, while off.
void ShowTiltColumn(UiHandle dlg, PageSide side) {
  const PageColumn col{dlg, kTiltLimit, side};
  const bool on = col.Field(0).Get() != 0;
  col.Check(0, on);
  for (size_t r = 1; r < kTiltLimit.FieldCount; ++r) {
    if (col.Id(r) == 0) continue;
    col.Enable(r, on);
    if (on)
      col.Show(r);
    else
      col.NA(r);
  }
}

}  // namespace

intptr_t TiltLimit_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      ShowTiltColumn(dlg, PageSide_Cur);
      ShowTiltColumn(dlg, PageSide_New);
      break;
    case UiMsg_Command:
      if (ev.id == 2)
        Ui_EndDialog(dlg, 0);
      else if (Page_TakeCommand(dlg, kTiltLimit, ev) && ev.id == IDC_TL_On)
        ShowTiltColumn(dlg, PageSide_New);
      break;
    default: break;
  }
  return 0;
}

int TiltLimit_Screen(UiHandle owner) {
  constexpr const char* kMs = "MS Sans Serif";
  return Feature_RunDialog(owner, "Tilt Limit Parameters", 495, 228, TiltLimit_ScreenCB, kTiltLimit,
                           {{IDC_TL_Title, kMs, 12, true}, {IDC_TL_CurFrame, kMs, 10, true},
                            {IDC_TL_NewFrame, kMs, 10, true}});
}

// The macros stay in this file (the libraries compile as unity files).
#undef TESS
