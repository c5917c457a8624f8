// What the shift-lock feature screens share: building a modal dialog from a
// page declaration, the number reader that skips thousands separators, the
// live sample of the module, and the PWM timer arithmetic of the wet-brake
// and soft-stop valves.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/pages/page_decl.h"
#include "foundation/real.h"
#include "platform/ui/ui.h"

// ---- Two-column screens ----
//
// A screen's rows are one table: each row a Current control beside its New
// twin (an edit with its caption label on the left, or a check box or radio
// carrying its caption), laid out in both columns at the same height.
struct FeatureRow {
  int CurId, NewId;     // 0: the row has no control on that side
  UiKind Kind;          // UiKind_Edit, UiKind_CheckBox or UiKind_Radio
  const char* Caption;
  int Y;
  int X = -1, W = -1;   // edits: the box's place in the column; checks and radios: theirs (-1: the layout's)
};
// Where the rows go: the left edge of each column, the caption label and the
// box within a column, the FontTable entry of captions and boxes (0: the
// dialog font) and the first id of the caption labels (two per row).
struct FeatureLayout {
  int CurX, NewX;
  int LabelX, LabelW, BoxX, BoxW;
  uint8_t Font;
  int LabelIdBase;
};
// The controls of a screen: the New controls first (the tab order, top to
// bottom), then the other controls of the screen (headings, frames,
// buttons), then the captions and the Current controls.
std::vector<PageControl> Feature_Controls(const FeatureLayout& layout, const FeatureRow* rows, size_t count,
                                          const std::vector<PageControl>& others);
template <size_t N>
std::vector<PageControl> Feature_Controls(const FeatureLayout& layout, const FeatureRow (&rows)[N],
                                          const std::vector<PageControl>& others) {
  return Feature_Controls(layout, rows, N, others);
}
// Control lists one after the other.
std::vector<PageControl> Feature_Join(std::initializer_list<std::vector<PageControl>> parts);

// The look of the Arial feature screens: white strips 3 units wide along
// the edges (the bottom one Bottom high), a white middle band 80 wide at
// MiddleX over the full height with the red title (entry 6) at its top and
// "Exit" (entry 2) at ExitY. Ids: BandIds .. BandIds + 4.
struct FeatureChrome {
  int W, H, Bottom, MiddleX;
  int TitleId;
  const char* Title;
  int ExitId, ExitX, ExitY;
  int BandIds;
};
std::vector<PageControl> Feature_Chrome(const FeatureChrome& c);
// An etched frame with its heading centred on a light-blue band (entry 5)
// along its top.
std::vector<PageControl> Feature_Box(int frameId, int headId, const char* heading, int x, int y, int w, int h);
// A declaration over such controls.
template <size_t M>
PageDecl Feature_Decl(const std::vector<PageControl>& controls, const PageField (&fields)[M]) {
  return PageDecl{controls.data(), controls.size(), fields, M, kMaskUnits_Common};
}

// A font the screen names itself ("MS Sans Serif" titles).
struct FeatureFont {
  int Id;
  const char* Face;
  int Points;
  bool Bold;
};
// Creates the dialog (caption bar, close and minimise boxes, centred) on the
// page grey with the declaration's controls, their fonts and colours and
// the screen's own fonts, and runs it modally; returns the handler's end
// code.
int Feature_RunDialog(UiHandle owner, const char* caption, int w, int h, UiHandler cb, const PageDecl& decl,
                      std::initializer_list<FeatureFont> fonts = {});

// Takes a typed APPS1 clip voltage: clipped between the APPS1 calibration
// voltages, stored, and the APPS2 row set to the voltage that goes with it,
// when the typed voltage is another than the row held: the voltage it
// showed, typed back, is no edit and leaves the module's APPS2.
void Feature_TakeApps1(UiHandle dlg, const PageDecl& d, const PageField& apps1, const PageField& apps2, Real typed);
// Takes a typed APPS2 clip voltage, between the APPS2 calibration voltages.
void Feature_TakeApps2(UiHandle dlg, const PageDecl& d, const PageField& apps2, Real typed);

// The number at the start of a box's text, commas (the masks' thousands
// separators) left out first: the number reader stops at a comma.
Real Feature_ReadNoCommas(UiHandle dlg, int id);

// The clip of these screens: above hi gives hi, then below lo gives lo.
inline Real Feature_Clip(Real v, Real lo, Real hi) {
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  return v;
}
// A clip into the span of two calibration voltages whichever lies higher
// (a pedal whose idle voltage lies above its wide-open voltage still gets
// a voltage between the two).
inline Real Feature_ClipBetween(Real v, Real a, Real b) {
  return a <= b ? Feature_Clip(v, a, b) : Feature_Clip(v, b, a);
}

// ---- Exchanges ----
//
// A failed exchange, a reply cut short among them, is told by the link.
//
// Identifies the module again (Ecm_IdentifyAgain, the identification block
// read at idAddress); false, after the link's message, when an exchange
// failed.
bool Feature_Reidentify(uint8_t idAddress, const std::string& failed);

// ---- The live sample (0x6F, Cmd 0x41 / 1) ----
//
// Reply (frame offsets, each word high byte first):
//   5-6 APPS1 count, 7-8 APPS2 count, 11-12 mast (position) sensor,
//   13-14 tilt (reference) sensor.
//
// Asks the module for one live sample. True when the reply was accepted and
// carries frame bytes 5 to 14; then gInputFullScale is Input_Full_Scale and
// gAdcFullCount 4096 with percent throttle, else 1024. False after a box:
// the link's own, or failed + "Incomplete Data from Module ".
bool Feature_LiveSample(const std::string& failed);
// The volts of the count at a frame offset of the sample just taken.
Real Feature_LiveVolts(int frameOffset);

// ---- PWM timers ----

// The period count of a 16 MHz timer for a frequency in tenths of a hertz
// with the given prescaler, rounded half to even.
uint16_t Feature_PwmPeriod(int32_t freqTenths, int prescaler);
// The duty count for a percentage of period + 1: above 100 the full count,
// 0 or less 0, else rounded half to even.
uint16_t Feature_DutyCount(Real percent, uint16_t period);
// The percentage a duty count gives of period + 1.
inline Real Feature_DutyPercent(uint16_t count, uint16_t period) {
  return static_cast<Real>(count) / (static_cast<Real>(period) + 1) * 100;
}
// A duty count kept within period + 1 (after the period shrank).
inline uint16_t Feature_DutyWithin(uint16_t count, uint16_t period) {
  const uint32_t full = static_cast<uint32_t>(period) + 1;
  return count > full ? static_cast<uint16_t>(full) : count;
}
