// "Start Interlock & Short Idle" (start_interlock_screen.h).
//
// Controls per column (Current id / New id): the two time boxes
// 0x6D4/0x6D7 (short idle) and 0x6D5/0x6D6 (short alarm), New edits
// clipped to 0.016666666 .. 1092 minutes (upper limit first; one second
// written as that decimal) and written back "####0.000"; the eight term
// boxes of the short idle block from 0x6C0/0x6C8 and of the start interlock
// block from 0x6B0/0x6B8; the ISO box 0x6E8/0x6E9; the sentence lines
// (short idle 0x6D9, 0x6DD, 0x6E5, 0x6E7 / 0x6DB, 0x6E1, 0x6DF, 0x6E3; start
// interlock 0x6D8, 0x6DC, 0x6E4, 0x6E6 / 0x6DA, 0x6E0, 0x6DE, 0x6E2).
#include "screens/features/start_interlock_screen.h"

#include <vector>

#include "app/pages/page_decl.h"
#include "screens/features/idle_screen_frame.h"
#include "settings/feature_flags.h"

namespace {

// ---- The two blocks ----

// The term flags of a block, in the order of its eight boxes.
enum Term : size_t { kAd, kAdOr, kBelow, kA, kAOr, kAInv, kB, kBInv, kTerms };
using Flag = int32_t IdleCtrlSettings::*;

// Holds what differs between the two blocks. The flags are member pointers, so one set of rules
// serves both blocks and both the Current and the New copy.
struct Block {
  Flag terms[kTerms];
  // A box id is this base plus the Term value, so the ids, the enum and the terms array must keep
  // the same order.
  int curBoxes, newBoxes;   // the id of the first box; the others follow
  int curLines[4], newLines[4];
  const char* prefix;
  // Contains the prefix text itself, since it replaces the whole line rather than following the
  // prefix.
  const char* allOff;       // line 1 with every term off
};

// Indexed by InterlockBlock, so the short idle entry must stay first and the start interlock entry
// second.
const Block kBlocks[2] = {
    {{&IdleCtrlSettings::ShortIdleProportionalAppsOn, &IdleCtrlSettings::ShortIdleProportionalAppsORedNextParamet,
      &IdleCtrlSettings::ShortIdleTriggerProportionalAppsParamete, &IdleCtrlSettings::ShortIdleSeatSwitchInputAOn,
      &IdleCtrlSettings::ShortIdleSeatSwitchInputAORedNextParamet, &IdleCtrlSettings::ShortIdleSeatSwitchInputAINVerted,
      &IdleCtrlSettings::ShortIdleParkBrakeInputBOn, &IdleCtrlSettings::ShortIdleParkBrakeInputBINVerted},
     IDC_SI_ShortIdleBoxesCur, IDC_SI_ShortIdleBoxesNew,
     {0x6D9, 0x6DD, 0x6E5, 0x6E7}, {0x6DB, 0x6E1, 0x6DF, 0x6E3},
     "Start Short Idle Timer = ", "Start Short Idle Timer = Short Idle Control is Turned OFF "},
    {{&IdleCtrlSettings::StartInterlockProportionalAppsOn, &IdleCtrlSettings::StartInterlockProportionalAppsORedNextPa,
      &IdleCtrlSettings::StartInterlockTriggerProportionalAppsPar, &IdleCtrlSettings::StartInterlockSeatSwitchInputAOn,
      &IdleCtrlSettings::StartInterlockSeatSwitchInputAORedNextPa,
      &IdleCtrlSettings::StartInterlockSeatSwitchInputAINVerted, &IdleCtrlSettings::StartInterlockParkBrakeInputBOn,
      &IdleCtrlSettings::StartInterlockParkBrakeInputBINVerted},
     IDC_SI_InterlockBoxesCur, IDC_SI_InterlockBoxesNew,
     {0x6D8, 0x6DC, 0x6E4, 0x6E6}, {0x6DA, 0x6E0, 0x6DE, 0x6E2},
     "Start Interlock Enabled  = ", "Start Interlock Enabled  = Start Interlock is Turned OFF "},
};

// ---- Sentences ----

constexpr size_t kContChars = 46, kTermChars = 27;

// Fills with spaces up to n characters, but would also cut a longer text down to n.
std::string Pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// Inversion swaps the level: active high gives 12V, active high with INV gives GND, and active low
// with INV gives 12V again.
const char* Level(bool high, bool inverted) { return high != inverted ? "12V" : "GND"; }

}  // namespace

