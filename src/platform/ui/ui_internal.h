// Private to the dialog toolkit: the records behind the handles, the Qt
// widgets that carry them, and the procedures the toolkit's files share.
// Nothing outside src/platform/ui includes this header.
//
// Invariants
//   - Every live dialog and control has one record in gUiDialogs or
//     gUiControls, found by its handle; a record goes the moment its window
//     is destroyed, so that every call on a stale handle finds nothing.
//   - A control's widget (and an editable combo box's edit field) is found
//     from the widget through UiQ_WidgetHandle; a record that goes takes
//     its entries with it (UiQ_EraseControl).
//   - A destroyed dialog's widget is hidden at once and deleted later, when
//     no handler of it (or of a dialog inside it) is running any more
//     (gUiFrames lists the handlers running, innermost last).
#pragma once

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

class QButtonGroup;
class QMenuBar;
class QScrollArea;
struct UiCanvasState;

struct UiCtlRec {
  UiHandle h = 0;
  UiHandle dlg = 0;
  int id = 0;
  UiKind kind = UiKind_Label;
  uint32_t style = 0;
  QPointer<QWidget> w;
  UiColor bg = UiColor_Default;
  UiColor fg = UiColor_Default;
  int progressStep = 10;
  UiImageList images = 0;
  std::vector<int> tabStopsDu;
  int listWidthPx = 0;  // list box: the widest entry's width (its cells' width)
  QStringList listPending;  // list box: entries added at the end, not yet in the view (UiQ_ListFlush)
  bool listPendingWider = false;  // list box: a waiting entry may be wider than its cells
  bool listBatchDue = false;      // list box: the batch time of waiting entries is running
  std::vector<qreal> listAdvancePx;  // list box: its font's advances of characters 0..255
  QFont listAdvanceFont;             // the font they were measured in
  UiCanvasState* canvas = nullptr;  // owned by the canvas widget
  bool typed = false;  // edit: the user typed into it (Ui_EditTyped)
  // The widgets entered under this handle (UiQ_SetWidgetHandle), as keys
  // only: they are never followed.
  const QObject* keys[2] = {nullptr, nullptr};
};

struct UiDlgRec {
  UiHandle h = 0;
  UiHandle owner = 0;
  uint32_t style = 0;
  UiHandler handler = nullptr;
  intptr_t param = 0;
  QPointer<QWidget> w;       // the dialog's own widget (window or page)
  QPointer<QWidget> client;  // parent of its controls (below the menu bar)
  QFont font;
  int baseX = 4, baseY = 8;  // dialog base units, pixels
  int duW = 0, duH = 0;      // size as created
  std::vector<UiHandle> ctls;       // creation order
  std::map<int, UiHandle> byId;     // first control with each id
  bool inited = false, modal = false, ended = false, shownOnce = false;
  bool painted = false;  // a top-level window painted on the screen once
  bool defaultFont = false;  // built with the default dialog font (the default screen size)
  bool ownFont = false;      // its description names a font of its own (no screen size changes it)
  // A window too large for the screen at its dialog font opens at a smaller
  // one: the pixel sizes of the font it asked for and of the one it took.
  // Every font set on its controls shrinks in the same ratio.
  int askedFontPx = 0, fitFontPx = 0;
  // A window larger than the screen's work area: its client sits in a scroll
  // area and keeps the size it was built with (fitted).
  QPointer<QScrollArea> scroll;
  QSize fitted;
  int endCode = 0;
  QPointer<QWidget> savedFocus;
  UiMenu menu = 0;
  QMenuBar* menuBar = nullptr;
  std::vector<UiAccel> accels;
  QButtonGroup* radioGroup = nullptr;  // the group radios join until UiS_Group
  UiColor bg = UiColor_Default, fg = UiColor_Default;
};

// ---- Records and handles ----
extern std::map<UiHandle, std::unique_ptr<UiDlgRec>> gUiDialogs;
extern std::map<UiHandle, std::unique_ptr<UiCtlRec>> gUiControls;
extern std::vector<UiHandle> gUiFrames;  // dialogs whose handler is running
extern bool gUiTestMode;                 // set by the harness
extern int gUiOutstandingPosts;          // posts not yet delivered
extern bool gUiGrabbing;                 // a dialog is rendered into a picture, not onto the screen

