// "Zone Priorities" (receiver_screens.h): the priority of each speed zone;
// a zone with a higher priority number overrides one with a lower number.
//
// Layout (dialog units): the Current column x 5 to 125, the white band x
// 127 to 217 with the title and "Exit", the New column x 219 to 339; each
// column a frame headed "Zone Priorities" with the rows "Zone 6 Priority"
// down to "Zone 1 Priority"; the note under the Current column.
//
// Opening: six New speed-control priorities that are all 0 become 1 to 6
// (the Current ones are shown as the module reported them). With the speed-control module's data structure 2
// the caption reads "Ardo 1 - Zone Priorities", the Current column shows
// the speed-control module's Current priorities (the receiver's Current
// fields are left as read) and its New ones are loaded into the receiver's
// New fields, the dialog's working copy, which go back when it closes (slot
// k of the speed-control fields is zone k). Each New priority is limited to
// 1 .. the zone count; with 4 zones, zones 5 and 6 read "N/A" in both
// columns and their New priorities become 5 and 6.
//
// A New box that loses the focus: the typed number rounded half to even,
// its low 16 bits unsigned, limited to 1 .. the zone count.
#include <vector>

#include "screens/receivers/receiver_layout.h"
#include "screens/receivers/receiver_screens.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/irrf_settings.h"

int32_t gZonePrioDlg_ZoneCount = 4;

namespace {

int16_t* Priority(IrRfReceiverSettings& s, int zone) {
  int16_t* const p[6] = {&s.Zone1Priority, &s.Zone2Priority, &s.Zone3Priority,
                         &s.Zone4Priority, &s.Zone5Priority, &s.Zone6Priority};
  return p[zone - 1];
}
int32_t* ArdoPriority(ArdoSettings& s, int zone) {
  int32_t* const p[6] = {&s.Xds2ZonePriorityZoneWPriority1Lowest, &s.Xds2ZonePriorityZoneWPriority2,
                         &s.Xds2ZonePriorityZoneWPriority3,       &s.Xds2ZonePriorityZoneWPriority4,
                         &s.Xds2ZonePriorityZoneWPriority5,       &s.Xds2ZonePriorityZoneWPriority6};
  return p[zone - 1];
}

bool ArdoStructure2() { return gPfArdo_ExtendedDataStructureFlag == 2; }

Real LimitToZones(Real v) {
  if (v > gZonePrioDlg_ZoneCount) return gZonePrioDlg_ZoneCount;
  return v < 1 ? 1 : v;
}

// Boxes: New 0x7E0 + zone, Current 0x7F0 + zone.
constexpr int NewBox(int zone) { return 0x7E0 + zone; }
constexpr int CurBox(int zone) { return 0x7F0 + zone; }

void EditPriority(UiHandle dlg, const PageField& f, Real typed);

#define PRIO(z) {PageF_Number, CurBox(z), NewBox(z), PAGE_TWIN(gIrRfCur, gIrRfNew, Zone##z##Priority), "#####", \
                  {}, {}, nullptr, EditPriority}
// Zone 6 first, as the rows stand.
const PageField kZonePrioritiesFields[] = {PRIO(6), PRIO(5), PRIO(4), PRIO(3), PRIO(2), PRIO(1)};
#undef PRIO
const PageDecl kZonePrioritiesDecl{nullptr, 0, kZonePrioritiesFields, 6, kMaskUnits_ReceiverAccess};

void EditPriority(UiHandle dlg, const PageField& f, Real typed) {
  Page_StoreNew(dlg, kZonePrioritiesDecl, f, LimitToZones(Low16(Real_RoundEven(typed))));
}