// The initialiser is positional and must follow the member order of InterlockTerms. The ISO flag
// is passed on for the start interlock block alone, while the two input polarities are shared by
// both blocks.
InterlockTerms StartInterlock_Terms(const IdleCtrlSettings& s, InterlockBlock block) {
  const Flag* f = kBlocks[block].terms;
  return InterlockTerms{s.*f[kAd] != 0, s.*f[kAdOr] != 0, s.*f[kBelow] != 0, s.*f[kA] != 0, s.*f[kAOr] != 0,
                        s.*f[kAInv] != 0, s.*f[kB] != 0, s.*f[kBInv] != 0,
                        block == Interlock_StartInterlock && s.StartInterlockISO369182012StartInterLock != 0,
                        s.SeatSwitchIsActiveHighPlus12V != 0, s.ParkBrakeIsActiveHighPlus12V != 0};
}

// Works from its arguments alone, without touching the dialog or the settings. The brackets
// balance only when an OR flag of a used term has a used term after it; Terms clears the others
// before the column's sentence is built.
std::array<std::string, 4> StartInterlock_Sentence(const InterlockTerms& t, InterlockBlock block) {
  const Block& b = kBlocks[block];
  const std::string blank(kContChars, ' ');
  std::array<std::string, 4> lines = {"", blank, blank, blank};
  // Tested before the terms, because Refresh sets all three terms while the ISO flag is on and
  // they would otherwise be spelled out.
  if (block == Interlock_StartInterlock && t.iso) {
    lines[0] = std::string(b.prefix) + "ISO/TS 3691-8:2012            ";
    return lines;
  }
  // OR, INV and threshold flags do not count here: without a used term they have nothing to act
  // on.
  if (!t.adOn && !t.aOn && !t.bOn) {
    lines[0] = b.allOff;
    return lines;
  }
  const std::string a = std::string("Input A is ") + Level(t.aHigh, t.aInv);
  const std::string bIn = std::string("Input B is ") + Level(t.bHigh, t.bInv);
  const std::string first = b.prefix;
  // The A/D term opens an OR group unless input A carries the group on.
  const bool opening = t.adOr && t.adOn && !(t.aOr && t.aOn);
  // With A/D ORed to A and B joined by AND, the lines read "(A/D Below Threshold", " OR Input A is
  // 12V)", "AND Input B is GND". With both ORs set and all terms used, no bracket is needed and
  // none is opened.
  const std::string ad = std::string(opening ? "(" : "") + (t.adBelow ? "A/D Below Threshold" : "A/D Above Threshold");
  std::string contA;
  // Without the A/D OR, input A opens its own group when it is ORed with B: "AND (Input A is 12V",
  // which contB then closes.
  if (t.adOr)
    contA = t.aOr ? " OR " + a : " OR " + a + ")";
  else
    contA = t.aOr ? "AND (" + a : "AND " + a;
  // B closes a bracket in two cases: the one contA opened before A, or, with A unused, the one
  // opened before the A/D term. If A starts the sentence there is no bracket to close.
  std::string contB;
  if (t.aOn && t.aOr)
    contB = (!t.adOr && t.adOn) ? " OR " + bIn + ")" : " OR " + bIn;
  else if (!t.aOn && t.adOr)
    contB = " OR " + bIn + ")";
  else
    contB = "AND " + bIn;
  if (t.adOn) {
    lines[0] = first + Pad(ad, kTermChars);
    size_t k = 1;
    if (t.aOn) lines[k++] = Pad(contA, kContChars);
    if (t.bOn) lines[k++] = Pad(contB, kContChars);
  } else if (t.aOn) {
    // As the first term, A takes neither a join word nor a bracket, so the plain text is used
    // instead of contA.
    lines[0] = first + Pad(a, kTermChars);
    if (t.bOn) lines[1] = Pad(contB, kContChars);
  } else {
    // The all-off case has already returned, so B must be the one term in use.
    lines[0] = first + Pad(bIn, kTermChars);
  }
  return lines;
}

