// The dialog toolkit: every screen of the system is a dialog built at run
// time from a control table, with a message handler.
//
// Vocabulary
//   dialog      a top-level window (modal, nested to any depth, its owner
//               disabled while it runs) or a child page (a borderless dialog
//               inside another one, such as the main window's tab pages).
//   control     a child of a dialog, named by its numeric id; ids are the
//               screens' own (0x5F8, 0xDD ...). The id 2 is the cancel id:
//               Esc and the close box send a command with id 2.
//   handle      UiHandle, a number naming a live dialog or control. Handles
//               are never reused within a run, so a stale handle (a dialog
//               that closed) is simply ignored by every call.
//   dialog unit the unit of every position and size in a control table:
//               x pixels = x * (average character width of the dialog font) / 4,
//               y pixels = y * (character height of the dialog font) / 8.
//   handler     the screen's message procedure (UiHandler); it receives
//               init, command, notify, timer, private posts, activation,
//               hot keys, size and destroy, and returns 0 for default
//               processing.
//
// A screen is written as a constant control table plus a handler:
//
//   static const UiControl kTable[] = {
//     {0x101, UiKind_Label,  UiS_Right,               "Value  [V]", 10, 10, 60, 10},
//     {0x102, UiKind_Edit,   UiS_TabStop | UiS_Right | UiS_Border, "", 75, 8, 40, 13},
//     {0x103, UiKind_Button, UiS_TabStop | UiS_Default, "Exit", 40, 30, 50, 14},
//   };
//   static const UiDialogDef kDlg = {"Caption", 0, 0, 200, 60,
//                                    UiD_Popup | UiD_Center, nullptr, 0};
//   int Screen_Show(UiHandle owner) {
//     UiHandle d = Ui_DialogCreate(owner, kDlg, Screen_Callback);
//     Ui_AddControls(d, kTable);
//     return Ui_DialogModal(d);            // returns the handler's end code
//   }
//
// Texts passed to and from the toolkit are single-byte Windows-1252 strings
// (the system's own text); the toolkit converts at its boundary. File paths
// are native file-system strings.
//
// Operations on an absent control id (or a stale handle) do nothing and read
// as empty: "" for texts, false for states, -1 for indices, 0 for counts.
// Screens rely on this.
//
// Every call runs on the user-interface thread; the system starts no threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using UiHandle = int32_t;  // 0 = no window
using UiColor = uint32_t;  // 0x00BBGGRR, as Ui_Rgb makes it

