// "APPS Output Map" (apps_calc.h), 218 x 185: output mapping on or off and
// the four output voltages, each taken when its box loses the focus.
//
//   box            field                 range
//   0x643 / 0x645  output WOT / idle 1   0.2 .. gInputFullScale
//   0x644 / 0x646  output WOT / idle 2   0.1 .. gInputFullScale
// With "Enable 0  [V] Idle" set in the calculator the minimum is 0 (only a
// negative value is raised). "COPY INPUT MAP" copies the input voltages as
// they are.
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "screens/speed_tuning/apps_calc.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/input_range.h"
#include "settings/scaling_state.h"
#include "settings/shared_inputs.h"

namespace {

constexpr int IDC_OM_MappingOn = 0x642;
constexpr int IDC_OM_Copy = 0x64B;
constexpr int IDC_OM_Exit = 0x652;

// clang-format off
const PageControl kAppsCalcMapControls[] = {
    Tf_Band(0x64E, 0, 155, 218, 30),
    Tf_NewCheck(IDC_OM_MappingOn, "Turn ON APPS Mapping", 27, 35, 100),
    Tf_NewBox(0x643, 144, 54),
    Tf_NewBox(0x644, 144, 69),
    Tf_NewBox(0x645, 144, 98),
    Tf_NewBox(0x646, 144, 113),
    {IDC_OM_Copy, UiKind_Button, UiS_Center | UiS_VCenter, "COPY INPUT MAP", 10, 160, 100, 20, 2},
    Tf_Button(IDC_OM_Exit, "Exit", 138, 160),
    Tf_Label(0x647, "WOT APPS1  (Output Map)  [V]", 24, 56),
    Tf_Label(0x649, "Idle APPS1  (Output Map)  [V]", 24, 100),
    Tf_Label(0x64A, "Idle APPS2  (Output Map)  [V]", 24, 115),
    Tf_Label(0x648, "WOT APPS2  (Output Map)  [V]", 24, 71),
    Tf_Frame(0x64C, 12, 12, 194, 126),
    Tf_Header(0x64D, "Apps Output Map", 12, 12, 194),
    Tf_Band(0x64F, 0, 0, 218, 3),
    Tf_Band(0x650, 0, 0, 3, 185),
    Tf_Band(0x651, 215, 0, 3, 185),
};

void TakeVolts(UiHandle dlg, const PageField& f, Real typed);

const PageField kAppsCalcMapFields[] = {
    {PageF_Flag,   0, IDC_OM_MappingOn, {}, PageRef(&gXds1APPSOutputMappingTurnedONEnabled)},
    {PageF_Number, 0, 0x643, {}, PageRef(&gOutputWOTApps1V),  "#0.000", 0.2, &gInputFullScale, nullptr, TakeVolts},
    {PageF_Number, 0, 0x644, {}, PageRef(&gOutputWOTApps2V),  "#0.000", 0.1, &gInputFullScale, nullptr, TakeVolts},
    {PageF_Number, 0, 0x645, {}, PageRef(&gOutputIdleApps1V), "#0.000", 0.2, &gInputFullScale, nullptr, TakeVolts},
    {PageF_Number, 0, 0x646, {}, PageRef(&gOutputIdleApps2V), "#0.000", 0.1, &gInputFullScale, nullptr, TakeVolts},
};
// clang-format on

const PageDecl kDecl = Page_Decl(kAppsCalcMapControls, kAppsCalcMapFields);

void TakeVolts(UiHandle dlg, const PageField& f, Real v) {
  const Real lo = f.Lo.Get();
  if (v > gInputFullScale)
    v = gInputFullScale;
  else if (gAppsAllowZeroVolt == 0 && v <= lo)
    v = lo;
  else if (gAppsAllowZeroVolt != 0 && v < 0)
    v = 0;
  Page_StoreNew(dlg, kDecl, f, v);
}

void Fill(UiHandle dlg) {
  Page_ShowColumn(dlg, kDecl, PageSide_New);
  gInputFullScale = Input_Full_Scale();
}

const TuningDialog kAppsCalcMapDialog{"APPS Output Map", 218, 185, kDecl, nullptr, Fill, nullptr, IDC_OM_Exit};

}  // namespace

intptr_t AppsOutputMap_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Command && ev.id == IDC_OM_Copy && TuningFrame_Clicked(ev)) {
    gOutputWOTApps1V = gWOTApps1V;
    gOutputWOTApps2V = gWOTApps2V;
    gOutputIdleApps1V = gIdleApps1V;
    gOutputIdleApps2V = gIdleApps2V;
    for (size_t r = 1; r < 5; ++r) Page_ShowField(dlg, kDecl, kAppsCalcMapFields[r], PageSide_New);
  }
  return TuningFrame_Handle(dlg, kAppsCalcMapDialog, ev);
}

int AppsOutputMap_Dlg(UiHandle owner) { return TuningFrame_Show(owner, kAppsCalcMapDialog, AppsOutputMap_Callback); }