namespace {

// ---- Fields and controls ----

const PageField kTimes[2] = {
    {PageF_Number, IDC_SI_ShortIdleTimeCur, IDC_SI_ShortIdleTimeNew,
     PAGE_TWIN(gIdleCur, gIdleNew, ShortIdleTimeMinutes), "####0.000", 0.016666666L, 1092.0L},
    {PageF_Number, IDC_SI_ShortAlarmTimeCur, IDC_SI_ShortAlarmTimeNew,
     PAGE_TWIN(gIdleCur, gIdleNew, ShortAlarmTimeMinutes), "####0.000", 0.016666666L, 1092.0L},
};

// The New boxes and the Current boxes as field rows, so that the toolkit's
// take stores New clicks and undoes Current ones.
std::vector<PageField> BuildFields() {
  // Gives 19 rows: the two times, eight flags for each of the two blocks, and the ISO flag. The
  // flag rows refer straight to the members of gIdleCur and gIdleNew.
  std::vector<PageField> v(std::begin(kTimes), std::end(kTimes));
  for (const Block& b : kBlocks)
    for (size_t k = 0; k < kTerms; ++k)
      v.push_back({PageF_Flag, b.curBoxes + static_cast<int>(k), b.newBoxes + static_cast<int>(k),
                   PageRef(&(gIdleCur.*b.terms[k])), PageRef(&(gIdleNew.*b.terms[k]))});
  v.push_back({PageF_Flag, IDC_SI_IsoCur, IDC_SI_IsoNew,
               PAGE_TWIN(gIdleCur, gIdleNew, StartInterlockISO369182012StartInterLock)});
  return v;
}

// Layout (dialog units): columns x 10 and 324, 220 wide.
constexpr int kStartInterlockColX[2] = {10, 324};
// The second block repeats the first 152 units lower: 222 - 70 here, 278 - 126 for the sentence
// lines and 266 - 114 for the output frames. Move the three together.
constexpr int kRowY[2] = {70, 222};      // the A/D row of each block
constexpr int kLinesY[2] = {126, 278};   // sentence line 1 of each block
constexpr int kOutputY[2] = {114, 266};  // the "Output Parameters" frames

std::vector<PageControl> StartInterlockBuildControls() {
  std::vector<PageControl> v;
  // The side value also indexes the column positions and the frame id tables below, where 0 is
  // Current and 1 is New.
  for (int side : {1, 0}) {  // New first: the tab order
    const bool neu = side == 1;
    const int x0 = kStartInterlockColX[side];
    const uint32_t check = neu ? kPageS_NewCheck : kPageS_CurCheck;
    const uint32_t box = neu ? kPageS_NewBox : kPageS_CurBox;
    // x is relative to the column, y is not: the time boxes at 132 land at 142 in the Current
    // column and 456 in the New one.
    auto add = [&](int id, UiKind k, uint32_t st, const char* t, int x, int y, int w, int h, uint8_t font = 1,
                   PageColors c = PageColors_Page) { v.push_back({id, k, st, t, x0 + x, y, w, h, font, c}); };
    add(neu ? 0x6D7 : 0x6D4, UiKind_Edit, box, "", 132, 36, 40, 13, 1, PageColors_System);
    add(neu ? 0x6D6 : 0x6D5, UiKind_Edit, box, "", 132, 52, 40, 13, 1, PageColors_System);
    for (int n = 0; n < 2; ++n) {
      const Block& b = kBlocks[n];
      const int id = neu ? b.newBoxes : b.curBoxes;
      const int y = kRowY[n];
      // Only the start interlock block has this box; at y 206 it sits just above that block's A/D
      // row at 222.
      if (n == 1) add(neu ? IDC_SI_IsoNew : IDC_SI_IsoCur, UiKind_CheckBox, check,
                      "Enable ISO/TS 3691-8 Start Interlock", 8, 206, 200, 11);
      add(id + kAd, UiKind_CheckBox, check, "A/D Input", 8, y, 60, 11);
      add(id + kAdOr, UiKind_CheckBox, check, "OR", 72, y, 30, 11);
      add(id + kBelow, UiKind_CheckBox, check, "Trigger A/D Below", 106, y, 100, 11);
      add(id + kA, UiKind_CheckBox, check, "Input A =", 8, y + 14, 60, 11);
      add(id + kAOr, UiKind_CheckBox, check, "OR", 72, y + 14, 30, 11);
      add(id + kAInv, UiKind_CheckBox, check, "INV", 106, y + 14, 40, 11);
      // Input B has no OR box because it is the last term and has nothing to be joined to.
      add(id + kB, UiKind_CheckBox, check, "Input B = ", 8, y + 28, 60, 11);
      add(id + kBInv, UiKind_CheckBox, check, "INV", 106, y + 28, 40, 11);
    }
    add(neu ? 0x6D1 : 0x6D2, UiKind_Label, UiS_Right, "Short Idle Time  [Min]", 4, 38, 124, 10);
    add(neu ? 0x6D0 : 0x6D3, UiKind_Label, UiS_Right, "Short Alarm Time [Min]", 4, 54, 124, 10);
    for (int n = 0; n < 2; ++n) {
      const int* lines = neu ? kBlocks[n].newLines : kBlocks[n].curLines;
      for (int k = 0; k < 4; ++k)
        add(lines[k], UiKind_Label, 0, "Line", k == 0 ? 4 : 84, kLinesY[n] + 12 * k, k == 0 ? 212 : 132, 11);
    }
    add(neu ? 0x6EC : 0x6EB, UiKind_Label, UiS_Center, neu ? "New Settings" : "Current Settings", 0, 6, 220, 12, 4);
    // Frames with their headings: the blocks, then their output frames.
    const int frames[2][4] = {{0x6ED, 0x6EE, 0x6F1, 0x6F2}, {0x6F5, 0x6F6, 0x6F9, 0x6FA}};
    const int outputs[2][4] = {{0x6EF, 0x6F0, 0x6F3, 0x6F4}, {0x6F7, 0x6F8, 0x6FB, 0x6FC}};
    add(frames[side][0], UiKind_Frame, 0, "", 0, 22, 220, 164, 0, PageColors_System);
    add(frames[side][1], UiKind_Label, UiS_Center, "Short Idle", 0, 22, 220, 11, 5, PageColors_Section);
    add(frames[side][2], UiKind_Frame, 0, "", 0, 192, 220, 148, 0, PageColors_System);
    add(frames[side][3], UiKind_Label, UiS_Center, "Start Interlock", 0, 192, 220, 11, 5, PageColors_Section);
    for (int n = 0; n < 2; ++n) {
      add(outputs[side][2 * n], UiKind_Frame, 0, "", 2, kOutputY[n], 216, 64, 0, PageColors_System);
      add(outputs[side][2 * n + 1], UiKind_Label, UiS_Center, "Output Parameters", 2, kOutputY[n], 216, 10, 5,
          PageColors_Section);
    }
  }
  // The title and the Exit button are centred in the gap between the columns: the gap runs from
  // 230 to 324, and 242 + 35 is its middle, 277.
  v.push_back({0x6FD, UiKind_Label, UiS_Center, "Start Interlock and Short Idle", 242, 6, 70, 40, 6,
               PageColors_RedOnWhite});
  v.push_back({IDC_SI_Exit, UiKind_Button, kPageS_Button, "Exit", 242, 350, 70, 20, 2});
  return v;
}

// Built on the first call and then reused. The declaration keeps raw pointers into the two
// vectors, so they must be static, be built before it and not be resized afterwards.
const PageDecl& StartInterlockDecl() {
  static const std::vector<PageControl> controls = StartInterlockBuildControls();
  static const std::vector<PageField> fields = BuildFields();
  static const PageDecl d{controls.data(), controls.size(), fields.data(), fields.size(), kMaskUnits_Common};
  return d;
}

// ---- The column refresh ----

struct StartInterlockColumn {
  UiHandle dlg;
  bool neu;
  // A reference to the live copy, so the rules below change the settings themselves. It must
  // belong to the column that neu selects.
  IdleCtrlSettings& s;

