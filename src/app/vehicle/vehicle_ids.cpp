// The vehicle IDs dialog (vehicle_ids.h).
#include "app/vehicle/vehicle_ids.h"

#include "app/pages/page_decl.h"

#include "app/vehicle/vehicle_lists.h"
#include "app/vehicle/vehicle_screens.h"
#include "foundation/number_reader.h"
#include "foundation/real.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/telematics_settings.h"

// Shows the vehicle's identity in a modal dialog and writes each edited box straight into shared
// globals. At opening, OnInit loads part of those globals from gTelemNew when the product has
// telematics, disables the boxes the product does not use and lets ShowNumbers fill the numeric
// ones. When the focus leaves a typed box, TakeBox stores the cut or clamped value and shows it
// again, so closing the dialog rolls nothing back. OnClose copies the identity to gTelemNew only
// while gProgramIdsMark is set.
int32_t gVinFormatOn = 0;

namespace {

constexpr uint32_t kText = UiS_TabStop | UiS_Border | UiS_AutoHScroll;
constexpr uint32_t kNumber = kText | UiS_Right;
constexpr int32_t kTelematicsBit = 0x100;
constexpr size_t kTextMax = 31;

// Makes two rows: a label with id + 0x40 and the edit box itself. The label runs from 40 to 5
// units left of the box: x = 160 gives a width of 115, ending at 155. Other controls must stay
// clear of the label ids this produces.
#define FIELD(id, label, x, y, w, style)                                                               \
  {(id) + 0x40, UiKind_Label, UiS_Right, label, 40, (y) + 2, (x) - 45, 10, 1, PageColors_Page},            \
      {id, UiKind_Edit, style, "", x, y, w, 13, 1}

// The four version boxes need consecutive ids in the order major, minor, vers, rev, because
// ShowNumbers and TakeBox turn id - IDC_VI_Major into the part index.
const PageControl kVehicleIdsControls[] = {
    {IDC_VI_Title, UiKind_Label, UiS_Center, "Settings Info", 0, 0, 430, 14, 6, PageColors_RedOnWhite},
    {0x920, UiKind_Rect, 0, "", 0, 0, 3, 330},
    {0x921, UiKind_Rect, 0, "", 426, 0, 3, 330},
    {0x922, UiKind_Rect, 0, "", 0, 300, 430, 30},
    {IDC_VI_FrameTitle, UiKind_Label, UiS_Center, "Vehicle IDs, Settings Version", 40, 30, 345, 10, 5},
    {IDC_VI_Frame, UiKind_Frame, 0, "", 40, 30, 345, 200},
    FIELD(IDC_VI_Company, "Company", 160, 60, 200, kText),
    FIELD(IDC_VI_Facility, "Facility", 160, 75, 200, kText),
    FIELD(IDC_VI_Vin, "VIN", 160, 90, 200, kText),
    FIELD(IDC_VI_Model, "Vehicle Model", 160, 105, 200, kText),
    FIELD(IDC_VI_FacilityId, "Facility ID", 310, 120, 50, kNumber),
    FIELD(IDC_VI_VehicleId, "Assigned Vehicle ID", 310, 135, 50, kNumber),
    FIELD(IDC_VI_Group, "Assigned Vehicle Group No", 310, 150, 50, kNumber),
    {0x923, UiKind_Label, UiS_Right, "Assigned Settings Version", 40, 197, 140, 10, 1, PageColors_Page},
    {0x914, UiKind_Label, UiS_Center, "Major", 185, 185, 40, 10, 1, PageColors_Page},
    {0x915, UiKind_Label, UiS_Center, "Minor", 230, 185, 40, 10, 1, PageColors_Page},
    {0x916, UiKind_Label, UiS_Center, "Vers", 275, 185, 40, 10, 1, PageColors_Page},
    {0x917, UiKind_Label, UiS_Center, "Rev", 320, 185, 40, 10, 1, PageColors_Page},
    {IDC_VI_Major + 0, UiKind_Edit, kNumber, "", 185, 195, 40, 13, 1},
    {IDC_VI_Major + 1, UiKind_Edit, kNumber, "", 230, 195, 40, 13, 1},
    {IDC_VI_Major + 2, UiKind_Edit, kNumber, "", 275, 195, 40, 13, 1},
    {IDC_VI_Major + 3, UiKind_Edit, kNumber, "", 320, 195, 40, 13, 1},
    {IDC_VI_FormatVin, UiKind_CheckBox, UiS_TabStop, "Format VIN", 45, 215, 180, 10, 1, PageColors_Page},
    {IDC_VI_Program, UiKind_CheckBox, UiS_TabStop, "Program Vehicle IDs, Settings Version", 40, 235, 180, 10, 1,
     PageColors_Page},
    {IDC_VI_Firmware, UiKind_Label, 0, "FirmWare Version:  nnn.nnn.nnn", 40, 260, 160, 10, 1, PageColors_Page},
    {IDC_VI_Exit, UiKind_Button, kPageS_Button, "Exit", 350, 305, 70, 20, 2},
    {IDC_VI_Note, UiKind_Label, 0, "NOTE:  Vehicle ID is not applicable to ECMs without WiFi.", 10, 285, 295, 10, 1,
     PageColors_Page},
};
#undef FIELD

const UiDialogDef kVehicleIdsDlg = {"Settings Info", 0, 0, 429, 330, UiD_Caption | UiD_SysMenu | UiD_Center | UiD_ModalFrame,
                          nullptr, 0};

bool HasTelematics() { return (gProducts & kTelematicsBit) != 0; }

std::string Cut(const std::string& s) { return s.substr(0, kTextMax); }

// Quotes (and dashes when asked) removed, blanks and TABs trimmed.
std::string PlainVin(const std::string& vin, bool dashes) {
  std::string s;
  for (char c : vin)
    if (c != '"' && !(dashes && c == '-')) s += c;
  // Trimming comes after the quotes are gone, so blanks just inside the quotes go too, while
  // blanks within the VIN stay. A text of nothing but blanks must return here, since substr would
  // throw on npos.
  const size_t a = s.find_first_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The leading number of a box, rounded and clamped to low..high.
int64_t BoxNumber(UiHandle dlg, int id, int64_t low, int64_t high) {
  // Clamping happens before the callers narrow the result, so 70000 typed into a 16-bit box
  // becomes 65535 instead of wrapping to 4464.
  return Real_RoundClamped(Number_Read(Ui_GetText(dlg, id)), low, high);
}

// The version box of part i (0 major .. 3 rev) and its byte of
// gSettingsVersion (rev first).
uint8_t& VersionByte(int i) { return gSettingsVersion[3 - i]; }

void ShowNumbers(UiHandle dlg) {
  if (HasTelematics()) {
    Ui_SetText(dlg, IDC_VI_VehicleId, std::to_string(gVehicleIdNo));
    Ui_SetText(dlg, IDC_VI_FacilityId, std::to_string(gVehFacilityId));
  }
  // Relies on OnInit having already disabled the box where no group applies; otherwise the number
  // would overwrite the "xxxxx" shown there.
  if (Ui_IsEnabled(dlg, IDC_VI_Group)) Ui_SetText(dlg, IDC_VI_Group, std::to_string(gGroupId));
  for (int i = 0; i < 4; ++i) Ui_SetText(dlg, IDC_VI_Major + i, std::to_string(VersionByte(i)));
}

void OnInit(UiHandle dlg) {
  const int telematicsBoxes[] = {IDC_VI_Company, IDC_VI_Facility, IDC_VI_Vin, IDC_VI_Model, IDC_VI_FacilityId,
                                 IDC_VI_VehicleId};
  if (HasTelematics()) {
    gCompany = gTelemNew.Company;
    // Dashes are kept here because the tick of "Format VIN" is derived from them two lines below:
    // "AB-CDEF" opens ticked, "ABCDEF" unticked.
    gVehVin = PlainVin(gTelemNew.VINNo, false);
    // Only the low 16 bits are taken, as gVehicleIdNo is stored as a 16-bit number: 0x12345
    // becomes 0x2345.
    gVehicleIdNo = static_cast<uint16_t>(gTelemNew.AssignedVehicleID & 0xFFFF);
    gVinFormatOn = gVehVin.find('-') != std::string::npos ? 1 : 0;
    Ui_SetCheck(dlg, IDC_VI_FormatVin, gVinFormatOn != 0);
    Ui_SetText(dlg, IDC_VI_Company, gCompany);
    Ui_SetText(dlg, IDC_VI_Vin, gVehVin);
    Ui_SetText(dlg, IDC_VI_Facility, gVehFacility);
    Ui_SetText(dlg, IDC_VI_Model, gVehModel);
  } else {
    // Without telematics the boxes only show placeholders; the globals behind them keep their
    // values.
    for (int id : telematicsBoxes) Ui_Enable(dlg, id, false);
    for (int id : {IDC_VI_Company, IDC_VI_Facility, IDC_VI_Vin, IDC_VI_Model}) Ui_SetText(dlg, id, "N/A");
    Ui_SetText(dlg, IDC_VI_VehicleId, "xxxxx");
    Ui_SetText(dlg, IDC_VI_FacilityId, "xxxxxxxxxx");
    Ui_SetCheck(dlg, IDC_VI_FormatVin, false);
  }
  // The group number can be edited with telematics, or without it when the extended data structure
  // flag is 2. This has to be settled before ShowNumbers runs.
  if (!HasTelematics() && gPfArdo_ExtendedDataStructureFlag != 2) {
    Ui_Enable(dlg, IDC_VI_Group, false);
    Ui_SetText(dlg, IDC_VI_Group, "xxxxx");
  }
  ShowNumbers(dlg);
  // Three zero parts count as "version not known" and show the nnn pattern. The array is stored
  // lowest part first, so {5, 3, 1} reads 1.3.5.
  const bool noFirmware = gFirmwareVersion[0] == 0 && gFirmwareVersion[1] == 0 && gFirmwareVersion[2] == 0;
  Ui_SetText(dlg, IDC_VI_Firmware,
             noFirmware ? "FirmWare Version: nnn.nnn.nnn"
                        : "FirmWare Version:  " + std::to_string(gFirmwareVersion[2]) + "." +
                              std::to_string(gFirmwareVersion[1]) + "." + std::to_string(gFirmwareVersion[0]));
  Ui_SetCheck(dlg, IDC_VI_Program, gProgramIdsMark != 0);
}

void TakeBox(UiHandle dlg, int id) {
  switch (id) {
    case IDC_VI_Company: gCompany = Cut(Ui_GetText(dlg, id)); Ui_SetText(dlg, id, gCompany); break;
    case IDC_VI_Facility: gVehFacility = Cut(Ui_GetText(dlg, id)); Ui_SetText(dlg, id, gVehFacility); break;
    case IDC_VI_Model: gVehModel = Cut(Ui_GetText(dlg, id)); Ui_SetText(dlg, id, gVehModel); break;
    case IDC_VI_Vin:
      // Stripping comes first, so that typed dashes neither use up the 31 characters nor get
      // counted into the groups of four. The dashes added by the formatting may make the result
      // longer than 31.
      gVehVin = Vin_Format(gVinFormatOn, Cut(PlainVin(Ui_GetText(dlg, id), true)));
      Ui_SetText(dlg, id, gVehVin);
      break;
    case IDC_VI_FacilityId: gVehFacilityId = static_cast<uint32_t>(BoxNumber(dlg, id, 0, 65535)); break;
    case IDC_VI_VehicleId:
      // The opening takes the ID from the telematics New settings: a typed
      // ID goes there too, so that the next opening gives it back instead
      // of the one it replaced (which PROGRAM would then write again).
      gVehicleIdNo = static_cast<uint16_t>(BoxNumber(dlg, id, 0, 65535));
      if (HasTelematics()) gTelemNew.AssignedVehicleID = gVehicleIdNo;
      break;
    case IDC_VI_Group: gGroupId = static_cast<uint16_t>(BoxNumber(dlg, id, 0, 65535)); break;
    default:
      if (id >= IDC_VI_Major && id <= IDC_VI_Major + 3) {
        const int i = id - IDC_VI_Major;
        // The major part starts at 1 and the others at 0, so 0 typed as major becomes 1, and 300
        // in any part becomes 255.
        VersionByte(i) = static_cast<uint8_t>(BoxNumber(dlg, id, i == 0 ? 1 : 0, 255));
      }
      break;
  }
  // The switch only stores the numbers; these lines put the stored value back into the box, so the
  // user sees the effect of rounding and clamping.
  if (id == IDC_VI_FacilityId) Ui_SetText(dlg, id, std::to_string(gVehFacilityId));
  if (id == IDC_VI_VehicleId) Ui_SetText(dlg, id, std::to_string(gVehicleIdNo));
  if (id == IDC_VI_Group) Ui_SetText(dlg, id, std::to_string(gGroupId));
  if (id >= IDC_VI_Major && id <= IDC_VI_Major + 3) Ui_SetText(dlg, id, std::to_string(VersionByte(id - IDC_VI_Major)));
}

void OnClose() {
  if (gProgramIdsMark == 0) return;
  gTelemNew.Company = gCompany;
  gTelemNew.VINNo = gVehVin;
  gTelemNew.AssignedVehicleID = gVehicleIdNo;
  gTelemNew.FacilityName = gVehFacility;
  gTelemNew.VehicleModel = gVehModel;
  // Has to follow the copy above: gTelemNew.VINNo keeps its dashes, from which the next opening
  // recognises the format, while the working VIN goes on without them.
  gVehVin = PlainVin(gVehVin, true);
}

intptr_t VehIds_Program_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: OnInit(dlg); break;
    case UiMsg_Destroy: OnClose(); break;
    case UiMsg_Command:
      if (ev.code == UiCode_KillFocus || ev.code == UiCode_SetFocus) {
        // Page_LeftTyped decides whether a focus change ends an edit; without it, merely passing
        // through a box would store it again.
        if (Page_LeftTyped(dlg, ev)) TakeBox(dlg, ev.id);
      } else if (ev.id == 2 || (ev.id == IDC_VI_Exit && ev.code == UiCode_Clicked)) {
        Ui_EndDialog(dlg, 0);
      } else if (ev.id == IDC_VI_FormatVin && ev.code == UiCode_Clicked) {
        gVinFormatOn = Ui_GetCheck(dlg, IDC_VI_FormatVin) ? 1 : 0;
        // Works from the stored VIN, not from the box. Old dashes are removed first, so ticking
        // twice cannot double them and unticking leaves the plain VIN.
        gVehVin = Vin_Format(gVinFormatOn, Cut(PlainVin(gVehVin, true)));
        Ui_SetText(dlg, IDC_VI_Vin, gVehVin);
      } else if (ev.id == IDC_VI_Program && ev.code == UiCode_Clicked) {
        // The other tests in this dialog compare the mark with 0 only, so it stays ticked at the
        // next opening as long as it is not zero.
        gProgramIdsMark = Ui_GetCheck(dlg, IDC_VI_Program) ? 0x55 : 0;
      }
      break;
    default: break;
  }
  return 0;
}

}  // namespace

std::string Vin_Format(int32_t formatOn, const std::string& vin) {
  const std::string v = vin.substr(0, kTextMax);
  if (formatOn == 0) return v;
  // The odd characters go in front: 10 characters give r = 2, so "ABCDEFGHIJ" becomes
  // "AB-CDEF-GHIJ". With 8 characters r is 0 and the empty start keeps the first group from
  // getting a leading dash. The input must be free of dashes, as they would be counted like
  // characters.
  const size_t r = v.size() % 4;
  std::string out = v.substr(0, r);
  for (size_t i = r; i < v.size(); i += 4) out += (out.empty() ? "" : "-") + v.substr(i, 4);
  return out;
}

void VehIds_Program_Screen(UiHandle owner) {
  UiHandle dlg =
      VehScreen_Build(owner, kVehicleIdsDlg, VehIds_Program_ScreenCB, kVehicleIdsControls, std::size(kVehicleIdsControls), {IDC_VI_FrameTitle});
  // Recolours the three bare rectangles of the table, and does so before the modal call, which
  // holds until the dialog ends.
  for (int id : {0x920, 0x921, 0x922}) Ui_SetColors(dlg, id, kPageWhite, UiColor_Default);
  Ui_DialogModal(dlg);
}