constexpr UiColor Ui_Rgb(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
// "Leave the system colour": a colour argument that changes nothing.
constexpr UiColor UiColor_Default = 0xFFFFFFFFu;

// ---------------------------------------------------------------------------
// Control kinds and style bits
// ---------------------------------------------------------------------------

enum UiKind : uint8_t {
  UiKind_Button,      // push button; UiS_Default makes it the default button
  UiKind_CheckBox,    // automatic check box (a click toggles the tick)
  UiKind_Radio,       // automatic radio button; UiS_Group starts a new group
  UiKind_Edit,        // text box
  UiKind_Label,       // static text; UiS_Notify makes it send clicks
  UiKind_Frame,       // etched frame (no text)
  UiKind_GroupBox,    // frame with a caption
  UiKind_Rect,        // filled rectangle, white unless its background is set
  UiKind_Bitmap,      // picture; text = image file path, drawn centred
  UiKind_Combo,       // combo box: drop-down list, or drop-down with UiS_DropDown
  UiKind_List,        // list box
  UiKind_ListView,    // report list view (columns, rows, images)
  UiKind_Tab,         // tab control (the tab headers and the display frame)
  UiKind_Progress,    // progress bar
  UiKind_Canvas,      // drawing surface in world coordinates (ui_canvas.h)
};

// Style bits; one set for every kind, each bit used only where it means
// something (an edit ignores UiS_Sort).
enum UiStyle : uint32_t {
  UiS_TabStop = 1u << 0,      // reachable with Tab (tab order = creation order)
  UiS_Group = 1u << 1,        // starts a radio group
  UiS_Hidden = 1u << 2,       // created hidden
  UiS_Disabled = 1u << 3,     // created disabled
  UiS_Border = 1u << 4,       // sunken edge (edits, lists, statics)
  UiS_VScroll = 1u << 5,      // vertical scroll bar (multi-line edit, list)
  UiS_HScroll = 1u << 6,
  UiS_Center = 1u << 7,       // text centred (label, edit, button)
  UiS_Right = 1u << 8,        // text right-aligned (left is the default)
  UiS_VCenter = 1u << 9,      // text vertically centred (labels, buttons)
  UiS_ReadOnly = 1u << 10,    // edit: read-only
  UiS_Password = 1u << 11,    // edit: shows bullets
  UiS_MultiLine = 1u << 12,   // edit: several lines, Enter makes a new line;
                              // check box: its caption wraps at words within the box
  UiS_AutoHScroll = 1u << 13, // edit: scrolls sideways while typing
  UiS_AutoVScroll = 1u << 14, // multi-line edit: scrolls to the caret
  UiS_Notify = 1u << 15,      // label: sends clicks (0) and double clicks (1);
                              // check box: also sends its gaining (6) and losing (7) the focus
  UiS_Default = 1u << 16,     // button: the default button (Enter)
  UiS_DropDown = 1u << 17,    // combo: editable drop-down instead of a list
  UiS_Sort = 1u << 18,        // combo and list box: keep entries sorted
  UiS_ExtendedUi = 1u << 19,  // combo: extended keyboard interface
  UiS_TabStops = 1u << 20,    // list box: tab characters go to the tab stops
  UiS_MultiSel = 1u << 21,    // list box, list view: several rows selectable
  UiS_GridLines = 1u << 22,   // list view: grid lines
  UiS_FullRow = 1u << 23,     // list view: the whole row is selected
  UiS_NoHeader = 1u << 24,    // list view: no column header
  UiS_ToolTips = 1u << 25,    // tab control: tab tool tips
  UiS_FixedTabs = 1u << 26,   // tab control: tabs of one width
  UiS_Smooth = 1u << 27,      // progress bar: a smooth bar
  UiS_ShowSelAlways = 1u << 28,  // list view, list box: selection shown unfocused
};

// One row of a control table. Positions and sizes are dialog units.
struct UiControl {
  int id;
  UiKind kind;
  uint32_t style;    // UiStyle bits
  const char* text;  // Windows-1252; nullptr = ""
  int x, y, w, h;
};

// Dialog style bits.
enum UiDialogStyle : uint32_t {
  UiD_Popup = 0,                // a top-level window (the default)
  UiD_Caption = 1u << 0,        // caption bar
  UiD_SysMenu = 1u << 1,        // close box
  UiD_MinimizeBox = 1u << 2,    // minimise box
  UiD_Center = 1u << 3,         // centred on the work area (x, y ignored)
  UiD_CenterOwner = 1u << 4,    // centred over the owner
  UiD_OwnerRelative = 1u << 5,  // x, y from the owner's client origin
  UiD_Child = 1u << 6,          // a child page of its owner (no frame)
  UiD_ModalFrame = 1u << 7,     // dialog frame (no resize; the default anyway)
  UiD_Borderless = 1u << 8,     // no caption or frame at all (splash)
  UiD_Pixels = 1u << 9,         // x, y, w, h are pixels, and so are its controls' (a top-level window)
  UiD_MaximizeBox = 1u << 10,   // maximise box: the window may grow beyond its size (UiMsg_Size)
};

// A dialog's own description. x, y, w, h are dialog units of the dialog's
// font (or pixels with UiD_Pixels: a top-level window with that style has a
// pixel for its dialog unit, its controls placed and converted by pixels and
// its font never measured); for a child page x, y are relative to the
// owner's client area.
struct UiDialogDef {
  const char* caption;  // Windows-1252
  int x, y, w, h;
  uint32_t style;         // UiDialogStyle bits
  const char* fontFace;   // nullptr: the default dialog font (Ui_SetDialogFont)
  int fontPoints;         // used with fontFace
};

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------

// Message numbers. Private posts are UiMsg_User + n (0x400 + n), the numbers
// the screens post themselves (WM_USER + 998 = 0x400 + 998).
enum UiMsgNo : unsigned {
  UiMsg_Destroy = 0x0002,    // the dialog is going away (controls still readable)
  UiMsg_Size = 0x0005,       // client size changed: wParam width, lParam height (pixels)
  UiMsg_Activate = 0x0086,   // code 1 activated, 0 deactivated
  UiMsg_Notify = 0x004E,     // id = control id, code = UiNotify_..., wParam/lParam below
  UiMsg_Init = 0x0110,       // once, before the dialog is first shown; lParam = create param
  UiMsg_Command = 0x0111,    // id = control or menu id, code = notification code
  UiMsg_Timer = 0x0113,      // id = timer id
  UiMsg_HotKey = 0x0312,     // id = hot key id (Ui_HotKeyRegister)
  UiMsg_User = 0x0400,       // first private message number
};
constexpr unsigned Ui_User(unsigned n) { return UiMsg_User + n; }

// Notification codes of UiMsg_Command.
enum UiCode : int {
  UiCode_Clicked = 0,       // button, check box, radio, notify label; menu item
  UiCode_Accel = 1,         // command from an accelerator
  UiCode_DblClk = 1,        // notify label double click
  UiCode_SelChange = 1,     // combo / list box: the selection changed
  UiCode_ListDblClk = 2,    // list box double click
  UiCode_ComboKillFocus = 4,
  UiCode_ComboEditChange = 5,  // editable combo: its text was edited
  UiCode_DropDown = 7,      // combo list opens
  UiCode_CloseUp = 8,       // combo list closed (after the choice is made)
  UiCode_ButtonSetFocus = 6,   // check box with UiS_Notify gains the focus
  UiCode_ButtonKillFocus = 7,  // check box with UiS_Notify loses the focus
  UiCode_SelEndOk = 9,      // combo: a choice was made
  UiCode_CloseBox = 0x10,   // the cancel id 2 sent by the close box (Esc sends 0)
  UiCode_SetFocus = 0x100,  // edit gains the focus
  UiCode_KillFocus = 0x200, // edit loses the focus (on every loss)
  UiCode_Change = 0x300,    // edit text changed by the user
};

// Notification codes of UiMsg_Notify (list views and tab controls).
enum UiNotifyCode : int {
  UiNotify_Click = -2,          // list view: row click; wParam row (-1 none), lParam column
  UiNotify_DblClk = -3,         // list view: double click; as above
  UiNotify_RClick = -5,         // list view: right click; as above
  UiNotify_ItemChanged = -101,  // list view: selection changed; wParam row
  UiNotify_ColumnClick = -108,  // list view: header click; lParam column
  UiNotify_TabSelChange = -551,    // tab control: the selection changed; wParam new tab
  UiNotify_TabSelChanging = -552,  // tab control: about to change; return 1 to refuse
};

struct UiEvent {
  unsigned msg;           // UiMsgNo, or a private number >= UiMsg_User
  int id = 0;             // control, menu, timer or hot key id
  int code = 0;           // notification code or activation state
  intptr_t wParam = 0;    // private posts: as posted; see the message numbers
  intptr_t lParam = 0;
};

// A dialog's message handler. Returns 0 for default processing (and from
// UiMsg_Notify with UiNotify_TabSelChanging, 1 refuses the change).
using UiHandler = intptr_t (*)(UiHandle dlg, const UiEvent& ev);

// ---------------------------------------------------------------------------
// Start, fonts and screen
// ---------------------------------------------------------------------------

// Starts the toolkit (creates the Qt application object when there is none).
// Call once before anything else; later calls do nothing. argc/argv may be 0.
void Ui_Start(int argc = 0, char** argv = nullptr);
// True once Ui_Start has run.
bool Ui_IsStarted();

// The default font of the dialogs created from now on (face, points, normal
// weight). Dialog units follow from it.
void Ui_SetDialogFont(const std::string& face, int points);

// A font by value: face, point size, bold. Points map to pixels at the
// screen's vertical resolution: pixel height = points * dpi / 72, truncated.
struct UiFont {
  std::string face;
  int points = 8;
  bool bold = false;
};

// The desktop height in pixels (the bottom of the desktop window) and the
// screen's vertical pixels per inch.
int Ui_ScreenHeight();
int Ui_ScreenDpiY();

// ---------------------------------------------------------------------------
// Dialogs
// ---------------------------------------------------------------------------

// Creates a dialog, hidden, with no controls yet. owner: the owning dialog
// (0 = none); for UiD_Child the parent page holder. param reaches the
// handler as UiMsg_Init's lParam. A child page is sent UiMsg_Init at once
// (after its creation, before the caller adds controls, when handler is set)
// and stays hidden until Ui_ShowDialog; a top-level dialog gets UiMsg_Init
// in Ui_DialogModal or Ui_DialogShowModeless, after its controls exist.
UiHandle Ui_DialogCreate(UiHandle owner, const UiDialogDef& def, UiHandler handler,
                         intptr_t param = 0);
// Sets or replaces a dialog's handler (page builders install theirs).
void Ui_SetHandler(UiHandle dlg, UiHandler handler);

// Adds controls from a table, in table order (which is the tab order).
void Ui_AddControls(UiHandle dlg, const UiControl* table, size_t count);
template <size_t N>
inline void Ui_AddControls(UiHandle dlg, const UiControl (&table)[N]) {
  Ui_AddControls(dlg, table, N);
}
// Adds one control; returns its handle (0 when dlg is stale).
UiHandle Ui_AddControl(UiHandle dlg, const UiControl& c);

// Shows a top-level dialog modally: disables its owner chain, sends
// UiMsg_Init, shows, runs the message loop until the handler calls
// Ui_EndDialog, sends UiMsg_Destroy, destroys the dialog, re-enables and
// re-activates the owner, and returns the end code. Nested to any depth.
// Returns -1 for a stale handle.
int Ui_DialogModal(UiHandle dlg);
// Shows a top-level dialog without a loop of its own (sends UiMsg_Init
// first); it lives until Ui_DestroyDialog or until its owner goes.
void Ui_DialogShowModeless(UiHandle dlg);
// Ends a modal dialog with its result. The dialog closes when control gets
// back to its loop; until then its controls still work, but
// Ui_PumpMessages(dlg) returns false.
void Ui_EndDialog(UiHandle dlg, int code);
// Ends a modal dialog as Ui_EndDialog does (it goes off the screen, its
// handler hears UiMsg_Destroy and its handles go as there), but its window
// is deleted only once a window shown after it has drawn its first frame,
// or a second after it closed: for a window that closes just before
// another opens (the splash before the main window), whose deletion would
// hold up that frame.
void Ui_EndDialogDeleteLater(UiHandle dlg, int code);
// Destroys a dialog (modeless or page) and its children at once, after
// sending UiMsg_Destroy; modal dialogs are ended instead.
void Ui_DestroyDialog(UiHandle dlg);
// True while the dialog exists and has not been ended.
bool Ui_DialogAlive(UiHandle dlg);
// The dialog owning a control handle, or the owner of a dialog.
UiHandle Ui_Parent(UiHandle h);

// Shows or hides a dialog (pages).
void Ui_ShowDialog(UiHandle dlg, bool show);
bool Ui_DialogShown(UiHandle dlg);
// Caption (window text) of a dialog.
void Ui_SetCaption(UiHandle dlg, const std::string& text);
std::string Ui_Caption(UiHandle dlg);
// Dialog colours: background and default text colour of the dialog and of
// every label, check box, radio, frame and group box on it whose colours are
// not set one by one.
void Ui_SetDialogColors(UiHandle dlg, UiColor background, UiColor text);
// Moves and sizes a dialog, dialog units of its own font (pixels with
// UiD_Pixels); child pages relative to their parent. A window stays within
// the screen's work area, as every window does when it is shown: one larger
// than the area shrinks to it and scrolls its client (docs/toolkit.md).
void Ui_MoveDialog(UiHandle dlg, int x, int y, int w, int h);
// Repaints a dialog and its children now, so that a blocking wait that
// follows leaves it on the screen: a window shown a moment ago is first
// waited for (at most a second, taking no input meanwhile) until the window
// system has put it up, then painted (a window whose first frame was
// painted at that expose only paints what changed since).
void Ui_Redraw(UiHandle dlg);
// Paints a dialog not on the screen (a window not yet shown, or a hidden
// page of one, as it will show) once into its window's picture, the window
// made with the window system but not put up: its fonts, glyphs, style
// pictures and layouts are then ready, and its show and first frame cost a
// map and a repaint. Nothing reaches the screen or the dialog's handler,
// and the dialog does not count as painted.
void Ui_PaintOffScreen(UiHandle dlg);
// True once a top-level dialog's window has been painted on the screen.
bool Ui_DialogPainted(UiHandle dlg);
// Called with the dialog's handle once the first frame of a top-level
// dialog's window, its controls drawn, has gone to the window system and
// the window system has taken it (nullptr: none). What start-up timing
// stops its clock at.
using UiPaintHook = void (*)(UiHandle dlg);
void Ui_SetFirstPaintHook(UiPaintHook hook);

// Dialog units <-> pixels with the dialog's font.
int Ui_DuToPxX(UiHandle dlg, int du);
int Ui_DuToPxY(UiHandle dlg, int du);
int Ui_PxToDuX(UiHandle dlg, int px);
int Ui_PxToDuY(UiHandle dlg, int px);

// The dialog that is active (has the keyboard), or 0.
UiHandle Ui_ActiveDialog();

// ---------------------------------------------------------------------------
// Message loop, posts and timers
// ---------------------------------------------------------------------------

// Posts a message to a dialog's handler; it arrives from the loop, after the
// current handler returns (or inside Ui_PumpMessages). Stale handles drop it.
void Ui_PostMessage(UiHandle dlg, unsigned msg, intptr_t wParam = 0, intptr_t lParam = 0);
// Sends a command to a dialog's handler at once, as if the control had
// sent it; returns the handler's result.
intptr_t Ui_SendCommand(UiHandle dlg, int id, int code = UiCode_Clicked);

// Handles the messages that are waiting (input, paints, posts, due timers)
// and returns. Returns false when dlg (or a dialog above it) has been ended or
// destroyed meanwhile: a polling loop stops then, without touching the
// dialog again. Safe to call from inside a handler.
bool Ui_PumpMessages(UiHandle dlg);
// A polling loop's wait between two turns of its pump: asleep until
// Sys_MonotonicMs() reaches untilMs or until something arrives for the
// program's windows (input, a post, a paint, a timer), which is handled at
// once; then it returns, false when dlg (or a dialog above it) has been
// ended or destroyed, as Ui_PumpMessages. A loop checks its own state after
// it, as after the pump. Nothing wakes a window that is left alone, so a
// screen that polls four times a second is woken four times a second, not
// at every turn of its pump. On the test clock nothing arrives by itself:
// the clock moves on by at most stepMs, the cadence of the loop's pump in
// which the harness runs its script steps, and nothing is handled.
bool Ui_WaitMessages(UiHandle dlg, uint64_t untilMs, uint32_t stepMs);

// One action at a time. A window's long work (a command's transfer, a poll,
// a capture, a wait) holds the window's own actions while it runs: from the
// making of a UiWorkHold until it goes, the user's clicks, keys, typing,
// menu items, accelerators, hot keys and list and tab notifications on dlg
// and its pages are not carried out. The toolkit takes them off the window
// before any control sees them (a check box does not turn, a menu does not
// open, a tab stays), while the window goes on painting and its posts and
// timers run. Esc and the close box (id 2) still reach the handler at once,
// so that a loop ends on them as before. The ids named in `waiting` (id 2
// among them, for a window whose close box is to wait too) are kept instead
// and reach the handler, in the order they came, once the window's last hold
// has gone. Holds nest; what the program sends itself (Ui_SendCommand, posts)
// is never held, and windows the work opens (boxes, screens) take their own
// input.
//
// A live window whose other actions are meant to act while it polls (the
// settings of what it shows) holds only the actions that do work of their
// own (open a window that polls, load the settings, show a box): each of
// `stopping` is kept, and `stop` is called at once so that the loop ends;
// the action then reaches the handler after the loop has returned, with the
// work ended, and may start it again.
using UiWorkStop = void (*)(UiHandle dlg);
class UiWorkHold {
 public:
  explicit UiWorkHold(UiHandle dlg, std::initializer_list<int> waiting = {});
  UiWorkHold(UiHandle dlg, UiWorkStop stop, std::initializer_list<int> stopping);
  ~UiWorkHold();
  UiWorkHold(const UiWorkHold&) = delete;
  UiWorkHold& operator=(const UiWorkHold&) = delete;

 private:
  UiHandle dlg_;
  bool all_;
  UiWorkStop outerStop_ = nullptr;
};
// Whether a UiWorkHold holds dlg (or the window holding the page dlg).
bool Ui_WorkHeld(UiHandle dlg);

// Calls call(arg) once after ms milliseconds, from whichever loop runs then
// (a modal dialog's too), never inside the handler that asked. For a
// driver that takes the program along a user's road by itself (the
// start-up timing, app/startup_timing.h).
void Ui_CallLater(uint32_t ms, void (*call)(intptr_t), intptr_t arg);

// Starts (or restarts) timer id on a dialog, firing UiMsg_Timer every ms
// milliseconds of Sys_MonotonicMs until killed. Returns false on a stale handle.
bool Ui_SetTimer(UiHandle dlg, int id, uint32_t ms);
void Ui_KillTimer(UiHandle dlg, int id);

// ---------------------------------------------------------------------------
// Control operations by (dialog, id)
// ---------------------------------------------------------------------------

UiHandle Ui_Control(UiHandle dlg, int id);  // 0 when absent
int Ui_ControlId(UiHandle control);         // 0 when stale
bool Ui_HasControl(UiHandle dlg, int id);
// Destroys every control of the dialog that carries the id (none: nothing
// happens); its handle goes stale. A page that re-lays its controls in place
// uses it.
void Ui_DestroyControl(UiHandle dlg, int id);
// The number of controls the dialog holds.
int Ui_ControlCount(UiHandle dlg);

void Ui_SetText(UiHandle dlg, int id, const std::string& text);
std::string Ui_GetText(UiHandle dlg, int id);
// An edit's modification flag: true once the user has typed into the box
// (a key that changed, deleted or replaced its text, even when the text
// ends as it was) since it last gained the focus or since the program last
// set its text.
bool Ui_EditTyped(UiHandle dlg, int id);
// A bitmap control's picture from an image file's bytes held in memory (PNG
// or BMP: pictures the program carries); bytes that are no image change nothing.
void Ui_SetBitmapData(UiHandle dlg, int id, const uint8_t* data, size_t size);
void Ui_SetCheck(UiHandle dlg, int id, bool on);   // check box, radio
bool Ui_GetCheck(UiHandle dlg, int id);
void Ui_Enable(UiHandle dlg, int id, bool on);
bool Ui_IsEnabled(UiHandle dlg, int id);
void Ui_Show(UiHandle dlg, int id, bool on);
bool Ui_IsShown(UiHandle dlg, int id);        // its own visibility flag
void Ui_SetFont(UiHandle dlg, int id, const UiFont& font);
// Background and text colour of a control (UiColor_Default keeps one).
void Ui_SetColors(UiHandle dlg, int id, UiColor background, UiColor text);
// The background colour last set on a control (UiColor_Default when none).
UiColor Ui_GetBackground(UiHandle dlg, int id);
void Ui_Move(UiHandle dlg, int id, int x, int y, int w, int h);  // dialog units
void Ui_SetFocus(UiHandle dlg, int id);
int Ui_FocusId(UiHandle dlg);                 // id of the focused control, 0 none
// The control that has the keyboard focus anywhere, and giving it back:
// what a screen keeps across deactivation.
UiHandle Ui_FocusHandle();
void Ui_SetFocusHandle(UiHandle control);
// Sets the edit's selection (start, end; -1 end = to the end).
void Ui_EditSetSel(UiHandle dlg, int id, int start, int end);
// Appends a line to a multi-line edit (and scrolls to it).
void Ui_EditAppendLine(UiHandle dlg, int id, const std::string& line);
// Turns a single-line edit's masking (UiS_Password) on or off.
void Ui_EditSetPassword(UiHandle dlg, int id, bool on);
// Makes an edit read-only (UiS_ReadOnly) or editable again; and tells which.
void Ui_EditSetReadOnly(UiHandle dlg, int id, bool on);
bool Ui_EditIsReadOnly(UiHandle dlg, int id);

// Combo boxes and list boxes (the same calls for both).
int Ui_ListAdd(UiHandle dlg, int id, const std::string& text);  // index (sorted place with UiS_Sort)
int Ui_ListInsert(UiHandle dlg, int id, int index, const std::string& text);  // -1 = at the end
void Ui_ListDelete(UiHandle dlg, int id, int index);
void Ui_ListClear(UiHandle dlg, int id);
int Ui_ListCount(UiHandle dlg, int id);
std::string Ui_ListText(UiHandle dlg, int id, int index);
void Ui_ListSelect(UiHandle dlg, int id, int index);  // -1 = none
int Ui_ListSelected(UiHandle dlg, int id);            // -1 = none
// First entry after start (-1 = from the top, wrapping) whose text begins
// with prefix, case-insensitively; -1 when none.
int Ui_ListFindPrefix(UiHandle dlg, int id, const std::string& prefix, int start = -1);
// Multi-select list box.
void Ui_ListSetSelected(UiHandle dlg, int id, int index, bool on);
bool Ui_ListIsSelected(UiHandle dlg, int id, int index);
// List box: scrolls so that entry index shows (the selection stays), and
// tells whether an entry lies within the box's visible rows.
void Ui_ListEnsureVisible(UiHandle dlg, int id, int index);
bool Ui_ListEntryVisible(UiHandle dlg, int id, int index);
// List box tab stops, dialog units.
void Ui_ListSetTabStops(UiHandle dlg, int id, const std::vector<int>& stopsDu);
// Combo: the extended keyboard interface (arrow keys open the list).
void Ui_ComboSetExtendedUi(UiHandle dlg, int id, bool on);
// Combo: the height of its drop-down list, in entries.
void Ui_ComboSetVisibleItems(UiHandle dlg, int id, int count);

// Image lists (list view row images): small square images by index.
using UiImageList = int32_t;  // 0 = none
UiImageList Ui_ImageListCreate(int width, int height);
int Ui_ImageListAddFile(UiImageList list, const std::string& path);  // index, -1 on failure
int Ui_ImageListAddColor(UiImageList list, UiColor fill);            // a filled square
void Ui_ImageListDestroy(UiImageList list);

// List views. Widths are pixels; the first column may be 0 wide (hidden).
enum UiAlign : int { UiAlign_Left = 0, UiAlign_Right = 1, UiAlign_Center = 2 };
void Ui_LvAddColumn(UiHandle dlg, int id, const std::string& title, int widthPx,
                    UiAlign align = UiAlign_Left);
int Ui_LvColumnCount(UiHandle dlg, int id);
void Ui_LvSetColumnWidth(UiHandle dlg, int id, int col, int widthPx);
int Ui_LvColumnWidth(UiHandle dlg, int id, int col);
// Sizes a column to its contents (and its title when useHeader).
void Ui_LvAutoSizeColumn(UiHandle dlg, int id, int col, bool useHeader);
void Ui_LvSetImageList(UiHandle dlg, int id, UiImageList list);
// Adds extended style bits at run time (UiS_GridLines, UiS_FullRow, UiS_MultiSel).
void Ui_LvAddStyle(UiHandle dlg, int id, uint32_t style);
// Inserts a row with the first cell's text; -1 = at the end. Returns its index.
int Ui_LvInsertRow(UiHandle dlg, int id, int row, const std::string& text, int image = -1);
void Ui_LvSetCell(UiHandle dlg, int id, int row, int col, const std::string& text);
std::string Ui_LvCell(UiHandle dlg, int id, int row, int col);
void Ui_LvSetImage(UiHandle dlg, int id, int row, int image);
int Ui_LvImage(UiHandle dlg, int id, int row);  // the row's image index, -1 none
void Ui_LvDeleteRow(UiHandle dlg, int id, int row);
void Ui_LvClear(UiHandle dlg, int id);
int Ui_LvRowCount(UiHandle dlg, int id);
void Ui_LvSelect(UiHandle dlg, int id, int row, bool on);  // row -1 = all
std::vector<int> Ui_LvSelectedRows(UiHandle dlg, int id);  // ascending
void Ui_LvEnsureVisible(UiHandle dlg, int id, int row);
// Suspends (false) and resumes (true) the list's drawing, so that the cells
// of thousands of rows go in without a repaint per cell; resuming draws the
// list once. While it is suspended, rows are only written, never inserted
// or deleted (size the list first with Ui_LvSetRowCount).
void Ui_LvSetRedraw(UiHandle dlg, int id, bool on);
// Makes the list count rows rows (new ones empty) in one step.
void Ui_LvSetRowCount(UiHandle dlg, int id, int rows);
// Reorders the rows by the text of column col, ascending, upper and lower
// case counting as equal; rows of equal text keep their order. Each row
// moves whole (its cells, image and selection); nothing is notified.
void Ui_LvSortRowsByText(UiHandle dlg, int id, int col);
// Writes the texts of many rows at once, each cell as Ui_LvSetCell writes
// it (the column's alignment, the same text conversion): rows[i].cells[j]
// goes to row rows[i].row, column firstCol + j; cells outside the list are
// left out. The list is not drawn while they go in and is drawn once after
// (a list whose drawing the caller suspended stays suspended); nothing is
// notified. For fills of thousands of rows.
struct UiLvRow {
  int row = 0;
  std::vector<std::string> cells;
};
void Ui_LvSetRows(UiHandle dlg, int id, int firstCol, const std::vector<UiLvRow>& rows);

// Tab controls.
int Ui_TabAdd(UiHandle dlg, int id, const std::string& text);  // index
void Ui_TabSetText(UiHandle dlg, int id, int index, const std::string& text);
std::string Ui_TabText(UiHandle dlg, int id, int index);
void Ui_TabSetTip(UiHandle dlg, int id, int index, const std::string& tip);
int Ui_TabCount(UiHandle dlg, int id);
void Ui_TabSelect(UiHandle dlg, int id, int index);  // no notification
int Ui_TabSelected(UiHandle dlg, int id);
void Ui_TabSetPadding(UiHandle dlg, int id, int px, int py);
// A tab header's rectangle, pixels of the tab control's client area.
struct UiRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};
UiRect Ui_TabHeaderRect(UiHandle dlg, int id, int index);

