// The test harness: drives the real dialogs headless (Qt's offscreen
// platform; CTest sets QT_QPA_PLATFORM=offscreen).
//
// How a test drives a modal dialog
//   A test queues script steps with UiTest_Then and then calls the screen's
//   builder (which runs Ui_DialogModal as in the program). Every message loop
//   of the toolkit - a modal loop, Ui_PumpMessages inside a handler - runs
//   the next step when it has handled everything that was waiting (message
//   boxes and file dialogs are answered from their own scripts, below). A step acts like the user (types,
//   clicks, presses keys, advances the test clock) on the active dialog.
//   When a modal loop is idle and no step is left, the script has run out:
//   the harness records a failure (UiTest_Failures) and ends that dialog
//   with code -1, so that a wrong script never hangs a test. A polling loop
//   (Ui_PumpMessages) that goes on for 10000 passes without a step left
//   ends its window the same way.
//
//   UiTest_Then([] { UiTest_Type(0x102, "12.5"); });   // types, then Tab
//   UiTest_Then([] { UiTest_Key(UiKey_Escape); });
//   int r = Screen_Show(0);
//
// Message boxes are answered by the foundation's recorder: queue answers
// with Msg_QueueAnswer and read Msg_Recorded (the box is really built and
// shown first). File dialogs are answered from UiTest_QueueFile* (the path
// is typed into the name field, so the default extension applies); the
// print dialog too: a path prints to that PDF file, a cancel prints nothing.
//
// Headless, the toolkit gives Qt's offscreen platform one 1920 x 1080
// screen at 96 dpi, so layouts are the same on every machine.
//
// Timers run on the test clock (Sys_TestClock_*, enabled by UiTest_Begin):
// UiTest_AdvanceMs moves the clock and runs the timers that fell due;
// UiTest_FireTimers runs every running timer once, at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

// Starts the toolkit if needed, turns the test mode and the test clock on
// (at 2024-01-01 12:00:00; call Sys_TestClock_Enable after it for another
// start) and resets the harness, the recorder of message boxes and the file
// script. Call it in every fixture's SetUp.
void UiTest_Begin();
// Destroys every dialog left, turns the test clock off and resets. TearDown.
void UiTest_End();
bool UiTest_IsOn();

// Queues a script step.
void UiTest_Then(std::function<void()> step);
// Steps not yet run.
size_t UiTest_PendingSteps();
// Forgets the steps not yet run (a step queued for a window that did not
// open).
void UiTest_DropSteps();
// Script problems met so far (script ran out, a step named an absent control).
const std::vector<std::string>& UiTest_Failures();
// The widgets alive (every window and control the toolkit has made and not
// yet deleted) and the toolkit's dialog and control records: a screen
// opened and closed leaves them as they were before it opened.
struct UiTestLiveCounts {
  int widgets = 0, dialogs = 0, controls = 0;
  bool operator==(const UiTestLiveCounts&) const = default;
};
UiTestLiveCounts UiTest_LiveCounts();
// Windows of dialogs ended with Ui_EndDialogDeleteLater, off the screen and
// not yet deleted.
int UiTest_WindowsKeptOffScreen();

// The dialog that has the keyboard (the topmost modal one), or 0.
UiHandle UiTest_ActiveDialog();
// The push buttons of the active dialog and of its visible pages that a
// user can click (shown and enabled), by id: the dialog's own first, then
// each page's, each in creation order.
std::vector<int> UiTest_ClickableButtons();

// The user's actions that a UiWorkHold took off a window since the test
// began (refused or kept for later): an action on a held window is no
// failure, it simply does not happen, as for the user.
int UiTest_HeldActions();

// User actions on the active dialog (or on the dialog given), by control id.
// Each handles the messages it causes before returning.
void UiTest_Focus(int id);                 // puts the focus on the control
void UiTest_Tab();                         // moves the focus to the next tab stop
void UiTest_SetEditText(int id, const std::string& text);  // focus and replace the text
void UiTest_Type(int id, const std::string& text);  // SetEditText, then Tab (commits)
void UiTest_Click(int id);                 // button, check box, radio, notify label
void UiTest_ChooseCombo(int id, int index);  // opens, chooses, closes the list
void UiTest_ChooseList(int id, int index);   // list box selection (as a click)
void UiTest_ClickRow(int id, int row, int col = 0);  // list view row click
void UiTest_ClickColumn(int id, int col);  // list view header click
void UiTest_SelectTab(int id, int index);  // tab click (with both notifications)
void UiTest_Menu(int commandId);           // chooses a menu item of the active dialog
// Presses a key on the focused control: virtual key and UiAccel_Shift /
// _Control / _Alt (accelerators, hot keys, Esc, Enter).
void UiTest_Key(uint16_t key, unsigned modifiers = 0);
// The close box of the active dialog.
void UiTest_CloseBox();
// Deactivates and reactivates the active dialog (focus memory).
void UiTest_Deactivate();
void UiTest_Reactivate();

