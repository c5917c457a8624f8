// The "VIN, Vehicle ID, Vehicle Group Input" dialog (vehicle_ids_dialog.h).
#include "screens/telematics/vehicle_ids_dialog.h"

#include "app/pages/page_decl.h"
#include "foundation/program_folders.h"
#include "screens/telematics/telem_dialog.h"
#include "settings/telematics_settings.h"

namespace {

// Edits the vehicle ID, group number and VIN directly in gTelemNew, so closing has nothing to
// store or undo. The two numbers are described by kVehicleIdsFields and handled by the shared page
// code, while the VIN goes through StoreVin, both at opening and after typing. Opening already
// brings the stored values into range, so they can change without any input. gHotKeyScreenOpen2 is
// 1 from Init until Destroy.
constexpr size_t kVinMax = 31;
constexpr uint32_t kNumberBox = UiS_TabStop | UiS_Right | UiS_AutoHScroll | UiS_Border;

// clang-format off
const PageControl kVehicleIdsControls[] = {
  {IDC_VID_VehicleId, UiKind_Edit, kNumberBox, "", 310, 60, 50, 13, 1},
  {IDC_VID_Group, UiKind_Edit, kNumberBox, "", 310, 75, 50, 13, 1},
  {IDC_VID_Vin, UiKind_Edit, UiS_TabStop | UiS_AutoHScroll | UiS_Border, "", 160, 100, 200, 13, 1},
  {IDC_VID_NextId, UiKind_Button, kPageS_Button, "Next ID", 10, 175, 70, 20, 2},
  {IDC_VID_Exit, UiKind_Button, kPageS_Button, "Exit", 350, 175, 70, 20, 2},
  {1502, UiKind_Label, UiS_Center, "Vehicle IDs", 0, 0, 430, 14, 6, PageColors_RedOnWhite},
  {1503, UiKind_Rect, 0, "", 0, 0, 3, 200, 0, PageColors_White},
  {1504, UiKind_Rect, 0, "", 427, 0, 3, 200, 0, PageColors_White},
  {1505, UiKind_Rect, 0, "", 0, 170, 430, 30, 0, PageColors_White},
  {1507, UiKind_Label, UiS_Center, "Unique Vehicle IDs", 40, 30, 345, 10, 5, PageColors_Section},
  {1508, UiKind_Frame, 0, "", 40, 30, 345, 110},
  {1513, UiKind_Label, UiS_Right, "Assigned Vehicle ID", 200, 62, 107, 10, 1, PageColors_Page},
  {1514, UiKind_Label, UiS_Right, "Assigned Vehicle Group No", 200, 77, 107, 10, 1, PageColors_Page},
  {1510, UiKind_Label, UiS_Right, "VIN Number", 50, 102, 107, 10, 1, PageColors_Page},
  {1509, UiKind_Label, 0, "NOTE:  These Parameters may also be entered under: Telematics - WiFi", 5, 155, 295, 10,
   1, PageColors_Page},
};
// clang-format on

const PageField kVehicleIdsFields[] = {
    {PageF_Number, 0, IDC_VID_VehicleId, {}, PageRef(&gTelemNew.AssignedVehicleID), "####0", 1, 65535},
    {PageF_Number, 0, IDC_VID_Group, {}, PageRef(&gTelemNew.AssignedVehicleGroupNo), "####0", 1, 65535},
};
const PageDecl kVehicleIdsDecl = Page_Decl(kVehicleIdsControls, kVehicleIdsFields);

const UiDialogDef kDlg = {"VIN, Vehicle ID, Vehicle Group Input", 0, 0, 429, 200,
                          UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};

void StoreVin(const std::string& typed) {
  // An empty VIN is stored as one blank, so the setting is not left empty; a longer one keeps its
  // first 31 characters.
  gTelemNew.VINNo = typed.empty() ? " " : Telem_Cut(typed, kVinMax);
}

void VehicleIdsOnInit(UiHandle dlg) {
  gHotKeyScreenOpen2 = 1;
  // A stored 0 becomes 1 and 70000 would become 65535, the same limits the field table sets for
  // typed numbers.
  for (const PageField& f : kVehicleIdsFields) Page_StoreNew(dlg, kVehicleIdsDecl, f, Telem_WholeIn(f.New.Get(), 1, 65535));
  StoreVin(gTelemNew.VINNo);
  Ui_SetText(dlg, IDC_VID_Vin, gTelemNew.VINNo);
}

void VehicleIdsOnCommand(UiHandle dlg, const UiEvent& ev) {
  // The page code gets the command first; what it takes, such as edits of the two number boxes,
  // goes no further.
  if (Page_TakeCommand(dlg, kVehicleIdsDecl, ev)) return;
  const bool click = ev.code == UiCode_Clicked || ev.code == UiCode_Accel;
  if (ev.id == IDC_VID_Vin && Page_LeftTyped(dlg, ev)) {
    StoreVin(Ui_GetText(dlg, IDC_VID_Vin));
    // Written back so that the box shows what was stored: after 40 typed characters, the first 31.
    Ui_SetText(dlg, IDC_VID_Vin, gTelemNew.VINNo);
  } else if (ev.id == IDC_VID_NextId && click) {
    // Row 0 of the field table must stay the vehicle ID. The sum is clipped, so at 65535 the
    // button leaves 65535 and does not wrap to 0.
    Page_StoreNew(dlg, kVehicleIdsDecl, kVehicleIdsFields[0], Telem_WholeIn(gTelemNew.AssignedVehicleID + Real(1), 1, 65535));
  }
  // Id 2 closes whatever its code, while Exit needs a click or its accelerator. This test stands
  // apart from the chain above, so it is reached after either branch.
  if ((ev.id == IDC_VID_Exit && click) || ev.id == 2) Ui_EndDialog(dlg, 0);
}

intptr_t VehicleIds_Callback(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: VehicleIdsOnInit(dlg); break;
    case UiMsg_Command: VehicleIdsOnCommand(dlg, ev); break;
    // Cleared on Destroy and not at Exit, so each way of closing resets it.
    case UiMsg_Destroy: gHotKeyScreenOpen2 = 0; break;
    default: break;
  }
  return 0;
}

}  // namespace

int32_t VehicleIds_Dialog(UiHandle owner) {
  UiHandle dlg = Ui_DialogCreate(owner, kDlg, VehicleIds_Callback);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, kVehicleIdsDecl);
  return TelemDialog_Run(dlg);
}
