// The test harness: script steps run by the toolkit's own loops, user
// actions delivered as Qt events or widget actions (the same paths the
// keyboard and mouse take), the file-dialog script, timers on the test
// clock, screenshots.
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollBar>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>
#include <QWindow>
#include <QTableView>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <iterator>

#include "platform/sys/message_box.h"
#include "platform/sys/clock.h"
#include "platform/ui/ui_file_dialog.h"
#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_print.h"
#include "platform/ui/ui_test_harness.h"

namespace {

// Drives the program's real widgets from a queue of script steps and collects what goes wrong as
// lines of text. The toolkit takes steps from the front of the queue through UiQ_TestRunStep, so a
// step can act on a dialog whose own loop is running. Most actions look up their control, check
// that a user could reach it, activate its window, send the input and then let pending work
// finish. File dialogs are answered from a second queue. A failure does not stop the script, so
// the test must read the failures itself, and do so before UiTest_End, which clears them along
// with the queues.
std::deque<std::function<void()>> gUiTestSteps;
std::vector<std::string> gUiTestFailures;
// When cancel is set the paths are not looked at; otherwise they are what the dialog returns.
struct FileAnswer {
  bool cancel;
  std::vector<std::string> paths;
};
// Answers are used up in the order queued, one for each file dialog the program asks for.
std::deque<FileAnswer> gUiTestFileAnswers;
std::vector<UiTestFileDialog> gUiTestFileDialogs;
std::string gUiTestShotName = "screen";
int gUiTestShotStep = 0;

// The folder named by CORVAN_SHOTS, "" when unset.
std::string ShotFolder() {
  // A variable set to nothing counts as unset, since callers test the result with empty().
  const char* dir = std::getenv("CORVAN_SHOTS");
  return dir != nullptr ? dir : "";
}

// A file-name part: letters, digits, '-' and '_'; anything else '_'.
std::string FilePart(const std::string& s) {
  std::string out;
  // The cast is needed because isalnum is undefined for the negative values a plain char can hold.
  // "Save as: A4" becomes "Save_as__A4", one underscore for each replaced character.
  for (char c : s) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  return out;
}
QWidget* gUiTestOther = nullptr;  // a window that takes the activation away

// The paints each control's widget got (UiTest_Paints), by control handle.
// The counts of controls that have gone are dropped as the table grows, so
// that what a window opened and closed keeps in memory is the program's own,
// not the harness's.
std::map<UiHandle, int> gUiTestPaints;
size_t gUiTestPaintsPruneAt = 256;
// Counts one paint of a widget; apart from the filter, so that the filter,
// which sees every event of the program, keeps no locals (the sanitized
// build gives a function with locals a frame of its own on each call).
[[gnu::noinline]] void UiQ_CountPaint(QObject* o) {
  // Widgets that belong to no control have handle 0 and are not counted.
  if (const UiHandle h = UiQ_WidgetHandle(o)) {
    ++gUiTestPaints[h];
    if (gUiTestPaints.size() >= gUiTestPaintsPruneAt) {
      // The loop header has no increment: erase already returns the following entry, and stepping
      // again would skip one.
      for (auto it = gUiTestPaints.begin(); it != gUiTestPaints.end();)
        it = UiQ_CtlByHandle(it->first) ? std::next(it) : gUiTestPaints.erase(it);
      // Doubling the limit keeps the scan rare when many controls are alive: 300 survivors put the
      // next one at 600 entries, while 100 survivors keep it at 256.
      gUiTestPaintsPruneAt = std::max<size_t>(256, gUiTestPaints.size() * 2);
    }
  }
}
class UiTestControlPaints : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    // The test-mode check lets the filter stay installed between tests without counting. Returning
    // false afterwards passes the event on, so watching changes nothing for the widget.
    if (gUiTestMode && e->type() == QEvent::Paint && o->isWidgetType()) UiQ_CountPaint(o);
    return false;
  }
};

// Runs at both UiTest_Begin and UiTest_End, so no step, answer, failure or count carries over
// between tests. New harness state belongs here too.
void UiQ_ResetHarness() {
  gUiTestShotName = "screen";
  gUiTestShotStep = 0;
  gUiTestSteps.clear();
  gUiTestFailures.clear();
  gUiTestFileAnswers.clear();
  gUiTestFileDialogs.clear();
  gUiTestPaints.clear();
  gUiTestPaintsPruneAt = 256;
  gUiHeldActions = 0;
  UiQ_TestResetCaptions();
  UiQ_TestResetFit();
  Msg_ResetRecorder();
}

