// "Velomance Help App" (help_app_screen.h): the window's control table, its
// opening and table refresh, and the handlers of its three sections. The
// arithmetic and the writes into the New settings are in help_app_model.*.
#include "screens/tuning_assistant/help_app_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/app_state.h"
#include "app/pages/page_decl.h"
#include "app/pages/speed_page.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "platform/sys/message_box.h"
#include "screens/tuning_assistant/help_app_model.h"
#include "settings/feature_flags.h"
#include "settings/limit_table.h"
#include "settings/module_state.h"

// clang-format off
constexpr HelpRowIds kHelpRows[6] = {
    {1741, {1796, 1802, 1760, 1766, 1772}, 1745, {1799, 1805, 1761, 1767, 1773},
     1726, {1748, 1749, 1750, 1751}, {1778, 1781, 1784, 1808, 1814, 1817}, 1727, {1787, 1811, 1790, 1820, 1793, 1823}},
    {1742, {1797, 1803, 1762, 1768, 1774}, 1746, {1800, 1806, 1763, 1769, 1775},
     1728, {1758, 1756, 1754, 1752}, {1779, 1782, 1785, 1809, 1815, 1818}, 1729, {1788, 1812, 1791, 1821, 1794, 1824}},
    {1743, {1798, 1804, 1764, 1770, 1776}, 1747, {1801, 1807, 1765, 1771, 1777},
     1730, {1759, 1757, 1755, 1753}, {1780, 1783, 1786, 1810, 1816, 1819}, 1731, {1789, 1813, 1792, 1822, 1795, 1825}},
    {1834, {1846, 1847, 1848, 1849, 1850}, 1835, {1851, 1852, 1853, 1854, 1855},
     1833, {1842, 1843, 1844, 1845}, {1836, 1837, 1838, 1839, 1840, 1841}, 1826, {1827, 1828, 1829, 1830, 1831, 1832}},
    {1868, {1870, 1872, 1874, 1876, 1878}, 1880, {1882, 1884, 1886, 1888, 1890},
     1892, {1894, 1896, 1898, 1900}, {1902, 1904, 1906, 1908, 1910, 1912}, 1914, {1916, 1918, 1920, 1922, 1924, 1926}},
    {1869, {1871, 1873, 1875, 1877, 1879}, 1881, {1883, 1885, 1887, 1889, 1891},
     1893, {1895, 1897, 1899, 1901}, {1903, 1905, 1907, 1909, 1911, 1913}, 1915, {1917, 1919, 1921, 1923, 1925, 1927}},
};
// clang-format on