  int Box(const Block& b, size_t k) const { return (neu ? b.newBoxes : b.curBoxes) + static_cast<int>(k); }
  // Returns a reference even from a const method, which is how Terms and Refresh clear or set
  // flags.
  int32_t& F(const Block& b, size_t k) const { return s.*b.terms[k]; }
  void Tick(const Block& b, size_t k) const { Ui_SetCheck(dlg, Box(b, k), F(b, k) != 0); }
  void Enable(const Block& b, size_t k, bool on) const { Ui_Enable(dlg, Box(b, k), on); }
  // Unticked and disabled; the flag keeps its value.
  void Off(int id) const {
    Ui_SetCheck(dlg, id, false);
    Ui_Enable(dlg, id, false);
  }
  void Off(const Block& b, size_t k) const { Off(Box(b, k)); }

  // The box and flag rules of one block; enable: the block's boxes are
  // enabled here (the start interlock block enables its own beforehand).
  void Terms(const Block& b, bool enable) const {
    if (enable)
      for (size_t k : {kAd, kAdOr, kBelow}) Enable(b, k, true);
    Tick(b, kAd);
    // The OR and threshold boxes mean something only while the A/D term is used; otherwise they
    // are greyed further down.
    if (F(b, kAd) != 0) {
      Tick(b, kAdOr);
      Tick(b, kBelow);
      // With neither A nor B in use the OR has no term to join, so the flag is cleared and its box
      // drawn again.
      if (F(b, kA) == 0 && F(b, kB) == 0) {
        F(b, kAdOr) = 0;
        Tick(b, kAdOr);
      }
    } else {
      // Must follow the enabling above, which would otherwise make these boxes usable again. The
      // flags survive, so ticking A/D again brings the threshold choice back.
      Off(b, kBelow);
      Off(b, kAdOr);
    }
    if (enable)
      for (size_t k : {kA, kB, kAOr, kAInv, kBInv}) Enable(b, k, true);
    Tick(b, kA);
    Tick(b, kB);
    if (F(b, kA) != 0) {
      Tick(b, kAInv);
      // Input A can be ORed with B alone, so the flag goes when B is off. Clearing it before the
      // tick makes the box show the new value.
      if (F(b, kB) == 0) F(b, kAOr) = 0;
      Tick(b, kAOr);
    } else {
      Off(b, kAInv);
      Off(b, kAOr);
    }
    if (F(b, kB) != 0)
      Tick(b, kBInv);
    else
      Off(b, kBInv);
  }