// Returns null after recording the failure, so callers have only to return. The action name is the
// prefix of the failure text.
UiCtlRec* UiQ_TestCtl(int id, const char* action) {
  UiHandle d = UiTest_ActiveDialog();
  // The control may sit on a page of the active dialog: search it and its pages.
  UiCtlRec* found = UiQ_Ctl(d, id);
  if (!found) {
    for (auto& [h, rec] : gUiDialogs) {
      // Pages of one dialog may use the same ids; skipping hidden pages makes the lookup find the
      // control the user sees.
      if (rec->w && !rec->w->isVisible()) continue;
      // A page is a dialog of its own whose top dialog is the active one. Dialogs under another
      // top window are left out, even when they have a control with this id.
      if (h != d && UiQ_TopDialog(h) == d)
        if ((found = UiQ_Ctl(h, id))) break;
    }
  }
  if (!found) {
    UiQ_TestFailure(std::string(action) + ": no control " + std::to_string(id) + " on \"" +
                    Ui_Caption(d) + "\"");
  }
  return found;
}

// The record must not be null; callers test that first. False means the action must be dropped,
// either as a recorded failure or as a held action.
bool UiQ_Usable(UiCtlRec* c, const char* action) {
  if (!c->w->isEnabled() || !c->w->isVisible()) {
    UiQ_TestFailure(std::string(action) + ": control " + std::to_string(c->id) +
                    " is disabled or hidden");
    return false;
  }
  // A window whose long work holds it takes the user's input off its
  // controls before they see it: the action does not happen (a button
  // whose command waits for the end of the work takes its click).
  if (UiQ_HoldsAll(c->dlg) && !(c->kind == UiKind_Button && UiQ_HoldWaitsFor(c->dlg, c->id))) {
    // Counted, not recorded as a failure, because a user's input would be lost in the same way.
    // UiTest_HeldActions reports the number.
    ++gUiHeldActions;
    return false;
  }
  return true;
}

void UiQ_EnsureActive(QWidget* w) {
  if (!w) return;
  QWidget* win = w->window();
  if (QApplication::activeWindow() != win) {
    win->activateWindow();
    // Lets the activation reach the window before the caller moves the focus in it.
    QApplication::processEvents();
  }
}

