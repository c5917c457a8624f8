// The "Impact Control" dialog (impact_dialog.h).
#include "screens/telematics/impact_dialog.h"

#include <cmath>
#include <string>

#include "foundation/number_reader.h"
#include "link/corvan_commands.h"
#include "platform/sys/message_box.h"
#include "screens/access/access_dialogs.h"
#include "screens/telematics/impact_log.h"
#include "screens/telematics/telem_dialog.h"
#include "settings/access_settings.h"
#include "settings/feature_flags.h"
#include "settings/files/settings_file.h"
#include "settings/telematics_settings.h"

namespace {

using ImpactT = TelematicsSettings;
// Shows two columns of impact settings side by side and stores edits of the New one as they are
// made. One table lays out the controls, and a second ties their ids to members of the settings
// records with a mask and limits. Opening fills both columns from the records; after that,
// commands arrive at Impact_Callback, change the New record and rerun the display rules that
// depend on the change. The axis readings live outside the records in gAxes, where a live sample
// or typing puts them, and reach the settings only through Calibrate.
constexpr Real kCountG = 0.002929687L;  // g per count of the sensor
// An axis at rest reads 1 g times the cosine of its tilt, so 0.8 still accepts a mounting about 36
// degrees off. Two axes cannot both reach it at rest, as 0.8 squared twice is 1.28, more than 1.
constexpr Real kVerticalG = 0.8L;       // the reading that marks the vertical axis
// A New control at x 324 gets its Current twin at 12. The heading positions 8 and 320 in
// kImpactFrame and the labels at 12 in kImpactExtra are placed by hand to match, so they must move
// with this value.
constexpr int kImpactDx = 312;                // the Current column stands this far left

// The ids must stay apart after the 0x80 shift too: label rows 0 to 14 take 0xD50 to 0xD5E and
// their twins 0xDD0 to 0xDDE, clear of the labels from 0xDC0.
enum : int {
  IDC_IMP_Band = 0xD40, IDC_IMP_EdgeTop, IDC_IMP_EdgeBottom, IDC_IMP_EdgeLeft, IDC_IMP_EdgeRight, IDC_IMP_Title,
  IDC_IMP_HeadCur, IDC_IMP_HeadNew, IDC_IMP_Note,
  IDC_IMP_Label = 0xD50,  // + row (New); + 0x80 the Current twin
  IDC_IMP_CurLabel = 0xDC0,
};
constexpr int L(int row) { return IDC_IMP_Label + row; }
constexpr int C(int id) { return ImpactDlg_Cur(id); }

// IDC_IMP_Exit is handed over here and has no case in ImpactOnCommand; the callback offers
// commands to TelemDialog_Closing with this frame first.
const TelemFrame kImpactFrame = {"Impact Control", 552, 356, 236, IDC_IMP_Band,
                           {IDC_IMP_EdgeTop, IDC_IMP_EdgeBottom, IDC_IMP_EdgeLeft, IDC_IMP_EdgeRight},
                           IDC_IMP_Title, "Impact Control", 30, {IDC_IMP_HeadCur, IDC_IMP_HeadNew}, {8, 320}, 224,
                           IDC_IMP_Exit, 326};

// clang-format off
// A sensor row: its check box, the label and the box of its threshold.
#define SENSOR(check, checkText, row, label, box, y) \
  {C(check), check, Twin_Check, checkText, 324, y + 1, 86, 10}, \
  {C(L(row)), L(row), Twin_LabelRight, label, 410, y + 2, 92, 10}, \
  {C(box), box, Twin_Number, "", 504, y, 42, 12}
// The width is worked out so that the right-aligned label ends at x 502, two units before the box:
// labelX 380 gives 122 units, labelX 410 gives 92.
#define FIELD(row, label, box, y, labelX) \
  {C(L(row)), L(row), Twin_LabelRight, label, labelX, y + 2, 502 - (labelX), 10}, \
  {C(box), box, Twin_Number, "", 504, y, 42, 12}
#define AXIS(row, label, box, y) \
  {C(L(row)), L(row), Twin_LabelRight, label, 324, y + 2, 52, 10}, \
  {C(box), box, Twin_Number, "", 380, y, 52, 12}
// The row numbers here only form label ids and must be unique; they are not the ImpactRow indices.
// The frames and headings use rows 11 to 14, so they get a Current twin like the rest.
const TwinControl kImpactTwins[] = {
  SENSOR(IDC_IMP_XYOn, "X-Y Impact ON", 0, "X-Y Threshold  [g]", IDC_IMP_XYThreshold, 36),
  SENSOR(IDC_IMP_ZOn, "Z Impact ON", 1, "Z Threshold  [g]", IDC_IMP_ZThreshold, 52),
  SENSOR(IDC_IMP_SoftXYOn, "X-Y Soft Impact ON", 2, "Soft X-Y Threshold  [g]", IDC_IMP_SoftXYThreshold, 68),
  SENSOR(IDC_IMP_SoftZOn, "Z Soft Impact ON", 3, "Soft Z Threshold  [g]", IDC_IMP_SoftZThreshold, 84),
  FIELD(4, "Log Interval  [Minutes]", IDC_IMP_LogInterval, 102, 380),
  SENSOR(IDC_IMP_HornOn, "Horn on Impact ON", 5, "Horn ON Time  [mS]", IDC_IMP_HornOnMs, 120),
  FIELD(6, "Horn OFF Time  [mS]", IDC_IMP_HornOffMs, 136, 410),
  {C(IDC_IMP_Priority4), IDC_IMP_Priority4, Twin_Check, "Enable Priority 4 Speed on Impact", 324, 153, 200, 10},
  AXIS(7, "X-Axis", IDC_IMP_AxisX, 190),
  AXIS(8, "Y-Axis", IDC_IMP_AxisY, 206),
  AXIS(9, "Z-Axis", IDC_IMP_AxisZ, 222),
  AXIS(10, "Vertical Axis", IDC_IMP_Vertical, 240),
  {C(L(11)), L(11), Twin_Heading, "Impact Sensor Settings", 318, 20, 228, 11},
  {C(L(12)), L(12), Twin_Frame, "", 318, 20, 228, 148},
  {C(L(13)), L(13), Twin_Heading, "Calibrate Impact Sensor", 318, 174, 228, 11},
  {C(L(14)), L(14), Twin_Frame, "", 318, 174, 228, 116},
};
#undef SENSOR
#undef FIELD
#undef AXIS

constexpr PageColors kImpactGrey = PageColors_Page;
constexpr uint32_t kCurBox = kPageS_CurBox;
// These controls have no twin and sit where their x says. Label IDC_IMP_CurLabel + 3 belongs to
// the edit date, which stays visible when ImpactOpen hides the clock and count.
const PageControl kImpactExtra[] = {
  {IDC_IMP_GetXyz, UiKind_Button, kPageS_Button, "GET X, Y, Z Data", 440, 192, 100, 18, 2},
  {IDC_IMP_Calibrate, UiKind_Button, kPageS_Button, "Calibrate Vertical Axis", 440, 236, 100, 18, 2},
  {IDC_IMP_Note, UiKind_Label, 0,
   "Note:  Use \"GET X,Y,Z Data\" to record gravity (1g) on X, Y, or Z axis. Vertical axis is 1, 2, 3 for Z, Y, X "
   "Resp.", 324, 258, 218, 30, 3, kImpactGrey},
  {IDC_IMP_CurLabel, UiKind_Label, UiS_Right, "ECM Date", 12, 298, 40, 10, 1, kImpactGrey},
  {IDC_IMP_EcmDate, UiKind_Edit, kCurBox, "", 56, 296, 60, 12, 1},
  {IDC_IMP_CurLabel + 1, UiKind_Label, UiS_Right, "ECM Time", 122, 298, 40, 10, 1, kImpactGrey},
  {IDC_IMP_EcmTime, UiKind_Edit, kCurBox, "", 166, 296, 60, 12, 1},
  {IDC_IMP_CurLabel + 2, UiKind_Label, UiS_Right, "No of Logged Events", 12, 314, 150, 10, 1, kImpactGrey},
  {IDC_IMP_EventCount, UiKind_Edit, kCurBox, "", 166, 312, 60, 12, 1},
  {IDC_IMP_CurLabel + 3, UiKind_Label, UiS_Right, "Settings Edit Date", 12, 330, 150, 10, 1, kImpactGrey},
  {IDC_IMP_EditDate, UiKind_Edit, kCurBox, "", 166, 328, 60, 12, 1},
  // The band's buttons are 76 wide from x 238, 2 units inside each side of
  // the band: at screen size 1 "Export Event Log" needs more than 70.
  {IDC_IMP_Export, UiKind_Button, kPageS_Button, "Export Event Log", 238, 150, 76, 20, 2},
  {IDC_IMP_SetEcmTime, UiKind_Button, kPageS_Button, "Set ECM Time", 238, 176, 76, 20, 2},
};
// clang-format on

// The working axis readings: [0] the Current column's at opening, [1] the
// New column's (the ones GET, the boxes and the calibration use).
Real gAxes[2][3];

// Field rows, addressed by these indices.
enum ImpactRow : size_t {
  // The order must match kImpactFields line by line. The three axis rows must also stay
  // consecutive in X, Y, Z order, because the code turns them into gAxes indices by subtraction,
  // and DropsCommas relies on the rows up to kHornOffMs standing first.
  kXYOn, kXYThr, kZOn, kZThr, kSoftXYOn, kSoftXYThr, kSoftZOn, kSoftZThr, kLog, kHornOn, kHornOnMs, kHornOffMs,
  kPrio4, kAxisX, kAxisY, kAxisZ, kVertical, kEcmDate, kEcmTime, kCount, kEditDate,
};
#define TELEM(m) PAGE_TWIN(gTelemCur, gTelemNew, m)
// A row gives the kind, the Current and New ids, the two values, then mask and limits. The log
// interval is spelled out instead of using TELEM because its New value lives outside gTelemNew.
// Rows with New id 0 and an empty PageRef exist on the Current side only. The lower limit of a
// threshold is one sensor count, so a typed 0 becomes 0.002929687.
const PageField kImpactFields[] = {
    {PageF_Flag, C(IDC_IMP_XYOn), IDC_IMP_XYOn, TELEM(Xds2ImpactXYOn)},
    {PageF_Number, C(IDC_IMP_XYThreshold), IDC_IMP_XYThreshold, TELEM(Xds2ImpactXYThreshold), "#####.0000", kCountG, 12},
    {PageF_Flag, C(IDC_IMP_ZOn), IDC_IMP_ZOn, TELEM(Xds2ImpactZOn)},
    {PageF_Number, C(IDC_IMP_ZThreshold), IDC_IMP_ZThreshold, TELEM(Xds2ImpactZThreshold), "#####.0000", kCountG, 12},
    {PageF_Flag, C(IDC_IMP_SoftXYOn), IDC_IMP_SoftXYOn, TELEM(Xds2ImpactSoftXYOn)},
    {PageF_Number, C(IDC_IMP_SoftXYThreshold), IDC_IMP_SoftXYThreshold, TELEM(Xds2ImpactSoftXYThreshold),
     "#####.0000", kCountG, 12},
    {PageF_Flag, C(IDC_IMP_SoftZOn), IDC_IMP_SoftZOn, TELEM(Xds2ImpactSoftZOn)},
    {PageF_Number, C(IDC_IMP_SoftZThreshold), IDC_IMP_SoftZThreshold, TELEM(Xds2ImpactSoftZThreshold), "#####.0000",
     kCountG, 12},
    {PageF_Number, C(IDC_IMP_LogInterval), IDC_IMP_LogInterval, PageRef(&gTelemCur.Xds2ImpactMaxSoftImpactEventsPerMin),
     PageRef(&gTelem_Xds2ImpactMaxSoftImpactEventsPerMin), "###,##0", 0, 15},
    {PageF_Flag, C(IDC_IMP_HornOn), IDC_IMP_HornOn, TELEM(Xds2ImpactHornOn)},
    {PageF_Number, C(IDC_IMP_HornOnMs), IDC_IMP_HornOnMs, TELEM(Xds2ImpactHornOnTime10MSIncrements), "###,##0", 10,
     30000},
    {PageF_Number, C(IDC_IMP_HornOffMs), IDC_IMP_HornOffMs, TELEM(Xds2ImpactHornOffTime10MSIncrements), "###,##0", 10,
     30000},
    {PageF_Flag, C(IDC_IMP_Priority4), IDC_IMP_Priority4, TELEM(Xds2ImpactLimpSpeedPriority4On)},
    {PageF_Number, C(IDC_IMP_AxisX), IDC_IMP_AxisX, PageRef(&gAxes[0][0]), PageRef(&gAxes[1][0]), "###0.0000", -12, 12},
    {PageF_Number, C(IDC_IMP_AxisY), IDC_IMP_AxisY, PageRef(&gAxes[0][1]), PageRef(&gAxes[1][1]), "###0.0000", -12, 12},
    {PageF_Number, C(IDC_IMP_AxisZ), IDC_IMP_AxisZ, PageRef(&gAxes[0][2]), PageRef(&gAxes[1][2]), "###0.0000", -12, 12},
    {PageF_Number, C(IDC_IMP_Vertical), IDC_IMP_Vertical, TELEM(Xds2ImpactXYPlaneOrientation), "####0", 1, 3},
    {PageF_Text, IDC_IMP_EcmDate, 0, PageRef(&gTelemCur.EcmDate), PageRef()},
    {PageF_Text, IDC_IMP_EcmTime, 0, PageRef(&gTelemCur.EcmTime), PageRef()},
    {PageF_Number, IDC_IMP_EventCount, 0, PageRef(&gTelemCur.EventCount), PageRef(), "#####0"},
    {PageF_Text, IDC_IMP_EditDate, 0, PageRef(&gTelemCur.Xds2ImpactDateOfFileEdit), PageRef()},
};
#undef TELEM
const PageDecl kImpactDecl = {nullptr, 0, kImpactFields, std::size(kImpactFields), kMaskUnits_Common};

ImpactT& ImpactCopy(PageSide side) { return side == PageSide_Cur ? gTelemCur : gTelemNew; }
bool ImpactOn(int32_t flag) { return flag != 0; }

// Rows whose typed text loses every "," first, and rows whose change
// stamps the edit date.
bool DropsCommas(size_t r) { return r <= kHornOffMs; }
bool StampsDate(size_t r) { return r == kXYThr || r == kZThr || r == kSoftXYThr || r == kSoftZThr || r == kLog; }

// ---- Display rules ----

void ShowSensor(const PageColumn& c, size_t onRow, size_t thrRow, size_t softRow, size_t softThrRow) {
  // Both flags come from the record, not from the check boxes, so a click must be stored before
  // this runs.
  const bool on = ImpactOn(static_cast<int32_t>(c.Field(onRow).Get()));
  const bool soft = ImpactOn(static_cast<int32_t>(c.Field(softRow).Get()));
  c.Check(onRow, on);
  c.Check(softRow, soft);
  // The soft box is greyed but keeps its tick while the sensor is off, since the stored flag is
  // not touched. Switching the sensor on again brings the earlier choice back.
  c.Enable(softRow, on);
  if (on) {
    c.Show(thrRow);
    c.Enable(thrRow, true);
  } else {
    c.NA(thrRow);
  }
  // A soft flag left at 1 under a sensor that is off does not count: on 0 and soft 1 gives a
  // ticked, greyed box and "N/A" as its threshold.
  if (on && soft) {
    c.Show(softThrRow);
    c.Enable(softThrRow, true);
  } else {
    c.NA(softThrRow);
  }
}

void ImpactShowLog(const PageColumn& c) {
  const ImpactT& t = ImpactCopy(c.Side);
  // The switches count in pairs. X-Y on without its soft switch, together with a soft Z flag whose
  // sensor is off, still gives "N/A".
  if ((ImpactOn(t.Xds2ImpactXYOn) && ImpactOn(t.Xds2ImpactSoftXYOn)) || (ImpactOn(t.Xds2ImpactZOn) && ImpactOn(t.Xds2ImpactSoftZOn))) {
    c.Show(kLog);
    c.Enable(kLog, true);
  } else {
    c.NA(kLog);
  }
}

void ShowHorn(const PageColumn& c) {
  const ImpactT& t = ImpactCopy(c.Side);
  // One sensor is enough, and the soft switches play no part, which is why Clicked does not come
  // here for them.
  const bool sensor = ImpactOn(t.Xds2ImpactXYOn) || ImpactOn(t.Xds2ImpactZOn);
  c.Check(kHornOn, ImpactOn(t.Xds2ImpactHornOn));
  c.Check(kPrio4, ImpactOn(t.Xds2ImpactLimpSpeedPriority4On));
  c.Enable(kHornOn, sensor);
  c.Enable(kPrio4, sensor);
  for (size_t r : {kHornOnMs, kHornOffMs}) {
    if (sensor && ImpactOn(t.Xds2ImpactHornOn)) {
      c.Show(r);
      c.Enable(r, true);
    } else {
      c.NA(r);
    }
  }
}

// Covers the rows from kXYOn to kPrio4. The axes and the vertical axis belong to ShowCalibration,
// and the date, time and count rows are shown one by one in ImpactOpen.
void ShowRules(UiHandle dlg, PageSide side) {
  const PageColumn c{dlg, kImpactDecl, side};
  ShowSensor(c, kXYOn, kXYThr, kSoftXYOn, kSoftXYThr);
  ShowSensor(c, kZOn, kZThr, kSoftZOn, kSoftZThr);
  ImpactShowLog(c);
  ShowHorn(c);
}

// The compensation on the vertical axis, the other two 0; axis boxes of 0
// stay empty. The Current column shows an orientation outside 1 to 3 as 1
// (Z); the Current record keeps what the module sent.
void ShowCalibration(UiHandle dlg, PageSide side) {
  const ImpactT& t = ImpactCopy(side);
  Real* axes = gAxes[side == PageSide_Cur ? 0 : 1];
  // gAxes outlives the dialog, so readings from an earlier opening must be cleared before the
  // stored compensation is placed.
  axes[0] = axes[1] = axes[2] = 0;
  int32_t o = t.Xds2ImpactXYPlaneOrientation;
  if (side == PageSide_Cur && (o < 1 || o > 3)) o = 1;
  // The orientation counts Z, Y, X while the array runs X, Y, Z. Orientation 2 with a compensation
  // of 0.98 gives {0, 0.98, 0}: the Y box shows it and the other two stay empty. A value other
  // than 2 or 3 lands on Z.
  axes[o == 3 ? 0 : o == 2 ? 1 : 2] = t.Xds2ImpactZCompensation;
  const PageColumn c{dlg, kImpactDecl, side};
  // Shows the local o rather than the field, so the corrected Current value appears without being
  // written to the record.
  c.ShowValue(kVertical, o);
  for (size_t r : {kAxisX, kAxisY, kAxisZ}) {
    if (axes[r - kAxisX] != 0)
      c.Show(r);
    else
      Ui_SetText(dlg, c.Id(r), "");
  }
}

void ImpactOpen(UiHandle dlg) {
  if (gPfArdo_ExtendedDataStructureFlag == 2)
    Page_ShowControls(dlg,
                      {IDC_IMP_Export, IDC_IMP_SetEcmTime, IDC_IMP_EcmDate, IDC_IMP_EcmTime, IDC_IMP_EventCount,
                       IDC_IMP_CurLabel, IDC_IMP_CurLabel + 1, IDC_IMP_CurLabel + 2},
                      false);
  ShowRules(dlg, PageSide_Cur);
  // The display rules do not reach these four rows, and they have no New value, so they are drawn
  // here for the Current side alone.
  for (size_t r : {kEcmDate, kEcmTime, kCount, kEditDate}) Page_ShowField(dlg, kImpactDecl, kImpactFields[r], PageSide_Cur);
  ShowRules(dlg, PageSide_New);
  ShowCalibration(dlg, PageSide_Cur);
  ShowCalibration(dlg, PageSide_New);
}

// ---- Edits ----

void TakeNumber(UiHandle dlg, size_t r) {
  const PageField& f = kImpactFields[r];
  std::string text = Ui_GetText(dlg, f.NewId);
  // A greyed or "N/A" box holds no value: nothing is taken.
  if (!Ui_IsEnabled(dlg, f.NewId) || text == "N/A") return;
  // The text the box shows, typed back, stands for the value it was shown
  // from (a threshold held with more decimals than the box shows): no edit,
  // so no edit date either. The clip still runs on it.
  const bool shownBack = text == Page_FormatField(kImpactDecl, f, f.New.Get());
  if (DropsCommas(r)) std::erase(text, ',');
  const Real was = f.New.Get();
  // A threshold of 1.23456 shows as "1.2346"; leaving the box with that text keeps 1.23456 instead
  // of rounding it. A held value of 15 is still clipped to 12.
  Page_StoreNew(dlg, kImpactDecl, f, Page_Clip(f, shownBack ? was : Number_Read(text)));
  // Compares what was actually stored. A value shown back and left unchanged does not stamp, but
  // one that the clip altered does if it differs from Current. Typing the Current value again
  // leaves an earlier stamp in place.
  if (StampsDate(r) && f.New.Get() != f.Cur.Get() && !(shownBack && f.New.Get() == was))
    gTelemNew.Xds2ImpactDateOfFileEdit = SettingsFile_TodayText();
}

// Re-applies the rules a New check box governs.
void Clicked(UiHandle dlg, size_t r) {
  // Runs after Page_TakeCommand has dealt with the click, as the rules read the record. Each test
  // lists the switches its rule depends on; kPrio4 appears in none, since no other control depends
  // on it.
  const PageColumn c{dlg, kImpactDecl, PageSide_New};
  if (r == kXYOn || r == kSoftXYOn) ShowSensor(c, kXYOn, kXYThr, kSoftXYOn, kSoftXYThr);
  if (r == kZOn || r == kSoftZOn) ShowSensor(c, kZOn, kZThr, kSoftZOn, kSoftZThr);
  if (r == kXYOn || r == kZOn || r == kSoftXYOn || r == kSoftZOn) ImpactShowLog(c);
  if (r == kXYOn || r == kZOn || r == kHornOn) ShowHorn(c);
}

// The three axis counts of a live sample, when the reply was accepted and
// carries them.
void GetAxes(UiHandle dlg) {
  const bool speed = gPfArdo_ExtendedDataStructureFlag == 2;
  const uint8_t address = speed ? kAddrArdo : kAddrTelematics;
  // Index in gRxBuf of the high byte of X; Y and Z follow at two-byte steps.
  const int first = speed && gPfArdo_PWMApps != 0 ? 21 : 17;
  const bool accepted = Corvan_Request(address, Cmd_LiveSample, 1);
  if (!accepted) return;  // the link has shown why
  // Reply data starts at gRxBuf[5], so 5 + gReqLen is the end of what arrived. With first at 17
  // the six bytes need a length of at least 18, with 21 at least 22. Checking before the loop
  // means the axes change together or not at all.
  if (5 + int{gReqLen} < first + 6) {
    Msg_Box("X, Y, Z data could not be read from the ECM", " ", MsgBox_Ok | MsgBox_IconError);
    return;
  }
  for (int k = 0; k < 3; ++k) {
    // The cast restores the sign: bytes FE AB make 65195 as an int and -341 as int16_t, which is
    // about -0.999 g rather than 191 g.
    const auto count = static_cast<int16_t>(gRxBuf[static_cast<size_t>(first + 2 * k)] << 8 |
                                            gRxBuf[static_cast<size_t>(first + 2 * k + 1)]);
    // Only the working reading changes here; the stored orientation and compensation wait for
    // Calibrate.
    gAxes[1][k] = count * kCountG;
    Page_ShowField(dlg, kImpactDecl, kImpactFields[kAxisX + static_cast<size_t>(k)], PageSide_New);
  }
}

void Calibrate(UiHandle dlg) {
  const Real* axes = gAxes[1];
  int32_t orientation = 1;
  // Fallback when no axis reaches the limit: Z with whatever it reads. Readings of 0.5, 0.5 and
  // 0.7 give orientation 1 and compensation 0.7.
  Real value = axes[2];
  for (int32_t o : {1, 2, 3}) {
    const Real v = axes[3 - o];  // Z, Y, X
    // The size decides, so a sensor mounted upside down is recognised too. The compensation keeps
    // its sign: X at -0.999 gives orientation 3 and -0.999.
    if (std::fabs(v) >= kVerticalG) {
      orientation = o;
      value = v;
      break;
    }
  }
  // Orientation and compensation belong together, because ShowCalibration uses the first to decide
  // which axis box gets the second.
  gTelemNew.Xds2ImpactXYPlaneOrientation = orientation;
  gTelemNew.Xds2ImpactZCompensation = value;
  Page_ShowField(dlg, kImpactDecl, kImpactFields[kVertical], PageSide_New);
}

// The access-control clock screen over the New telematics clock.
void ImpactSetEcmTime(UiHandle dlg) {
  // The clock screen works on the access-control variables, so the telematics values are lent to
  // it and fetched back once it returns. The access-control New date and time keep the result.
  gAcc_ProgramEcmClock = gTelem_ProgramEcmClock;
  gAccNew.EcmDate = gTelemNew.EcmDate;
  gAccNew.EcmTime = gTelemNew.EcmTime;
  EcmDateTime_Screen(dlg);
  gTelem_ProgramEcmClock = gAcc_ProgramEcmClock;
  // The value and its text member must stay alike, so both are set. The dialog's own clock boxes
  // show gTelemCur and do not follow this change.
  gTelemNew.EcmDate = gTelemNew.EcmDateText = gAccNew.EcmDate;
  gTelemNew.EcmTime = gTelemNew.EcmTimeText = gAccNew.EcmTime;
}

void ImpactOnCommand(UiHandle dlg, const UiEvent& ev) {
  if (ev.code == UiCode_KillFocus || ev.code == UiCode_SetFocus) {
    // Asked once, ahead of the scan, as the answer concerns the event and not a row. Numbers are
    // thus taken when a typed box is left, not at every keystroke.
    const bool typed = Page_LeftTyped(dlg, ev);
    for (size_t r = 0; r < std::size(kImpactFields); ++r)
      if (typed && kImpactFields[r].NewId == ev.id && kImpactFields[r].Kind == PageF_Number) return TakeNumber(dlg, r);
    return;
  }
  if (const PageField* f = Page_FindField(kImpactDecl, ev.id); f && f->Kind == PageF_Flag) {
    // Must come before Clicked, whose rules read the stored flags. The pointer difference below
    // gives the ImpactRow index because f points into kImpactFields.
    Page_TakeCommand(dlg, kImpactDecl, ev);
    if (ev.id == f->NewId) Clicked(dlg, static_cast<size_t>(f - kImpactFields));
    return;
  }
  if (ev.code != UiCode_Clicked && ev.code != UiCode_Accel) return;
  switch (ev.id) {
    case IDC_IMP_GetXyz: GetAxes(dlg); break;
    case IDC_IMP_Calibrate: Calibrate(dlg); break;
    case IDC_IMP_SetEcmTime: ImpactSetEcmTime(dlg); break;
    case IDC_IMP_Export:
      // A result of 0 covers refusals and failed reads as well as an empty log, so a report is
      // offered only for events read by this same click.
      if (ImpactLog_ReadEvents(dlg) > 0) ImpactLog_ExportText(dlg);
      break;
    default: break;
  }
}

}  // namespace

intptr_t Impact_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init)
    ImpactOpen(dlg);
  else if (ev.msg == UiMsg_Command && !TelemDialog_Closing(dlg, kImpactFrame, ev))
    ImpactOnCommand(dlg, ev);
  return 0;
}

void Impact_Dialog(UiHandle owner) {
  TelemDialog_Run(TelemDialog_Create(owner, kImpactFrame, Impact_Callback, kImpactTwins, kImpactDx, kImpactExtra));
}
