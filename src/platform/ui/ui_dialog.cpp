// Dialogs: start of the toolkit, the handle records, creation from a
// dialog description and control tables, the modal loop, message pumping,
// posted messages, timers, activation with focus memory, and destruction.
//
// Life of a modal dialog
//
//   Ui_DialogCreate --> Ui_AddControls --> Ui_DialogModal:
//       UiMsg_Init, show, loop { UiQ_LoopOnce } until ended,
//       UiMsg_Destroy, records removed, widget hidden -> graveyard -> deleted
//
// Destruction removes the records at once (every later call on the handles
// does nothing) but deletes the widgets only when no handler of the dialog
// or of a dialog inside it is running: a handler whose dialog is closed
// inside Ui_PumpMessages returns into live code and finds its dialog gone.
//
// Timers are kept here, due on Sys_MonotonicMs (the test clock in tests);
// in the program one Qt timer wakes the loop at the next due time.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHash>
#include <QFontMetrics>
#include <QBackingStore>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <unordered_map>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <QDir>

#include "platform/sys/clock.h"
#include "platform/ui/ui_internal.h"

std::map<UiHandle, std::unique_ptr<UiDlgRec>> gUiDialogs;
std::map<UiHandle, std::unique_ptr<UiCtlRec>> gUiControls;
std::vector<UiHandle> gUiFrames;
bool gUiTestMode = false;
int gUiOutstandingPosts = 0;
bool gUiGrabbing = false;

namespace {

bool gUiStarted = false;
UiHandle gUiNextHandle = 0x100;
// The default dialog font: the program's default screen size.
const char* const kUiDefaultFace = "Arial";
constexpr int kUiDefaultPoints = 8;
std::string gUiDialogFace = kUiDefaultFace;
int gUiDialogPoints = kUiDefaultPoints;
bool gUiClosingInternally = false;  // close events we cause ourselves
UiHandle gUiFocusOverride = 0;      // what Ui_FocusHandle reports while deactivating
QTimer* gUiHeartbeat = nullptr;
UiPaintHook gUiFirstPaintHook = nullptr;

std::vector<UiHandle> gUiModalStack;  // running modal dialogs, innermost last

struct Grave {
  // The dialog and everything that was inside it, in order (Holds): a
  // main window's thousand controls went into a tree node by node.
  std::vector<UiHandle> handles;
  bool Holds(UiHandle h) const { return std::binary_search(handles.begin(), handles.end(), h); }
  void Seal() { std::sort(handles.begin(), handles.end()); }
  QPointer<QWidget> w;
  // A window ended with Ui_EndDialogDeleteLater: deleted once a window has
  // drawn its first frame since (gUiFirstFrames has passed framesAt), or a
  // second after it closed.
  bool late = false;
  uint64_t framesAt = 0;
  uint64_t closedMs = 0;
};
std::vector<Grave> gUiGraveyard;
// Dialogs ended with Ui_EndDialogDeleteLater, not yet destroyed.
std::set<UiHandle> gUiDeleteLate;
// First frames of top-level windows drawn so far (counted once the window
// system has each).
uint64_t gUiFirstFrames = 0;
bool gUiReapAll = false;  // every grave goes now (the toolkit's end)
constexpr uint64_t kUiLateDeleteMs = 1000;

struct UiTimer {
  UiHandle dlg;
  int id;
  uint32_t period;
  uint64_t due;
  uint64_t seq;
};
std::vector<UiTimer> gUiTimers;
uint64_t gUiTimerSeq = 0;

const QEvent::Type kUiPostType = static_cast<QEvent::Type>(QEvent::registerEventType());

// A posted message. Counted from post to delivery or drop (Qt deletes the
// events of a widget that is deleted), so the harness knows when the loop
// is idle.
class UiPostEvent : public QEvent {
 public:
  UiPostEvent(unsigned m, intptr_t w, intptr_t l) : QEvent(kUiPostType), msg(m), wp(w), lp(l) {
    ++gUiOutstandingPosts;
  }
  ~UiPostEvent() override { --gUiOutstandingPosts; }
  unsigned msg;
  intptr_t wp, lp;
};

// The widget of a dialog: a window or a page.
class UiDialogWidget : public QWidget {
 public:
  UiDialogWidget(QWidget* parent, Qt::WindowFlags f) : QWidget(parent, f) {}
  UiHandle h = 0;
  // Its window and the backing store its controls paint into go ahead of
  // the controls: a control deleted while the window still has them takes
  // itself and every control inside it off the list of the window's dirty
  // controls first, so that deleting a main window walked its thousand
  // controls once for each level they lie under.
  void DropWindow() { destroy(); }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == kUiPostType) {
      auto* pe = static_cast<UiPostEvent*>(e);
      UiDlgRec* d = UiQ_Dlg(h);
      if (d && !d->ended) {
        if (pe->msg == UiMsg_Command) {
          // A user's command a hold kept: it arrives as it would have, held
          // again if new work holds the window by now.
          UiQ_Command(h, static_cast<int>(pe->wp & 0xFFFF), static_cast<int>((pe->wp >> 16) & 0xFFFF));
          return true;
        }
        UiEvent ev{pe->msg};
        ev.wParam = pe->wp;
        ev.lParam = pe->lp;
        UiQ_Dispatch(h, ev);
      }
      return true;
    }
    return QWidget::event(e);
  }
  void paintEvent(QPaintEvent* e) override {
    QWidget::paintEvent(e);
    if (!isWindow() || gUiGrabbing) return;
    UiDlgRec* d = UiQ_Dlg(h);
    if (!d || d->painted) return;
    d->painted = true;
    // The paint of the window is the start of its frame: its controls paint
    // after it and the frame goes to the window system after them. The hook
    // runs once all that is done and the window system has the frame.
    QTimer::singleShot(0, this, [dlg = h] {
      if (gUiFirstPaintHook) {
        QGuiApplication::sync();
        if (UiQ_Dlg(dlg)) gUiFirstPaintHook(dlg);
      }
      // The frame of a window that has closed meanwhile lets no window go.
      if (UiQ_Dlg(dlg)) ++gUiFirstFrames;
    });
  }
  void closeEvent(QCloseEvent* e) override {
    if (gUiClosingInternally || !UiQ_Dlg(h)) {
      e->accept();
      return;
    }
    // The close box (and Alt+F4) ask the handler, as the cancel id with a
    // code of their own.
    e->ignore();
    UiQ_Command(h, 2, UiCode_CloseBox);
  }
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isWindow()) return;
    UiDlgRec* d = UiQ_Dlg(h);
    if (!d) return;
    if (isActiveWindow()) {
      UiEvent ev{UiMsg_Activate};
      ev.code = 1;
      ev.wParam = 1;
      UiQ_Dispatch(h, ev);
      d = UiQ_Dlg(h);
      if (d && d->savedFocus && d->savedFocus->window() == this && d->savedFocus->isEnabled() &&
          d->savedFocus->isVisible())
        d->savedFocus->setFocus(Qt::ActiveWindowFocusReason);
    } else {
      QWidget* f = focusWidget();
      d->savedFocus = f;
      UiEvent ev{UiMsg_Activate};
      gUiFocusOverride = UiQ_ControlOfWidget(f);
      UiQ_Dispatch(h, ev);
      gUiFocusOverride = 0;
    }
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    UiDlgRec* d = UiQ_Dlg(h);
    if (!d) return;
    const int mh = d->menuBar ? d->menuBar->sizeHint().height() : 0;
    if (d->menuBar) d->menuBar->setGeometry(0, 0, width(), mh);
    if (d->scroll) {
      // A fitted window: the scroll area takes the room below the menu bar;
      // the client keeps its built size, or grows with a window made larger.
      d->scroll->setGeometry(0, mh, width(), height() - mh);
      const QSize view = d->scroll->maximumViewportSize();
      if (d->client) d->client->resize(std::max(d->fitted.width(), view.width()), std::max(d->fitted.height(), view.height()));
    } else if (d->client && d->client != this) {
      d->client->setGeometry(0, mh, width(), height() - mh);
    }
    if (d->inited) {
      UiEvent ev{UiMsg_Size};
      ev.wParam = d->client ? d->client->width() : width();
      ev.lParam = d->client ? d->client->height() : height();
      UiQ_Dispatch(h, ev);
    }
  }
};

// Keys reach this filter before any widget, from the keyboard and from the
// harness alike; so do the mouse's buttons and wheel, which a held window
// does not take.
class UiKeyFilter : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!o->isWidgetType()) return false;
    switch (e->type()) {
      case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (UiQ_HandleKey(static_cast<QWidget*>(o), ke->key(), ke->modifiers())) return true;
        return UiQ_InputHeld(static_cast<QWidget*>(o));
      }
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        return UiQ_InputHeld(static_cast<QWidget*>(o));
      default:
        return false;
    }
  }
};

// The character height the platform gives a face: its Windows ascent and
// descent (OS/2 usWinAscent, usWinDescent) at the font's pixel size. Qt
// measures a face that asks for its typographic metrics (Tahoma, serving
// "MS Sans Serif") by those instead, a line shorter than the dialogs were
// laid out in. 0 when the face has no such table.
int UiQ_WinCharHeight(const QFont& f) {
  const QRawFont raw = QRawFont::fromFont(f);
  const QByteArray os2 = raw.fontTable("OS/2");
  if (os2.size() < 78 || raw.unitsPerEm() <= 0) return 0;
  auto u16 = [&](int at) {
    return (static_cast<unsigned char>(os2[at]) << 8) | static_cast<unsigned char>(os2[at + 1]);
  };
  const double units = u16(74) + u16(76);
  return static_cast<int>(units * f.pixelSize() / raw.unitsPerEm() + 0.5);
}

