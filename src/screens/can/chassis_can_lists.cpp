// The dialect list of the chassis CAN screen: which entries a module is
// offered and the mapping between a dialect code and its list position.
//
// The list keeps the code of every entry it shows. A code maps to the
// position of its own entry, never to one that merely lies where a formula
// would put it: a code the list does not hold (0x102 on a list without the
// "_Alt" dialects, a catalogue code on the truck list) selects nothing, and
// closing the list without a choice keeps the code, so that opening and
// closing the list never changes the dialect.
#include "screens/can/chassis_can_config.h"
#include "screens/can/can_spec_screen.h"
#include "settings/feature_flags.h"
#include "settings/truck_catalogue.h"

namespace {

std::vector<int32_t> sCodes;

void Add(UiHandle dlg, int id, int32_t code, const std::string& text) {
  Ui_ListAdd(dlg, id, text);
  sCodes.push_back(code);
}

void AddDialect(UiHandle dlg, int id, int32_t code, bool plus) {
  const ChassisCanDialectName* d = ChassisCan_DialectName(code);
  if (d == nullptr) return;
  const char* text = plus && d->plus != nullptr ? d->plus : d->plain;
  if (text != nullptr) Add(dlg, id, code, text);
}

}  // namespace

std::string ChassisCan_VehicleText(const VehicleNameRec& r) {
  return r.Brand + " - " + r.Model + " - " + r.Description;
}

void ChassisCan_FillLists(UiHandle dlg, int comboId, int32_t /*mode*/) {
  sCodes.clear();
  Ui_ListClear(dlg, comboId);
  Ui_ComboSetExtendedUi(dlg, comboId, true);
  if (gPfArdo_T6Truck != 0 || gPfArdo_PWMApps != 0) {
    // The truck list.
    if (gPfArdo_AltLandSpeedSAEJ1939 != 0) {
      for (int32_t code : {0x101, 0x102, 0x201, 0x202, 0x301}) AddDialect(dlg, comboId, code, true);
    } else {
      for (int32_t code : {0x101, 0x201, 0x301}) AddDialect(dlg, comboId, code, gPfArdo_CanPlusDialects != 0);
    }
    for (int32_t code : {0x401, 0x501, 0x601}) AddDialect(dlg, comboId, code, false);
    return;
  }
  // The maker list.
  for (int32_t code : {0x6501, 0x6601, 0x6701, 0x6801}) AddDialect(dlg, comboId, code, false);
  for (int32_t code : {0x6901, 0x6A01}) AddDialect(dlg, comboId, code, gPfArdo_CanPlusDialects != 0);
  std::vector<std::string> makers;
  const int32_t count = Truck_Main_Makers(makers);
  std::vector<VehicleNameRec> rows(kVehNameRecCount);
  for (int32_t m = 0; m < count; ++m) {
    const int32_t first = Truck_Maker_To_Code(makers[static_cast<size_t>(m)]) + 1;
    const int32_t n = Truck_Model_Tables(first, gVehSpeedParams, gVehFnrParams, rows, -1);
    for (int32_t r = 0; r < n; ++r) Add(dlg, comboId, first + r, ChassisCan_VehicleText(rows[static_cast<size_t>(r)]));
  }
}

const std::vector<int32_t>& ChassisCan_ListCodes() { return sCodes; }

int ChassisCan_CodeToPosition(int32_t code) {
  if (code >= kTruckCatalogueFirst) gChassisCanMakerName = Truck_Code_To_Maker(code);
  for (size_t i = 0; i < sCodes.size(); ++i)
    if (sCodes[i] == code) return static_cast<int>(i) + 1;
  return 0;
}

int32_t ChassisCan_PositionToCode(int position, int32_t code) {
  if (position < 1 || static_cast<size_t>(position) > sCodes.size()) return code;
  const int32_t chosen = sCodes[static_cast<size_t>(position - 1)];
  if (chosen >= kTruckCatalogueFirst) gChassisCanMakerName = Truck_Code_To_Maker(chosen);
  return chosen;
}