// Progress bars.
void Ui_ProgressSetRange(UiHandle dlg, int id, int low, int high);
void Ui_ProgressSetPos(UiHandle dlg, int id, int pos);
int Ui_ProgressPos(UiHandle dlg, int id);
void Ui_ProgressSetStep(UiHandle dlg, int id, int step);
void Ui_ProgressStep(UiHandle dlg, int id);  // pos += step, wrapping to low past high

// ---------------------------------------------------------------------------
// Menus, accelerators and hot keys
// ---------------------------------------------------------------------------

using UiMenu = int32_t;  // 0 = none

// A menu bar, and popups in it or in other popups.
UiMenu Ui_MenuCreateBar();
UiMenu Ui_MenuAddPopup(UiMenu parent, const std::string& text);
// Adds an item sending UiMsg_Command(id, UiCode_Clicked). "-" makes a
// separator. A TAB in the text separates the shortcut shown at the right.
void Ui_MenuAddItem(UiMenu menu, int id, const std::string& text);
// Attaches a bar to a dialog (one bar per dialog; it goes with the dialog).
void Ui_MenuAttach(UiHandle dlg, UiMenu bar);
// Item state by command id (anywhere below menu) ...
void Ui_MenuSetText(UiMenu menu, int id, const std::string& text);
std::string Ui_MenuText(UiMenu menu, int id);
void Ui_MenuCheck(UiMenu menu, int id, bool on);
bool Ui_MenuIsChecked(UiMenu menu, int id);
void Ui_MenuEnable(UiMenu menu, int id, bool on);
bool Ui_MenuIsEnabled(UiMenu menu, int id);
// ... and by position within one popup (0 = first item, separators count).
void Ui_MenuCheckAt(UiMenu menu, int pos, bool on);
void Ui_MenuEnableAt(UiMenu menu, int pos, bool on);
int Ui_MenuItemCount(UiMenu menu);
int Ui_MenuIdAt(UiMenu menu, int pos);  // 0 for separators and popups