// The point is in the target's own coordinates. sendEvent delivers directly, so both halves of the
// click have been handled when this returns.
void UiQ_MouseClick(QWidget* target, QPoint at) {
  QPointF local(at);
  QPointF global(target->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  // The release names the left button as its cause, but the set of buttons still held is empty
  // because that button is now up.
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

Qt::KeyboardModifiers UiQ_QtMods(unsigned m) {
  Qt::KeyboardModifiers q;
  if (m & UiAccel_Shift) q |= Qt::ShiftModifier;
  if (m & UiAccel_Control) q |= Qt::ControlModifier;
  if (m & UiAccel_Alt) q |= Qt::AltModifier;
  return q;
}

}  // namespace

// ---------------------------------------------------------------------------
// Hooks the toolkit calls
// ---------------------------------------------------------------------------

bool UiQ_TestRunStep() {
  // False tells the calling loop that there was nothing to run.
  if (gUiTestSteps.empty()) return false;
  // The step leaves the queue before it runs. A step that opens a dialog can bring control back
  // here from that dialog's loop, which must then find the next step and not the same one again.
  std::function<void()> step = std::move(gUiTestSteps.front());
  gUiTestSteps.pop_front();
  // Every screen a step acts on has its captions checked, and with
  // CORVAN_SHOTS set it is saved as the user sees it, before the step.
  UiTest_CheckCaptions(0);
  UiTest_CheckFit(0);
  // The number goes up before use: the first step under the name "screen" on a dialog captioned
  // "Options" is saved as screen-1-Options.png. The count moves on even when no dialog is active
  // and nothing is saved.
  if (!ShotFolder().empty()) UiTest_Shot(gUiTestShotName + "-" + std::to_string(++gUiTestShotStep));
  step();
  return true;
}

void UiQ_TestFailure(const std::string& what) { gUiTestFailures.push_back(what); }

bool UiQ_TestTakeFile(const std::string& kind, const std::string& title, const std::string& proposed,
                      const std::string& filter, const std::vector<std::string>& shownFilters,
                      std::vector<std::string>& answer) {
  // Recorded before an answer is looked for, so a dialog with no queued answer still shows up in
  // UiTest_FileDialogs.
  gUiTestFileDialogs.push_back({kind, title, proposed, filter, shownFilters});
  // A missing answer counts as a cancel as well as a failure, so the program carries on instead of
  // waiting for a user.
  if (gUiTestFileAnswers.empty()) {
    UiQ_TestFailure("no answer queued for the " + kind + " dialog \"" + title + "\"");
    return false;
  }
  FileAnswer a = gUiTestFileAnswers.front();
  gUiTestFileAnswers.pop_front();
  // On a cancel the answer keeps the value the caller gave it.
  if (a.cancel) return false;
  answer = a.paths;
  return true;
}

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

void UiTest_Begin() {
  // The application object must exist before the event filter can be installed on it below.
  Ui_Start();
  // A second UiTest_Begin closes the earlier test first, which also throws away its failures.
  if (gUiTestMode) UiTest_End();
  gUiTestMode = true;
  // One filter serves the whole run of the program. Installing a new one for each test would count
  // each paint several times.
  static UiTestControlPaints* paints = nullptr;
  if (paints == nullptr) {
    paints = new UiTestControlPaints;
    qApp->installEventFilter(paints);
  }
  SysTime t;
  t.wYear = 2024;
  t.wMonth = 1;
  t.wDay = 1;
  t.wDayOfWeek = 1;
  t.wHour = 12;
  // A fixed starting time makes the dates and times the program shows the same in each run.
  Sys_TestClock_Enable(t);
  UiQ_ResetHarness();
  UiQ_ResetDialogFont();
  // Sends the program's message boxes through the toolkit while the test is on; UiTest_End takes
  // the handler out again.
  Msg_SetHandler(Ui_MessageBox);
}

void UiTest_End() {
  // Windows go first, while the test clock, the message handler and test mode are still in place
  // for whatever their closing sets off. Pending work is then run before those are taken down.
  UiQ_DestroyAll();
  // Drops a print job the test left open, so that the next test does not start with one active.
  if (Ui_PrintActive()) Ui_PrintAbort();
  if (gUiTestOther) {
    delete gUiTestOther;
    gUiTestOther = nullptr;
  }
  UiQ_ProcessPending();
  Msg_SetHandler(nullptr);
  UiQ_ResetHarness();
  Sys_TestClock_Disable();
  gUiTestMode = false;
}

bool UiTest_IsOn() { return gUiTestMode; }

// Queues at the back, and nothing runs until a toolkit loop asks for a step. A running step may
// add more, since it has already left the queue.
void UiTest_Then(std::function<void()> step) { gUiTestSteps.push_back(std::move(step)); }
size_t UiTest_PendingSteps() { return gUiTestSteps.size(); }
void UiTest_DropSteps() { gUiTestSteps.clear(); }
const std::vector<std::string>& UiTest_Failures() { return gUiTestFailures; }

UiTestLiveCounts UiTest_LiveCounts() {
  UiTestLiveCounts n;
  // Includes the widgets Qt makes for its own use, so the number is useful for comparing before
  // and after, not as a figure by itself.
  n.widgets = static_cast<int>(QApplication::allWidgets().size());
  n.dialogs = static_cast<int>(gUiDialogs.size());
  n.controls = static_cast<int>(gUiControls.size());
  return n;
}

UiHandle UiTest_ActiveDialog() {
  // The top modal dialog wins over the active window, so actions still find it after
  // UiTest_Deactivate has moved the activation away.
  UiHandle m = UiQ_TopModal();
  if (m) return m;
  return Ui_ActiveDialog();
}

std::vector<int> UiTest_ClickableButtons() {
  const UiHandle d = UiTest_ActiveDialog();
  std::vector<UiHandle> holders{d};
  for (auto& [h, rec] : gUiDialogs)
    if (h != d && UiQ_TopDialog(h) == d && rec->w && rec->w->isVisible()) holders.push_back(h);
  std::vector<int> ids;
  for (UiHandle h : holders) {
    const UiDlgRec* r = UiQ_Dlg(h);
    if (!r) continue;
    for (UiHandle c : r->ctls) {
      const UiCtlRec* cr = UiQ_CtlByHandle(c);
      // Tests visibility and enabling as UiQ_Usable does, but not whether long work holds the
      // window, so a click on a listed button may still be held back.
      if (cr && cr->kind == UiKind_Button && cr->w && cr->w->isVisible() && cr->w->isEnabled())
        ids.push_back(cr->id);
    }
  }
  return ids;
}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

void UiTest_Pump() { UiQ_ProcessPending(); }

int UiTest_HeldActions() { return gUiHeldActions; }

void UiTest_Focus(int id) {
  UiCtlRec* c = UiQ_TestCtl(id, "focus");
  if (!c || !UiQ_Usable(c, "focus")) return;
  UiQ_EnsureActive(c->w);
  // With the Tab reason a line edit selects its text, as it does when the user tabs into it.
  c->w->setFocus(Qt::TabFocusReason);
  UiQ_ProcessPending();
}

void UiTest_Tab() { UiTest_Key(UiKey_Tab); }

void UiTest_SetEditText(int id, const std::string& text) {
  UiCtlRec* c = UiQ_TestCtl(id, "type");
  if (!c || !UiQ_Usable(c, "type")) return;
  UiQ_EnsureActive(c->w);
  QWidget* w = c->w;
  w->setFocus(Qt::TabFocusReason);
  UiQ_ProcessPending();
  QString t = UiQ_Str(text);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // With everything selected, the typed text replaces the old content instead of joining it.
    e->selectAll();
    // A key event with empty text would insert nothing and leave the old content, so the selection
    // is deleted instead.
    if (t.isEmpty()) {
      QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
      QApplication::sendEvent(e, &del);
    } else {
      // One key event carrying the whole text: the edit inserts it as typed.
      QKeyEvent ke(QEvent::KeyPress, 0, Qt::NoModifier, t);
      QApplication::sendEvent(e, &ke);
    }
  } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
    pe->selectAll();
    pe->insertPlainText(t);
  } else if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->isEditable()) {
    // An editable combo box does its typing in an inner line edit, so the event goes there.
    cb->lineEdit()->selectAll();
    QKeyEvent ke(QEvent::KeyPress, 0, Qt::NoModifier, t);
    QApplication::sendEvent(cb->lineEdit(), &ke);
  } else {
    UiQ_TestFailure("type: control " + std::to_string(id) + " takes no text");
  }
  UiQ_ProcessPending();
}