void UiQ_ComputeBaseUnits(UiDlgRec* d) { UiQ_BaseUnitsOf(d->font, d->baseX, d->baseY); }

// The style keeps the pixmaps it paints buttons, frames and boxes with in
// the pixmap cache under names that carry the palette's cache key, and a
// control given colours of its own gets a palette with a key no other
// palette has. So every window opened again painted under names never asked
// for again, and Qt keeps each name it ever inserted until the cache has sat
// unchanged for half a minute, also when the cache is emptied (some 130 KB
// for each round of every screen opened and closed). Painting with one
// palette for each set of colours gives a window opened again the names it
// painted under before.
class UiStylePalettes {
 public:
  // The palette the style paints with in place of p: the same colours and
  // colour group, under the key of the first palette seen with them.
  QPalette Shared(const QPalette& p) {
    auto it = byKey_.constFind(p.cacheKey());
    if (it == byKey_.constEnd()) {
      // Both tables stay small: every window makes palettes of its own, and
      // the colours are few.
      if (byKey_.size() >= kMaxKeys) byKey_.clear();
      const QPalette* same = nullptr;
      // The same colours, and the same of them set on purpose (a style may
      // paint a colour set on purpose otherwise).
      for (const QPalette& s : shared_)
        if (s == p && s.resolveMask() == p.resolveMask()) same = &s;
      if (!same) {
        if (shared_.size() >= kMaxShared) {
          shared_.clear();
          byKey_.clear();
        }
        shared_.push_back(p);
        same = &shared_.back();
      }
      it = byKey_.insert(p.cacheKey(), *same);
    }
    QPalette out = *it;
    out.setCurrentColorGroup(p.currentColorGroup());
    return out;
  }

 private:
  static constexpr qsizetype kMaxKeys = 256;
  static constexpr size_t kMaxShared = 64;
  QHash<qint64, QPalette> byKey_;
  std::deque<QPalette> shared_;  // stays where it is as it grows
};

// Paints with the shared palette of the option's colours and gives the
// option its own palette back after.
class UiStylePaintWith {
 public:
  UiStylePaintWith(UiStylePalettes& palettes, const QStyleOption* opt)
      : opt_(const_cast<QStyleOption*>(opt)) {
    if (!opt_) return;
    own_ = opt_->palette;
    opt_->palette = palettes.Shared(own_);
  }
  ~UiStylePaintWith() {
    if (opt_) opt_->palette = own_;
  }
  UiStylePaintWith(const UiStylePaintWith&) = delete;
  UiStylePaintWith& operator=(const UiStylePaintWith&) = delete;

 private:
  QStyleOption* opt_;
  QPalette own_;
};

// A standard icon of a style made when it is first drawn or measured. A
// menu bar's extension button (shown only when the bar is too narrow for
// its menus) takes its icon when the bar is made, and making it reads a
// picture, whose first reading has Qt look through its picture plugins:
// time at the start-up for a button that hardly ever shows.
class UiLaterStandardIcon : public QIconEngine {
 public:
  UiLaterStandardIcon(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}
  void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Made().paint(p, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Made().actualSize(size, mode, state);
  }
  // size in device pixels (QIcon scales before it asks)
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Made().pixmap(size, 1.0, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Made().availableSizes(mode, state);
  }
  QIconEngine* clone() const override { return new UiLaterStandardIcon(*this); }
  QString key() const override { return QStringLiteral("UiLaterStandardIcon"); }

 private:
  const QIcon& Made() {
    if (!made_) {
      made_ = true;
      if (style_) icon_ = style_->standardIcon(which_);
    }
    return icon_;
  }
  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  bool made_ = false;
  QIcon icon_;
};

// The toolkit's style: check boxes and radio buttons as the platform lays
// them out, a 13-pixel box (at 96 dpi) and the caption half a digit's width
// beyond it, not the wider box and gap of the Qt style, so that captions fit
// the widths the screens were laid out with; and every control painted with
// the shared palette of its colours. The menu bar's extension icons are
// made when first drawn (UiLaterStandardIcon).
class UiPlatformStyle : public QProxyStyle {
 public:
  explicit UiPlatformStyle(QStyle* base) : QProxyStyle(base) {}
  QIcon standardIcon(StandardPixmap which, const QStyleOption* opt, const QWidget* w) const override {
    if (!opt && (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton))
      return QIcon(new UiLaterStandardIcon(baseStyle(), which));
    return QProxyStyle::standardIcon(which, opt, w);
  }
  void drawPrimitive(PrimitiveElement e, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
    UiStylePaintWith shared(palettes_, opt);
    QProxyStyle::drawPrimitive(e, opt, p, w);
  }
  void drawControl(ControlElement e, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
    UiStylePaintWith shared(palettes_, opt);
    QProxyStyle::drawControl(e, opt, p, w);
  }
  void drawComplexControl(ComplexControl c, const QStyleOptionComplex* opt, QPainter* p,
                          const QWidget* w) const override {
    UiStylePaintWith shared(palettes_, opt);
    QProxyStyle::drawComplexControl(c, opt, p, w);
  }
  int pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const override {
    switch (m) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return UiQ_MulDiv(13, UiQ_DpiY(), 96);
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing:
        return QFontMetrics(w ? w->font() : QApplication::font()).horizontalAdvance(QLatin1Char('0')) / 2;
      default:
        return QProxyStyle::pixelMetric(m, opt, w);
    }
  }

 private:
  mutable UiStylePalettes palettes_;
};

void UiQ_ReapGraveyard() {
  for (size_t i = 0; i < gUiGraveyard.size();) {
    bool busy = false;
    for (UiHandle f : gUiFrames)
      if (gUiGraveyard[i].Holds(f)) busy = true;
    const Grave& g = gUiGraveyard[i];
    if (g.late && !gUiReapAll && gUiFirstFrames == g.framesAt && Sys_MonotonicMs() - g.closedMs < kUiLateDeleteMs)
      busy = true;
    if (busy) {
      ++i;
      continue;
    }
    QPointer<QWidget> w = gUiGraveyard[i].w;
    gUiGraveyard.erase(gUiGraveyard.begin() + static_cast<long>(i));
    const bool window = w && w->isWindow();
    if (auto* dw = window ? dynamic_cast<UiDialogWidget*>(w.data()) : nullptr) dw->DropWindow();
    delete w.data();
    // The style keeps the pixmaps it painted buttons, combo boxes and frames
    // with until the cache is full (10 MB). Dropping them when a window goes
    // keeps the process at its size however often screens open and close;
    // the windows still open paint theirs again once. The names they were
    // kept under stay with Qt, and come back with the next window of the
    // same colours (UiStylePalettes).
    if (window) QPixmapCache::clear();
  }
}

void UiQ_CollectSubtree(UiHandle h, std::vector<UiHandle>& out) {
  out.push_back(h);
  for (auto& [k, d] : gUiDialogs)
    if (d->owner == h) UiQ_CollectSubtree(k, out);
}

void UiQ_DestroyNow(UiHandle h) {
  UiDlgRec* d = UiQ_Dlg(h);
  if (!d) return;
  // Under the harness every window that was shown has its captions checked
  // as it last showed them, also one that no script step acted on.
  if (gUiTestMode && d->w && d->w->isWindow() && d->w->isVisible()) {
    UiQ_TestCheckCaptions(h);
    UiQ_TestCheckFit(h);
    d = UiQ_Dlg(h);
    if (!d) return;
  }
  std::vector<UiHandle> sub;
  UiQ_CollectSubtree(h, sub);
  // The window goes off the screen first: the control with the focus loses
  // it while the handler still hears (an edit typed into and then left with
  // Esc still commits its text).
  if (d->w && d->w->isWindow()) {
    QPointer<QWidget> f = d->w->focusWidget();
    if (f && f->hasFocus()) f->clearFocus();
    if (!UiQ_Dlg(h)) return;
    d = UiQ_Dlg(h);
    gUiClosingInternally = true;
    d->w->hide();
    gUiClosingInternally = false;
    d = UiQ_Dlg(h);
    if (!d) return;
  }
  // The handlers hear of it, outermost first, while every control can
  // still be read.
  for (UiHandle s : sub) {
    UiDlgRec* r = UiQ_Dlg(s);
    if (r && r->inited) UiQ_Dispatch(s, UiEvent{UiMsg_Destroy});
  }
  Grave g;
  d = UiQ_Dlg(h);
  if (!d) return;
  g.w = d->w;
  for (UiHandle s : sub) {
    g.handles.push_back(s);
    UiDlgRec* r = UiQ_Dlg(s);
    if (!r) continue;
    UiQ_KillTimersOf(s);
    UiQ_RemoveHotKeysOf(s);
    for (UiHandle c : r->ctls) {
      g.handles.push_back(c);
      UiQ_EraseControl(c);
    }
    if (r->w && r->w != g.w && r->w->isWindow() && !g.w->isAncestorOf(r->w)) {
      // An owned window that is not a Qt child: it goes with the owner.
      Grave og;
      og.w = r->w;
      og.handles = g.handles;
      og.Seal();
      r->w->hide();
      gUiGraveyard.push_back(std::move(og));
    }
  }
  UiQ_DestroyMenusOf(sub);
  for (UiHandle s : sub) gUiDialogs.erase(s);
  if (g.w) {
    gUiClosingInternally = true;
    g.w->hide();
    gUiClosingInternally = false;
  }
  g.late = gUiDeleteLate.erase(h) != 0 && g.w && g.w->isWindow();
  g.framesAt = gUiFirstFrames;
  g.closedMs = Sys_MonotonicMs();
  g.Seal();
  gUiGraveyard.push_back(std::move(g));
  UiQ_ReapGraveyard();
}