namespace {

// ---- The control table ----

constexpr uint32_t kValueField = UiS_ReadOnly | UiS_Center | UiS_AutoHScroll | UiS_Border;
// Unlike kValueField this style is a tab stop and not read-only. It is used for the tuning fields,
// the ones whose typed text TakeTuneField reads.
constexpr uint32_t kEntryField = UiS_TabStop | UiS_Center | UiS_AutoHScroll | UiS_Border;
// Marks the first radio button of a set: the first source, the target "N/C" and the "N/C" of each
// boiler-plate row. Without it on a row's "N/C", that row would run on from the set of the speed
// above.
constexpr uint32_t kFirstOption = UiS_Group | UiS_TabStop;

// The height of 13 equals the row step used in HelpControls, so the cells of one column touch
// without overlapping.
constexpr PageControl Field(int id, int x, int y, int w, uint32_t style = kValueField) {
  return {id, UiKind_Edit, style, "", x, y, w, 13, 1};
}
// Options are 10 high against 13 for the cells, so most are placed 2 lower than the cells of their
// row: 47 beside 45, and 170 beside 168.
constexpr PageControl Option(int id, const char* text, int x, int y, int w, uint32_t style = 0) {
  return {id, UiKind_Radio, style | UiS_VCenter, text, x, y, w, 10, 1, PageColors_Page};
}
// The left edge is fixed at 557, inside the right-hand panel that starts at 551, so a button needs
// just its height on the page.
constexpr PageControl Button(int id, const char* text, int y, int w = 70) {
  return {id, UiKind_Button, UiS_TabStop, text, 557, y, w, 20, 2};
}
constexpr PageControl Label(int id, const char* text, uint32_t align, int x, int y, int w, int h, uint8_t font = 1,
                            PageColors colors = PageColors_Page) {
  return {id, UiKind_Label, align, text, x, y, w, h, font, colors};
}
constexpr PageControl Bar(int id, int x, int y, int w, int h) {
  return {id, UiKind_Rect, 0, "", x, y, w, h, 0, PageColors_White};
}

constexpr const char* kSourceText[6] = {"Copy Speed 1", "Copy Speed 2", "Copy Speed 3",
                                        "Copy Speed 4", "Copy Speed 5", "Copy Speed 6"};
constexpr const char* kTargetText[6] = {"to Spd 1", "to Spd 2", "to Spd 3", "to Spd 4", "to Spd 5", "to Spd 6"};
constexpr const char* kSpeedText[6] = {"Speed 1", "Speed 2", "Speed 3", "Speed 4", "Speed 5", "Speed 6"};
constexpr const char* kLevelText[4] = {"N/C", "Hot", "Medium", "Soft"};
// Set by hand instead of by the 13 step: the third and fourth entries, 72 and 85, lie one above
// the source options at 73 and 86.
constexpr int kTargetY[6] = {47, 60, 72, 85, 99, 112};
// Columns run Hz, volts, Kp, Ki, Kd. The same order is assumed by ShowSpeed and ShowTargetRow when
// they fill the cells, and the widths below serve both halves.
constexpr int kCopyCellX[5] = {89, 136, 181, 216, 251}, kTargetCellX[5] = {340, 392, 440, 474, 508};
constexpr int kCopyCellW[5] = {40, 40, 30, 30, 30};
constexpr int kLevelX[4] = {63, 100, 135, 185}, kLevelW[4] = {37, 33, 45, 35};
constexpr int kBpCellX[6] = {221, 259, 297, 346, 412, 483}, kBpCellW[6] = {34, 34, 34, 40, 40, 40};
// One entry per TuneCol value, in that order; the column number picks the position here, the
// control ID in kHelpRows and the value in ShowTuneCell.
constexpr int kTuneX[6] = {124, 179, 244, 299, 364, 419};

// Column heads: id, caption, x, y, w, h, alignment, font.
struct Head {
  int id;
  const char* text;
  int x, y, w, h;
  uint32_t align;
  uint8_t font;
};
constexpr const char* kOnset = "Kp Onset as % Spd Limit [Hz]";
constexpr const char* kKiMod = "Ki Modulation as % Spd Limit [V]";
constexpr const char* kKdMod = "Kd Modulation as % Spd Limit [V]";
constexpr Head kHeads[] = {
    {1704, "Spd Lim [Hz]", 84, 33, 50, 10, 0, 1},          {1705, "Spd Lim [V]", 131, 33, 50, 10, UiS_Center, 1},
    {1708, "Kp", 181, 33, 30, 10, UiS_Center, 5},          {1709, "Ki", 216, 33, 30, 10, UiS_Center, 5},
    {1710, "Kd", 251, 33, 30, 10, UiS_Center, 5},          {1706, "Spd Lim [Hz]", 332, 33, 56, 10, UiS_Center, 1},
    {1707, "Spd Lim [V]", 387, 33, 50, 10, UiS_Center, 1}, {1711, "Kp", 440, 33, 30, 10, UiS_Center, 5},
    {1712, "Ki", 474, 33, 30, 10, UiS_Center, 5},          {1713, "Kd", 508, 33, 29, 10, UiS_Center, 5},
    {1714, "Kp", 221, 156, 34, 10, UiS_Center, 5},         {1715, "Ki", 259, 156, 34, 10, UiS_Center, 5},
    {1716, "Kd", 297, 156, 34, 10, UiS_Center, 5},         {1720, kOnset, 333, 146, 67, 20, UiS_Center, 1},
    {1722, kKiMod, 400, 146, 66, 20, UiS_Center, 1},       {1723, kKdMod, 470, 146, 66, 20, UiS_Center, 1},
    {1717, "Kp", 124, 277, 40, 10, UiS_Center, 5},         {1721, kOnset, 166, 267, 66, 20, UiS_Center, 1},
    {1718, "Ki", 244, 277, 40, 10, UiS_Center, 5},         {1724, kKiMod, 286, 267, 66, 20, UiS_Center, 1},
    {1719, "Kd", 364, 277, 40, 10, UiS_Center, 5},         {1725, kKdMod, 406, 267, 66, 20, UiS_Center, 1},
};

// Must equal the number of entries HelpControls adds: 180 up to the last tuning button, 22 heads,
// 12 speed labels, 6 for the frames and their headers, 4 bars and the title. Too small a count
// fails to compile, as the table is built at compile time; too large a count leaves zeroed entries
// at the end.
constexpr size_t kControlCount = 225;

// The table in creation order, which is the tab order: the right panel's
// bar, the copy section's options and cells, its buttons, "Reverse Speeds",
// the boiler-plate rows and buttons, the tuning fields and buttons, then the
// labels, frames, headers, bars and the title strip.
constexpr std::array<PageControl, kControlCount> HelpControls() {
  std::array<PageControl, kControlCount> t{};
  size_t k = 0;
  t[k++] = Bar(1864, 551, 0, 83, 379);
  for (int n = 0; n < 6; ++n) t[k++] = Option(kHelpRows[n].src, kSourceText[n], 15, 47 + 13 * n, 73, n == 0 ? kFirstOption : 0);
  for (int n = 0; n < 6; ++n)
    for (int c = 0; c < 5; ++c) t[k++] = Field(kHelpRows[n].srcCells[c], kCopyCellX[c], 45 + 13 * n, kCopyCellW[c]);
  t[k++] = Option(IDC_HELP_CopyToNC, "N/C", 288, 34, 40, kFirstOption);
  for (int n = 0; n < 6; ++n) t[k++] = Option(kHelpRows[n].dst, kTargetText[n], 288, kTargetY[n], 50);
  for (int n = 0; n < 6; ++n)
    for (int c = 0; c < 5; ++c) t[k++] = Field(kHelpRows[n].dstCells[c], kTargetCellX[c], 45 + 13 * n, kCopyCellW[c]);
  t[k++] = Button(IDC_HELP_CloneCopy, "Copy to Screen", 35);
  t[k++] = Button(IDC_HELP_CloneExit, "Exit", 85);
  t[k++] = Button(IDC_HELP_CloneCancel, "Cancel", 60);
  t[k++] = {IDC_HELP_Reverse, UiKind_CheckBox, UiS_TabStop, "Reverse Speeds", 555, 125, 77, 10, 1, PageColors_Page};
  for (int n = 0; n < 6; ++n) {
    // Only j = 0 gets the group style, so each speed has its own set of four choices and several
    // speeds can hold a level at once.
    for (int j = 0; j < 4; ++j)
      t[k++] = Option(kHelpRows[n].bp[j], kLevelText[j], kLevelX[j], 170 + 13 * n, kLevelW[j], j == 0 ? kFirstOption : 0);
    for (int c = 0; c < 6; ++c) t[k++] = Field(kHelpRows[n].bpCells[c], kBpCellX[c], 168 + 13 * n, kBpCellW[c]);
  }
  t[k++] = Button(IDC_HELP_BpCopy, "Copy to Screen", 156);
  t[k++] = Button(IDC_HELP_BpExit, "Exit", 206);
  t[k++] = Button(IDC_HELP_BpCancel, "Cancel", 181, 69);
  for (int n = 0; n < 6; ++n)
    for (int c = 0; c < 6; ++c) t[k++] = Field(kHelpRows[n].tune[c], kTuneX[c], 289 + 13 * n, 40, kEntryField);
  t[k++] = Button(IDC_HELP_TuneCopy, "Copy to Screen", 282);
  t[k++] = Button(IDC_HELP_TuneExit, "Exit", 332);
  t[k++] = Button(IDC_HELP_TuneCancel, "Cancel", 307);
  for (const Head& h : kHeads) t[k++] = Label(h.id, h.text, h.align, h.x, h.y, h.w, h.h, h.font);
  for (int n = 0; n < 6; ++n) {
    t[k++] = Label(kHelpRows[n].bpLabel, kSpeedText[n], 0, 17, 170 + 13 * n, 45, 10);
    // The last label starts 20 further left and is 20 wider, so all six still end at x = 121 and
    // line up on the right.
    t[k++] = Label(kHelpRows[n].tuneLabel, kSpeedText[n], UiS_Right, n == 5 ? 59 : 79, 291 + 13 * n, n == 5 ? 62 : 42, 10);
  }
  t[k++] = {1860, UiKind_Frame, 0, "", 7, 18, 540, 110};
  t[k++] = Label(1861, "Copy One Speed to Another Speed", UiS_Center, 7, 18, 540, 10, 5, PageColors_Section);
  t[k++] = {1858, UiKind_Frame, 0, "", 7, 135, 540, 115};
  t[k++] = Label(1859, "Boiler Plate Performance Selections", UiS_Center, 7, 135, 540, 10, 5, PageColors_Section);
  t[k++] = {1856, UiKind_Frame, 0, "", 56, 256, 438, 118};
  t[k++] = Label(1857, "Performance Tuning", UiS_Center, 56, 256, 438, 10, 5, PageColors_Section);
  t[k++] = Bar(1863, 0, 0, 3, 379);
  t[k++] = Bar(1862, 0, 376, 554, 3);
  t[k++] = Bar(1865, 0, 129, 554, 3);
  t[k++] = Bar(1866, 0, 251, 554, 3);
  t[k++] = Label(IDC_HELP_Title, "Velomance Help App", UiS_Center, 0, 0, 554, 14, 6, PageColors_Section);
  return t;
}
// Evaluated by the compiler, so a wrong index in HelpControls shows up as a build error and not
// while the window opens.
constexpr std::array<PageControl, kControlCount> kHelpAppControls = HelpControls();

const UiDialogDef kHelpAppDialog = {"Velomance Help App", 0, 0, 634, 379,
                             UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_ModalFrame | UiD_Center, nullptr, 0};

const UiColor kReverseTint = Ui_Rgb(255, 213, 191);

const char* const kCloneGuard =
    "You CANNOT copy Cloning Parameters while Boiler Plate parameters are selected. Click on the Boiler Plate "
    "'N/C' Radio Buttons first.";
const char* const kBpGuard =
    "You CANNOT copy Boiler Plate Parameters while Cloning parameters are selected. Click on the Cloning 'N/C' "
    "Radio Button first.";
const char* const kTuneGuard =
    "You CANNOT copy Tuning Parameters while Cloning or Boiler Plate parameters are selected. Click on the 'N/C' "
    "Radio Buttons first.";

// ---- Cells ----

size_t HelpAppIx(int n) { return static_cast<size_t>(n - 1); }

void SetNumber(UiHandle dlg, int id, Real v, const char* mask) { Ui_SetText(dlg, id, Format_Mask(v, mask)); }
void SetGain(UiHandle dlg, int id, uint16_t v) { SetNumber(dlg, id, v, "####0"); }
// The held value of an undefined percentage is 0, which would look like a real result; the flag
// makes the cell show text instead.
void SetPct(UiHandle dlg, int id, Real v, bool defined = true) {
  Ui_SetText(dlg, id, defined ? Format_Mask(v, "###0.00") : std::string("N/A"));
}
void Blank(UiHandle dlg, const int* ids, int count) {
  for (int c = 0; c < count; ++c) Ui_SetText(dlg, ids[c], " ");
}

// Tuning fields of speed n: Kp, Kp %, Ki, Ki %, Kd, Kd %.
enum TuneCol { kTuneKp, kTuneOnset, kTuneKi, kTuneKiMod, kTuneKd, kTuneKdMod };
// Draws one cell from the work area, so TakeTuneField can redraw just the cells an edit has
// changed. Each percentage tests its own bit: an undefined byte of 2 blanks out Ki % and leaves
// the other two as numbers.
void ShowTuneCell(UiHandle dlg, int n, int col) {
  const size_t i = HelpAppIx(n);
  const int id = kHelpRows[i].tune[col];
  const uint8_t undefined = gHelpTunePctUndefined[i];
  switch (col) {
    case kTuneKp: SetGain(dlg, id, gHelpKpTune[i]); break;
    case kTuneOnset: SetPct(dlg, id, gHelpKpOnsetPctTune[i], !(undefined & kHelpPctKp)); break;
    case kTuneKi: SetGain(dlg, id, gHelpKiTune[i]); break;
    case kTuneKiMod: SetPct(dlg, id, gHelpKiModPctTune[i], !(undefined & kHelpPctKi)); break;
    case kTuneKd: SetGain(dlg, id, gHelpKdTune[i]); break;
    default: SetPct(dlg, id, gHelpKdModPctTune[i], !(undefined & kHelpPctKd)); break;
  }
}

// Fills the source and tuning cells. The target and boiler-plate cells stay as they are, because
// they show a choice, not the settings.
void ShowSpeed(UiHandle dlg, int n) {
  const size_t i = HelpAppIx(n);
  const HelpRowIds& r = kHelpRows[i];
  SetNumber(dlg, r.srcCells[0], gHelpHzOrig[i], "####0");
  SetNumber(dlg, r.srcCells[1], gHelpApps1VOrig[i], "#0.000");
  SetGain(dlg, r.srcCells[2], gHelpKpOrig[i]);
  SetGain(dlg, r.srcCells[3], gHelpKiOrig[i]);
  SetGain(dlg, r.srcCells[4], gHelpKdOrig[i]);
  for (int c = 0; c < 6; ++c) ShowTuneCell(dlg, n, c);
}

// Disables all controls of the speed in the three sections, options included, so it can be neither
// source nor target. FillRows has no step that enables them again, and the texts in the cells are
// left alone.
void DisableSpeed(UiHandle dlg, int n) {
  const HelpRowIds& r = kHelpRows[HelpAppIx(n)];
  Ui_Enable(dlg, r.src, false);
  Ui_Enable(dlg, r.dst, false);
  for (int id : r.srcCells) Ui_Enable(dlg, id, false);
  for (int id : r.dstCells) Ui_Enable(dlg, id, false);
  for (int id : r.bp) Ui_Enable(dlg, id, false);
  for (int id : r.bpCells) Ui_Enable(dlg, id, false);
  for (int id : r.tune) Ui_Enable(dlg, id, false);
}

// Checks option `on` of a group and clears the others of that group only.
void SetGroup(UiHandle dlg, std::initializer_list<int> group, int on) {
  for (int id : group) Ui_SetCheck(dlg, id, id == on);
}
void SetSourceGroup(UiHandle dlg, int k) {
  for (const HelpRowIds& r : kHelpRows) Ui_SetCheck(dlg, r.src, r.src == kHelpRows[HelpAppIx(k)].src);
}
void SetTargetNC(UiHandle dlg) {
  Ui_SetCheck(dlg, IDC_HELP_CopyToNC, true);
  for (const HelpRowIds& r : kHelpRows) Ui_SetCheck(dlg, r.dst, false);
}

// Steps 1 to 4 of the refresh: the selections, the cells of the speeds that
// are on and the disabling of the others (speeds 5 and 6 switched off first
// on a module without six-speed support).
void FillRows(UiHandle dlg) {
  // Selects the lowest speed that is on as the source: with speeds 2 and 4 on, it is speed 2. If
  // none is on, the loop leaves the earlier selection and its flags as they were.
  for (int n = 1; n <= 6; ++n) {
    if (Velomance_AlgorithmOn(n) == 0) continue;
    SetSourceGroup(dlg, n);
    for (size_t i = 0; i < 6; ++i) gHelpCopyFrom[i] = i == HelpAppIx(n);
    break;
  }
  // The option and the two variables behind it are reset together, since the copy functions decide
  // by the variables and not by what the window shows.
  SetTargetNC(dlg);
  gHelpCopyToNC = 1;
  gHelpCopyTo.fill(0);
  for (const HelpRowIds& r : kHelpRows) SetGroup(dlg, {r.bp[0], r.bp[1], r.bp[2], r.bp[3]}, r.bp[0]);
  for (int n = 1; n <= 6; ++n) {
    // Runs when the loop reaches speed 5, before that speed is tested, so rows 5 and 6 both take
    // the disabling branch. It changes the New settings themselves, so both speeds remain off
    // after the window closes.
    if (n == 5 && gPfArdo_6SpeedSupportZoneStop == 0) Velomance_AlgorithmOn(5) = Velomance_AlgorithmOn(6) = 0;
    if (Velomance_AlgorithmOn(n) != 0)
      ShowSpeed(dlg, n);
    else
      DisableSpeed(dlg, n);
  }
}

// Only the first of the two colours changes with the direction. The forward case passes the
// default explicitly, which removes the tint again after a switch back from reverse.
void Tint(UiHandle dlg, int id, bool forward) {
  Ui_SetColors(dlg, id, forward ? UiColor_Default : kReverseTint, UiColor_Default);
}

// The refresh of the New column of the speed-control page in use, after the
// limits have taken the New switches.
void RefreshSpeedPage() {
  Limits_Init(0);
  const uint16_t variant = MainPageVariant[2];
  // A variant number above kMainPageVariants passes 0 as the window and does not index
  // MainPageDlg.
  NewSet_Show_SpeedCtrl(variant <= kMainPageVariants ? MainPageDlg[2][variant] : 0);
}

void Guard(const char* text) { Msg_Box(text, " ", MsgBox_Ok | MsgBox_IconError); }
// Looks at all six speeds, whether on or off. A disabled row does not block the copy, because
// Velomance_ToModuleUnits has set each speed to N/C before the window can be used.
bool AnyBoilerPlate() {
  for (int32_t nc : gHelpBpNC)
    if (nc == 0) return true;
  return false;
}

// ---- The copy section ----

void ShowTargetRow(UiHandle dlg, int t) {
  // There is one target at a time, so the rows of the other five are emptied; otherwise the clone
  // of an earlier choice would stay on the screen beside the new one.
  for (int n = 1; n <= 6; ++n)
    if (n != t) Blank(dlg, kHelpRows[HelpAppIx(n)].dstCells, 5);
  const size_t i = HelpAppIx(t);
  const int* c = kHelpRows[i].dstCells;
  SetNumber(dlg, c[0], gHelpHzClone[i], "####0");
  SetNumber(dlg, c[1], gHelpApps1VClone[i], "#0.000");
  SetGain(dlg, c[2], gHelpKpClone[i]);
  SetGain(dlg, c[3], gHelpKiClone[i]);
  SetGain(dlg, c[4], gHelpKdClone[i]);
}

// The clone is taken at the moment the target is chosen. Choosing another source afterwards sets
// just gHelpCopyFrom, so the new source takes effect with the next choice of a target.
void ChooseTarget(UiHandle dlg, int t) {
  gHelpCopyToNC = 0;
  for (size_t i = 0; i < 6; ++i) gHelpCopyTo[i] = i == HelpAppIx(t);
  for (int k = 1; k <= 6; ++k) {
    if (gHelpCopyFrom[HelpAppIx(k)] == 0) continue;
    Velomance_MakeClone(t, k);
    break;
  }
  ShowTargetRow(dlg, t);
}

void CloneCopy() {
  // The boiler-plate test comes before the target test: with a level selected the message appears
  // even when there is no target. With the target on "N/C" and no level selected, the button does
  // nothing.
  if (AnyBoilerPlate()) return Guard(kCloneGuard);
  if (gHelpCopyToNC != 0) return;
  bool written = false;
  for (int n = 1; n <= 6; ++n) {
    if (Velomance_AlgorithmOn(n) == 0 || gHelpCopyTo[HelpAppIx(n)] == 0) continue;
    Velomance_WriteClone(n, gHelpForward != 0);
    written = true;
  }
  // The speed page is refreshed once after the loop, and not at all when nothing was written.
  if (written) RefreshSpeedPage();
}

void CloneCancel() {
  // Restores all speeds that are on and not just the current target, since earlier copies may have
  // gone to other targets. The selections and cells of this window are not changed.
  for (int n = 1; n <= 6; ++n)
    if (Velomance_AlgorithmOn(n) != 0) Velomance_RestoreSpeed(n, gHelpForward != 0);
  if (Velomance_AnyOn()) RefreshSpeedPage();
}

// ---- The boiler-plate and tuning sections ----

void ShowBoilerPlate(UiHandle dlg, int n) {
  const size_t i = HelpAppIx(n);
  const int* c = kHelpRows[i].bpCells;
  SetGain(dlg, c[0], gHelpKpBp[i]);
  SetGain(dlg, c[1], gHelpKiBp[i]);
  SetGain(dlg, c[2], gHelpKdBp[i]);
  SetPct(dlg, c[3], gHelpKpOnsetPctBp[i]);
  SetPct(dlg, c[4], gHelpKiModPctBp[i]);
  SetPct(dlg, c[5], gHelpKdModPctBp[i]);
}

// The copy section must be on "N/C", so that the two sections cannot both claim a speed. Levels
// may differ per speed: with speed 1 on Hot and speed 3 on Soft, those two are written and the
// others keep their gains.
void BoilerPlateCopy() {
  if (gHelpCopyToNC == 0) return Guard(kBpGuard);
  bool copied = false;
  for (int n = 1; n <= 6; ++n) {
    const size_t i = HelpAppIx(n);
    if (gHelpBpNC[i] != 0 || Velomance_AlgorithmOn(n) == 0) continue;
    Velomance_WriteGains(n, gHelpForward != 0, gHelpKpBp[i], gHelpKiBp[i], gHelpKdBp[i]);
    copied = true;
  }
  if (copied) RefreshSpeedPage();
}

// "Cancel" of the boiler-plate and tuning sections: the gains as converted.
void GainsCancel() {
  // Writes gains and their mirrors only; frequency and APPS values are restored by the copy
  // section's Cancel. The tuning fields keep what was typed, so a later copy can still use it.
  for (int n = 1; n <= 6; ++n) {
    const size_t i = HelpAppIx(n);
    if (Velomance_AlgorithmOn(n) != 0)
      Velomance_WriteGains(n, gHelpForward != 0, gHelpKpSrc[i], gHelpKiSrc[i], gHelpKdSrc[i]);
  }
  if (Velomance_AnyOn()) RefreshSpeedPage();
}

void TuneCopy() {
  // Both other sections must be on "N/C", because this copy writes the gains of each speed that is
  // on and would overwrite theirs.
  if (gHelpCopyToNC == 0 || AnyBoilerPlate()) return Guard(kTuneGuard);
  for (int n = 1; n <= 6; ++n) {
    const size_t i = HelpAppIx(n);
    // Edited or not, a speed that is on gets its tuning gains. They start as the converted words,
    // so a speed nobody typed into receives the gains of the last conversion.
    if (Velomance_AlgorithmOn(n) != 0)
      Velomance_WriteGains(n, gHelpForward != 0, gHelpKpTune[i], gHelpKiTune[i], gHelpKdTune[i]);
  }
  RefreshSpeedPage();
}

// Stores the value and changes a single bit, so the marks of the other two percentages survive:
// with 3 held, a defined Kp percentage leaves 2.
void SetPctTune(Real& into, uint8_t bit, size_t i, const HelpPct& p) {
  into = p.value;
  gHelpTunePctUndefined[i] = static_cast<uint8_t>(p.defined ? gHelpTunePctUndefined[i] & ~bit
                                                            : gHelpTunePctUndefined[i] | bit);
}

// Takes the tuning field of speed n, column col, when it has lost the focus.
void TakeTuneField(UiHandle dlg, int n, int col) {
  const size_t i = HelpAppIx(n);
  const Real typed = Number_Read(Ui_GetText(dlg, kHelpRows[i].tune[col]));
  // The same range holds for gains and percentages: -5 becomes 0 and 70000 becomes 65535.
  // Percentage columns use this unrounded value, while the gain columns use the word below, where
  // 98.5 becomes 98.
  const Real clipped = std::clamp(typed, 0.0L, 65535.0L);
  const uint16_t gain = static_cast<uint16_t>(Real_RoundEven(clipped));
  uint16_t& kp = gHelpKpTune[i];
  uint16_t& ki = gHelpKiTune[i];
  uint16_t& kd = gHelpKdTune[i];
  // The typed field comes first in each list, so the user sees the value as it was taken, after
  // clipping and rounding. An entry of -1 means no further field.
  std::array<int, 4> rewrite{-1, -1, -1, -1};  // the fields rewritten, in this order
  switch (col) {
    case kTuneKp:
      // A typed Kp leaves the Ki and Kd gains alone and lets their percentages move, as both
      // formulas contain Kp. Kp has to be stored before the three calls that use it.
      kp = gain;
      SetPctTune(gHelpKpOnsetPctTune[i], kHelpPctKp, i, Velomance_KpOnsetPct(n, kp));
      SetPctTune(gHelpKiModPctTune[i], kHelpPctKi, i, Velomance_KiModPct(n, kp, ki));
      SetPctTune(gHelpKdModPctTune[i], kHelpPctKd, i, Velomance_KdModPct(n, kp, kd));
      rewrite = {kTuneKp, kTuneOnset, kTuneKiMod, kTuneKdMod};
      break;
    case kTuneOnset:
      // The other way round from a typed Kp: the Ki and Kd percentages stay and their gains are
      // worked out again from the new Kp. The onset is kept as typed and not recomputed from the
      // rounded Kp, so the entry does not jump.
      SetPctTune(gHelpKpOnsetPctTune[i], kHelpPctKp, i, {clipped, true});
      kp = Velomance_KpFromOnset(n, clipped);
      ki = Velomance_KiFromMod(n, kp, gHelpKiModPctTune[i]);
      kd = Velomance_KdFromMod(n, kp, gHelpKdModPctTune[i]);
      rewrite = {kTuneOnset, kTuneKp, kTuneKi, kTuneKd};
      break;
    case kTuneKi:
      ki = gain;
      SetPctTune(gHelpKiModPctTune[i], kHelpPctKi, i, Velomance_KiModPct(n, kp, ki));
      rewrite = {kTuneKi, kTuneKiMod, -1, -1};
      break;
    case kTuneKiMod:
      // With a Kp of 0 no Ki can produce any modulation, so the percentage is held as 0 whatever
      // was typed, and Velomance_KiFromMod then gives 0 as well.
      SetPctTune(gHelpKiModPctTune[i], kHelpPctKi, i, {kp == 0 ? 0.0L : clipped, true});
      ki = Velomance_KiFromMod(n, kp, gHelpKiModPctTune[i]);
      rewrite = {kTuneKiMod, kTuneKi, -1, -1};
      break;
    case kTuneKd:
      kd = gain;
      SetPctTune(gHelpKdModPctTune[i], kHelpPctKd, i, Velomance_KdModPct(n, kp, kd));
      rewrite = {kTuneKd, kTuneKdMod, -1, -1};
      break;
    default:
      // Same rule as for Ki: without a Kp the typed percentage is dropped to 0, and the Kd that
      // follows is 0.
      SetPctTune(gHelpKdModPctTune[i], kHelpPctKd, i, {kp == 0 ? 0.0L : clipped, true});
      kd = Velomance_KdFromMod(n, kp, gHelpKdModPctTune[i]);
      rewrite = {kTuneKdMod, kTuneKd, -1, -1};
      break;
  }
  for (int c : rewrite)
    if (c >= 0) ShowTuneCell(dlg, n, c);
}

// ---- Dispatch ----

void Opening(UiHandle dlg) {
  // The first opening of a run shows the forward speeds; later ones keep the direction last shown,
  // since the work area outlives the window.
  if (gHelpOpened == 0) {
    gHelpOpened = 1;
    gHelpForward = 1;
  }
  const bool separate = gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0;
  // Overrides a remembered reverse direction, because this module has no separate reverse speeds
  // to show.
  if (!separate) gHelpForward = 1;
  // The constants come before the conversion, which divides by them, and the conversion comes
  // before the rows are filled, which read its results.
  Velomance_SetConstants();
  Velomance_ToModuleUnits(gHelpForward);
  if (separate) {
    Ui_SetCheck(dlg, IDC_HELP_Reverse, gHelpForward == 0);
    Velomance_FillSpeedTables(dlg, gHelpForward);
  } else {
    Ui_SetCheck(dlg, IDC_HELP_Reverse, false);
    Ui_Enable(dlg, IDC_HELP_Reverse, false);
    // This branch calls FillRows directly, so the cells keep the default colours and the title
    // keeps its plain text without a direction.
    FillRows(dlg);
  }
}

// Counts both a click and an accelerator as pressing a button; other notifications with the same
// control ID are ignored by the buttons.
bool Clicked(const UiEvent& ev) { return ev.code == UiCode_Clicked || ev.code == UiCode_Accel; }

void Command(UiHandle dlg, const UiEvent& ev) {
  const bool click = Clicked(ev);
  switch (ev.id) {
    case IDC_HELP_Reverse:
      // The direction is read from the box rather than toggled, so it always matches what is
      // checked. The conversion then replaces the tuning values and resets the levels to N/C:
      // edits not yet copied are lost when the direction changes.
      gHelpForward = Ui_GetCheck(dlg, IDC_HELP_Reverse) ? 0 : 1;
      Velomance_ToModuleUnits(gHelpForward);
      Velomance_FillSpeedTables(dlg, gHelpForward);
      return;
    case IDC_HELP_CopyToNC:
      gHelpCopyToNC = 1;
      gHelpCopyTo.fill(0);
      for (const HelpRowIds& r : kHelpRows) Blank(dlg, r.dstCells, 5);
      return;
    case IDC_HELP_CloneCopy: if (click) CloneCopy(); return;
    case IDC_HELP_CloneCancel: if (click) CloneCancel(); return;
    case IDC_HELP_BpCopy: if (click) BoilerPlateCopy(); return;
    case IDC_HELP_BpCancel:
    case IDC_HELP_TuneCancel: if (click) GainsCancel(); return;
    case IDC_HELP_TuneCopy: if (click) TuneCopy(); return;
    case IDC_HELP_CloneExit:
    case IDC_HELP_BpExit:
    case IDC_HELP_TuneExit: if (click) Ui_EndDialog(dlg, 0); return;
    default: break;
  }
  for (int n = 1; n <= 6; ++n) {
    const HelpRowIds& r = kHelpRows[HelpAppIx(n)];
    if (ev.id == r.src) {
      // Just records the source. The target row and its clone stay as they are until a target is
      // chosen.
      for (size_t i = 0; i < 6; ++i) gHelpCopyFrom[i] = i == HelpAppIx(n);
      return;
    }
    if (ev.id == r.dst) return ChooseTarget(dlg, n);
    if (ev.id == r.bp[0]) {
      Velomance_BoilerPlateNC(n);
      return Blank(dlg, r.bpCells, 6);
    }
    // Option 0 is "N/C", so the levels start at 1 and j - 1 gives the HelpLevel: bp[2], "Medium",
    // becomes 1.
    for (int j = 1; j < 4; ++j)
      if (ev.id == r.bp[j]) {
        Velomance_BoilerPlateGains(n, static_cast<HelpLevel>(j - 1));
        return ShowBoilerPlate(dlg, n);
      }
    for (int c = 0; c < 6; ++c)
      if (ev.id == r.tune[c]) {
        // The value is taken once typing in the field has ended and not at each notification, so a
        // half-typed number does not change the other fields.
        if (Page_LeftTyped(dlg, ev)) TakeTuneField(dlg, n, c);
        return;
      }
  }
}

}  // namespace