// Key codes: the platform's virtual-key numbers ('A' to 'Z' = 0x41..0x5A,
// '0'..'9' = 0x30..0x39, F1 = 0x70 .. F12 = 0x7B, and the ones below).
enum UiKey : uint16_t {
  UiKey_Back = 0x08, UiKey_Tab = 0x09, UiKey_Return = 0x0D, UiKey_Escape = 0x1B,
  UiKey_Space = 0x20, UiKey_PageUp = 0x21, UiKey_PageDown = 0x22, UiKey_End = 0x23,
  UiKey_Home = 0x24, UiKey_Left = 0x25, UiKey_Up = 0x26, UiKey_Right = 0x27,
  UiKey_Down = 0x28, UiKey_Insert = 0x2D, UiKey_Delete = 0x2E,
  UiKey_F1 = 0x70, UiKey_F8 = 0x77, UiKey_F12 = 0x7B,
};
// Accelerator record: flags, key, command, as the platform's table holds it.
enum UiAccelFlags : uint8_t {
  UiAccel_VirtKey = 0x01, UiAccel_NoInvert = 0x02, UiAccel_Shift = 0x04,
  UiAccel_Control = 0x08, UiAccel_Alt = 0x10,
};
struct UiAccel {
  uint8_t flags = 0;
  uint16_t key = 0;
  uint16_t cmd = 0;
};
// Attaches an accelerator table to a dialog: while that dialog is active
// (also inside its modal loop and the loops of Ui_PumpMessages) each key
// sends UiMsg_Command(cmd, UiCode_Accel). Replaces an earlier table.
void Ui_AccelAttach(UiHandle dlg, const UiAccel* table, size_t count);

// Hot keys, local to the program: while dlg or a dialog it owns (its modal
// children, at any depth) is active, the key sends UiMsg_HotKey(hotKeyId) to
// dlg. modifiers: UiAccel_Shift | UiAccel_Control | UiAccel_Alt. Returns
// false when the same key is already registered (on any dialog), as a
// second registration of a system hot key fails.
bool Ui_HotKeyRegister(UiHandle dlg, int hotKeyId, unsigned modifiers, uint16_t key);
void Ui_HotKeyUnregister(UiHandle dlg, int hotKeyId);