// The offscreen platform has no window stack to raise windows in.
bool UiQ_CanRaise() {
  static const bool can = QGuiApplication::platformName() != QLatin1String("offscreen");
  return can;
}

QWidget* UiQ_WindowOf(UiHandle h) {
  UiDlgRec* d = UiQ_Dlg(UiQ_TopDialog(h));
  return d ? d->w.data() : nullptr;
}

void UiQ_PlaceTopLevel(UiDlgRec* d, const UiDialogDef& def) {
  int wpx = (def.style & UiD_Pixels) ? def.w : UiQ_MulDiv(def.w, d->baseX, 4);
  int hpx = (def.style & UiD_Pixels) ? def.h : UiQ_MulDiv(def.h, d->baseY, 8);
  int xpx = (def.style & UiD_Pixels) ? def.x : UiQ_MulDiv(def.x, d->baseX, 4);
  int ypx = (def.style & UiD_Pixels) ? def.y : UiQ_MulDiv(def.y, d->baseY, 8);
  if (def.style & UiD_MaximizeBox) {
    // Its built size is the smallest; maximising grows it.
    d->w->setMinimumSize(wpx, hpx);
    d->w->resize(wpx, hpx);
  } else {
    d->w->setFixedSize(wpx, hpx);
  }
  if (d->client && d->client != d->w) d->client->setGeometry(0, 0, wpx, hpx);
  const QRect work = UiQ_WorkArea();
  QPoint pos(xpx, ypx);
  QWidget* ownerWin = UiQ_WindowOf(d->owner);
  if (def.style & UiD_Center) {
    pos = QPoint(work.x() + (work.width() - wpx) / 2, work.y() + (work.height() - hpx) / 2);
  } else if ((def.style & UiD_CenterOwner) && ownerWin) {
    QRect og = ownerWin->geometry();
    pos = QPoint(og.x() + (og.width() - wpx) / 2, og.y() + (og.height() - hpx) / 2);
  } else if (d->owner) {
    // Positions of owned dialogs count from the owner's client area.
    UiDlgRec* o = UiQ_Dlg(d->owner);
    QWidget* oc = o && o->client ? o->client.data() : ownerWin;
    if (oc) pos = oc->mapToGlobal(QPoint(xpx, ypx));
  }
  d->w->move(pos);
}

}  // namespace

// ---------------------------------------------------------------------------
// Records, text, fonts
// ---------------------------------------------------------------------------

UiHandle UiQ_NewHandle() { return ++gUiNextHandle; }

UiDlgRec* UiQ_Dlg(UiHandle h) {
  auto it = gUiDialogs.find(h);
  return it == gUiDialogs.end() ? nullptr : it->second.get();
}

UiCtlRec* UiQ_Ctl(UiHandle dlg, int id) {
  UiDlgRec* d = UiQ_Dlg(dlg);
  if (!d) return nullptr;
  auto it = d->byId.find(id);
  if (it == d->byId.end()) return nullptr;
  UiCtlRec* c = UiQ_CtlByHandle(it->second);
  return (c && c->w) ? c : nullptr;
}

UiCtlRec* UiQ_CtlByHandle(UiHandle h) {
  auto it = gUiControls.find(h);
  return it == gUiControls.end() ? nullptr : it->second.get();
}

namespace {
// The control of each widget, kept beside the widgets: a dynamic property
// looked its name up through every property of the widget's classes and
// sent an event at each of the thousand controls of a main window.
std::unordered_map<const QObject*, UiHandle> gUiWidgetHandles;
}  // namespace

UiHandle UiQ_WidgetHandle(const QObject* o) {
  const auto it = gUiWidgetHandles.find(o);
  if (it == gUiWidgetHandles.end()) return 0;
  // A key is only an address: it names the control only while the control
  // holds that very widget.
  const UiCtlRec* c = UiQ_CtlByHandle(it->second);
  return c && c->w && (c->keys[0] == o || c->keys[1] == o) ? it->second : 0;
}

void UiQ_SetWidgetHandle(UiCtlRec* c, const QObject* o) {
  if (!c || !o) return;
  const QObject*& key = c->keys[0] ? c->keys[1] : c->keys[0];
  if (key) gUiWidgetHandles.erase(key);
  key = o;
  gUiWidgetHandles[o] = c->h;
}

void UiQ_EraseControl(UiHandle h) {
  const auto it = gUiControls.find(h);
  if (it == gUiControls.end()) return;
  for (const QObject* key : it->second->keys) {
    const auto k = key ? gUiWidgetHandles.find(key) : gUiWidgetHandles.end();
    if (k != gUiWidgetHandles.end() && k->second == h) gUiWidgetHandles.erase(k);
  }
  gUiControls.erase(it);
}

UiHandle UiQ_ControlOfWidget(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (const UiHandle h = UiQ_WidgetHandle(w)) return h;
    if (w->isWindow()) break;
  }
  return 0;
}

UiHandle UiQ_DialogOfWidget(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    QVariant v = w->property("uiDialog");
    if (v.isValid()) {
      UiHandle h = v.toInt();
      return gUiDialogs.count(h) ? h : 0;
    }
  }
  return 0;
}

UiHandle UiQ_TopDialog(UiHandle h) {
  for (int guard = 0; guard < 1000; ++guard) {
    UiDlgRec* d = UiQ_Dlg(h);
    if (!d) return 0;
    if (!(d->style & UiD_Child)) return h;
    h = d->owner;
  }
  return 0;
}

bool UiQ_IsWithin(UiHandle dlg, UiHandle anc) {
  for (int guard = 0; dlg && guard < 1000; ++guard) {
    if (dlg == anc) return true;
    UiDlgRec* d = UiQ_Dlg(dlg);
    if (!d) return false;
    dlg = d->owner;
  }
  return false;
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
static const char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

QString UiQ_Str(const std::string& s) {
  // Texts end at their first NUL, as the platform's did. Code page 1252 is
  // Latin-1 but for 0x80-0x9F, which are mended after the bulk conversion.
  const size_t end = s.find('\0');
  const qsizetype n = static_cast<qsizetype>(end == std::string::npos ? s.size() : end);
  QString out = QString::fromLatin1(s.data(), n);
  for (qsizetype i = 0; i < n; ++i) {
    const auto ch = static_cast<unsigned char>(s[static_cast<size_t>(i)]);
    if (ch >= 0x80 && ch <= 0x9F) out[i] = QChar(kCp1252High[ch - 0x80]);
  }
  return out;
}

std::string UiQ_Std(const QString& s) {
  std::string out;
  out.reserve(static_cast<size_t>(s.size()));
  for (QChar qc : s) {
    char16_t u = qc.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    char c = '?';
    for (int i = 0; i < 32; ++i)
      if (kCp1252High[i] == u && u != 0xFFFD) c = static_cast<char>(0x80 + i);
    out.push_back(c);
  }
  return out;
}

QColor UiQ_Color(UiColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int UiQ_DpiY() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? static_cast<int>(s->logicalDotsPerInchY() + 0.5) : 96;
}

QFont UiQ_MakeFont(const UiFont& f) {
  // A page sets the same few fonts on most of its controls: the last one
  // made is handed out again (a copy shares its data). It is kept for the
  // whole run, past Qt's own font caches at the exit: never destroyed.
  static UiFont sLast;
  static int sLastDpi = 0;
  static QFont* const sMade = new QFont;
  const int dpi = UiQ_DpiY();
  if (sLastDpi == dpi && sLast.points == f.points && sLast.bold == f.bold && sLast.face == f.face) return *sMade;
  QFont q(UiQ_Str(f.face.empty() ? std::string("Arial") : f.face));
  q.setPixelSize(std::max(1, f.points * dpi / 72));
  q.setBold(f.bold);
  sLast = f;
  sLastDpi = dpi;
  *sMade = q;
  return q;
}

int UiQ_MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  long long p = static_cast<long long>(a) * b;
  long long r = (p >= 0 ? p + c / 2 : p - c / 2) / c;
  return static_cast<int>(r);
}

// ---------------------------------------------------------------------------
// Start and screen
// ---------------------------------------------------------------------------

namespace {
// Headless runs get a desktop of a known size: Qt's offscreen platform
// would otherwise offer 800 x 600, smaller than the main window. A config
// file gives it one 1920 x 1080 screen at 96 dpi, unless the caller chose a
// configuration of its own.
std::string UiQ_ConfigureOffscreen() {
  const char* p = std::getenv("QT_QPA_PLATFORM");
  if (!p || std::string(p) != "offscreen") return {};
  std::string path = QDir::tempPath().toStdString() + "/corvan-offscreen-" +
                     std::to_string(static_cast<long>(getpid())) + ".json";
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return {};
  std::fputs("{ \"screens\": [ { \"name\": \"Desktop\", \"x\": 0, \"y\": 0, "
             "\"width\": 1920, \"height\": 1080, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
             "\"dpr\": 1 } ] }\n",
             f);
  std::fclose(f);
  std::string v = "offscreen:configfile=" + path;
  setenv("QT_QPA_PLATFORM", v.c_str(), 1);
  return path;
}
}  // namespace