void UiTest_Type(int id, const std::string& text) {
  UiTest_SetEditText(id, text);
  // Moves the focus on afterwards, so that code which acts when an edit loses the focus runs as
  // well.
  UiTest_Tab();
}

void UiTest_Click(int id) {
  UiCtlRec* c = UiQ_TestCtl(id, "click");
  if (!c || !UiQ_Usable(c, "click")) return;
  UiQ_EnsureActive(c->w);
  // Moving the focus can run program code that destroys this control. The guarded pointer then
  // turns null and the click is dropped.
  QPointer<QWidget> w = c->w;
  if (auto* b = qobject_cast<QAbstractButton*>(w.data())) {
    // A click takes the focus first (the edit that had it commits), then acts.
    if (b->focusPolicy() & Qt::ClickFocus) b->setFocus(Qt::MouseFocusReason);
    UiQ_ProcessPending();
    if (w) static_cast<QAbstractButton*>(w.data())->click();
  } else {
    UiQ_MouseClick(w, w->rect().center());
  }
  UiQ_ProcessPending();
}

void UiTest_ChooseCombo(int id, int index) {
  UiCtlRec* c = UiQ_TestCtl(id, "choose");
  if (!c || !UiQ_Usable(c, "choose")) return;
  auto* cb = dynamic_cast<UiComboBox*>(c->w.data());
  if (!cb || index < 0 || index >= cb->count()) {
    UiQ_TestFailure("choose: no entry " + std::to_string(index) + " in control " + std::to_string(id));
    return;
  }
  UiQ_EnsureActive(cb);
  // Program code can run at each step below and may close the dialog, so the pointer is tested
  // again before each further use that follows such a step.
  QPointer<UiComboBox> p = cb;
  cb->setFocus(Qt::MouseFocusReason);
  UiQ_ProcessPending();
  if (!p) return;
  p->showPopup();
  UiQ_ProcessPending();
  if (!p) return;
  p->setCurrentIndex(index);
  // Qt sends activated for a user's choice but not for setCurrentIndex, so it is sent by hand.
  // This also covers choosing the entry that is already current.
  emit p->activated(index);
  if (p) p->hidePopup();
  UiQ_ProcessPending();
}