// Readers of the active dialog's controls (Ui_GetText and its kin work on
// any dialog).
std::string UiTest_Text(int id);
bool UiTest_Checked(int id);
bool UiTest_Enabled(int id);
bool UiTest_Shown(int id);
// A one-line text box the user can type into (an edit, not read-only).
bool UiTest_IsTypingBox(int id);
// The dialog's caption.
std::string UiTest_Caption();
// The width in pixels over which list box id of dlg lays out its entries
// (what its horizontal scroll reaches); 0 for another control.
int UiTest_ListContentWidth(UiHandle dlg, int id);
// The paint events of list box id's view and of its vertical scroll bar
// since UiTest_CountListPaints(dlg, id) was last called (which starts the
// count at zero).
struct UiTestListPaints {
  int view = 0, scrollBar = 0;
};
void UiTest_CountListPaints(UiHandle dlg, int id);
UiTestListPaints UiTest_ListPaints(UiHandle dlg, int id);

// How often control id of dlg has been painted since the harness began
// (0 for an absent control): what a set-call cost on the screen.
int UiTest_Paints(UiHandle dlg, int id);

// Handles the messages that are waiting, without running a step.
void UiTest_Pump();
// Advances the test clock and runs the timers that fell due (in order).
void UiTest_AdvanceMs(uint64_t ms);
// Runs every running timer once, now.
void UiTest_FireTimers();

// The picture of a menu bar's extension button (the button a bar too
// narrow for its menus shows) at px x px pixels, as ARGB words row by row:
// as a new menu bar's button holds it, or (base) as the toolkit's base
// style alone draws that icon. Empty when there is none.
std::vector<uint32_t> UiTest_MenuBarExtensionIcon(int px, bool base);

// Saves a PNG screenshot of a dialog (0 = the active one). Returns false on failure.
bool UiTest_Screenshot(UiHandle dlg, const std::string& pngPath);
// What the screen shows of a top-level dialog's window (0 = the active
// one), row by row: only what has been painted and handed to the window
// system, so a window that was never painted shows none of its controls.
// Empty when the dialog has no window.
std::vector<UiColor> UiTest_ScreenPixels(UiHandle dlg, int& width, int& height);
// Paints a canvas control as it shows now and returns its pixels row by row
// (width x height, each Ui_Rgb), so tests can look at what was drawn; empty
// when the control is absent.
std::vector<UiColor> UiTest_CanvasPixels(UiHandle dlg, int id, int& width, int& height);
// Paints a canvas control once into an image kept from one call to the next,
// as a window keeps its back store (what a repaint costs, for benchmarks).
void UiTest_CanvasPaint(UiHandle dlg, int id);
// Draws the picture a canvas control shows into a new image of the
// surface's size filled white, every operation once with its pen, font and
// colour, as a paint draws its image; the milliseconds that took (the
// floor of a redraw, for benchmarks: the painter's work alone). 0 when the
// control is absent.
double UiTest_CanvasDrawMs(UiHandle dlg, int id);
// How many drawing operations the canvas last drew into the image it paints
// from (at a refresh or a paint): those shown since it drew before (all of
// them after a clear or a size change).
int UiTest_CanvasOpsPainted(UiHandle dlg, int id);

// Screen shots for people: when the environment variable CORVAN_SHOTS names
// a folder, the harness saves the active dialog there before every script
// step runs, as NAME-STEP-CAPTION.png, NAME being the shot name (a fixture
// sets it to the test's name; "screen" otherwise) and STEP counting the
// steps from 1. UiTest_Shot saves one more under a name of its own
// (NAME-CAPTION.png). Without CORVAN_SHOTS nothing is written.
void UiTest_SetShotName(const std::string& name);
bool UiTest_Shot(const std::string& name);

