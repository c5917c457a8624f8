// The receiver screens' shared pieces (receiver_layout.h).
#include "screens/receivers/receiver_layout.h"

#include "foundation/format_mask.h"

// Creates, colours and fills a receiver dialog, then blocks until it closes; beforeShow runs once
// the controls exist, so it can set them up. The rest maps transmit-power codes 1 to 4 to list
// entries and texts, and back.
void Rcvr_RunDialog(UiHandle owner, const std::string& caption, int w, int h, const std::vector<PageControl>& controls,
                    UiHandler handler, void (*beforeShow)(UiHandle dlg)) {
  const UiDialogDef def{caption.c_str(), 0, 0, w, h, UiD_Caption | UiD_SysMenu | UiD_Center, nullptr, 0};
  const UiHandle dlg = Ui_DialogCreate(owner, def, handler);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, controls.data(), controls.size());
  if (beforeShow) beforeShow(dlg);
  Ui_DialogModal(dlg);
}

namespace {
// Both tables run in code order, entry k - 1 for code k, so they must be changed together.
const char* const kListEntries[4] = {"  0 dBm", " -6 dBm", "-12 dBm", "-18 dBm"};
const char* const kCurrentTexts[4] = {"   0 dBm", "  -6 dBm", " -12 dBm", " -18 dBm"};
}  // namespace

void Rf_TxPowerList(UiHandle dlg, int id, int /*count*/) {
  Ui_ComboSetExtendedUi(dlg, id, true);
  for (const char* e : kListEntries) Ui_ListAdd(dlg, id, e);
}

std::string Rf_TxPowerText(int32_t code) {
  if (code >= 1 && code <= 4) return kCurrentTexts[code - 1];
  return Format_Mask(code, "####0", kMaskUnits_ReceiverAccess);
}

// Selecting "-12 dBm", position 2, stores 3; with no selection code 1 is stored and "  0 dBm"
// becomes selected.
void Rf_TxPowerTake(UiHandle dlg, int id, int32_t& code) {
  const int sel = Ui_ListSelected(dlg, id);
  code = sel >= 0 && sel <= 3 ? sel + 1 : 1;
  Ui_ListSelect(dlg, id, code - 1);
}