constexpr int kZonePrioritiesColW = 120;
#define ROW(z, y) Rcvr_Box(CurBox(z), NewBox(z), 80, y, 32), \
                  Rcvr_Twin(0x800 + (z), 0x810 + (z), UiKind_Label, UiS_Right, "Zone " #z " Priority", 4, (y) + 2, 74, 10, 1)
// clang-format off
const RcvrColumnRow kZonePrioritiesRows[] = {
  ROW(6, 34), ROW(5, 48), ROW(4, 62), ROW(3, 76), ROW(2, 90), ROW(1, 104),
  {0x820, 0x821, UiKind_Label, UiKind_Label, UiS_Center, UiS_Center, "Current Settings", "New Settings",
   0, 4, kZonePrioritiesColW, 12, 4, PageColors_Page},
  Rcvr_Twin(0x822, 0x823, UiKind_Label, UiS_Center, "Zone Priorities", 2, 20, kZonePrioritiesColW - 4, 10, 5, PageColors_Salmon),
  Rcvr_Twin(0x824, 0x825, UiKind_Frame, 0, "", 0, 18, kZonePrioritiesColW, 102, 0),
};
// clang-format on
#undef ROW

const std::vector<PageControl> kZonePrioritiesMiddle = {
  {IDC_RCVR_DlgExit, UiKind_Button, kPageS_Button | UiS_Default, "Exit", 147, 146, 50, 14, 2},
  {0x826, UiKind_Rect, 0, "", 127, 0, 90, 170, 0, PageColors_White},
  {0x827, UiKind_Label, UiS_Center, "Zone Priorities", 127, 6, 90, 30, 6, PageColors_RedOnWhite},
  {0x828, UiKind_Label, 0, "NOTE:  A Zone with a Higher Priority Number overrides a Zone with a Lower Priority Number.",
   5, 126, kZonePrioritiesColW, 36, 3, PageColors_Page},
};

void DefaultArdo(ArdoSettings& s) {
  bool allZero = true;
  for (int z = 1; z <= 6; ++z) allZero = allZero && *ArdoPriority(s, z) == 0;
  if (allZero)
    for (int z = 1; z <= 6; ++z) *ArdoPriority(s, z) = z;
}

void ZonePrioritiesOpening(UiHandle dlg) {
  // The Current column shows what the module reported; only New takes the
  // default priorities.
  DefaultArdo(gArdoNew);
  if (ArdoStructure2()) {
    Ui_SetCaption(dlg, "Ardo 1 - Zone Priorities");
    for (int z = 1; z <= 6; ++z) *Priority(gIrRfNew, z) = static_cast<int16_t>(Low16(*ArdoPriority(gArdoNew, z)));
  }
  for (const PageField& f : kZonePrioritiesFields) {
    const int zone = f.NewId - 0x7E0;
    if (ArdoStructure2())
      Page_ShowValue(dlg, kZonePrioritiesDecl, f, PageSide_Cur, Low16(*ArdoPriority(gArdoCur, zone)));
    else
      Page_ShowField(dlg, kZonePrioritiesDecl, f, PageSide_Cur);
    Page_StoreNew(dlg, kZonePrioritiesDecl, f, LimitToZones(f.New.Get()));
  }
  if (gZonePrioDlg_ZoneCount == 4) {
    // The Current record keeps what the module sent.
    for (int z : {5, 6}) {
      *Priority(gIrRfNew, z) = static_cast<int16_t>(z);
      Page_ShowNA(dlg, CurBox(z));
      Page_ShowNA(dlg, NewBox(z));
    }
  }
}

intptr_t ZonePriorities_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: ZonePrioritiesOpening(dlg); break;
    case UiMsg_Destroy:
      if (ArdoStructure2())
        for (int z = 1; z <= 6; ++z)
          *ArdoPriority(gArdoNew, z) = static_cast<uint16_t>(*Priority(gIrRfNew, z));  // widened without sign
      break;
    case UiMsg_Command:
      if (Rcvr_IsExit(ev))
        Ui_EndDialog(dlg, 0);
      else
        Page_TakeCommand(dlg, kZonePrioritiesDecl, ev);
      break;
    default: break;
  }
  return 0;
}

}  // namespace

void ZonePriorities_Screen(UiHandle owner, int32_t zones) {
  gZonePrioDlg_ZoneCount = zones;
  static const std::vector<PageControl> controls = Rcvr_Columns(kZonePrioritiesRows, 5, 219, kZonePrioritiesMiddle);
  Rcvr_RunDialog(owner, "Zone Priorities", 344, 170, controls, ZonePriorities_ScreenCB);
}

int32_t ZonePriorities_AreDistinct(int32_t zones) {
  if (zones != 4 && zones != 6) return 0;
  for (int i = 1; i <= zones; ++i)
    for (int j = i + 1; j <= zones; ++j)
      if (*Priority(gIrRfNew, i) == *Priority(gIrRfNew, j)) return 0;
  return 1;
}
