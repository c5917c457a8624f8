// The frame of the printed settings sheets: text and boxes placed in inches
// from the top-left corner of the paper, the four printer fonts, the title
// and footer every sheet carries, and the grid of boxes and rows the five
// sheets share. The sheets draw on the current page of the print job that
// the Print command opened (platform/ui/ui_print.h); Settings_Print
// (settings_print.h) starts the pages.
//
// Inches become printer pixels here: a position less the printer's
// non-printable left or top margin, times the printer's pixels per inch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/real.h"

// Print_TextAt's modes.
enum PrintAlign : int32_t {
  PrintAlign_Left = 0,    // the text starts at x
  PrintAlign_Centre = 1,  // centred on x
  PrintAlign_Right = 2,   // the text ends at x
  PrintAlign_Page = 3,    // centred on the printable area; x is its width
};

// Prints text on one line, its top edge at y, in the current printer font,
// without clipping: a text wider than its box runs over the box's edge.
void Print_TextAt(float x, float y, int32_t mode, std::string text);
// Draws the outline of the rectangle (x1, y1) - (x2, y2), one printer pixel
// wide. Every box is drawn 0.1 inch lower than the corners given: y1 and y2
// come back with 0.1 added.
void Print_Box(float& x1, float& y1, float& x2, float& y2);

// The sheets' fonts, all "Times New Roman".
enum PrintFont {
  PrintFont_Title,    // 18 pt bold
  PrintFont_Heading,  // 10 pt bold: box headings, column heads, sub-headings
  PrintFont_Row,      // 10 pt regular: rows and captions
  PrintFont_Small,    // 8 pt regular: the footer's second line
};
void Print_SetFont(PrintFont font);

// Values as the sheets print them: a number through its mask, a flag as
// "YES" (non-zero) or "NO".
std::string Print_Number(Real value, const char* mask);
std::string Print_Flag(int32_t flag);

// The sheet frame, printed first on every sheet: black text on a
// transparent background, the title (the product word) centred at y 0.75,
// the banner (gProductBanner) centred at y 10.05, and the line of the firm's
// name, today's date (MM-DD-YYYY) and the settings file's name at y 10.625.
// pageWidth is the printable width in inches.
void Print_SheetFrame(float pageWidth, const std::string& title);

// A column of boxes: its edges, the centre its headings stand on, and where
// its row labels start and its values end.
struct SheetColumn {
  float Left, Right, Centre, LabelX, ValueX;
};
constexpr SheetColumn kSheetLeft{0.75f, 4.0f, 2.375f, 0.95f, 3.8f};
// The right column's Current/New and shut-down boxes, and its boxes of
// single-instance settings (traction, electronic throttle, aux input),
// whose labels stand a little further in.
constexpr SheetColumn kSheetRight{4.5f, 7.75f, 6.125f, 4.7f, 7.55f};
constexpr SheetColumn kSheetRightInset{4.5f, 7.75f, 6.125f, 4.75f, 7.55f};

// A titled box of the column from top to bottom (as given, before the
// 0.1 shift of Print_Box): its heading in the bold font 0.1 above top,
// centred on the column, then the box; leaves the row font selected.
void Print_Section(const SheetColumn& col, float top, float bottom, const std::string& heading);

// What a row of a sheet is.
enum SheetRowKind {
  SheetRow_Value,       // label at the column's label x, value ending at its value x
  SheetRow_SubHeading,  // bold text centred on the column
  SheetRow_Caption,     // regular text centred on the column
};

// One row of a sheet's table, over the record Rec its values come from (a
// Current or New copy; rows of single-instance settings ignore it). A row
// whose useAlt answers true for the record prints altLabel instead.
template <class Rec>
struct SheetRow {
  float y;
  SheetRowKind kind;
  const char* label;
  Real (*value)(const Rec&) = nullptr;
  const char* mask = nullptr;  // nullptr: the value is a flag
  const char* altLabel = nullptr;
  bool (*useAlt)(const Rec&) = nullptr;
};

void Print_ValueRow(const SheetColumn& col, float y, const std::string& label, const std::string& value);
void Print_CentredRow(const SheetColumn& col, float y, const std::string& text, bool bold);

template <class Rec, std::size_t N>
void Print_Rows(const SheetColumn& col, const Rec& rec, const SheetRow<Rec> (&rows)[N]) {
  for (const SheetRow<Rec>& r : rows) {
    const char* label = r.useAlt != nullptr && r.useAlt(rec) ? r.altLabel : r.label;
    if (r.kind == SheetRow_Value) {
      const Real v = r.value(rec);
      Print_ValueRow(col, r.y, label, r.mask == nullptr ? Print_Flag(v != 0) : Print_Number(v, r.mask));
    } else {
      Print_CentredRow(col, r.y, label, r.kind == SheetRow_SubHeading);
    }
  }
}

// The sections that several sheets print alike, in the left column unless
// said otherwise:
// "APPS Input Map" and "APPS Output Map" (y 2.1 to 3.9), the shared pedal
// calibration under the column heads "APPS1" and "APPS2".
void Print_AppsMaps();
// "Speed Sensor Settings", its box from top to top + 0.5: the minimum
// signal and the turn-off delay, each as a text already formatted.
void Print_SpeedSensorBox(float top, const std::string& minSignal, const std::string& turnOffDelay);
// The minimum signal in millivolts, as the sheets print it.
std::string Print_MinSignal();
// "Traction Settings" in the right column, its box from top to top + 2.2.
void Print_TractionBox(float top);