  // Call it after Terms, so that the words are built from the cleaned flags and match the boxes.
  void Sentence(InterlockBlock block) const {
    const std::array<std::string, 4> lines = StartInterlock_Sentence(StartInterlock_Terms(s, block), block);
    const Block& b = kBlocks[block];
    // All four lines are written, blank ones included, so no text of a longer earlier sentence
    // remains.
    for (size_t k = 0; k < 4; ++k) Ui_SetText(dlg, (neu ? b.newLines : b.curLines)[k], lines[k]);
  }

  // The order matters: enable the boxes, apply the module's limits, apply the ISO flag, run the
  // term rules, then write the sentence.
  void Refresh() const {
    const PageSide side = neu ? PageSide_New : PageSide_Cur;
    for (const PageField& f : kTimes) {
      Ui_Enable(dlg, Page_FieldId(f, side), true);
      Page_ShowField(dlg, StartInterlockDecl(), f, side);
    }
    Terms(kBlocks[0], true);
    Sentence(Interlock_ShortIdle);

    const Block& si = kBlocks[1];
    const int iso = neu ? IDC_SI_IsoNew : IDC_SI_IsoCur;
    Ui_Enable(dlg, iso, true);
    // Enabled up front because the steps below disable some of these boxes, and an enabling pass
    // inside Terms would undo that; hence the false passed to it.
    for (size_t k = 0; k < kTerms; ++k) Enable(si, k, true);
    const bool can = gPfSd_CANCapabilityFlag != 0;
    // Clearing the three terms greys the whole block: Terms then finds them off and disables their
    // OR, INV and threshold boxes too.
    if (can) {
      for (size_t k : {kAd, kA, kB}) {
        F(si, k) = 0;
        Enable(si, k, false);
      }
    }
    // The ISO box is usable only if the module reports the feature and has no CAN capability; in
    // the other cases the flag is cleared in the copy as well.
    if (gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo != 0 && !can) {
      Ui_SetCheck(dlg, iso, s.StartInterlockISO369182012StartInterLock != 0);
    } else {
      s.StartInterlockISO369182012StartInterLock = 0;
      Off(iso);
    }
    const bool isoOn = s.StartInterlockISO369182012StartInterLock != 0;
    // Cannot undo the CAN clearing, since the ISO flag is already 0 on such a module. The terms
    // stay set in the copy when ISO is unticked later, and a term box unticked under ISO is set
    // again by the next refresh.
    if (isoOn) F(si, kAd) = F(si, kA) = F(si, kB) = 1;
    Terms(si, false);
    // Runs after Terms, which may have ticked the OR boxes. Their flags are not cleared here, just
    // hidden.
    if (isoOn) {
      Off(si, kAdOr);
      Off(si, kAOr);
    }
    Sentence(Interlock_StartInterlock);
  }
};

// Picks the boxes whose change can alter the rules or the sentences. The time boxes are left out
// because neither depends on them; the Current boxes are left out as their clicks do not change
// the New copy.
bool IsNewTermBox(int id) {
  return (id >= IDC_SI_ShortIdleBoxesNew && id < IDC_SI_ShortIdleBoxesNew + static_cast<int>(kTerms)) ||
         (id >= IDC_SI_InterlockBoxesNew && id < IDC_SI_InterlockBoxesNew + static_cast<int>(kTerms)) ||
         id == IDC_SI_IsoNew;
}

// The width 554 is the New column's right edge, 324 + 220, plus the same margin of 10 as on the
// left.
const UiDialogDef kStartInterlockDialog = {"Start Interlock & Short Idle", 0, 0, 554, 380,
                             UiD_Caption | UiD_SysMenu | UiD_Center, nullptr, 0};

}  // namespace

void StartInterlock_LogicText(UiHandle dlg) { StartInterlockColumn{dlg, true, gIdleNew}.Refresh(); }
// Despite being the Current column, this can change gIdleCur, because the same clearing and
// setting rules run on it.
void StartInterlock_LogicText2(UiHandle dlg) { StartInterlockColumn{dlg, false, gIdleCur}.Refresh(); }

intptr_t StartInterlock_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    StartInterlock_LogicText2(dlg);
    StartInterlock_LogicText(dlg);
    return 0;
  }
  if (IdleScreen_IsExit(ev, IDC_SI_Exit)) {
    Ui_EndDialog(dlg, 0);
    return 0;
  }
  // The take must stay on the left of the &&: it handles commands of every field, time edits
  // included, and would be skipped for them if the id were tested first. The refresh then works on
  // the value just stored.
  if (Page_TakeCommand(dlg, StartInterlockDecl(), ev) && IsNewTermBox(ev.id)) StartInterlock_LogicText(dlg);
  return 0;
}

void StartInterlock_Screen(UiHandle owner) { IdleScreen_Run(owner, kStartInterlockDialog, StartInterlock_ScreenCB, StartInterlockDecl()); }
