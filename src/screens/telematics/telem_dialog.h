// What the telematics settings dialogs share: their frame, their twin
// columns and the small rules of their boxes.
//
// Frame: a modal dialog of the page grey RGB(219, 219, 219) with white
// edges 3 units thick, a white band 80 units wide between the Current
// column (left, headed "Current Settings") and the New column (right,
// "New Settings"); on the band the short title (red on white, font 6) at
// the top and "Exit" (font 2) at the bottom. The column headings use font
// 4. Exit, Esc and the close box only close: every edit was stored when it
// was made, so nothing is taken or undone at closing.
//
// Twin columns: a dialog lists the controls of its New column once, with
// the id of the Current twin beside the New id; the Current twin stands
// dx units further left (and CurDy lower, where the two columns differ),
// and is display-only (read-only boxes, no tab
// stops). The New controls are created first, in table order (the tab
// order), then the Current ones, then the frame (Exit last of all).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

struct TelemFrame {
  const char* Caption;
  int W, H;           // dialog units
  int BandX;          // the band's left edge; it is 80 wide and full height
  int BandId;
  int EdgeIds[4];     // top, bottom, left, right
  int TitleId;
  const char* Title;  // at (BandX + 5, 5), 70 wide
  int TitleH;
  int HeadIds[2];     // "Current Settings", "New Settings" at y 3
  int HeadX[2];
  int HeadW;
  int ExitId;
  int ExitY;          // at (BandX + 5, ExitY), 70 x 20
};

enum TwinKind : uint8_t {
  Twin_Label,        // left-aligned label on the page grey
  Twin_LabelRight,   // right-aligned label (stands left of its box)
  Twin_Heading,      // a group's title strip on light blue, centred, font 5
  Twin_Frame,        // a group's etched frame
  Twin_Text,         // text box: read-only in the Current column
  Twin_Number,       // right-aligned text box
  Twin_Password,     // text box that masks what it shows
  Twin_Value,        // right-aligned box that is read-only in both columns
  Twin_Centred,      // text box with centred text
  Twin_Combo,        // drop-down list
  Twin_Check,        // check box
  Twin_Radio,        // radio button of the group the last Twin_RadioFirst started
  Twin_RadioFirst,   // radio button that starts a group (one per column)
};

struct TwinControl {
  int CurId, NewId;  // 0: none in that column
  TwinKind Kind;
  const char* Text;
  int X, Y, W, H;    // the New control's place; the Current one is dx further left
  int CurDy = 0;     // and this much lower (a Current twin a unit off its New one)
};

// Creates the dialog with its frame and its twin columns (fonts and
// colours included), then the extra controls (band buttons, notes).
// Returns the dialog, not yet shown.
UiHandle TelemDialog_Create(UiHandle owner, const TelemFrame& frame, UiHandler handler, const TwinControl* twins,
                            size_t twinCount, int dx, const PageControl* extra = nullptr, size_t extraCount = 0);
template <size_t N>
UiHandle TelemDialog_Create(UiHandle owner, const TelemFrame& frame, UiHandler handler,
                            const TwinControl (&twins)[N], int dx) {
  return TelemDialog_Create(owner, frame, handler, twins, N, dx);
}
template <size_t N, size_t M>
UiHandle TelemDialog_Create(UiHandle owner, const TelemFrame& frame, UiHandler handler,
                            const TwinControl (&twins)[N], int dx, const PageControl (&extra)[M]) {
  return TelemDialog_Create(owner, frame, handler, twins, N, dx, extra, M);
}

// Ends the dialog with 0 on Exit (a click or its accelerator) and on the
// cancel id 2 (Esc, the close box). True when it did.
bool TelemDialog_Closing(UiHandle dlg, const TelemFrame& frame, const UiEvent& ev);

// The dialog's standard loop: shows it modally and returns its end code.
int32_t TelemDialog_Run(UiHandle dlg);

// The first n characters of s.
std::string Telem_Cut(const std::string& s, size_t n);

// The WiFi security choice of one column: ids[0..3] are "Open", "WPA",
// "WEP", "WPA Enterprise" (codes 1 to 4). Any other code shows "WPA" and
// is left as it is.
void Telem_ShowSecurity(UiHandle dlg, const int (&ids)[4], uint16_t code);
// The code of ids[k] when a click left it selected (1 to 4), else 0.
uint16_t Telem_ClickedSecurity(UiHandle dlg, const int (&ids)[4], int id);

// Clips a number to lo..hi and rounds it to the nearest whole number,
// halves to even (the clip first, so no typed size can wrap).
int32_t Telem_WholeIn(Real v, int32_t lo, int32_t hi);