void UiTest_ChooseList(int id, int index) {
  UiCtlRec* c = UiQ_TestCtl(id, "choose");
  if (!c || !UiQ_Usable(c, "choose")) return;
  // Comes before the count and the item rectangles are read, so that both describe the flushed
  // list.
  UiQ_ListFlush(c);
  auto* lw = qobject_cast<QListWidget*>(c->w.data());
  if (!lw || index < 0 || index >= lw->count()) {
    UiQ_TestFailure("choose: no entry " + std::to_string(index) + " in list " + std::to_string(id));
    return;
  }
  UiQ_EnsureActive(lw);
  lw->setFocus(Qt::MouseFocusReason);
  UiQ_ProcessPending();
  QRect r = lw->visualItemRect(lw->item(index));
  // An item without a valid rectangle has no centre to click, so it is scrolled to and measured
  // again.
  if (!r.isValid()) {
    lw->scrollToItem(lw->item(index));
    r = lw->visualItemRect(lw->item(index));
  }
  // Item views take the mouse on their viewport, and the rectangle is in the viewport's
  // coordinates.
  UiQ_MouseClick(lw->viewport(), r.center());
  UiQ_ProcessPending();
}

void UiTest_ClickRow(int id, int row, int col) {
  UiCtlRec* c = UiQ_TestCtl(id, "click row");
  if (!c || !UiQ_Usable(c, "click row")) return;
  auto* t = qobject_cast<QTableView*>(c->w.data());
  if (!t || row < 0 || row >= t->model()->rowCount() || col < 0 || col >= t->model()->columnCount()) {
    UiQ_TestFailure("click row: no cell " + std::to_string(row) + "," + std::to_string(col));
    return;
  }
  UiQ_EnsureActive(t);
  t->setFocus(Qt::MouseFocusReason);
  // Scrolling must come before measuring, because the cell's rectangle is relative to the scrolled
  // viewport.
  t->scrollTo(t->model()->index(row, col));
  QRect r = t->visualRect(t->model()->index(row, col));
  if (r.width() <= 0) {
    // A hidden (0-wide) column: the click lands on the row all the same.
    t->selectRow(row);
    // No mouse event is sent on this path, so the signal a click would cause is sent directly.
    emit t->clicked(t->model()->index(row, col));
  } else {
    UiQ_MouseClick(t->viewport(), r.center());
  }
  UiQ_ProcessPending();
}

void UiTest_ClickColumn(int id, int col) {
  UiCtlRec* c = UiQ_TestCtl(id, "click column");
  if (!c || !UiQ_Usable(c, "click column")) return;
  auto* t = qobject_cast<QTableView*>(c->w.data());
  if (!t || col < 0 || col >= t->model()->columnCount()) {
    UiQ_TestFailure("click column: no column " + std::to_string(col));
    return;
  }
  QHeaderView* h = t->horizontalHeader();
  // The middle of the header section, with scrolling taken into account: a section that starts at
  // 120 and is 80 wide is clicked at 160.
  int x = h->sectionViewportPosition(col) + h->sectionSize(col) / 2;
  // A column of no width leaves nothing to hit, so its signal is sent directly.
  if (h->sectionSize(col) <= 0) {
    emit h->sectionClicked(col);
  } else {
    UiQ_MouseClick(h->viewport(), QPoint(x, h->height() / 2));
  }
  UiQ_ProcessPending();
}

void UiTest_SelectTab(int id, int index) {
  UiCtlRec* c = UiQ_TestCtl(id, "select tab");
  if (!c || !UiQ_Usable(c, "select tab")) return;
  // The control's widget is a container; the clickable tabs are in a tab bar somewhere beneath it.
  QTabBar* bar = c->w->findChild<QTabBar*>();
  if (!bar || index < 0 || index >= bar->count()) {
    UiQ_TestFailure("select tab: no tab " + std::to_string(index));
    return;
  }
  UiQ_MouseClick(bar, bar->tabRect(index).center());
  UiQ_ProcessPending();
}