// The caption check. Whatever a test does, the harness checks the captions
// of every dialog it sees: the active dialog and its visible pages before
// each script step and at each screenshot, and every window that is still
// shown when it goes. A visible label, check box, radio button, push button
// or group box whose caption is wider than its control in the control's
// font is reported once per test:
//   - a label that wraps (one not vertically centred) is cut when a word is
//     wider than the label or its wrapped lines need more lines than its
//     height holds (a line counts when all but its descenders show);
//   - a vertically centred label, and every other kind, is cut when its
//     caption (each line of it) is wider than the room the style gives the
//     text (the box and gap of a check box taken off);
//   - a caption whose control starts inside an etched frame or group box is
//     cut when its text crosses or touches one of the frame's side lines;
//   - a value box (read-only, right-aligned or centred) is cut when its text
//     is wider than the room inside its border;
//   - blanks at the end of a left-aligned caption do not count, and a control
//     that the test declared with UiTest_AllowCut (cut on purpose) is left
//     alone.
// A cut caption in a dialog built with the default dialog font (the
// default screen size) is a failure; at other sizes it is a note. Both go
// to the reporter: the tests' own (tests/support/caption_check.cpp) turns a
// failure into a failed test; without one they are written to stderr.
struct UiTestCutCaption {
  std::string dialog;  // caption of the dialog that holds the control
  int id = 0;
  std::string text;    // the caption as shown
  std::string why;     // "needs 131 px, has 119 px" and the like
  bool defaultSize = false;
  std::string Describe() const;
};
using UiTestCaptionReporter = void (*)(const UiTestCutCaption&);
// Installs the reporter; returns the one it replaces.
UiTestCaptionReporter UiTest_SetCaptionReporter(UiTestCaptionReporter reporter);
// Checks a dialog (0 = the active one) and its visible pages now; returns
// the number of cut captions not reported before in this test.
int UiTest_CheckCaptions(UiHandle dlg);
// The cut captions found since the test began.
const std::vector<UiTestCutCaption>& UiTest_CutCaptions();
// Until the test ends, the check leaves the controls with this id alone: a
// caption that the screen cuts on purpose (say why where it is called).
void UiTest_AllowCut(int id);

// The fit check. At the same moments as the caption check, the harness
// checks that each window it sees lies within the screen's work area and
// that every shown, enabled control of it (and of its visible pages) lies
// within the window's client, where the user reaches it (by scrolling, in a
// window the toolkit fitted to a smaller screen). The same is asked of the
// window as the toolkit would place it on each screen of
// UiTest_SetFitScreens: a work area and the dialog font that a screen size
// gives there (a window's own font stays), with a window manager's frame.
// Each finding goes to the reporter once per test and window and screen
// (the tests' own, tests/support/caption_check.cpp, fails the test).
struct UiTestOutOfScreen {
  std::string dialog;  // caption of the window
  int id = 0;          // the control, 0 for the window itself
  std::string text;    // the control's caption, if it has one
  std::string screen;  // "this screen (1920 x 1080)" or the fit screen's name
  std::string why;
  std::string Describe() const;
};
using UiTestFitReporter = void (*)(const UiTestOutOfScreen&);
UiTestFitReporter UiTest_SetFitReporter(UiTestFitReporter reporter);
struct UiTestFitScreen {
  std::string name;   // for the reports: "1024 x 768, Size 4"
  int width = 0, height = 0;  // its work area
  std::string face;   // the dialog font there
  int points = 0;
};
// The screens every window is also checked for, for every test to come.
void UiTest_SetFitScreens(const std::vector<UiTestFitScreen>& screens);
const std::vector<UiTestFitScreen>& UiTest_FitScreens();
// Checks a window (0 = the active one) now; returns what it found that was
// not reported before in this test.
int UiTest_CheckFit(UiHandle dlg);
const std::vector<UiTestOutOfScreen>& UiTest_OutOfScreen();
// Where a top-level dialog's window lies on the screen, its frame included.
UiRect UiTest_WindowRect(UiHandle dlg);
// Whether a control of a dialog lies wholly in the part of its window that
// the screen shows (inside the work area, not scrolled away).
bool UiTest_ControlInView(UiHandle dlg, int id);
// The pixel size of a control's font (0 for an absent control).
int UiTest_FontPx(UiHandle dlg, int id);
// Where a control lies in its dialog's client, in pixels (all 0 for an
// absent control): a table's place x, y, w, h shows as Ui_DuToPxX(x) and
// so on (a combo box's height is its closed field's).
UiRect UiTest_ControlRect(UiHandle dlg, int id);
// Until the test ends the toolkit places windows in this area, as if it
// were the screen's available area (0 x 0: the screen's own).
void UiTest_SetWorkArea(int x, int y, int w, int h);

// File dialogs (and the print dialog): the next one confirms this path (or
// cancels). A dialog without a queued answer cancels and records a failure.
void UiTest_QueueFile(const std::string& path);
void UiTest_QueueFiles(const std::vector<std::string>& paths);  // multi-select
void UiTest_QueueFileCancel();
struct UiTestFileDialog {
  std::string kind;      // "open", "save", "multi", "folder"
  std::string title;     // the dialog's title
  std::string proposed;  // the name (or folder) proposed when it opened
  std::string filter;    // the filter text
  std::vector<std::string> shown;  // the filters as the dialog lists them
};
const std::vector<UiTestFileDialog>& UiTest_FileDialogs();