// Expects Velomance_ToModuleUnits to have run for the same direction, as it draws from the work
// area and converts nothing itself. A direction that differs from the converted one would put the
// wrong title and tint on the values.
void Velomance_FillSpeedTables(UiHandle dlg, int32_t forward) {
  FillRows(dlg);
  const bool fwd = forward != 0;
  for (const HelpRowIds& r : kHelpRows) {
    for (int id : r.srcCells) Tint(dlg, id, fwd);
    for (int id : r.dstCells) Tint(dlg, id, fwd);
    // FillRows has set the target to "N/C", so the target cells must be empty; texts from the
    // other direction would otherwise remain.
    Blank(dlg, r.dstCells, 5);
    for (int id : r.bpCells) Tint(dlg, id, fwd);
    for (int id : r.tune) Tint(dlg, id, fwd);
  }
  Ui_SetText(dlg, IDC_HELP_Title, fwd ? "Velomance Help App - Forward Speeds" : "Velomance Help App - Reverse Speeds");
  Ui_Redraw(dlg);
}

intptr_t Velomance_HelpApp_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) Opening(dlg);
  if (ev.msg != UiMsg_Command) return 0;
  Command(dlg, ev);
  // Ends the dialog with 0 just as the Exit buttons do. Nothing is undone on the way out: gains
  // already copied stay in the New settings.
  if (ev.id == 2) Ui_EndDialog(dlg, 0);
  return 0;
}

int32_t Velomance_HelpApp_Screen(UiHandle parent) {
  // The window is created first, then coloured and given its controls, and only then run as modal.
  // The function returns 0 however the window was closed, so a caller cannot tell whether anything
  // was copied.
  const UiHandle dlg = Ui_DialogCreate(parent, kHelpAppDialog, Velomance_HelpApp_ScreenCB);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, kHelpAppControls.data(), kHelpAppControls.size());
  Ui_DialogModal(dlg);
  return 0;
}