void UiTest_Menu(int commandId) {
  UiHandle d = UiTest_ActiveDialog();
  if (!UiQ_MenuTrigger(d, commandId))
    UiQ_TestFailure("menu: no enabled item " + std::to_string(commandId) + " on \"" + Ui_Caption(d) + "\"");
  UiQ_ProcessPending();
}

void UiTest_Key(uint16_t key, unsigned modifiers) {
  UiHandle d = UiTest_ActiveDialog();
  UiDlgRec* r = UiQ_Dlg(d);
  if (!r || !r->w) {
    UiQ_TestFailure("key: no active dialog");
    return;
  }
  UiQ_EnsureActive(r->w);
  QWidget* target = QApplication::focusWidget();
  // The focus may be in another window, such as the one UiTest_Deactivate shows. The key then goes
  // to the widget that would have the focus in this dialog, and failing that to its client area or
  // the window itself.
  if (!target || target->window() != r->w) target = r->w->focusWidget();
  if (!target) target = r->client ? r->client.data() : r->w.data();
  int qk = UiQ_QtKeyOfVk(key);
  QString text;
  // Printable codes carry text as well as a key: 0x41 gives "a", or "A" with Shift. With Control
  // or Alt the text stays empty, so a shortcut types nothing.
  if (key >= 0x20 && key < 0x7F && !(modifiers & (UiAccel_Control | UiAccel_Alt)))
    text = (modifiers & UiAccel_Shift) ? QString(QChar(key)) : QString(QChar(key)).toLower();
  // The press may close the dialog and destroy the target, in which case no release is sent.
  QPointer<QWidget> tp = target;
  QKeyEvent press(QEvent::KeyPress, qk, UiQ_QtMods(modifiers), text);
  QApplication::sendEvent(target, &press);
  if (tp) {
    QKeyEvent release(QEvent::KeyRelease, qk, UiQ_QtMods(modifiers), text);
    QApplication::sendEvent(tp, &release);
  }
  UiQ_ProcessPending();
}

void UiTest_CloseBox() {
  UiDlgRec* r = UiQ_Dlg(UiTest_ActiveDialog());
  if (!r || !r->w) {
    UiQ_TestFailure("close box: no active dialog");
    return;
  }
  // Goes through the window's close event, so the program can react to it or refuse it.
  r->w->close();
  UiQ_ProcessPending();
}

void UiTest_Deactivate() {
  // Made on first use and kept hidden between uses until UiTest_End deletes it.
  if (!gUiTestOther) {
    gUiTestOther = new QWidget(nullptr, Qt::Window);
    gUiTestOther->resize(50, 50);
  }
  gUiTestOther->show();
  gUiTestOther->activateWindow();
  QApplication::processEvents();
  UiQ_ProcessPending();
}

void UiTest_Reactivate() {
  if (gUiTestOther) gUiTestOther->hide();
  UiDlgRec* r = UiQ_Dlg(UiTest_ActiveDialog());
  if (r && r->w) {
    r->w->activateWindow();
  }
  QApplication::processEvents();
  UiQ_ProcessPending();
}

// ---------------------------------------------------------------------------
// Readers
// ---------------------------------------------------------------------------

namespace {
// The dialog (the active one or one of its pages) that holds a control id.
UiHandle UiQ_TestHolder(int id) {
  // Unlike UiQ_TestCtl this records no failure. For an unknown id it returns the active dialog,
  // and the reader gives whatever the toolkit call answers there.
  UiHandle d = UiTest_ActiveDialog();
  if (UiQ_Ctl(d, id)) return d;
  for (auto& [h, rec] : gUiDialogs)
    if (h != d && UiQ_TopDialog(h) == d && rec->w && rec->w->isVisible() && UiQ_Ctl(h, id)) return h;
  return d;
}
}  // namespace

std::string UiTest_Text(int id) { return Ui_GetText(UiQ_TestHolder(id), id); }