void Ui_Start(int argc, char** argv) {
  if (gUiStarted) return;
  gUiStarted = true;
  if (!QApplication::instance()) {
    std::string config = UiQ_ConfigureOffscreen();
    static int sArgc = 1;
    static char sName[] = "corvan-programmer";
    static char* sArgv[] = {sName, nullptr};
    if (argc > 0 && argv) {
      sArgc = argc;
      new QApplication(sArgc, argv);
    } else {
      new QApplication(sArgc, sArgv);
    }
    if (!config.empty()) std::remove(config.c_str());  // read at start, not needed after
  }
  QApplication::setQuitOnLastWindowClosed(false);
  if (QStyle* st = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(new UiPlatformStyle(st));
  qApp->installEventFilter(new UiKeyFilter);
  gUiHeartbeat = new QTimer;
  gUiHeartbeat->setSingleShot(true);
  QObject::connect(gUiHeartbeat, &QTimer::timeout, [] {
    UiQ_RunDueTimers();
    UiQ_RescheduleHeartbeat();
  });
}

bool Ui_IsStarted() { return gUiStarted; }

void Ui_SetDialogFont(const std::string& face, int points) {
  gUiDialogFace = face;
  gUiDialogPoints = points;
}

void UiQ_ResetDialogFont() { Ui_SetDialogFont(kUiDefaultFace, kUiDefaultPoints); }

int Ui_ScreenHeight() {
  Ui_Start();
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().bottom() + 1 : 768;
}

int Ui_ScreenDpiY() {
  Ui_Start();
  return UiQ_DpiY();
}

// ---------------------------------------------------------------------------
// Fitting windows to the screen
// ---------------------------------------------------------------------------

QRect gUiTestWorkArea;  // set by the harness (UiTest_SetWorkArea); empty: the screen's

void UiQ_BaseUnitsOf(const QFont& f, int& baseX, int& baseY) {
  // Every dialog and page measures its font, and a window holds a dozen
  // pages in the same few fonts: each font is measured once (laying out the
  // alphabet and reading the face's table cost more than a page's frame).
  static QHash<QString, std::pair<int, int>> sMeasured;
  const QString key = f.key();
  if (const auto it = sMeasured.constFind(key); it != sMeasured.cend()) {
    baseX = it->first;
    baseY = it->second;
    return;
  }
  QFontMetrics fm(f);
  int w = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  baseX = std::max(1, (w / 26 + 1) / 2);
  baseY = std::max({1, fm.height(), UiQ_WinCharHeight(f)});
  if (sMeasured.size() >= 256) sMeasured.clear();
  sMeasured.insert(key, {baseX, baseY});
}

int UiQ_FitFontPx(const QFont& font, int duW, int duH, QSize room, int& baseX, int& baseY) {
  QFont f(font);
  for (int px = std::max(1, f.pixelSize()); px >= kUiFitMinPx; --px) {
    f.setPixelSize(px);
    UiQ_BaseUnitsOf(f, baseX, baseY);
    if (UiQ_MulDiv(duW, baseX, 4) <= room.width() && UiQ_MulDiv(duH, baseY, 8) <= room.height()) return px;
  }
  return 0;
}

QRect UiQ_WorkArea() {
  if (!gUiTestWorkArea.isEmpty()) return gUiTestWorkArea;
  QScreen* scr = QGuiApplication::primaryScreen();
  return scr ? scr->availableGeometry() : QRect(0, 0, 1024, 768);
}

int UiQ_ScrollBarExtent() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

QMargins UiQ_FrameMargins(const UiDlgRec* d, bool assumeDecorated) {
  if (d && (d->style & UiD_Borderless)) return {};
  auto measured = [](const QWidget* w) {
    const QRect f = w->frameGeometry(), g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  };
  if (d && d->w && d->w->isVisible() && d->w->frameGeometry() != d->w->geometry()) return measured(d->w);
  // Another decorated window already on the screen has the same frame.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !(w->windowFlags() & Qt::FramelessWindowHint) && w->frameGeometry() != w->geometry())
      return measured(w);
  const bool drawn = QGuiApplication::platformName() != QLatin1String("offscreen");
  // A title bar and thin borders, as common window managers draw them.
  return drawn || assumeDecorated ? QMargins(4, 30, 4, 4) : QMargins();
}

UiFitPlan UiQ_PlanFit(QSize client, int menuH, QMargins frame, const QRect& work, QPoint wanted, int scrollBar) {
  UiFitPlan p;
  const int roomW = work.width() - frame.left() - frame.right();
  const int roomH = work.height() - frame.top() - frame.bottom() - menuH;
  p.scrollX = client.width() > roomW;
  p.scrollY = client.height() > roomH;
  // A scroll bar takes room from the other direction.
  if (p.scrollX && !p.scrollY && client.height() + scrollBar > roomH) p.scrollY = true;
  if (p.scrollY && !p.scrollX && client.width() + scrollBar > roomW) p.scrollX = true;
  const int vw = p.scrollX ? roomW : client.width() + (p.scrollY ? scrollBar : 0);
  const int vh = p.scrollY ? roomH : client.height() + (p.scrollX ? scrollBar : 0);
  p.size = QSize(std::max(1, vw), std::max(1, vh) + menuH);
  const int fw = p.size.width() + frame.left() + frame.right();
  const int fh = p.size.height() + frame.top() + frame.bottom();
  p.pos = QPoint(std::clamp(wanted.x(), work.left(), std::max(work.left(), work.left() + work.width() - fw)),
                 std::clamp(wanted.y(), work.top(), std::max(work.top(), work.top() + work.height() - fh)));
  return p;
}

// ---------------------------------------------------------------------------
// Dialogs
// ---------------------------------------------------------------------------

UiHandle Ui_DialogCreate(UiHandle owner, const UiDialogDef& def, UiHandler handler,
                         intptr_t param) {
  Ui_Start();
  bool child = (def.style & UiD_Child) != 0;
  UiDlgRec* o = UiQ_Dlg(owner);
  if (child && !(o && o->client)) return 0;  // a page needs a live parent
  if (!o) owner = 0;
  auto rec = std::make_unique<UiDlgRec>();
  UiDlgRec* d = rec.get();
  d->h = UiQ_NewHandle();
  d->owner = owner;
  d->style = def.style;
  d->handler = handler;
  d->param = param;
  d->duW = def.w;
  d->duH = def.h;
  std::string face = def.fontFace ? def.fontFace : gUiDialogFace;
  int points = def.fontFace ? def.fontPoints : gUiDialogPoints;
  d->font = QFont(UiQ_Str(face));
  // The dialog font takes the platform's rounding: points * dpi / 72 to nearest.
  d->font.setPixelSize(std::max(1, UiQ_MulDiv(points, UiQ_DpiY(), 72)));
  d->font.setBold(false);
  d->defaultFont = gUiDialogFace == kUiDefaultFace && gUiDialogPoints == kUiDefaultPoints;
  d->ownFont = def.fontFace != nullptr;
  // A window laid out in pixels takes pixels for its units too: its
  // controls lie where their pixels say, and its font is not measured (the
  // splash, the first window, comes up before the font database is read).
  if (child || !(def.style & UiD_Pixels)) UiQ_ComputeBaseUnits(d);
  // A window that the screen size makes larger than the screen opens at the
  // largest smaller font at which it fits, its controls' fonts shrunk alike,
  // so that it shows whole, every button in view. One that can be resized
  // lays itself out at the size the screen gives it instead.
  if (child && o && !d->ownFont) {
    // A page of a window opened at a smaller font takes the same ratio.
    const UiDlgRec* top = UiQ_Dlg(UiQ_TopDialog(owner));
    if (top && top->askedFontPx > 0) {
      d->font.setPixelSize(std::max(1, d->font.pixelSize() * top->fitFontPx / top->askedFontPx));
      UiQ_ComputeBaseUnits(d);
      d->defaultFont = false;
    }
  }
  if (!child && !(def.style & (UiD_Pixels | UiD_MaximizeBox))) {
    const QRect work = UiQ_WorkArea();
    const QMargins frame = UiQ_FrameMargins(nullptr, false);
    const QSize room(work.width() - frame.left() - frame.right(), work.height() - frame.top() - frame.bottom());
    if (UiQ_MulDiv(def.w, d->baseX, 4) > room.width() || UiQ_MulDiv(def.h, d->baseY, 8) > room.height()) {
      int bx = 0, by = 0;
      const int px = UiQ_FitFontPx(d->font, def.w, def.h, room, bx, by);
      if (px > 0) {
        d->askedFontPx = d->font.pixelSize();
        d->fitFontPx = px;
        d->font.setPixelSize(px);
        d->baseX = bx;
        d->baseY = by;
        d->defaultFont = false;
      }
    }
  }

  UiDialogWidget* w;
  if (child) {
    w = new UiDialogWidget(o->client, Qt::Widget);
  } else {
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint;
    if (def.style & UiD_Borderless) {
      f = Qt::Dialog | Qt::FramelessWindowHint;
    } else {
      if (def.style & (UiD_Caption | UiD_SysMenu)) f |= Qt::WindowTitleHint;
      if (def.style & UiD_SysMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (def.style & UiD_MinimizeBox) f |= Qt::WindowMinimizeButtonHint;
      if (def.style & UiD_MaximizeBox) f |= Qt::WindowMaximizeButtonHint;
    }
    w = new UiDialogWidget(UiQ_WindowOf(owner), f);
    w->setWindowTitle(UiQ_Str(def.caption ? def.caption : ""));
  }
  w->h = d->h;
  w->setProperty("uiDialog", d->h);
  w->setFont(d->font);
  w->setAutoFillBackground(true);
  d->w = w;
  d->client = w;
  if (!child) {
    // Controls live in a client widget, so that a menu bar can sit above them.
    auto* client = new QWidget(w);
    client->setProperty("uiDialog", d->h);
    d->client = client;
  }
  gUiDialogs[d->h] = std::move(rec);

  if (child) {
    int xpx = (def.style & UiD_Pixels) ? def.x : UiQ_MulDiv(def.x, d->baseX, 4);
    int ypx = (def.style & UiD_Pixels) ? def.y : UiQ_MulDiv(def.y, d->baseY, 8);
    int wpx = (def.style & UiD_Pixels) ? def.w : UiQ_MulDiv(def.w, d->baseX, 4);
    int hpx = (def.style & UiD_Pixels) ? def.h : UiQ_MulDiv(def.h, d->baseY, 8);
    w->setGeometry(xpx, ypx, wpx, hpx);
    w->hide();
    w->raise();  // pages lie over the tab control they belong to
    UiHandle h = d->h;
    if (handler) {
      d->inited = true;
      UiEvent ev{UiMsg_Init};
      ev.lParam = param;
      UiQ_Dispatch(h, ev);
    }
    return h;
  }
  UiQ_PlaceTopLevel(d, def);
  return d->h;
}

void Ui_SetHandler(UiHandle dlg, UiHandler handler) {
  if (UiDlgRec* d = UiQ_Dlg(dlg)) d->handler = handler;
}

namespace {
// Gives the focus to the first tab stop when the handler gave it to nothing.
void UiQ_DefaultFocus(UiDlgRec* d) {
  if (!d->w) return;
  QWidget* f = d->w->focusWidget();
  if (f && f->isVisible() && f->isEnabled()) return;
  for (UiHandle ch : d->ctls) {
    UiCtlRec* c = UiQ_CtlByHandle(ch);
    if (!c || !c->w) continue;
    if ((c->w->focusPolicy() & Qt::TabFocus) && c->w->isEnabled() && !c->w->isHidden()) {
      c->w->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

void UiQ_Init(UiHandle h) {
  UiDlgRec* d = UiQ_Dlg(h);
  if (!d || d->inited) return;
  d->inited = true;
  UiEvent ev{UiMsg_Init};
  ev.lParam = d->param;
  UiQ_Dispatch(h, ev);
}

// Keeps a window on the screen: one larger than the work area shrinks to it
// and scrolls its client (which keeps its size, so every control stays
// where the screen put it and can be reached), or, when it can be resized,
// is made as large as the area and laid out by its handler; and the frame
// is moved into the area.
void UiQ_FitToScreen(UiDlgRec* d) {
  if (!d->w || !d->client || d->client == d->w || (d->style & UiD_Child) || d->w->isMaximized()) return;
  const int mh = d->menuBar ? d->menuBar->sizeHint().height() : 0;
  const QSize client = d->scroll ? d->fitted : d->client->size();
  const QMargins frame = UiQ_FrameMargins(d, false);
  const UiFitPlan plan = UiQ_PlanFit(client, mh, frame, UiQ_WorkArea(), d->w->pos(), UiQ_ScrollBarExtent());
  const bool resizable = (d->style & UiD_MaximizeBox) != 0;
  if (resizable && !d->scroll && (plan.scrollX || plan.scrollY)) {
    // A window that can be resized is laid out by its handler at every
    // size (UiMsg_Size): it shrinks to what the screen holds, which becomes
    // its smallest size, and nothing scrolls.
    const QRect work = UiQ_WorkArea();
    const QSize size(std::max(1, std::min(client.width(), work.width() - frame.left() - frame.right())),
                     std::max(1, std::min(client.height(), work.height() - frame.top() - frame.bottom() - mh)) + mh);
    d->w->setMinimumSize(size);
    d->w->resize(size);
    const UiFitPlan placed =
        UiQ_PlanFit(QSize(size.width(), size.height() - mh), mh, frame, work, d->w->pos(), UiQ_ScrollBarExtent());
    if (d->w->pos() != placed.pos) d->w->move(placed.pos);
    return;
  }
  if (plan.scrollX || plan.scrollY || d->scroll) {
    if (!d->scroll) {
      auto* area = new QScrollArea(d->w);
      area->setFrameShape(QFrame::NoFrame);
      area->setWidgetResizable(false);
      area->setProperty("uiDialog", d->h);
      area->viewport()->setProperty("uiDialog", d->h);
      d->fitted = client;
      area->setWidget(d->client);  // the client moves into the area, at its size
      d->client->resize(client);
      d->scroll = area;
      area->show();
      // The keyboard reaches every control: the one that takes the focus
      // is scrolled into view.
      static const bool sFollowFocus = [] {
        QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
          if (!now) return;
          UiDlgRec* r = UiQ_Dlg(UiQ_TopDialog(UiQ_DialogOfWidget(now)));
          if (r && r->scroll && r->client && r->client->isAncestorOf(now)) r->scroll->ensureWidgetVisible(now, 0, 0);
        });
        return true;
      }();
      (void)sFollowFocus;
    }
    const QSize size = plan.scrollX || plan.scrollY ? plan.size : QSize(client.width(), client.height() + mh);
    if (resizable && d->w->minimumSize() != size) {
      d->w->setMinimumSize(size);
      d->w->resize(size);
    } else if (!resizable && (d->w->minimumSize() != size || d->w->maximumSize() != size)) {
      d->w->setFixedSize(size);
    }
    d->scroll->setGeometry(0, mh, d->w->width(), d->w->height() - mh);
  }
  if (d->w->pos() != plan.pos) d->w->move(plan.pos);
}

void UiQ_ShowWindow(UiHandle h) {
  UiDlgRec* d = UiQ_Dlg(h);
  if (!d || !d->w) return;
  UiQ_FitToScreen(d);
  d->shownOnce = true;
  d->w->show();
  // Fitted again with the frame the window system gave it.
  UiQ_FitToScreen(d);
  if (UiQ_CanRaise()) d->w->raise();
  d->w->activateWindow();
  UiQ_DefaultFocus(d);
  if (gUiTestMode) QApplication::processEvents();
}
}  // namespace

int Ui_DialogModal(UiHandle h) {
  UiDlgRec* d = UiQ_Dlg(h);
  if (!d || (d->style & UiD_Child) || d->modal || !d->w) return -1;
  d->modal = true;
  // Input to the owner chain stops while the dialog runs (a dialog with no
  // owner blocks the whole program, as the main window's children do).
  d->w->setWindowModality(d->owner ? Qt::WindowModal : Qt::ApplicationModal);
  UiQ_Init(h);
  if (!UiQ_Dlg(h)) return -1;
  gUiModalStack.push_back(h);
  UiQ_ShowWindow(h);
  int code = -1;
  for (;;) {
    d = UiQ_Dlg(h);
    if (!d) break;  // destroyed from outside (its owner went)
    if (d->ended) {
      code = d->endCode;
      break;
    }
    UiQ_LoopOnce(h, true);
  }
  UiHandle owner = d ? d->owner : 0;
  gUiModalStack.erase(std::remove(gUiModalStack.begin(), gUiModalStack.end(), h), gUiModalStack.end());
  UiQ_DestroyNow(h);
  if (QWidget* ow = UiQ_WindowOf(owner)) {
    if (UiQ_CanRaise()) ow->raise();
    ow->activateWindow();
  }
  if (gUiTestMode) UiQ_ProcessPending();
  return code;
}

void Ui_DialogShowModeless(UiHandle h) {
  UiDlgRec* d = UiQ_Dlg(h);
  if (!d || (d->style & UiD_Child)) return;
  UiQ_Init(h);
  UiQ_ShowWindow(h);
}

void Ui_EndDialog(UiHandle h, int code) {
  UiDlgRec* d = UiQ_Dlg(h);
  if (!d || d->ended) return;
  d->ended = true;
  d->endCode = code;
  if (!d->modal) Ui_DestroyDialog(h);
  // Wake a loop that waits for input.
  else if (!gUiTestMode) QCoreApplication::postEvent(d->w, new QEvent(QEvent::User));
}

void Ui_EndDialogDeleteLater(UiHandle h, int code) {
  UiDlgRec* d = UiQ_Dlg(h);
  if (!d || d->ended || (d->style & UiD_Child)) return;
  gUiDeleteLate.insert(h);
  Ui_EndDialog(h, code);
}

int UiTest_WindowsKeptOffScreen() {
  int n = 0;
  for (const Grave& g : gUiGraveyard)
    if (g.late && g.w && !g.w->isVisible()) ++n;
  return n;
}

void Ui_DestroyDialog(UiHandle h) {
  UiDlgRec* d = UiQ_Dlg(h);
  if (!d) return;
  if (d->modal) {
    if (!d->ended) {
      d->ended = true;
      d->endCode = 0;
    }
    return;
  }
  UiQ_DestroyNow(h);
}

bool Ui_DialogAlive(UiHandle h) {
  UiDlgRec* d = UiQ_Dlg(h);
  return d && !d->ended;
}

UiHandle Ui_Parent(UiHandle h) {
  if (UiDlgRec* d = UiQ_Dlg(h)) return d->owner;
  if (UiCtlRec* c = UiQ_CtlByHandle(h)) return c->dlg;
  return 0;
}

void Ui_ShowDialog(UiHandle h, bool show) {
  UiDlgRec* d = UiQ_Dlg(h);
  if (!d || !d->w) return;
  if (d->style & UiD_Child) {
    d->w->setVisible(show);
    if (show) d->w->raise();
    return;
  }
  if (show) {
    UiQ_Init(h);
    UiQ_ShowWindow(h);
  } else {
    d->w->hide();
  }
}

bool Ui_DialogShown(UiHandle h) {
  UiDlgRec* d = UiQ_Dlg(h);
  return d && d->w && !d->w->isHidden();
}

void Ui_SetCaption(UiHandle h, const std::string& text) {
  UiDlgRec* d = UiQ_Dlg(h);
  if (d && d->w) d->w->setWindowTitle(UiQ_Str(text));
}

std::string Ui_Caption(UiHandle h) {
  UiDlgRec* d = UiQ_Dlg(h);
  return d && d->w ? UiQ_Std(d->w->windowTitle()) : std::string();
}

void Ui_SetDialogColors(UiHandle h, UiColor background, UiColor text) {
  UiDlgRec* d = UiQ_Dlg(h);
  if (!d) return;
  if (background != UiColor_Default) d->bg = background;
  if (text != UiColor_Default) d->fg = text;
  UiQ_ApplyDialogColors(d);
}

void Ui_MoveDialog(UiHandle h, int x, int y, int w, int hh) {
  UiDlgRec* d = UiQ_Dlg(h);
  if (!d || !d->w) return;
  bool px = d->style & UiD_Pixels;
  int X = px ? x : UiQ_MulDiv(x, d->baseX, 4), Y = px ? y : UiQ_MulDiv(y, d->baseY, 8);
  int W = px ? w : UiQ_MulDiv(w, d->baseX, 4), H = px ? hh : UiQ_MulDiv(hh, d->baseY, 8);
  if (d->style & UiD_Child) {
    d->w->setGeometry(X, Y, W, H);
  } else {
    int mh = d->menuBar ? d->menuBar->sizeHint().height() : 0;
    if (d->scroll) {
      d->fitted = QSize(W, H);
      if (d->client) d->client->resize(W, H);
    }
    d->w->setFixedSize(W, H + mh);
    UiDlgRec* o = UiQ_Dlg(d->owner);
    QWidget* oc = o && o->client ? o->client.data() : nullptr;
    d->w->move(oc ? oc->mapToGlobal(QPoint(X, Y)) : QPoint(X, Y));
    // It stays on the screen, as it opened there.
    UiQ_FitToScreen(d);
  }
}

namespace {

// Ends a wait once the window system has exposed the window it watches.
class UiQ_ExposeWatch : public QObject {
 public:
  UiQ_ExposeWatch(QWindow* window, QEventLoop* loop) : window_(window), loop_(loop) { window->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == window_ && e->type() == QEvent::Expose && window_ && window_->isExposed()) loop_->quit();
    return false;
  }

 private:
  QPointer<QWindow> window_;
  QEventLoop* loop_;
};

// Runs the window system's events, no user input among them, until top's
// window is exposed, w or top goes, or a second has passed; asleep while
// nothing comes.
void UiQ_WaitExposed(const QPointer<QWidget>& w, const QPointer<QWidget>& top) {
  QWindow* window = top->windowHandle();
  if (window->isExposed()) return;
  QEventLoop loop;
  UiQ_ExposeWatch watch(window, &loop);
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  QObject::connect(w.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  QObject::connect(top.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  limit.start(1000);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void Ui_Redraw(UiHandle h) {
  UiDlgRec* d = UiQ_Dlg(h);
  if (!d || !d->w) return;
  // A window reaches the screen once the window system has exposed it,
  // some time after show(); a repaint before that paints nothing anyone
  // sees, and the wait that follows would leave an empty frame. So first
  // let the window system put it up, taking no user input meanwhile.
  QPointer<QWidget> w = d->w;
  QPointer<QWidget> top = w->window();
  const UiDlgRec* window = UiQ_Dlg(UiQ_TopDialog(h));
  const bool framedBefore = window && window->painted;
  if (top->isVisible() && top->windowHandle() != nullptr) UiQ_WaitExposed(w, top);
  if (!w || !UiQ_Dlg(h)) return;
  // A window's first frame, painted at the expose just waited for, shows
  // it as it stands (what changed since is still to be painted, below):
  // painting it all again would hand the window system the same frame twice.
  window = UiQ_Dlg(UiQ_TopDialog(h));
  if (framedBefore || !window || !window->painted) w->repaint();
  // Hand what was painted to the window system now.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Ui_PaintOffScreen(UiHandle h) {
  UiDlgRec* d = UiQ_Dlg(h);
  if (!d || !d->w) return;
  QWidget* top = d->w->window();
  if (top->isVisible()) return;
  // Into the window's own picture, which its first frame paints again:
  // the window is made with the window system now, not mapped, so that
  // its show only maps it, and the picture's memory is the one the frame
  // takes anyway. The fonts and glyphs are then those of that frame.
  top->winId();
  // The requests to polish and lay out its widgets that their making
  // posted are answered now, not by the loop that shows it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QBackingStore* store = top->backingStore();
  if (store == nullptr || top->size().isEmpty()) return;
  if (store->size() != top->size()) store->resize(top->size());
  const QRegion all(0, 0, top->width(), top->height());
  store->beginPaint(all);
  if (QPaintDevice* picture = store->paintDevice()) {
    gUiGrabbing = true;
    d->w->render(picture, d->w == top ? QPoint() : d->w->mapTo(top, QPoint()));
    gUiGrabbing = false;
  }
  store->endPaint();
}

bool Ui_DialogPainted(UiHandle h) {
  UiDlgRec* d = UiQ_Dlg(h);
  return d != nullptr && d->painted;
}

void Ui_SetFirstPaintHook(UiPaintHook hook) { gUiFirstPaintHook = hook; }

int Ui_DuToPxX(UiHandle h, int du) {
  UiDlgRec* d = UiQ_Dlg(h);
  return d ? UiQ_MulDiv(du, d->baseX, 4) : 0;
}
int Ui_DuToPxY(UiHandle h, int du) {
  UiDlgRec* d = UiQ_Dlg(h);
  return d ? UiQ_MulDiv(du, d->baseY, 8) : 0;
}
int Ui_PxToDuX(UiHandle h, int px) {
  UiDlgRec* d = UiQ_Dlg(h);
  return d ? UiQ_MulDiv(px, 4, d->baseX) : 0;
}
int Ui_PxToDuY(UiHandle h, int px) {
  UiDlgRec* d = UiQ_Dlg(h);
  return d ? UiQ_MulDiv(px, 8, d->baseY) : 0;
}

UiHandle UiQ_TopModal() {
  for (auto it = gUiModalStack.rbegin(); it != gUiModalStack.rend(); ++it)
    if (UiQ_Dlg(*it)) return *it;
  return 0;
}

UiHandle Ui_ActiveDialog() {
  if (!gUiStarted) return 0;
  QWidget* a = QApplication::activeWindow();
  UiHandle h = a ? UiQ_DialogOfWidget(a) : 0;
  if (h) return UiQ_TopDialog(h);
  // No window has the keyboard (the offscreen platform before activation):
  // the topmost running modal dialog is the one the user faces.
  QWidget* m = QApplication::activeModalWidget();
  h = m ? UiQ_DialogOfWidget(m) : 0;
  return h ? UiQ_TopDialog(h) : 0;
}

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------

intptr_t UiQ_Dispatch(UiHandle dlg, const UiEvent& ev) {
  UiDlgRec* d = UiQ_Dlg(dlg);
  if (!d || !d->handler) return 0;
  UiHandler fn = d->handler;
  gUiFrames.push_back(dlg);
  intptr_t r = fn(dlg, ev);
  gUiFrames.pop_back();
  return r;
}

// ---- Holds: a window's long work takes its own actions off it ----

namespace {

struct UiHoldRec {
  int depth = 0;     // holds of the window
  int holdsAll = 0;  // of them, those that hold every action (not only those that stop the work)
  UiWorkStop stop = nullptr;  // the innermost live hold's: ends the work for a kept action
  std::vector<int> waiting;  // ids kept for the end of the hold
  std::vector<std::pair<UiHandle, intptr_t>> kept;  // (dialog, wParam of the command)
};
std::map<UiHandle, UiHoldRec> gUiHolds;

intptr_t UiQ_SendToHandler(UiHandle dlg, int id, int code) {
  UiEvent ev{UiMsg_Command};
  ev.id = id;
  ev.code = code;
  ev.wParam = (static_cast<intptr_t>(code & 0xFFFF) << 16) | (id & 0xFFFF);
  return UiQ_Dispatch(dlg, ev);
}

// True when a hold takes the command off the window (refused, or kept for
// the hold's end). The focus moving in and out of a box is not the user's
// act here (the held window takes no clicks or keys): it goes through.
bool UiQ_HoldTakes(UiHandle dlg, int id, int code) {
  if (code == UiCode_SetFocus || code == UiCode_KillFocus || code == UiCode_ComboKillFocus) return false;
  const UiHandle held = UiQ_HoldOf(dlg);
  if (!held) return false;
  UiHoldRec& r = gUiHolds[held];
  if (std::find(r.waiting.begin(), r.waiting.end(), id) != r.waiting.end()) {
    r.kept.emplace_back(dlg, (static_cast<intptr_t>(code & 0xFFFF) << 16) | (id & 0xFFFF));
    ++gUiHeldActions;
    if (r.stop != nullptr) r.stop(held);
    return true;
  }
  if (r.holdsAll == 0 || id == 2) return false;
  ++gUiHeldActions;
  return true;
}

}  // namespace

int gUiHeldActions = 0;

UiHandle UiQ_HoldOf(UiHandle dlg) {
  if (gUiHolds.empty()) return 0;
  for (int guard = 0; dlg && guard < 1000; ++guard) {
    if (gUiHolds.count(dlg)) return dlg;
    UiDlgRec* d = UiQ_Dlg(dlg);
    if (!d || !(d->style & UiD_Child)) break;
    dlg = d->owner;
  }
  return 0;
}

bool UiQ_HoldsAll(UiHandle dlg) {
  const UiHandle held = UiQ_HoldOf(dlg);
  return held != 0 && gUiHolds[held].holdsAll > 0;
}

bool UiQ_HoldWaitsFor(UiHandle dlg, int id) {
  const UiHandle held = UiQ_HoldOf(dlg);
  if (!held) return false;
  const std::vector<int>& w = gUiHolds[held].waiting;
  return std::find(w.begin(), w.end(), id) != w.end();
}

bool UiQ_InputHeld(QWidget* w) {
  if (gUiHolds.empty()) return false;
  const UiHandle dlg = UiQ_DialogOfWidget(w);
  if (!dlg || !UiQ_HoldsAll(dlg)) return false;
  // The menus open (an item chosen is held or kept as a command), and a
  // button whose command waits for the end of the work takes its click.
  if (qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w)) return false;
  if (const UiCtlRec* c = UiQ_CtlByHandle(UiQ_ControlOfWidget(w));
      c && c->kind == UiKind_Button && UiQ_HoldWaitsFor(c->dlg, c->id))
    return false;
  ++gUiHeldActions;
  return true;
}

UiWorkHold::UiWorkHold(UiHandle dlg, std::initializer_list<int> waiting) : dlg_(UiQ_Dlg(dlg) ? dlg : 0), all_(true) {
  if (!dlg_) return;
  UiHoldRec& r = gUiHolds[dlg_];
  ++r.depth;
  ++r.holdsAll;
  for (int id : waiting)
    if (std::find(r.waiting.begin(), r.waiting.end(), id) == r.waiting.end()) r.waiting.push_back(id);
}

UiWorkHold::UiWorkHold(UiHandle dlg, UiWorkStop stop, std::initializer_list<int> stopping)
    : dlg_(UiQ_Dlg(dlg) ? dlg : 0), all_(false) {
  if (!dlg_) return;
  UiHoldRec& r = gUiHolds[dlg_];
  ++r.depth;
  outerStop_ = r.stop;
  r.stop = stop;
  for (int id : stopping)
    if (std::find(r.waiting.begin(), r.waiting.end(), id) == r.waiting.end()) r.waiting.push_back(id);
}

UiWorkHold::~UiWorkHold() {
  auto it = gUiHolds.find(dlg_);
  if (it == gUiHolds.end()) return;
  if (all_)
    --it->second.holdsAll;
  else
    it->second.stop = outerStop_;
  if (--it->second.depth > 0) return;
  const std::vector<std::pair<UiHandle, intptr_t>> kept = std::move(it->second.kept);
  gUiHolds.erase(it);
  for (const auto& [dlg, wp] : kept) Ui_PostMessage(dlg, UiMsg_Command, wp);
}

bool Ui_WorkHeld(UiHandle dlg) { return UiQ_HoldOf(dlg) != 0; }

intptr_t UiQ_Command(UiHandle dlg, int id, int code) {
  if (UiQ_HoldTakes(dlg, id, code)) return 0;
  return UiQ_SendToHandler(dlg, id, code);
}

intptr_t UiQ_Notify(UiHandle dlg, int id, int code, intptr_t wParam, intptr_t lParam) {
  // A held window's list and tab clicks are not taken: a tab change is
  // refused (the strip stays), a click goes nowhere.
  if (code != UiNotify_ItemChanged && UiQ_HoldsAll(dlg)) {
    ++gUiHeldActions;
    return code == UiNotify_TabSelChanging ? 1 : 0;
  }
  UiEvent ev{UiMsg_Notify};
  ev.id = id;
  ev.code = code;
  ev.wParam = wParam;
  ev.lParam = lParam;
  return UiQ_Dispatch(dlg, ev);
}

void Ui_PostMessage(UiHandle dlg, unsigned msg, intptr_t wParam, intptr_t lParam) {
  UiDlgRec* d = UiQ_Dlg(dlg);
  if (!d || !d->w) return;
  QCoreApplication::postEvent(d->w, new UiPostEvent(msg, wParam, lParam));
}

intptr_t Ui_SendCommand(UiHandle dlg, int id, int code) { return UiQ_SendToHandler(dlg, id, code); }

void Ui_CallLater(uint32_t ms, void (*call)(intptr_t), intptr_t arg) {
  Ui_Start();
  QTimer::singleShot(static_cast<int>(ms), QCoreApplication::instance(), [call, arg] { call(arg); });
}

void UiQ_ProcessPending() {
  UiQ_ReapGraveyard();
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
    UiQ_RunDueTimers();
    if (gUiOutstandingPosts == 0 && !UiQ_TimersDue()) break;
  }
  UiQ_ReapGraveyard();
}

namespace {
int gUiBusyTurns = 0;   // turns in a row with posts still waiting
int gUiIdlePumps = 0;   // pumps in a row with no script step left
}  // namespace

void UiQ_LoopOnce(UiHandle loopDlg, bool modal) {
  UiQ_ProcessPending();
  UiDlgRec* d = UiQ_Dlg(loopDlg);
  if (!d || d->ended) return;
  if (!gUiTestMode) {
    if (modal) {
      UiQ_RescheduleHeartbeat();
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return;
  }
  // Under the harness: the next step runs once everything waiting is done
  // (or when a screen keeps posting itself work).
  bool busy = gUiOutstandingPosts > 0 || UiQ_TimersDue();
  if (busy && ++gUiBusyTurns < 50) return;
  gUiBusyTurns = 0;
  if (UiQ_TestRunStep()) {
    gUiIdlePumps = 0;
    return;
  }
  if (busy) return;
  if (modal) {
    UiQ_TestFailure("script ran out while \"" + Ui_Caption(loopDlg) + "\" was open");
    Ui_EndDialog(loopDlg, -1);
  } else if (++gUiIdlePumps > 10000) {
    gUiIdlePumps = 0;
    UiQ_TestFailure("script ran out in a polling loop of \"" + Ui_Caption(UiQ_TopDialog(loopDlg)) +
                    "\"");
    Ui_EndDialog(UiQ_TopDialog(loopDlg), -1);
  }
}

namespace {
// False when dlg, or the window holding the page dlg, has been ended or
// destroyed: the polling loop inside it stops.
bool UiQ_LoopGoesOn(UiHandle dlg) {
  for (UiHandle h = dlg; h;) {
    UiDlgRec* d = UiQ_Dlg(h);
    if (!d || d->ended) return false;
    h = d->owner;
    if (!(d->style & UiD_Child)) break;  // an owner window's state is its own
  }
  return true;
}

// Wakes Ui_WaitMessages when its time is up. A precise timer: a coarse one
// may fire a twentieth of its interval late, which a loop would take as a
// longer period.
QTimer* gUiWaitWake = nullptr;
}  // namespace

bool Ui_PumpMessages(UiHandle dlg) {
  if (!Ui_DialogAlive(dlg)) return false;
  UiQ_LoopOnce(dlg, false);
  return UiQ_LoopGoesOn(dlg);
}

bool Ui_WaitMessages(UiHandle dlg, uint64_t untilMs, uint32_t stepMs) {
  if (!Ui_DialogAlive(dlg)) return false;
  const uint64_t now = Sys_MonotonicMs();
  if (untilMs <= now) return UiQ_LoopGoesOn(dlg);
  if (gUiTestMode || Sys_TestClock_IsOn() || !gUiStarted) {
    Sys_SleepMs(static_cast<uint32_t>(std::min<uint64_t>(stepMs, untilMs - now)));
    return UiQ_LoopGoesOn(dlg);
  }
  if (!gUiWaitWake) {
    gUiWaitWake = new QTimer;
    gUiWaitWake->setSingleShot(true);
    gUiWaitWake->setTimerType(Qt::PreciseTimer);
  }
  gUiWaitWake->start(static_cast<int>(std::min<uint64_t>(untilMs - now, 1u << 30)));
  UiQ_RescheduleHeartbeat();
  // Returns once something has been handled: the wake-up, input, a post,
  // a paint or a timer of the toolkit (the heartbeat).
  QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  gUiWaitWake->stop();
  return UiQ_LoopGoesOn(dlg);
}

// ---------------------------------------------------------------------------
// Timers
// ---------------------------------------------------------------------------

bool Ui_SetTimer(UiHandle dlg, int id, uint32_t ms) {
  if (!UiQ_Dlg(dlg)) return false;
  uint32_t period = std::max<uint32_t>(1, ms);
  uint64_t due = Sys_MonotonicMs() + period;
  for (UiTimer& t : gUiTimers)
    if (t.dlg == dlg && t.id == id) {
      t.period = period;
      t.due = due;
      UiQ_RescheduleHeartbeat();
      return true;
    }
  gUiTimers.push_back({dlg, id, period, due, ++gUiTimerSeq});
  UiQ_RescheduleHeartbeat();
  return true;
}

void Ui_KillTimer(UiHandle dlg, int id) {
  gUiTimers.erase(std::remove_if(gUiTimers.begin(), gUiTimers.end(),
                                 [&](const UiTimer& t) { return t.dlg == dlg && t.id == id; }),
                  gUiTimers.end());
}

void UiQ_KillTimersOf(UiHandle dlg) {
  gUiTimers.erase(std::remove_if(gUiTimers.begin(), gUiTimers.end(),
                                 [&](const UiTimer& t) { return t.dlg == dlg; }),
                  gUiTimers.end());
}

bool UiQ_TimersDue() {
  uint64_t now = Sys_MonotonicMs();
  for (const UiTimer& t : gUiTimers)
    if (t.due <= now) return true;
  return false;
}

uint64_t UiQ_NextTimerDue(bool& any) {
  any = false;
  uint64_t best = 0;
  for (const UiTimer& t : gUiTimers)
    if (!any || t.due < best) {
      best = t.due;
      any = true;
    }
  return best;
}

void UiQ_RunDueTimers() {
  // Each pass runs the earliest due timer; a timer runs once per pass even
  // when it fell behind by several periods (the platform's timers never
  // catch up either).
  for (int guard = 0; guard < 10000; ++guard) {
    uint64_t now = Sys_MonotonicMs();
    UiTimer* pick = nullptr;
    for (UiTimer& t : gUiTimers)
      if (t.due <= now && (!pick || t.due < pick->due || (t.due == pick->due && t.seq < pick->seq)))
        pick = &t;
    if (!pick) return;
    pick->due = now + pick->period;
    UiHandle dlg = pick->dlg;
    UiEvent ev{UiMsg_Timer};
    ev.id = pick->id;
    ev.wParam = pick->id;
    UiQ_Dispatch(dlg, ev);
  }
}

void UiQ_FireAllTimers() {
  std::vector<UiTimer> snap = gUiTimers;
  std::sort(snap.begin(), snap.end(),
            [](const UiTimer& a, const UiTimer& b) { return a.seq < b.seq; });
  for (const UiTimer& t : snap) {
    bool still = false;
    for (const UiTimer& u : gUiTimers)
      if (u.dlg == t.dlg && u.id == t.id) still = true;
    if (!still) continue;
    UiEvent ev{UiMsg_Timer};
    ev.id = t.id;
    ev.wParam = t.id;
    UiQ_Dispatch(t.dlg, ev);
  }
}

void UiQ_RescheduleHeartbeat() {
  if (!gUiHeartbeat || Sys_TestClock_IsOn()) return;
  bool any = false;
  uint64_t next = UiQ_NextTimerDue(any);
  if (!any) {
    gUiHeartbeat->stop();
    return;
  }
  uint64_t now = Sys_MonotonicMs();
  int ms = next > now ? static_cast<int>(std::min<uint64_t>(next - now, 1u << 30)) : 0;
  gUiHeartbeat->start(ms);
}

// ---------------------------------------------------------------------------
// Focus
// ---------------------------------------------------------------------------

UiHandle Ui_FocusHandle() {
  if (gUiFocusOverride) return gUiFocusOverride;
  if (!gUiStarted) return 0;
  return UiQ_ControlOfWidget(QApplication::focusWidget());
}

void Ui_SetFocusHandle(UiHandle control) {
  UiCtlRec* c = UiQ_CtlByHandle(control);
  if (!c || !c->w) return;
  c->w->setFocus(Qt::OtherFocusReason);
}

void Ui_SetFocus(UiHandle dlg, int id) {
  if (UiCtlRec* c = UiQ_Ctl(dlg, id)) c->w->setFocus(Qt::OtherFocusReason);
}

int Ui_FocusId(UiHandle dlg) {
  UiDlgRec* d = UiQ_Dlg(dlg);
  if (!d || !d->w) return 0;
  QWidget* f = d->w->window()->focusWidget();
  UiHandle c = UiQ_ControlOfWidget(f);
  UiCtlRec* r = UiQ_CtlByHandle(c);
  return (r && r->dlg == dlg) ? r->id : 0;
}

// ---------------------------------------------------------------------------
// Keys: hot keys, accelerators, Esc and Enter
// ---------------------------------------------------------------------------

namespace {
struct UiHotKey {
  UiHandle dlg;
  int id;
  unsigned mods;
  uint16_t key;
};
std::vector<UiHotKey> gUiHotKeys;

int UiQ_VkToQt(uint16_t vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
  if (vk >= 0x70 && vk <= 0x87) return Qt::Key_F1 + (vk - 0x70);
  switch (vk) {
    case UiKey_Back: return Qt::Key_Backspace;
    case UiKey_Tab: return Qt::Key_Tab;
    case UiKey_Return: return Qt::Key_Return;
    case UiKey_Escape: return Qt::Key_Escape;
    case UiKey_Space: return Qt::Key_Space;
    case UiKey_PageUp: return Qt::Key_PageUp;
    case UiKey_PageDown: return Qt::Key_PageDown;
    case UiKey_End: return Qt::Key_End;
    case UiKey_Home: return Qt::Key_Home;
    case UiKey_Left: return Qt::Key_Left;
    case UiKey_Up: return Qt::Key_Up;
    case UiKey_Right: return Qt::Key_Right;
    case UiKey_Down: return Qt::Key_Down;
    case UiKey_Insert: return Qt::Key_Insert;
    case UiKey_Delete: return Qt::Key_Delete;
    default: return 0;
  }
}

unsigned UiQ_Mods(Qt::KeyboardModifiers m) {
  unsigned r = 0;
  if (m & Qt::ShiftModifier) r |= UiAccel_Shift;
  if (m & Qt::ControlModifier) r |= UiAccel_Control;
  if (m & Qt::AltModifier) r |= UiAccel_Alt;
  return r;
}
}  // namespace

int UiQ_QtKeyOfVk(uint16_t vk) { return UiQ_VkToQt(vk); }

bool Ui_HotKeyRegister(UiHandle dlg, int hotKeyId, unsigned modifiers, uint16_t key) {
  if (!UiQ_Dlg(dlg)) return false;
  unsigned m = modifiers & (UiAccel_Shift | UiAccel_Control | UiAccel_Alt);
  for (const UiHotKey& k : gUiHotKeys)
    if (k.key == key && k.mods == m) return false;
  gUiHotKeys.push_back({dlg, hotKeyId, m, key});
  return true;
}

void Ui_HotKeyUnregister(UiHandle dlg, int hotKeyId) {
  gUiHotKeys.erase(std::remove_if(gUiHotKeys.begin(), gUiHotKeys.end(),
                                  [&](const UiHotKey& k) { return k.dlg == dlg && k.id == hotKeyId; }),
                   gUiHotKeys.end());
}

void UiQ_RemoveHotKeysOf(UiHandle dlg) {
  gUiHotKeys.erase(std::remove_if(gUiHotKeys.begin(), gUiHotKeys.end(),
                                  [&](const UiHotKey& k) { return k.dlg == dlg; }),
                   gUiHotKeys.end());
}

void Ui_AccelAttach(UiHandle dlg, const UiAccel* table, size_t count) {
  UiDlgRec* d = UiQ_Dlg(dlg);
  if (!d) return;
  d->accels.assign(table, table + count);
}

bool UiQ_HandleKey(QWidget* receiver, int qtKey, Qt::KeyboardModifiers qmods) {
  UiHandle dlg = UiQ_DialogOfWidget(receiver);
  if (!dlg) return false;  // a message box, a file dialog, a combo's list
  // Only the first delivery counts: Qt offers an ignored key to the parents.
  UiHandle top = UiQ_TopDialog(dlg);
  UiDlgRec* t = UiQ_Dlg(top);
  if (!t || !t->w || !receiver->window() || receiver->window() != t->w) return false;
  unsigned mods = UiQ_Mods(qmods);
  // Hot keys: the registering dialog or any dialog it owns is active.
  for (const UiHotKey& k : gUiHotKeys) {
    if (k.mods != mods || UiQ_VkToQt(k.key) != qtKey) continue;
    if (!UiQ_IsWithin(top, k.dlg)) continue;
    if (UiQ_HoldsAll(top)) {  // the held window itself has the keyboard
      ++gUiHeldActions;
      return true;
    }
    UiEvent ev{UiMsg_HotKey};
    ev.id = k.id;
    ev.wParam = k.id;
    UiQ_Dispatch(k.dlg, ev);
    return true;
  }
  for (const UiAccel& a : t->accels) {
    unsigned am = a.flags & (UiAccel_Shift | UiAccel_Control | UiAccel_Alt);
    int key = (a.flags & UiAccel_VirtKey) ? UiQ_VkToQt(a.key) : QChar(a.key).toUpper().unicode();
    if (am == mods && key == qtKey) {
      UiQ_Command(top, a.cmd, UiCode_Accel);
      return true;
    }
  }
  // A held window takes no other key; Esc still asks it to end its work.
  if (UiQ_HoldsAll(dlg)) {
    if (qtKey == Qt::Key_Escape && !(mods & (UiAccel_Control | UiAccel_Alt))) UiQ_Command(top, 2, UiCode_Clicked);
    else ++gUiHeldActions;
    return true;
  }
  if (mods & (UiAccel_Control | UiAccel_Alt)) return false;
  UiHandle ctl = UiQ_ControlOfWidget(receiver);
  UiCtlRec* c = UiQ_CtlByHandle(ctl);
  if (c && c->kind == UiKind_Combo && (c->style & UiS_ExtendedUi)) {
    // The extended keyboard interface: the down arrow opens the list, F4 does nothing.
    auto* cb = static_cast<UiComboBox*>(c->w.data());
    if (qtKey == Qt::Key_Down && !cb->popupOpen) {
      cb->showPopup();
      return true;
    }
    if (qtKey == Qt::Key_F4) return true;
  }
  if (qtKey == Qt::Key_Escape) {
    UiQ_Command(top, 2, UiCode_Clicked);
    return true;
  }
  if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
    if (c && c->kind == UiKind_Edit && (c->style & UiS_MultiLine)) return false;
    if (c && c->kind == UiKind_Button) {
      UiQ_Command(c->dlg, c->id, UiCode_Clicked);
      return true;
    }
    // The default button of the dialog that holds the focus, else IDOK.
    UiDlgRec* d = UiQ_Dlg(c ? c->dlg : top);
    for (int pass = 0; pass < 2 && d; ++pass) {
      for (UiHandle ch : d->ctls) {
        UiCtlRec* b = UiQ_CtlByHandle(ch);
        if (b && b->kind == UiKind_Button && (b->style & UiS_Default) && b->w &&
            b->w->isEnabled()) {
          UiQ_Command(d->h, b->id, UiCode_Clicked);
          return true;
        }
      }
      d = UiQ_Dlg(top);
    }
    UiQ_Command(top, 1, UiCode_Clicked);
    return true;
  }
  return false;
}

void UiQ_DestroyAll() {
  while (!gUiDialogs.empty()) {
    UiHandle h = gUiDialogs.begin()->first;
    while (UiDlgRec* d = UiQ_Dlg(h)) {
      if (!d->owner) break;
      h = d->owner;
    }
    UiQ_DestroyNow(h);
  }
  gUiModalStack.clear();
  gUiHolds.clear();
  gUiTimers.clear();
  gUiHotKeys.clear();
  gUiDeleteLate.clear();
  gUiReapAll = true;
  UiQ_ReapGraveyard();
  gUiReapAll = false;
}

