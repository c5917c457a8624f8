// The harness's fit check (ui_test_harness.h): every window a test shows
// lies within the screen's work area, and every enabled control of it lies
// within the window's client, where the user can reach it (scrolling a
// window that the toolkit fitted to a smaller screen). The same is asked of
// the window as the toolkit would place it on each screen the tests name
// (UiTest_SetFitScreens): its sizes taken to that screen's dialog font.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_test_harness.h"

namespace {

std::vector<UiTestOutOfScreen> gFitFound;
std::set<std::tuple<std::string, int, std::string>> gFitSeen;  // reported this test
// Set from other files' static initialisers: built on first use.
std::vector<UiTestFitScreen>& FitScreens() {
  static std::vector<UiTestFitScreen> screens;
  return screens;
}

void FitWriteToStderr(const UiTestOutOfScreen& o) { std::fprintf(stderr, "out of screen: %s\n", o.Describe().c_str()); }
UiTestFitReporter gFitReporter = FitWriteToStderr;

std::string FitRectText(const QRect& r) {
  return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at (" + std::to_string(r.x()) + ", " +
         std::to_string(r.y()) + ")";
}

QString FitCaptionOf(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  return {};
}

void FitReport(UiDlgRec* top, const UiCtlRec* c, const std::string& screen, const std::string& why) {
  UiTestOutOfScreen o;
  o.dialog = Ui_Caption(top->h);
  o.id = c ? c->id : 0;
  o.text = c && c->w ? UiQ_Std(FitCaptionOf(c->w)) : std::string();
  o.screen = screen;
  o.why = why;
  if (!gFitSeen.insert({o.dialog, o.id, o.screen}).second) return;
  gFitFound.push_back(o);
  if (gFitReporter) gFitReporter(o);
}

// Every control of the window and of its visible pages that the user could
// act on or read: shown and enabled (a filled band is neither).
std::vector<UiCtlRec*> FitControlsOf(UiDlgRec* top) {
  std::vector<UiCtlRec*> out;
  auto take = [&](UiDlgRec* d) {
    for (UiHandle ch : d->ctls) {
      UiCtlRec* c = UiQ_CtlByHandle(ch);
      // Filled bands are laid edge to edge and may run past the edge.
      if (c && c->w && c->kind != UiKind_Rect && c->w->isVisibleTo(top->w) && c->w->isEnabled()) out.push_back(c);
    }
  };
  take(top);
  for (auto& [h, rec] : gUiDialogs)
    if (h != top->h && (rec->style & UiD_Child) && rec->w && UiQ_TopDialog(h) == top->h &&
        rec->w->isVisibleTo(top->w))
      take(rec.get());
  return out;
}

QRect FitInClient(UiDlgRec* top, const UiCtlRec* c) {
  return QRect(c->w->mapTo(top->client, QPoint(0, 0)), c->w->size());
}

// The push buttons close a window or give its commands: they must show as
// the window opens, not only after the user has scrolled its client.
bool FitIsCommand(const UiCtlRec* c) { return c->kind == UiKind_Button; }

std::string FitSizeText(const QSize& s) { return std::to_string(s.width()) + " x " + std::to_string(s.height()); }

// The window as the screen shows it now.
void FitCheckReal(UiDlgRec* top) {
  const QRect work = UiQ_WorkArea();
  const std::string screen = "this screen (" + std::to_string(work.width()) + " x " + std::to_string(work.height()) + ")";
  const QRect frame = top->w->frameGeometry();
  if (!work.contains(frame))
    FitReport(top, nullptr, screen, "the window lies at " + FitRectText(frame) + ", the work area is " + FitRectText(work));
  const QRect client(QPoint(0, 0), top->client->size());
  // A control may end a pixel beyond the edge its dialog units give: its
  // place and size are rounded apart.
  const QRect room = client.adjusted(-1, -1, 1, 1);
  // What a scrolled client shows before the user scrolls it.
  const QSize view = top->scroll ? top->scroll->viewport()->size() : client.size();
  const QRect shown = QRect(QPoint(0, 0), view).adjusted(-1, -1, 1, 1);
  for (UiCtlRec* c : FitControlsOf(top)) {
    const QRect r = FitInClient(top, c);
    if (!room.contains(r))
      FitReport(top, c, screen, "the control lies at " + FitRectText(r) + ", beyond the window's client of " +
                                    FitSizeText(client.size()));
    else if (FitIsCommand(c) && !shown.contains(r))
      FitReport(top, c, screen, "the button lies at " + FitRectText(r) + ", beyond the " + FitSizeText(view) +
                                    " the window shows unscrolled");
  }
}

// The dialog font a window asks for on a fit screen: the screen's, or its
// own (at the size it asked for, before any fitting).
QFont FitDialogFont(const UiDlgRec* top, const UiTestFitScreen& s) {
  QFont f = top->ownFont ? top->font : QFont(UiQ_Str(s.face));
  if (top->ownFont) {
    if (top->askedFontPx > 0) f.setPixelSize(top->askedFontPx);
  } else {
    f.setPixelSize(std::max(1, UiQ_MulDiv(s.points, UiQ_DpiY(), 72)));
  }
  f.setBold(false);
  return f;
}

// The window as the toolkit would place it on another screen: its client
// and controls at that screen's dialog font, in a frame as a window manager
// draws it.
void FitCheckOn(UiDlgRec* top, const UiTestFitScreen& s) {
  static std::map<std::pair<std::string, int>, std::pair<int, int>> units;
  int bx = top->baseX, by = top->baseY;
  if (!top->ownFont && !(top->style & UiD_Pixels)) {
    auto key = std::make_pair(s.face, s.points);
    auto it = units.find(key);
    if (it == units.end()) {
      QFont f(UiQ_Str(s.face));
      f.setPixelSize(std::max(1, UiQ_MulDiv(s.points, UiQ_DpiY(), 72)));
      f.setBold(false);
      int x = 4, y = 8;
      UiQ_BaseUnitsOf(f, x, y);
      it = units.emplace(key, std::make_pair(x, y)).first;
    }
    bx = it->second.first;
    by = it->second.second;
  }
  const bool px = (top->style & UiD_Pixels) != 0;
  const int mh = top->menuBar ? top->menuBar->sizeHint().height() : 0;
  const QMargins m = UiQ_FrameMargins(top, true);
  const QRect work(0, 0, s.width, s.height);
  // A window too large there opens at a smaller font, as Ui_DialogCreate
  // makes it (a resizable one lays itself out instead).
  if (!px && !(top->style & UiD_MaximizeBox)) {
    const QSize room(work.width() - m.left() - m.right(), work.height() - m.top() - m.bottom());
    if (UiQ_MulDiv(top->duW, bx, 4) > room.width() || UiQ_MulDiv(top->duH, by, 8) > room.height()) {
      static std::map<std::tuple<std::string, int, int, int, int, int>, std::tuple<int, int, int>> fitted;
      const QFont asked = FitDialogFont(top, s);
      const auto key = std::make_tuple(UiQ_Std(asked.family()), asked.pixelSize(), top->duW, top->duH,
                                       room.width(), room.height());
      auto it = fitted.find(key);
      if (it == fitted.end()) {
        int fx = 0, fy = 0;
        const int fpx = UiQ_FitFontPx(asked, top->duW, top->duH, room, fx, fy);
        it = fitted.emplace(key, std::make_tuple(fpx, fx, fy)).first;
      }
      if (std::get<0>(it->second) > 0) {
        bx = std::get<1>(it->second);
        by = std::get<2>(it->second);
      }
    }
  }
  const double rx = static_cast<double>(bx) / top->baseX, ry = static_cast<double>(by) / top->baseY;
  const QSize built = px ? QSize(top->duW, top->duH)
                         : QSize(UiQ_MulDiv(top->duW, top->baseX, 4), UiQ_MulDiv(top->duH, top->baseY, 8));
  const QSize client = px ? built : QSize(UiQ_MulDiv(top->duW, bx, 4), UiQ_MulDiv(top->duH, by, 8));
  const UiFitPlan plan = UiQ_PlanFit(client, mh, m, work, top->w->pos(), UiQ_ScrollBarExtent());
  const QRect frame(plan.pos, QSize(plan.size.width() + m.left() + m.right(), plan.size.height() + m.top() + m.bottom()));
  if (!work.contains(frame))
    FitReport(top, nullptr, s.name,
              "the window with its frame takes " + FitRectText(frame) + ", the work area is " + FitRectText(work));
  // The controls, as the window opens there (a window the user made larger
  // is left to the check above). A window that can be resized and would not
  // fit is shrunk there and laid out anew by its handler: where its
  // controls then lie only the window itself can tell, on such a screen
  // (UiTest_SetWorkArea).
  if (top->client->size() != built) return;
  if ((top->style & UiD_MaximizeBox) && (plan.scrollX || plan.scrollY)) return;
  const QRect room(-3, -3, client.width() + 6, client.height() + 6);  // rounded twice
  // The part of the client the window shows before it is scrolled: its
  // frame's room less the scroll bars.
  const int sb = UiQ_ScrollBarExtent();
  const QSize view(plan.size.width() - (plan.scrollY ? sb : 0), plan.size.height() - mh - (plan.scrollX ? sb : 0));
  const QRect shown(-3, -3, view.width() + 6, view.height() + 6);
  for (UiCtlRec* c : FitControlsOf(top)) {
    const QRect r = FitInClient(top, c);
    const QRect scaled(static_cast<int>(std::lround(r.x() * rx)), static_cast<int>(std::lround(r.y() * ry)),
                       static_cast<int>(std::lround(r.width() * rx)), static_cast<int>(std::lround(r.height() * ry)));
    if (!room.contains(scaled))
      FitReport(top, c, s.name, "the control lies at " + FitRectText(scaled) + ", beyond the window's client of " +
                                    FitSizeText(client));
    else if (FitIsCommand(c) && !shown.contains(scaled))
      FitReport(top, c, s.name, "the button lies at " + FitRectText(scaled) + ", beyond the " + FitSizeText(view) +
                                    " the window shows unscrolled");
  }
}

}  // namespace

std::string UiTestOutOfScreen::Describe() const {
  char id_[16];
  std::snprintf(id_, sizeof id_, "0x%X", static_cast<unsigned>(id));
  std::string what = id != 0 ? "control " + std::string(id_) + (text.empty() ? "" : " \"" + text + "\"") + " of " : "";
  return what + "\"" + dialog + "\" on " + screen + ": " + why;
}

UiTestFitReporter UiTest_SetFitReporter(UiTestFitReporter reporter) {
  UiTestFitReporter old = gFitReporter;
  gFitReporter = reporter;
  return old;
}

void UiTest_SetFitScreens(const std::vector<UiTestFitScreen>& screens) { FitScreens() = screens; }

const std::vector<UiTestFitScreen>& UiTest_FitScreens() { return FitScreens(); }

int UiTest_CheckFit(UiHandle dlg) {
  const UiHandle h = UiQ_TopDialog(dlg ? dlg : UiTest_ActiveDialog());
  UiDlgRec* top = UiQ_Dlg(h);
  if (!top || !top->w || !top->client || !top->w->isVisible()) return 0;
  const size_t before = gFitFound.size();
  FitCheckReal(top);
  for (const UiTestFitScreen& s : FitScreens()) FitCheckOn(top, s);
  return static_cast<int>(gFitFound.size() - before);
}

const std::vector<UiTestOutOfScreen>& UiTest_OutOfScreen() { return gFitFound; }

UiRect UiTest_WindowRect(UiHandle dlg) {
  UiDlgRec* d = UiQ_Dlg(UiQ_TopDialog(dlg));
  if (!d || !d->w) return {};
  const QRect f = d->w->frameGeometry();
  return {f.x(), f.y(), f.x() + f.width(), f.y() + f.height()};
}

bool UiTest_ControlInView(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  UiDlgRec* top = UiQ_Dlg(UiQ_TopDialog(dlg));
  if (!c || !top || !top->w || !c->w->isVisibleTo(top->w)) return false;
  // The control in screen coordinates, within the window's visible part.
  QWidget* view = top->scroll ? top->scroll->viewport() : top->client.data();
  const QRect shown(view->mapToGlobal(QPoint(0, 0)), view->size());
  const QRect at(c->w->mapToGlobal(QPoint(0, 0)), c->w->size());
  return shown.contains(at) && UiQ_WorkArea().contains(at);
}

int UiTest_FontPx(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  return c && c->w ? c->w->font().pixelSize() : 0;
}

UiRect UiTest_ControlRect(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c || !c->w) return {};
  const QRect g = c->w->geometry();
  return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void UiTest_SetWorkArea(int x, int y, int w, int h) { gUiTestWorkArea = QRect(x, y, w, h); }

void UiQ_TestCheckFit(UiHandle dlg) { UiTest_CheckFit(dlg); }

void UiQ_TestResetFit() {
  gFitFound.clear();
  gFitSeen.clear();
  gUiTestWorkArea = QRect();
}