int UiTest_ListContentWidth(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  UiQ_ListFlush(c);
  QListWidget* lw = c && c->kind == UiKind_List ? qobject_cast<QListWidget*>(c->w.data()) : nullptr;
  if (!lw) return 0;
  lw->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  lw->doItemsLayout();
  // The furthest scroll position plus the visible width is the full width: 150 + 200 = 350.
  // Content that fits gives the viewport's width. The scroll bar policy set above stays in force
  // after the call.
  return lw->horizontalScrollBar()->maximum() + lw->viewport()->width();
}
int UiTest_Paints(UiHandle dlg, int id) {
  const UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (c == nullptr) return 0;
  // Looks up with find, since the index operator would add an entry for a control that has not
  // painted.
  const auto it = gUiTestPaints.find(c->h);
  return it == gUiTestPaints.end() ? 0 : it->second;
}

namespace {
// Counts the paint events of a list box's view and vertical scroll bar; a
// child of the list, found again by its name.
class UiTestPaintCounter : public QObject {
 public:
  // Being a child of the list, the counter is deleted with it. It watches the viewport because
  // that is where an item view paints its rows.
  explicit UiTestPaintCounter(QListWidget* lw) : QObject(lw), view(lw->viewport()), bar(lw->verticalScrollBar()) {
    setObjectName(QStringLiteral("UiTestPaintCounter"));
    view->installEventFilter(this);
    bar->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    // The filter is on two widgets only, so whatever is not the view is the scroll bar.
    if (e->type() == QEvent::Paint) ++(o == view ? counts.view : counts.scrollBar);
    return false;
  }
  QWidget* view;
  QWidget* bar;
  UiTestListPaints counts;
};
UiTestPaintCounter* UiQ_TestPaintCounter(UiHandle dlg, int id, bool make) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  QListWidget* lw = c && c->kind == UiKind_List ? qobject_cast<QListWidget*>(c->w.data()) : nullptr;
  if (!lw) return nullptr;
  // The cast relies on the name, which the counter's constructor sets. The class has no Q_OBJECT,
  // so it is searched for as a plain QObject.
  auto* counter = static_cast<UiTestPaintCounter*>(
      lw->findChild<QObject*>(QStringLiteral("UiTestPaintCounter"), Qt::FindDirectChildrenOnly));
  // A caller that only reads passes false, so asking for counts does not start the counting.
  if (!counter && make) counter = new UiTestPaintCounter(lw);
  return counter;
}
}  // namespace

void UiTest_CountListPaints(UiHandle dlg, int id) {
  // Starts counting on the first call and sets the counts back to zero on later ones.
  if (UiTestPaintCounter* counter = UiQ_TestPaintCounter(dlg, id, true)) counter->counts = {};
}
UiTestListPaints UiTest_ListPaints(UiHandle dlg, int id) {
  const UiTestPaintCounter* counter = UiQ_TestPaintCounter(dlg, id, false);
  return counter ? counter->counts : UiTestListPaints{};
}

bool UiTest_Checked(int id) { return Ui_GetCheck(UiQ_TestHolder(id), id); }
bool UiTest_Enabled(int id) { return Ui_IsEnabled(UiQ_TestHolder(id), id); }
bool UiTest_IsTypingBox(int id) {
  UiCtlRec* c = UiQ_Ctl(UiQ_TestHolder(id), id);
  // A multi-line edit is not a QLineEdit and gives false, as does a read-only box.
  auto* e = c != nullptr && c->kind == UiKind_Edit ? qobject_cast<QLineEdit*>(c->w.data()) : nullptr;
  return e != nullptr && !e->isReadOnly();
}

bool UiTest_Shown(int id) { return Ui_IsShown(UiQ_TestHolder(id), id); }
std::string UiTest_Caption() { return Ui_Caption(UiTest_ActiveDialog()); }

// ---------------------------------------------------------------------------
// Clock and timers
// ---------------------------------------------------------------------------

void UiTest_AdvanceMs(uint64_t ms) {
  uint64_t target = Sys_MonotonicMs() + ms;
  // The limit ends the loop when a timer keeps falling due without the clock moving on.
  for (int guard = 0; guard < 100000; ++guard) {
    bool any = false;
    uint64_t next = UiQ_NextTimerDue(any);
    uint64_t now = Sys_MonotonicMs();
    if (!any || next > target) break;
    // The clock stops at each due time, so a handler reads the time it was due. From 1000,
    // advancing 250 with a timer every 100 runs it at 1100 and 1200; the last 50 are added after
    // the loop. A timer due exactly at the target still runs.
    if (next > now) Sys_TestClock_AdvanceMs(next - now);
    UiQ_RunDueTimers();
    UiQ_ProcessPending();
  }
  uint64_t now = Sys_MonotonicMs();
  // Compared again because a handler may itself have moved the clock past the target.
  if (target > now) Sys_TestClock_AdvanceMs(target - now);
  UiQ_ProcessPending();
}

