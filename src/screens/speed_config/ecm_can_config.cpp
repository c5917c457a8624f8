/*
 * Runs the dialog that switches the ECM CAN link and chooses its device type. Edits are collected
 * in working values, gArdoCur and gIoOptions, and LoadChanges copies them to gArdoNew and
 * gIoOptionsNew; the receiver box is bound straight to New. Choosing a type also refills the bus
 * set-up from the device's bit-rate record and refreshes the speed line. The callback handles its
 * own controls and hands the remaining events to the shared tuning frame. The type list must be
 * filled before EcmCanFill selects an entry in it.
 */
#include "screens/speed_config/ecm_can_config.h"

#include <string>

#include "app/pages/confirm_boxes.h"
#include "foundation/format_mask.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/can_tables.h"

namespace {

constexpr size_t kBusSetUp = 10;       // gIoOptions bytes 10..19: bit rate and timing
constexpr size_t kBusSetUpBytes = 10;

// clang-format off
const PageControl kEcmCanControls[] = {
    Tf_NewCheck(IDC_ECMCAN_Receiver, "Ardo1 Receiver CAN ON", 30, 38, 140),
    Tf_NewCheck(IDC_ECMCAN_On, "ECM CAN ON", 40, 78, 80),
    Tf_Note(IDC_ECMCAN_Speed, "CAN Speed: 500  [kbit/S]", 140, 78, 140, 10, 3),
    Tf_Note(0x1774, "ECM CAN Type", 40, 96, 100, 10),
    {IDC_ECMCAN_Type, UiKind_Combo, UiS_TabStop, "", 40, 108, 110, 90, 1},
    Tf_Button(IDC_ECMCAN_Load, "Load Changes", 20, 184, 70, 20),
    Tf_Button(IDC_ECMCAN_Exit, "Exit", 234, 184, 70, 20),
    Tf_Note(0x1776, "NOTE:  Selecting Ardo1 Receiver CAN && ECM CAN puts both on the same CAN bus", 20, 140, 284,
            22, 3),
    Tf_Frame(0x1779, 20, 58, 284, 72),
    Tf_Header(0x177A, "ECM CAN Config", 20, 58, 284, 10, PageColors_SectionRose),
    Tf_Band(0x177B, 0, 0, 324, 22),
    Tf_Title(0x1770, "ECM CAN Config", 0, 2, 324, 18),
    Tf_Band(0x177C, 0, 177, 324, 33),
    Tf_Band(0x177D, 0, 0, 3, 210), Tf_Band(0x177E, 321, 0, 3, 210),
};
const PageField kEcmCanFields[] = {
    {PageF_Flag, 0, IDC_ECMCAN_Receiver, {}, PageRef(&gArdoNew.Xds2ConfigQuillZoneCANOn)},
};
// clang-format on

const PageDecl kEcmCanPage = Page_Decl(kEcmCanControls, kEcmCanFields);

// Returns a reference because the list handler assigns the chosen type through it.
int32_t& WorkingType() { return gArdoCur.Xds2CustomerECMCANCustomerECMCANType; }

// The low byte comes first: bytes 0xF4 and 0x01 give 0x01F4, which is 500.
uint16_t WorkingBitRate() { return static_cast<uint16_t>(gIoOptions[kBusSetUp] | (gIoOptions[kBusSetUp + 1] << 8)); }

// The bus set-up of the working type into the working record: the bit
// rate and timing (bytes 10-17); bytes 18 and 19 stay as they are.
void TakeBusSetUp() {
  CanBitRateRecord rec{};
  CanDevice_BitRate(WorkingType(), rec);
  for (size_t i = 0; i < rec.size(); ++i) gIoOptions[kBusSetUp + i] = rec[i];
}

void ShowSpeed(UiHandle dlg) {
  Ui_SetText(dlg, IDC_ECMCAN_Speed, "CAN Speed: " + Format_Mask(WorkingBitRate(), "####") + "  [kbit/S]");
}

// The opening shows the working ECM CAN switch and the New type, a type
// outside 1 to 6 brought into range in New (then the working bus set-up is
// taken again from the working type). The working type READ left keeps its
// value until the user chooses one.
void EcmCanFill(UiHandle dlg) {
  const PageColumn c{dlg, kEcmCanPage, PageSide_New};
  // Row 0 is the receiver box, the only entry in the field table; the other controls are set by
  // hand below.
  c.Show(0);
  Ui_SetCheck(dlg, IDC_ECMCAN_On, (gIoOptions[0] & 1u) != 0);
  int32_t& type = gArdoNew.Xds2CustomerECMCANCustomerECMCANType;
  // The limits match the six list entries, so type - 1 is a valid index: a type of 0 becomes 1
  // (index 0) and 9 becomes 6 (index 5).
  if (type < 1 || type > 6) {
    type = type < 1 ? 1 : 6;
    TakeBusSetUp();
  }
  Ui_ListSelect(dlg, IDC_ECMCAN_Type, type - 1);
  ShowSpeed(dlg);
}

void LoadChanges(UiHandle dlg) {
  ArdoSettings &w = gArdoCur, &n = gArdoNew;
  n.Xds2CustomerECMCANCustomerECMCANOn = w.Xds2CustomerECMCANCustomerECMCANOn;
  // Replaces bit 0 alone. With 0xA6 in New and the working bit set, the result is 0xA7.
  gIoOptionsNew[0] = static_cast<uint8_t>((gIoOptionsNew[0] & 0xFEu) | (gIoOptions[0] & 1u));
  n.Xds2CustomerECMCANCustomerECMCANType = w.Xds2CustomerECMCANCustomerECMCANType;
  // The type and its bus set-up are copied together, so that New does not pair one device with the
  // timing of another.
  for (size_t i = 0; i < kBusSetUpBytes; ++i) gIoOptionsNew[kBusSetUp + i] = gIoOptions[kBusSetUp + i];
  Show_Load_Changes_Complete(dlg);
}

UiHandle gEcmCanSavedFocus = 0;

const TuningDialog kEcmCanDialog{"ECM CAN Config", 324, 210, kEcmCanPage, nullptr, EcmCanFill, nullptr, IDC_ECMCAN_Exit,
                           &gEcmCanSavedFocus};

}  // namespace

