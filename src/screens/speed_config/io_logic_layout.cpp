// The I/O logic screen's controls, both variants (io_logic.h): one row per
// control with its place in each variant (w 0: the variant lacks it), in
// creation order, which is the tab order: the white band first, then the
// controls the user reaches, then the banner, the side bars, the frames
// (each header after its frame) and the labels. The two variants order the
// reverse and low-forks group apart.
//
// Fonts (FontTable entries): 1 check boxes, labels, boxes and lists, 2
// buttons, 5 group headers, 6 the banner.
#include <array>
#include <cstddef>

#include "screens/speed_config/io_logic.h"

namespace {

// Builds the control tables for the two variants of the I/O logic page from one list of rows.
// Small row makers fill in kind, style, font and colours, so a table line gives little more than
// id, caption and places. RowCount counts the rows a variant has, Controls copies those rows in
// table order into an array of exactly that size, and the two page declarations at the end hand
// the arrays out. Nothing here changes at run time.
struct IoPlace {
  int X = 0, Y = 0, W = 0, H = 0;
};
// Marks a variant that lacks the control: the members default to 0, and a width of 0 is what
// RowCount and Controls test. X, Y and H play no part in that test.
constexpr IoPlace kNone{};

// The row makers and the banner row fill this by position, so a member added or moved in the
// middle would shift their values. A new one belongs at the end with a default, as Colors has.
struct IoRow {
  int Id;
  UiKind Kind;
  uint32_t Style;
  const char* Text;
  const char* Text2;  // the second variant's caption (nullptr: the same)
  // Where the variants need a different tab order, a control has two rows, each with kNone on the
  // other side. An id may have a width in just one row per variant, or the control would appear
  // twice in that variant's table.
  IoPlace P1, P2;
  uint8_t Font;
  PageColors Colors = PageColors_System;
};

constexpr uint32_t kBox = UiS_TabStop | UiS_Right | UiS_AutoHScroll | UiS_Border;

// text2 comes last with a default because few rows need it. It lets one row word the variants
// apart: IDC_IOL_MastHtSeq reads "Use Mast Height Anti-Tamper" in the first and "2 Sequenced
// Sns's" in the second.
constexpr IoRow Check(int id, const char* text, IoPlace p1, IoPlace p2, const char* text2 = nullptr) {
  return {id, UiKind_CheckBox, UiS_TabStop, text, text2, p1, p2, 1, PageColors_Page};
}
constexpr IoRow Box(int id, IoPlace p1, IoPlace p2) { return {id, UiKind_Edit, kBox, "", nullptr, p1, p2, 1}; }
// The drop-down bits are left out because they differ by variant; StyleOf adds them. The height of
// 220 in the list rows takes in the opened list: the device lists stand just 15 apart (Y 37, 52,
// 67), so a closed field cannot be that tall.
constexpr IoRow List(int id, IoPlace p1, IoPlace p2) { return {id, UiKind_Combo, UiS_TabStop, "", nullptr, p1, p2, 1}; }
constexpr IoRow Button(int id, const char* text, IoPlace p1, IoPlace p2, const char* text2 = nullptr) {
  return {id, UiKind_Button, kPageS_Button, text, text2, p1, p2, 2};
}
// The align value becomes the whole style, so labels get no tab stop, and 0 sets no alignment bit.
// Texts such as "Speed C:  - Reverse" are just starting texts; the live ones come from the caption
// routines in io_logic_groups.cpp and io_logic_lists.cpp.
constexpr IoRow Label(int id, uint32_t align, const char* text, IoPlace p1, IoPlace p2) {
  return {id, UiKind_Label, align, text, nullptr, p1, p2, 1, PageColors_Page};
}
// A frame has no caption of its own; the Header row that follows supplies it. The two share X, Y
// and W in both variants, as {10, 20, 196, 166} and {10, 20, 196, 10} for zone stop, so they have
// to be moved and widened together.
constexpr IoRow Frame(int id, IoPlace p1, IoPlace p2) { return {id, UiKind_Frame, 0, "", nullptr, p1, p2, 0}; }
// The text is fixed for most headers, but IoLogic_RelabelLowForks rewrites that of
// IDC_IOL_ReverseTitle.
constexpr IoRow Header(int id, const char* text, IoPlace p1, IoPlace p2) {
  return {id, UiKind_Label, UiS_Center, text, nullptr, p1, p2, 5, PageColors_Section};
}
// Bands form the strip behind the buttons and the two side bars. The right bar's X follows from
// the page width: 634 - 3 = 631 in the first variant and 720 - 3 = 717 in the second. A new width
// has to be carried through these rows and the banner.
constexpr IoRow Band(int id, IoPlace p1, IoPlace p2) {
  return {id, UiKind_Rect, 0, "", nullptr, p1, p2, 0, PageColors_White};
}

// clang-format off
constexpr IoRow kIoRows[] = {
    Band(0x1580, {0, 351, 634, 30}, {0, 351, 720, 30}),
    // The input devices A-F.
    List(IDC_IOL_DevA, {300, 37, 85, 220}, {325, 37, 121, 220}),
    List(IDC_IOL_DevB, {300, 52, 85, 220}, {325, 52, 121, 220}),
    List(IDC_IOL_DevC, {300, 67, 85, 220}, {325, 67, 121, 220}),
    List(IDC_IOL_DevD, {300, 82, 85, 220}, {325, 82, 121, 220}),
    List(IDC_IOL_DevE, {300, 97, 85, 220}, {325, 97, 121, 220}),
    List(IDC_IOL_DevF, {300, 112, 85, 220}, {325, 112, 121, 220}),
    // Zone stop.
    Check(IDC_IOL_ZoneStopOn, "Use Cond. I/O Logic for ZoneStop", {20, 40, 180, 11}, {30, 40, 180, 11}),
    Check(IDC_IOL_ZoneStopOr, "OR", {110, 60, 60, 11}, {120, 60, 60, 11}),
    Check(IDC_IOL_ZoneStopA, "Speed A  - Std", {20, 80, 90, 11}, {30, 80, 90, 11}),
    Check(IDC_IOL_ZoneStopInvA, "INV", {150, 80, 40, 11}, {160, 80, 40, 11}),
    Check(IDC_IOL_ZoneStopB, "Speed B  - Std", {20, 92, 90, 11}, {30, 92, 90, 11}),
    Check(IDC_IOL_ZoneStopInvB, "INV", {150, 92, 40, 11}, {160, 92, 40, 11}),
    Check(IDC_IOL_ZoneStopC, "Speed C  - Rev", {20, 104, 90, 11}, {30, 104, 90, 11}),
    Check(IDC_IOL_ZoneStopInvC, "INV", {150, 104, 40, 11}, {160, 104, 40, 11}),
    Check(IDC_IOL_ZoneStopD, "Speed D  - Mast Ht", {20, 116, 90, 11}, {30, 116, 90, 11}),
    Check(IDC_IOL_ZoneStopInvD, "INV", {150, 116, 40, 11}, {160, 116, 40, 11}),
    // Binary selection.
    Check(IDC_IOL_BinaryOn, "Use Binary/Classic Input Selection", {20, 215, 183, 11}, {30, 215, 183, 11}),
    Check(kIoBinaryRowIds[0], "Speed A  - Std", {20, 235, 90, 11}, {30, 235, 90, 11}),
    Check(kIoBinaryInvIds[0], "INV", {150, 235, 40, 11}, {160, 235, 40, 11}),
    Check(kIoBinaryRowIds[1], "Speed B  - Std", {20, 247, 90, 11}, {30, 247, 90, 11}),
    Check(kIoBinaryInvIds[1], "INV", {150, 247, 40, 11}, {160, 247, 40, 11}),
    Check(kIoBinaryRowIds[2], "Speed C  - Rev", {20, 259, 90, 11}, {30, 259, 90, 11}),
    Check(kIoBinaryInvIds[2], "INV", {150, 259, 40, 11}, {160, 259, 40, 11}),
    Check(kIoBinaryRowIds[3], "Speed D  - Mast Ht", {20, 271, 90, 11}, {30, 271, 90, 11}),
    Check(kIoBinaryInvIds[3], "INV", {150, 271, 40, 11}, {160, 271, 40, 11}),
    Box(kIoBinaryZoneIds[0], {120, 285, 35, 13}, {130, 285, 35, 13}),
    Box(kIoBinaryZoneIds[1], {160, 285, 35, 13}, {170, 285, 35, 13}),
    Box(kIoBinaryZoneIds[2], {120, 300, 35, 13}, {130, 300, 35, 13}),
    Box(kIoBinaryZoneIds[3], {160, 300, 35, 13}, {170, 300, 35, 13}),
    // Travel direction, forward input, outputs.
    List(IDC_IOL_TravelDir, {240, 160, 155, 220}, {275, 160, 171, 220}),
    Check(IDC_IOL_TravelSwitch, "Switch Vehicle Travel Direction", {235, 180, 160, 11}, {275, 180, 170, 11}),
    List(IDC_IOL_ForwardSource, {240, 225, 155, 220}, {275, 225, 171, 220}),
    Check(IDC_IOL_DirSwitch, "Switch Selected Direction (Forw && Rev)", {235, 261, 174, 10}, {275, 261, 184, 10}),
    Check(IDC_IOL_OutputsOn, "Use Forward && Reverse Outputs", {230, 300, 174, 10}, {250, 300, 174, 10}),
    List(IDC_IOL_ForwardOutput, {230, 314, 85, 220}, {250, 314, 110, 220}),
    List(IDC_IOL_ReverseOutput, {320, 314, 85, 220}, {365, 314, 110, 220}),
    Check(IDC_IOL_OutputsInvert, "Invert Outputs", {235, 331, 80, 11}, {250, 331, 80, 11}),
    Check(IDC_IOL_OutputsSwap, "Switch Forw && Rev", {315, 331, 94, 11}, {365, 331, 95, 11}),
    // Mast height.
    Check(IDC_IOL_MastHtOn, "Use Mast Height", {440, 40, 180, 11}, {505, 37, 95, 11}),
    Check(IDC_IOL_MastHtSeq, "Use Mast Height Anti-Tamper", {445, 72, 163, 11}, {605, 37, 104, 11}, "2 Sequenced Sns's"),
    Box(IDC_IOL_MastHtZone, {566, 105, 40, 13}, {641, 83, 40, 13}),
    Check(IDC_IOL_MastRevOn, "Use Mast Height Reverse Speed", {440, 155, 163, 11}, {510, 130, 163, 11}),
    Check(IDC_IOL_MastRevCan, "Use CAN Rev Speed", {440, 167, 109, 11}, {510, 142, 109, 11}),
    Check(IDC_IOL_MastRevInv, "Inv. Rev Spd", {550, 167, 70, 11}, {630, 142, 70, 11}),
    Box(IDC_IOL_MastRevZone, {561, 205, 40, 13}, {641, 171, 40, 13}),
    // Reverse and low forks: the first variant's order ...
    Check(IDC_IOL_ReverseOn, "Use Reverse Speed", {440, 259, 109, 11}, kNone),
    Check(IDC_IOL_ReverseCan, "Use CAN Rev Speed", {440, 271, 109, 11}, kNone),
    Check(IDC_IOL_ReverseInv, "Inv. Rev Spd", {550, 271, 70, 11}, kNone),
    Check(IDC_IOL_LowForksOn, "Use Low Forks Input", {440, 283, 109, 11}, kNone),
    Box(IDC_IOL_ReverseZone, {566, 320, 40, 13}, kNone),
    // ... and the second's.
    Check(IDC_IOL_LowForksOn, "Use Low Forks Input", kNone, {505, 222, 109, 11}),
    Box(IDC_IOL_LowForksZone, kNone, {641, 252, 40, 13}),
    Check(IDC_IOL_ReverseOn, "Use Reverse Speed", kNone, {505, 297, 100, 11}),
    Check(IDC_IOL_ReverseCan, "CAN Rev Speed", kNone, {620, 297, 85, 11}),
    Box(IDC_IOL_ReverseZone, kNone, {641, 327, 40, 13}),
    // Buttons, left to right.
    Button(IDC_IOL_Load, "Load Changes", {10, 356, 70, 20}, {10, 356, 70, 20}),
    Button(IDC_IOL_Threshold, "ECM CAN", {284, 356, 70, 20}, {240, 356, 70, 20}, "Spd Threshold"),
    Button(IDC_IOL_AuxIgn, "Aux IGN", kNone, {325, 356, 70, 20}),
    Button(IDC_IOL_SpeedChange, "Speed Change", kNone, {410, 356, 70, 20}),
    Button(IDC_IOL_Exit, "Exit", {554, 356, 70, 20}, {640, 356, 70, 20}),
    // Banner and side bars.
    {0x157D, UiKind_Label, UiS_Center, "Rd1 Config I/O Logic", nullptr, {0, 0, 634, 14}, {0, 0, 720, 14}, 6,
     PageColors_RedOnWhite},
    Band(0x157E, {0, 0, 3, 380}, {0, 0, 3, 380}),
    Band(0x157F, {631, 0, 3, 380}, {717, 0, 3, 380}),
    // Zone stop.
    Frame(0x1585, {10, 20, 196, 166}, {15, 20, 206, 166}),
    Header(0x1584, "ZoneStop I/O Logic", {10, 20, 196, 10}, {15, 20, 206, 10}),
    Label(0x158C, UiS_Right, "ZoneStop Triggered", {15, 60, 90, 11}, {25, 60, 90, 11}),
    Frame(0x1587, {15, 135, 186, 46}, {20, 135, 196, 46}),
    Header(0x1586, "Output Parameters", {15, 135, 186, 10}, {20, 135, 196, 10}),
    Label(0x1588, UiS_Right, "ZoneStop Engaged = ", {25, 153, 100, 11}, {35, 153, 100, 11}),
    Label(IDC_IOL_ZoneStopText, UiS_Center, "ZoneStop Triggered AND NOT Speed D ", {20, 166, 176, 11}, {30, 166, 176, 11}),
    // Binary selection.
    Frame(0x15A4, {10, 195, 196, 125}, {15, 195, 206, 125}),
    Header(0x15A3, "External Device Binary/Classic Inputs", {10, 195, 196, 10}, {15, 195, 206, 10}),
    Label(0x15BB, UiS_Right, "Binary  0, 1  Zone No.:", {15, 287, 102, 10}, {25, 287, 102, 10}),
    Label(0x15BC, UiS_Right, "Binary  2, 3  Zone No.:", {15, 302, 102, 10}, {25, 302, 102, 10}),
    Label(0x15CF, 0, "NOTE: Combining Reverse speed && Low Forks Inputs requires a harness adapter.",
          {10, 325, 210, 25}, {20, 325, 210, 25}),
    // Input signal names.
    Frame(0x159A, {235, 20, 166, 111}, {260, 20, 201, 111}),
    Header(0x1599, "Input Signal Names", {235, 20, 166, 10}, {260, 20, 201, 10}),
    Label(0x159C, UiS_Right, "Speed A:", {240, 40, 55, 10}, {265, 40, 55, 10}),
    Label(0x159D, UiS_Right, "Speed B:", {240, 55, 55, 10}, {265, 55, 55, 10}),
    Label(0x159F, UiS_Right, "Speed C:", {240, 70, 55, 10}, {265, 70, 55, 10}),
    Label(0x15A1, UiS_Right, "Speed D:", {240, 85, 55, 10}, {265, 85, 55, 10}),
    Label(0x15D2, UiS_Right, "Speed E:", {240, 100, 55, 10}, {265, 100, 55, 10}),
    Label(0x15D3, UiS_Right, "Speed F:", {240, 115, 55, 10}, {265, 115, 55, 10}),
    // Travel direction, forward input, outputs.
    Frame(0x15E3, {225, 140, 186, 56}, {260, 140, 201, 56}),
    Header(0x15E2, "Vehicle Travel Direction", {225, 140, 186, 10}, {260, 140, 201, 10}),
    Frame(0x15D9, {225, 205, 186, 71}, {260, 205, 201, 71}),
    Header(0x15D8, "Forward Input", {225, 205, 186, 10}, {260, 205, 201, 10}),
    Label(IDC_IOL_ForwardCaption, UiS_Center, "Speed B:  - Forward", {230, 246, 165, 10}, {275, 246, 170, 10}),
    Frame(0x15D7, {225, 285, 186, 61}, {240, 285, 241, 61}),
    Header(0x15D6, "Forward && Reverse Outputs", {225, 285, 186, 10}, {240, 285, 241, 10}),
    // Mast height.
    Frame(0x15BE, {430, 20, 196, 211}, {495, 20, 216, 176}),
    Header(0x15BD, "Mast Height I/O Logic", {430, 20, 196, 10}, {495, 20, 216, 10}),
    Frame(0x15C1, {440, 55, 176, 71}, {500, 52, 206, 51}),
    Header(0x15C0, "Mast Height Input", {440, 55, 176, 10}, {500, 52, 206, 10}),
    Label(IDC_IOL_MastHtCaption, UiS_Center, "Speed D:  - Mast Height", {445, 90, 165, 10}, {520, 69, 165, 10}),
    Label(IDC_IOL_MastHtTop, UiS_Center, "Speed C:  - Mast Ht Top", kNone, {501, 100, 102, 10}),
    Label(IDC_IOL_MastHtBottom, UiS_Center, "Speed D:  - Mast Ht Bot", kNone, {602, 100, 102, 10}),
    Label(0x15C7, UiS_Right, "Mast Ht. Speed Zone No.:", {445, 107, 117, 10}, {520, 85, 117, 10}),
    Frame(0x15C3, {435, 135, 186, 90}, {500, 112, 206, 79}),
    Header(0x15C2, "Mast Height Reverse Input", {435, 135, 186, 10}, {500, 112, 206, 11}),
    Label(IDC_IOL_MastRevCaption, UiS_Center, "Speed C:  - Reverse", {440, 190, 165, 11}, {515, 157, 175, 11}),
    Label(0x15C5, UiS_Right, "Mast Ht. Rev Spd Zone No.:", {440, 207, 117, 10}, {520, 173, 117, 11}),
    // Low forks (second variant) and reverse.
    Frame(0x15ED, kNone, {495, 205, 216, 66}),
    Header(0x15EE, "Low Forks Input", kNone, {495, 205, 216, 10}),
    Label(IDC_IOL_LowForksCaption, UiS_Center, "Speed C:  - Low Forks", kNone, {510, 238, 185, 10}),
    Label(0x15F1, UiS_Right, "Low Forks Speed Zone No.:", kNone, {505, 254, 133, 10}),
    Frame(0x15B3, {430, 240, 196, 106}, {495, 280, 216, 66}),
    Header(IDC_IOL_ReverseTitle, "Reverse Input", {430, 240, 196, 10}, {495, 280, 216, 10}),
    Label(IDC_IOL_ReverseCaption, UiS_Center, "Speed C:  - Reverse", {440, 305, 180, 10}, {510, 313, 185, 10}),
    Label(IDC_IOL_ReverseZoneLabel, UiS_Right, "Reverse Speed Zone No.:", {440, 322, 123, 10}, {505, 329, 133, 10}),
};
// clang-format on

constexpr size_t RowCount(int variant) {
  // The result is the array size in Controls, so this must stay a constant expression. It counts
  // rows, not ids: IDC_IOL_ReverseOn has two rows but adds one per variant, since its other row
  // has width 0.
  size_t n = 0;
  // This test and the zero-width test in Controls must select the same rows. They agree for widths
  // of 0 and up; a negative width would be left out here but copied there, running past the array,
  // which constant evaluation rejects as a compile error.
  for (const IoRow& r : kIoRows) n += (variant == 1 ? r.P1.W : r.P2.W) > 0 ? 1 : 0;
  return n;
}

// Combo boxes are drop-downs with an edit field, but for the first
// variant's forward output list (a drop-down list); the second variant's
// have a vertical scroll bar.
constexpr uint32_t StyleOf(const IoRow& r, int variant) {
  if (r.Kind != UiKind_Combo) return r.Style;
  if (variant == 2) return r.Style | UiS_DropDown | UiS_VScroll;
  // IDC_IOL_ReverseOutput, for example, gets UiS_TabStop and UiS_DropDown here, while
  // IDC_IOL_ForwardOutput keeps plain UiS_TabStop. In the second variant both have already left by
  // the branch above.
  return r.Id == IDC_IOL_ForwardOutput ? r.Style : r.Style | UiS_DropDown;
}

// The variant is a template parameter because the return type depends on it through RowCount. A
// value other than 1 would pick the second places, while Text2 and StyleOf test for 2, so 1 and 2
// are the values to use.
template <int Variant>
constexpr std::array<PageControl, RowCount(Variant)> Controls() {
  std::array<PageControl, RowCount(Variant)> out{};
  size_t n = 0;
  for (const IoRow& r : kIoRows) {
    const IoPlace& p = Variant == 1 ? r.P1 : r.P2;
    // Skipped rows do not advance n, so the array has no gaps and keeps the table's order. In the
    // first variant the Aux IGN and Speed Change rows drop out, and Exit follows directly on the
    // threshold button.
    if (p.W == 0) continue;
    // A null Text2 means that both variants share Text; without the null test, controls with a
    // single caption would get a null text in the second variant.
    const char* text = Variant == 2 && r.Text2 != nullptr ? r.Text2 : r.Text;
    out[n++] = PageControl{r.Id, r.Kind, StyleOf(r, Variant), text, p.X, p.Y, p.W, p.H, r.Font, r.Colors};
  }
  return out;
}

// Being constexpr, the table is built by the compiler, so copying more rows than RowCount allows
// for shows at build time. Its static storage keeps the pointers taken below valid for the whole
// run.
constexpr auto kIoControls1 = Controls<1>();
constexpr auto kIoControls2 = Controls<2>();

}  // namespace

const PageDecl kIoLogicPage1{kIoControls1.data(), kIoControls1.size(), nullptr, 0, kMaskUnits_Common};
const PageDecl kIoLogicPage2{kIoControls2.data(), kIoControls2.size(), nullptr, 0, kMaskUnits_Common};