UiHandle UiQ_NewHandle();
UiDlgRec* UiQ_Dlg(UiHandle h);
UiCtlRec* UiQ_Ctl(UiHandle dlg, int id);
UiCtlRec* UiQ_CtlByHandle(UiHandle h);
// The control a widget is: its own widget, or the edit field of an editable
// combo box; 0 for any other widget and for a control that has gone.
UiHandle UiQ_WidgetHandle(const QObject* o);
// Enters a widget (at most two a control) under the control's handle.
void UiQ_SetWidgetHandle(UiCtlRec* c, const QObject* o);
// Removes a control's record and its widgets' entries.
void UiQ_EraseControl(UiHandle h);
// Puts a list box's pending entries into its view (ui_controls.cpp); the
// second does so for every list box with entries waiting.
void UiQ_ListFlush(UiCtlRec* c);
void UiQ_ListFlushAll();
// The dialog (top-level window or page) that a widget belongs to, 0 if none.
UiHandle UiQ_DialogOfWidget(QWidget* w);
// The control that a widget is (or is part of), 0 if none.
UiHandle UiQ_ControlOfWidget(QWidget* w);
// The top-level dialog holding a dialog (itself for a window).
UiHandle UiQ_TopDialog(UiHandle h);
// True when dlg is anc or lies below it (pages, owned dialogs).
bool UiQ_IsWithin(UiHandle dlg, UiHandle anc);

// ---- Text ----
QString UiQ_Str(const std::string& cp1252);
std::string UiQ_Std(const QString& s);

// ---- Fonts and colours ----
QColor UiQ_Color(UiColor c);
QFont UiQ_MakeFont(const UiFont& f);  // pixel size = points * dpi / 72, truncated
int UiQ_DpiY();
// Back to the default dialog font (the harness, at the start of each test).
void UiQ_ResetDialogFont();

// ---- Messages ----
intptr_t UiQ_Dispatch(UiHandle dlg, const UiEvent& ev);
// A command of the user's (a control, a menu item, a key): held while the
// window's long work runs (UiWorkHold), else sent to the handler.
intptr_t UiQ_Command(UiHandle dlg, int id, int code);
// The window whose hold covers dlg (dlg itself, or the window holding the
// page dlg), 0 when none does.
UiHandle UiQ_HoldOf(UiHandle dlg);
// Whether the user's input to a widget is taken off it (its window is held).
bool UiQ_InputHeld(QWidget* w);
// Whether a hold of dlg holds every action of it (not only those that stop
// a live window's work).
bool UiQ_HoldsAll(UiHandle dlg);
// Whether a hold of dlg keeps the command id for its end.
bool UiQ_HoldWaitsFor(UiHandle dlg, int id);
extern int gUiHeldActions;  // actions a hold took off a window (the harness counts them)
intptr_t UiQ_Notify(UiHandle dlg, int id, int code, intptr_t wParam, intptr_t lParam);
// One turn of a message loop: handles what is waiting, runs due timers and,
// under the harness, the next script step when idle. modal: the loop of
// Ui_DialogModal (may wait; ends the dialog when the script ran out).
void UiQ_LoopOnce(UiHandle loopDlg, bool modal);
// Handles what is waiting, without script steps.
void UiQ_ProcessPending();
// Timers.
void UiQ_RunDueTimers();
bool UiQ_TimersDue();
void UiQ_KillTimersOf(UiHandle dlg);
void UiQ_RescheduleHeartbeat();
uint64_t UiQ_NextTimerDue(bool& any);
void UiQ_FireAllTimers();
// Key handling shared by the real keyboard and the harness.
bool UiQ_HandleKey(QWidget* receiver, int qtKey, Qt::KeyboardModifiers mods);
void UiQ_RemoveHotKeysOf(UiHandle dlg);
void UiQ_DestroyMenusOf(const std::vector<UiHandle>& dialogs);
// Pixels <-> dialog units of a dialog.
int UiQ_MulDiv(int a, int b, int c);