void UiTest_FireTimers() {
  UiQ_FireAllTimers();
  UiQ_ProcessPending();
}

// ---------------------------------------------------------------------------
// Screenshots and the file script
// ---------------------------------------------------------------------------

std::vector<uint32_t> UiTest_MenuBarExtensionIcon(int px, bool base) {
  // Icons need a running application, and this can be called outside a test.
  Ui_Start();
  QIcon icon;
  if (base) {
    // The application style may wrap another one. The base icon is asked of the wrapped style, so
    // that the wrapper's changes do not show in it.
    const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
    const QStyle* style = proxy && proxy->baseStyle() ? proxy->baseStyle() : QApplication::style();
    icon = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  } else {
    QMenuBar bar;
    // The button is found by the object name Qt gives it inside a menu bar. If it is not there,
    // the icon stays empty and so does the result.
    if (auto* b = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"))) icon = b->icon();
  }
  // In this format each pixel is one 32-bit word, which is what lets the rows be copied as words.
  const QImage image = icon.pixmap(px, px).toImage().convertToFormat(QImage::Format_ARGB32);
  std::vector<uint32_t> words;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    words.insert(words.end(), row, row + image.width());
  }
  return words;
}

bool UiTest_Screenshot(UiHandle dlg, const std::string& pngPath) {
  UiDlgRec* r = UiQ_Dlg(dlg ? dlg : UiTest_ActiveDialog());
  if (!r || !r->w) return false;
  // Pending rows and work are finished first, so that the picture shows the state the script has
  // reached.
  UiQ_ListFlushAll();
  UiQ_ProcessPending();
  UiTest_CheckCaptions(r->h);
  UiTest_CheckFit(r->h);
  gUiGrabbing = true;
  QPixmap pm = r->w->grab();
  gUiGrabbing = false;
  // False when there is no picture or the file cannot be written. The format is fixed as PNG
  // whatever the path ends in.
  return !pm.isNull() && pm.save(QString::fromStdString(pngPath), "PNG");
}

std::vector<UiColor> UiTest_ScreenPixels(UiHandle dlg, int& width, int& height) {
  width = height = 0;
  UiDlgRec* r = UiQ_Dlg(dlg ? dlg : UiTest_ActiveDialog());
  // A page inside another dialog is not a window of its own and gives an empty result, with width
  // and height at 0.
  if (!r || !r->w || !r->w->isWindow() || !r->w->windowHandle()) return {};
  // What the window system holds of the window: only what was painted and
  // handed over (the offscreen platform keeps it in the window's store).
  QScreen* screen = r->w->windowHandle()->screen();
  if (!screen) return {};
  const QImage img = screen->grabWindow(r->w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  width = img.width();
  height = img.height();
  std::vector<UiColor> px;
  px.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    // Pixels follow row by row, so (x, y) is at y * width + x: in a window 200 wide, (5, 3) is
    // entry 605.
    for (int x = 0; x < width; ++x) px.push_back(Ui_Rgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
  }
  return px;
}

void UiTest_SetShotName(const std::string& name) {
  gUiTestShotName = FilePart(name);
  // Numbering starts again with each name, so the first step after this call is saved with 1.
  gUiTestShotStep = 0;
}

bool UiTest_Shot(const std::string& name) {
  const std::string dir = ShotFolder();
  // With no folder set this is not a failure; the false result only says that nothing was saved.
  if (dir.empty()) return false;
  const UiHandle d = UiTest_ActiveDialog();
  if (d == 0) return false;
  return UiTest_Screenshot(d, dir + "/" + FilePart(name) + "-" + FilePart(Ui_Caption(d)) + ".png");
}

void UiTest_QueueFile(const std::string& path) { gUiTestFileAnswers.push_back({false, {path}}); }
void UiTest_QueueFiles(const std::vector<std::string>& paths) {
  gUiTestFileAnswers.push_back({false, paths});
}
void UiTest_QueueFileCancel() { gUiTestFileAnswers.push_back({true, {}}); }
const std::vector<UiTestFileDialog>& UiTest_FileDialogs() { return gUiTestFileDialogs; }
