// "User Access Authority" (access_dialogs.h).
#include <vector>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "screens/access/access_dialogs.h"
#include "settings/access_settings.h"

namespace {

// Shows and edits 29 access codes in one modal dialog, each box writing straight to its settings
// field when it is left. A box's index ties everything together: it selects the field in kCodes,
// gives the control id through BoxId, and matches the order in which BuildControls creates the
// boxes. A change to one of these needs the same change in the others. The first rows of groups 1
// and 2 share one code, held in a field and its mirror, which Init and TakeBox keep equal.
constexpr PageColors kGrey = PageColors_Page;
constexpr int kBoxes = 29;
constexpr int kMirrorBox = 16;  // group 2, row 1

// The settings field behind each box, in the keyboard order.
uint16_t* const kCodes[kBoxes] = {
    &gAcc_VehicleAccessAuthorizationG,   &gAcc_VehicleAccessAuthorizationG2,  &gAcc_VehicleAccessAuthorizationG3,
    &gAcc_VehicleAccessAuthorizationG4,  &gAcc_VehicleAccessAuthorizationG5,  &gAcc_VehicleAccessAuthorizationG6,
    &gAcc_VehicleAccessAuthorizationG7,  &gAcc_VehicleAccessAuthorizationG8,  &gAcc_VehicleAccessAuthorizationG9,
    &gAcc_VehicleAccessAuthorizationG10, &gAcc_VehicleAccessAuthorizationG11, &gAcc_VehicleAccessAuthorizationG12,
    &gAcc_VehicleAccessAuthorizationG13, &gAcc_VehicleAccessAuthorizationG14, &gAcc_VehicleAccessAuthorizationG15,
    &gAcc_VehicleAccessAuthorizationG16, &gAcc_Group1Code1Mirror,             &gAcc_VehicleAccessAuthorizationG17,
    &gAcc_VehicleAccessAuthorizationG18, &gAcc_VehicleAccessAuthorizationG19, &gAcc_VehicleAccessAuthorizationG20,
    &gAcc_VehicleAccessAuthorizationG21, &gAcc_VehicleAccessAuthorizationG22, &gAcc_VehicleAccessAuthorizationG23,
    &gAcc_VehicleAccessAuthorizationG24, &gAcc_ResetAuthorizationCode1,       &gAcc_ResetAuthorizationCode2,
    &gAcc_ResetAuthorizationCode3,       &gAcc_ResetAuthorizationCode4,
};

constexpr int kRowH = 12, kTop = 56;
constexpr uint32_t kBox = UiS_TabStop | UiS_Right | UiS_AutoHScroll | UiS_Border;
enum : int { IDC_UAA_Title = 0xC20, IDC_UAA_Note, IDC_UAA_Label = 0xC30, IDC_UAA_Decor = 0xD00 };

// A grid of vehicle kinds: heading, column heads (weights from the left),
// one row per combination of the row's number less one, its box.
struct Grid {
  // The rows should number two to the power of the kinds, so that each combination gets one row:
  // 16 for four kinds, 8 for three. The box of row r has the id firstBox + r.
  int x, y, rows, firstBox;
  const char* heading;
  std::vector<std::pair<const char*, int>> kinds;  // head, weight
};

std::vector<PageControl> BuildControls() {
  // Boxes and decoration are gathered apart and joined at the end, so the edit boxes and the Exit
  // button come first, in keyboard order, whatever labels are made between them.
  std::vector<PageControl> boxes, decor;
  int next = IDC_UAA_Decor;
  // Captures next by reference, so labels and the row frames draw their ids from one counter and
  // none is used twice.
  const auto label = [&](const char* text, int x, int y, int w, uint32_t style, uint8_t font, PageColors c,
                           int h = 10) { decor.push_back({next++, UiKind_Label, style, text, x, y, w, h, font, c}); };
  const Grid grids[] = {
      {5, 22, 16, IDC_UAA_Group1, "Group 1", {{"Golf Cart", 8}, {"Order Picker", 4}, {"Tugger", 2}, {"Fork Lift", 1}}},
      {215, 22, 8, IDC_UAA_Group2, "Group 2", {{"Extra 2", 4}, {"Extra 1", 2}, {"Yard Mule", 1}}},
  };
  for (const Grid& g : grids) {
    // Whole-number division: four kinds get 37 units each and leave 2 spare before the Access No
    // column at 150; three get 50 each and fill it.
    const int colW = 150 / static_cast<int>(g.kinds.size());
    label(g.heading, g.x, g.y, 194, UiS_Center, 5, PageColors_Salmon);
    for (size_t k = 0; k < g.kinds.size(); ++k)
      label(g.kinds[k].first, g.x + colW * static_cast<int>(k), g.y + 12, colW, UiS_Center, 5, kGrey, 20);
    label("Access No", g.x + 150, g.y + 12, 44, UiS_Center, 5, kGrey, 20);
    for (int r = 0; r < g.rows; ++r) {
      const int y = kTop + kRowH * r;
      // The bits of r are the combination. In group 1, r = 5 is 4 + 1 and marks Order Picker and
      // Fork Lift; r = 0 marks nothing, which is the row both groups share.
      for (size_t k = 0; k < g.kinds.size(); ++k)
        if ((r & g.kinds[k].second) != 0) label("X ", g.x + colW * static_cast<int>(k), y + 1, colW, UiS_Center, 1, kGrey);
      decor.push_back({next++, UiKind_Frame, 0, "", g.x, y - 1, 194, kRowH});
      boxes.push_back({g.firstBox + r, UiKind_Edit, kBox, "", g.x + 154, y, 36, 11, 1});
    }
  }
  label("Group 3", 215, 156, 194, UiS_Center, 5, PageColors_Salmon);
  label("Access to All Vehicles", 215, 170, 148, UiS_Right, 1, kGrey);
  boxes.push_back({IDC_UAA_Group3, UiKind_Edit, kBox, "", 369, 168, 36, 11, 1});
  label("Reset", 215, 186, 194, UiS_Center, 5, PageColors_Salmon);
  static const char* const kReset[] = {"Reset Code 1", "Reset Code 2", "Reset Code 3", "Reset Code 4"};
  for (int k = 0; k < 4; ++k) {
    label(kReset[k], 215, 200 + 13 * k, 148, UiS_Right, 1, kGrey);
    boxes.push_back({IDC_UAA_Reset1 + k, UiKind_Edit, kBox, "", 369, 198 + 13 * k, 36, 11, 1});
  }
  boxes.push_back({IDC_UAA_Exit, UiKind_Button, kPageS_Button, "Exit", 355, 256, 50, 16, 2});
  boxes.push_back({IDC_UAA_Title, UiKind_Label, UiS_Center, "User Access Codes", 5, 4, 400, 14, 6,
                   PageColors_RedOnWhite});
  boxes.push_back({IDC_UAA_Note, UiKind_Label, 0, "NOTE:  The 3 vehicle groups, above, are mutually exclusive.", 5,
                   260, 260, 10, 1, kGrey});
  boxes.insert(boxes.end(), decor.begin(), decor.end());
  return boxes;
}

const UiDialogDef kAccessCodesDialog = {"User Access Authority", 0, 0, 410, 280, UiD_Caption | UiD_SysMenu | UiD_CenterOwner,
                             nullptr, 0};

int BoxId(int i) { return IDC_UAA_Group1 + i; }  // the boxes' ids run on in the keyboard order

void ShowBox(UiHandle dlg, int i) { Ui_SetText(dlg, BoxId(i), Format_Mask(*kCodes[i], "####0")); }

void TakeBox(UiHandle dlg, int i) {
  // Codes are held to 0 to 31, so the cast to 16 bits loses nothing; a typed 40 is stored and
  // shown as 31.
  const int64_t v = Real_RoundClamped(Number_Read(Ui_GetText(dlg, BoxId(i))), 0, 31);
  *kCodes[i] = static_cast<uint16_t>(v);
  // The shared code can be typed in either group, so both fields are set and both boxes redrawn.
  // Typing 7 in box 16 also puts 7 in box 0; without this the two would differ until the dialog is
  // opened again.
  if (i == 0 || i == kMirrorBox) {
    gAcc_VehicleAccessAuthorizationG = gAcc_Group1Code1Mirror = static_cast<uint16_t>(v);
    ShowBox(dlg, 0);
    ShowBox(dlg, kMirrorBox);
  }
  ShowBox(dlg, i);
}

}  // namespace