// ---- Fitting windows to the screen ----
// Where a window goes in a work area: its client (and menu bar) as built,
// the window system's frame around it, the frame's wanted top-left corner.
// A window that does not fit shrinks to the area and scrolls its client;
// the frame is then moved into the area.
struct UiFitPlan {
  QSize size;          // the window without its frame (menu bar and client, or viewport)
  QPoint pos;          // the frame's top-left corner
  bool scrollX = false, scrollY = false;
};
UiFitPlan UiQ_PlanFit(QSize client, int menuH, QMargins frame, const QRect& work, QPoint wanted, int scrollBar);
// The area windows are placed in: the primary screen's available area, or
// the one a test set (UiTest_SetWorkArea).
QRect UiQ_WorkArea();
extern QRect gUiTestWorkArea;
// The frame the window system puts around a window of this dialog: the
// measured one once a decorated window has been shown, else an estimate.
// assumeDecorated: the estimate of a desktop with a window manager, also
// where the platform draws none (the harness's fit check).
QMargins UiQ_FrameMargins(const UiDlgRec* d, bool assumeDecorated);
int UiQ_ScrollBarExtent();
// Dialog base units (pixels) of a font.
void UiQ_BaseUnitsOf(const QFont& f, int& baseX, int& baseY);
// The pixel size at which a window of duW x duH dialog units in a dialog
// font of this face and size fits a room (the work area less the frame):
// the font's own when it fits, else the largest smaller one that does, down
// to kUiFitMinPx; 0 when none does (the window then scrolls). The base
// units at that size come back in baseX and baseY.
constexpr int kUiFitMinPx = 8;
int UiQ_FitFontPx(const QFont& font, int duW, int duH, QSize room, int& baseX, int& baseY);

// ---- Controls ----
QWidget* UiQ_CreateControlWidget(UiDlgRec* d, UiCtlRec* c, const UiControl& def);
// A button's caption as drawn: "&&" shows "&", a single "&" marks a mnemonic.
QString UiQ_ShownCaption(const QString& s);
// A multi-line check box's caption (UiS_MultiLine): the room beside its box
// (the whole height), and where its lines lie in that room: wrapped at words
// to the room's width and centred on its height, or from its top when they
// are taller than the box (the last line's descenders then go first), as
// wide as the widest line. `text` is the caption as shown, its mnemonic
// marks taken out.
QRect UiQ_WrapCheckRoom(const QWidget* box, const QString& caption);
QRect UiQ_WrapCheckLines(const QFont& font, const QRect& room, const QString& text);
// A list view's widget with its model and notifications (ui_list_view.cpp);
// its rows are sized for the dialog's font.
QWidget* UiQ_CreateListView(QWidget* parent, const QFont& font, uint32_t style, UiHandle dlg, int id);
void UiQ_ApplyColors(UiCtlRec* c);
void UiQ_ApplyDialogColors(UiDlgRec* d);

// The innermost running modal dialog, 0 if none.
UiHandle UiQ_TopModal();
// Destroys every dialog (the harness between tests).
void UiQ_DestroyAll();
bool UiQ_MenuTrigger(UiHandle dlg, int id);
int UiQ_QtKeyOfVk(uint16_t vk);

// ---- Harness hooks ----
// Runs the next script step if there is one; false when none is left.
bool UiQ_TestRunStep();
void UiQ_TestFailure(const std::string& what);
// The caption check of a dialog that is about to go (ui_caption_check.cpp).
void UiQ_TestCheckCaptions(UiHandle dlg);
void UiQ_TestResetCaptions();
// The fit check (ui_fit_check.cpp), at the same moments as the caption check.
void UiQ_TestCheckFit(UiHandle dlg);
void UiQ_TestResetFit();
// Called by the message box and file dialogs of the toolkit under the harness.
bool UiQ_TestTakeFile(const std::string& kind, const std::string& title,
                      const std::string& proposed, const std::string& filter,
                      const std::vector<std::string>& shownFilters, std::vector<std::string>& answer);

// A combo box that tells when its list opens and closes.
class UiComboBox : public QComboBox {
 public:
  explicit UiComboBox(QWidget* parent) : QComboBox(parent) {}
  void showPopup() override;
  void hidePopup() override;
  bool popupOpen = false;
};