void EcmCan_Config_FillList(UiHandle dlg, int id) {
  Ui_ComboSetExtendedUi(dlg, id, true);
  // Adding the codes in rising order fixes index = code - 1, which both EcmCanFill and the list
  // handler rely on.
  for (int code = 1; code <= 6; ++code) Ui_ListAdd(dlg, id, CanDevice_Name(code) + " - ECM CAN");
}

intptr_t EcmCan_Config_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) EcmCan_Config_FillList(dlg, IDC_ECMCAN_Type);
  if (ev.msg == UiMsg_Command) {
    switch (ev.id) {
      case IDC_ECMCAN_On: {
        const bool on = Ui_GetCheck(dlg, IDC_ECMCAN_On);
        // The switch is held twice, in this bit and in gArdoCur. Both must change together, as
        // LoadChanges copies each to its own place.
        gIoOptions[0] = static_cast<uint8_t>((gIoOptions[0] & 0xFEu) | (on ? 1u : 0u));
        gArdoCur.Xds2CustomerECMCANCustomerECMCANOn = on ? 1 : 0;
        return 0;
      }
      case IDC_ECMCAN_Type:
        // Acts when the list closes, not on each move through it. Index 2 gives type 3; with
        // nothing selected the type stays, and its set-up is taken again.
        if (ev.code == UiCode_CloseUp) {
          const int chosen = Ui_ListSelected(dlg, IDC_ECMCAN_Type);
          if (chosen >= 0) WorkingType() = chosen + 1;
          TakeBusSetUp();
          ShowSpeed(dlg);
        }
        return 0;
      case IDC_ECMCAN_Load:
        if (TuningFrame_Clicked(ev)) LoadChanges(dlg);
        return 0;
      default: break;
    }
  }
  return TuningFrame_Handle(dlg, kEcmCanDialog, ev);
}

int EcmCan_Config_Screen(UiHandle owner) { return TuningFrame_Show(owner, kEcmCanDialog, EcmCan_Config_ScreenCB); }