// With this layout, indexes 0 to 15 are group 1, 16 to 23 group 2, 24 group 3 and 25 to 28 the
// reset codes, as in kCodes. If the ids moved, BoxId would pair a box with the wrong field.
static_assert(IDC_UAA_Group2 == IDC_UAA_Group1 + 16 && IDC_UAA_Group3 == IDC_UAA_Group2 + 8 &&
                  IDC_UAA_Reset1 == IDC_UAA_Group3 + 1,
              "the boxes' ids follow the keyboard order");

intptr_t UserAccessAuthority_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    // The group 1 field is the master on opening. The copy comes before the boxes are filled, or
    // box 16 would show an old mirror value.
    gAcc_Group1Code1Mirror = gAcc_VehicleAccessAuthorizationG;
    for (int i = 0; i < kBoxes; ++i) ShowBox(dlg, i);
  } else if (ev.msg == UiMsg_Command) {
    // Negative for ids below the first box, hence the test on both ends before i is used as an
    // index into kCodes.
    const int i = ev.id - IDC_UAA_Group1;
    if (i >= 0 && i < kBoxes) {
      if (Page_LeftTyped(dlg, ev)) TakeBox(dlg, i);
    } else if (ev.id == IDC_UAA_Exit || ev.id == 2) {
      Ui_EndDialog(dlg, 0);
    }
  }
  return 0;
}

int32_t UserAccessAuthority_Screen(UiHandle owner) {
  // Built on the first call and kept for later ones. That works because the list holds layout
  // alone; the codes are filled in at Init each time.
  static const std::vector<PageControl> kControls = BuildControls();
  UiHandle dlg = Ui_DialogCreate(owner, kAccessCodesDialog, UserAccessAuthority_ScreenCB);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, kControls.data(), kControls.size());
  Ui_DialogModal(dlg);
  return 0;
}
