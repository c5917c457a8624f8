// Controls: creating each kind from its control-table row, and the
// operations by (dialog, id) on them: text, check, enable, show, font,
// colours, combo and list boxes, tab controls and progress bars (list views
// and their image lists: ui_list_view.cpp).
//
// Notifications reach the handler only for what the user does; changes made
// through these calls run with the widget's signals blocked, as the
// platform's own set-calls sent no notifications either.
//
// Kind        widget              notifications (UiMsg_Command codes, UiMsg_Notify codes)
// ----------  ------------------  ------------------------------------------------------
// Button      QPushButton         0 click
// CheckBox    QCheckBox           0 click (after the tick toggled)
// Radio       QRadioButton        0 click; UiS_Group starts an exclusive group
// Edit        QLineEdit /         0x100 focus in, 0x200 focus out (every loss),
//             QPlainTextEdit      0x300 changed by the user
// Label       QLabel              with UiS_Notify: 0 click, 1 double click
// Combo       UiComboBox          7 list opens, 1 selection changed, 8 list closed,
//                                 9 choice made, 5 edit changed (UiS_DropDown)
// List        QListWidget         1 selection changed, 2 double click
// ListView    QTableView          Notify -2 click, -3 double click, -5 right click,
//                                 -101 selection changed, -108 column click
// Tab         UiTabControl        Notify -552 changing (refusable), -551 changed
// Progress    QProgressBar        none
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextOption>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

#include "platform/ui/ui_internal.h"

QWidget* UiQ_CreateCanvasWidget(QWidget* parent, UiCtlRec* c);  // ui_canvas.cpp

namespace {

// The tab control: tab headers over a display frame. The pages are child
// dialogs that their owner lays over the display area.
class UiTabControl : public QWidget {
 public:
  explicit UiTabControl(QWidget* parent) : QWidget(parent), bar(new QTabBar(this)) {
    panel = new QFrame(this);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    panel->lower();
    bar->setDrawBase(false);
    bar->setExpanding(false);
    bar->setFocusPolicy(Qt::NoFocus);
  }
  void layoutParts() {
    if (styleDue) applyStyle();
    int bh = bar->count() ? bar->sizeHint().height() : 0;
    bar->setGeometry(0, 0, width(), bh);
    panel->setGeometry(0, bh > 0 ? bh - 1 : 0, width(), height() - (bh > 0 ? bh - 1 : 0));
  }
  // The tabs' texts, font and padding make the bar's style sheet. Setting a
  // sheet polishes the bar anew and measures every tab, and a window adds
  // its tabs and their font one call at a time (the main window asked for
  // fifteen sheets at each build): a bar not on the screen takes the sheet
  // of all the changes once, when it is next laid out (shown, resized, its
  // header rectangle asked for).
  void refreshStyle() {
    styleDue = true;
    if (isVisible()) layoutParts();
  }
  QTabBar* bar;
  QFrame* panel;
  int padX = 6, padY = 3;
  bool fixedWidth = false;

 protected:
  void resizeEvent(QResizeEvent*) override { layoutParts(); }
  void showEvent(QShowEvent*) override {
    if (styleDue) layoutParts();
  }

 private:
  bool styleDue = false;
  void applyStyle() {
    styleDue = false;
    QString ss = QStringLiteral("QTabBar::tab { padding: %1px %2px; }").arg(padY).arg(padX);
    if (fixedWidth && bar->count()) {
      QFontMetrics fm(bar->font());
      int w = 0;
      for (int i = 0; i < bar->count(); ++i) w = std::max(w, fm.horizontalAdvance(bar->tabText(i)));
      ss = QStringLiteral("QTabBar::tab { padding: %1px %2px; width: %3px; }")
               .arg(padY)
               .arg(padX)
               .arg(w + 2 * padX);
    }
    bar->setStyleSheet(ss);
  }
};

// A multi-line check box (UiS_MultiLine), as the platform's multi-line
// button: its caption wraps at words within the box's width, its box stands
// at the middle of the control's height, and a click anywhere on the control
// toggles it. QCheckBox lays its caption on one line.
class UiWrapCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    const bool focus = opt.state & QStyle::State_HasFocus;
    opt.text.clear();
    opt.state &= ~QStyle::State_HasFocus;
    style()->drawControl(QStyle::CE_CheckBox, &opt, &p, this);  // the box alone
    const QString shown = UiQ_ShownCaption(caption);
    const QRect room = UiQ_WrapCheckRoom(this, caption);
    const QRect lines = UiQ_WrapCheckLines(font(), room, shown);
    p.setClipRect(rect());
    style()->drawItemText(&p, QRect(lines.left(), lines.top(), room.width(), lines.height()),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, opt.palette, isEnabled(), shown,
                          QPalette::WindowText);
    if (focus) {
      QStyleOptionFocusRect f;
      f.QStyleOption::operator=(opt);
      f.rect = lines.adjusted(-1, 0, 1, 0).intersected(rect());
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &f, &p, this);
    }
  }
};

// Sizes list box entries, each text once: the view asks the size of the
// first entry at every layout and of every entry it paints, and laying a
// text out to measure it is the dearest part of a list's layout. A list's
// entries carry nothing but their text, so the size follows from the text
// and the font.
class UiListDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
    if (opt.font != font) {
      sizes.clear();
      font = opt.font;
    }
    const QString text = idx.data(Qt::DisplayRole).toString();
    if (const auto it = sizes.constFind(text); it != sizes.cend()) return *it;
    const QSize size = QStyledItemDelegate::sizeHint(opt, idx);
    if (sizes.size() >= kKept) sizes.clear();
    sizes.insert(text, size);
    return size;
  }

 private:
  static constexpr qsizetype kKept = 512;
  mutable QFont font;
  mutable QHash<QString, QSize> sizes;
};

// Draws list box entries with their tab characters at the box's tab stops.
class UiTabStopDelegate : public UiListDelegate {
 public:
  UiTabStopDelegate(QObject* parent, std::vector<int> stopsPx)
      : UiListDelegate(parent), stops(std::move(stopsPx)) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
    QStyleOptionViewItem o = opt;
    initStyleOption(&o, idx);
    QString text = o.text;
    o.text.clear();
    QStyle* st = o.widget ? o.widget->style() : QApplication::style();
    st->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
    QStringList parts = text.split(QLatin1Char('\t'));
    int x = o.rect.left() + 2;
    p->save();
    p->setPen(o.state & QStyle::State_Selected ? o.palette.highlightedText().color()
                                               : o.palette.text().color());
    QFontMetrics fm(o.font);
    for (int i = 0; i < parts.size(); ++i) {
      if (i > 0) {
        int next = x;
        for (int s : stops)
          if (o.rect.left() + 2 + s > x) {
            next = o.rect.left() + 2 + s;
            break;
          }
        x = next > x ? next : x + fm.horizontalAdvance(QLatin1Char(' ')) * 4;
      }
      p->drawText(QRect(x, o.rect.top(), o.rect.right() - x, o.rect.height()),
                  Qt::AlignVCenter | Qt::AlignLeft, parts[i]);
      x += fm.horizontalAdvance(parts[i]);
    }
    p->restore();
  }
  std::vector<int> stops;
};

// A list box's scroll bar, repainted only when what it draws changes. A
// trace that adds rows below the view changes its range every batch; once
// its handle has shrunk to its shortest, the bar looks the same whatever
// the range, and repainting it was the largest cost of such a list.
class UiListScrollBar : public QScrollBar {
 public:
  UiListScrollBar(Qt::Orientation o, QWidget* parent) : QScrollBar(o, parent) {}
  // True when a longer range would leave the bar as it is drawn: its handle
  // stands at the start of the groove and is already at its shortest.
  bool SameWithLongerRange() const {
    QStyleOptionSlider o;
    initStyleOption(&o);
    if (o.sliderPosition != o.minimum || o.maximum == o.minimum) return false;
    const QRect now = style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, this);
    o.maximum = o.minimum + (1 << 28);
    return style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, this) == now;
  }

 protected:
  void sliderChange(SliderChange change) override {
    if (drawn && change != SliderOrientationChange && Look() == *drawn) return;
    QScrollBar::sliderChange(change);
  }
  void paintEvent(QPaintEvent* e) override {
    drawn = Look();
    QScrollBar::paintEvent(e);
  }

 private:
  // What the style draws from the slider's numbers: where the handle is and
  // whether an arrow stands at its end of the range.
  struct Drawn {
    QRect handle;
    bool empty, atMin, atMax;
    bool operator==(const Drawn& o) const {
      return handle == o.handle && empty == o.empty && atMin == o.atMin && atMax == o.atMax;
    }
  };
  Drawn Look() const {
    QStyleOptionSlider o;
    initStyleOption(&o);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, this),
            o.minimum == o.maximum, o.sliderPosition == o.minimum, o.sliderPosition == o.maximum};
  }
  std::optional<Drawn> drawn;
};

// The list box's widget: a list whose pending layout the toolkit can run.
class UiListBox : public QListWidget {
 public:
  using QListWidget::QListWidget;
  using QAbstractItemView::executeDelayedItemsLayout;
};

// Puts a list box's waiting entries into its view before the user acts on
// the list (a click, a key, the wheel, on the entries or a scroll bar), and
// entries kept waiting past their batch time (because they would not show)
// before the view changes size, font or style or is shown again: what the
// user reaches, and what a changed view shows, is then the whole list.
class UiListUseFilter : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    bool act = false;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
        act = true;
        break;
      case QEvent::Resize:
      case QEvent::FontChange:
      case QEvent::StyleChange:
      case QEvent::Show:
        break;
      default:
        return false;
    }
    for (QObject* p = o; p; p = p->parent())
      if (const UiHandle h = UiQ_WidgetHandle(p)) {
        UiCtlRec* c = UiQ_CtlByHandle(h);
        if (c && (act || !c->listBatchDue)) UiQ_ListFlush(c);
        break;
      }
    return false;
  }
};

// The user changed an edit's text (Ui_EditTyped).
void UiQ_MarkTyped(UiHandle dlg, int id) {
  if (UiCtlRec* c = UiQ_Ctl(dlg, id)) c->typed = true;
}

// Focus and mouse events the handler hears about.
class UiControlFilter : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        break;
      default:
        return false;  // the control's other events go by (most of them)
    }
    auto* w = static_cast<QWidget*>(o);
    UiHandle ch = UiQ_WidgetHandle(w);
    UiCtlRec* c = UiQ_CtlByHandle(ch);
    if (!c) return false;
    UiHandle dlg = c->dlg;
    int id = c->id;
    switch (e->type()) {
      case QEvent::FocusIn:
        if (c->kind == UiKind_Edit) {
          c->typed = false;
          UiQ_Command(dlg, id, UiCode_SetFocus);
        }
        if (c->kind == UiKind_CheckBox && (c->style & UiS_Notify)) UiQ_Command(dlg, id, UiCode_ButtonSetFocus);
        break;
      case QEvent::FocusOut:
        if (c->kind == UiKind_Edit) UiQ_Command(dlg, id, UiCode_KillFocus);
        if (c->kind == UiKind_CheckBox && (c->style & UiS_Notify)) UiQ_Command(dlg, id, UiCode_ButtonKillFocus);
        if (c->kind == UiKind_Combo && !static_cast<UiComboBox*>(w)->popupOpen)
          UiQ_Command(dlg, id, UiCode_ComboKillFocus);
        break;
      case QEvent::MouseButtonPress:
        if (c->kind == UiKind_Label && (c->style & UiS_Notify) &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
          UiQ_Command(dlg, id, UiCode_Clicked);
          return true;
        }
        break;
      case QEvent::MouseButtonDblClick:
        if (c->kind == UiKind_Label && (c->style & UiS_Notify)) {
          UiQ_Command(dlg, id, UiCode_DblClk);
          return true;
        }
        break;
      default:
        break;
    }
    return false;
  }
};

UiControlFilter* UiQ_Filter() {
  static UiControlFilter* f = new UiControlFilter;
  return f;
}

// Tab clicks: "changing" first (the handler may refuse), then "changed".
class UiTabBarFilter : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonPress) return false;
    auto* bar = static_cast<QTabBar*>(o);
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() != Qt::LeftButton) return true;
    int idx = bar->tabAt(me->position().toPoint());
    UiHandle ch = UiQ_WidgetHandle(bar->parentWidget());
    UiCtlRec* c = UiQ_CtlByHandle(ch);
    if (!c || idx < 0 || idx == bar->currentIndex()) return true;
    UiHandle dlg = c->dlg;
    int id = c->id;
    if (UiQ_Notify(dlg, id, UiNotify_TabSelChanging, bar->currentIndex(), 0) != 0) return true;
    if (!UiQ_CtlByHandle(ch)) return true;
    {
      QSignalBlocker b(bar);
      bar->setCurrentIndex(idx);
    }
    UiQ_Notify(dlg, id, UiNotify_TabSelChange, idx, 0);
    return true;
  }
};

Qt::Alignment UiQ_Align(uint32_t style, bool vcenterDefault) {
  Qt::Alignment a = Qt::AlignLeft;
  if (style & UiS_Center) a = Qt::AlignHCenter;
  if (style & UiS_Right) a = Qt::AlignRight;
  a |= (vcenterDefault || (style & UiS_VCenter)) ? Qt::AlignVCenter : Qt::AlignTop;
  return a;
}

Qt::FocusPolicy UiQ_Focus(uint32_t style, bool takesClicks) {
  if (style & UiS_TabStop) return Qt::StrongFocus;
  return takesClicks ? Qt::ClickFocus : Qt::NoFocus;
}

// A label's table text: "&&" shows one ampersand; a single "&" marks a
// mnemonic, not shown. Texts set later are shown as they are.
QString UiQ_LabelText(const char* t) { return UiQ_ShownCaption(UiQ_Str(t ? t : "")); }

}  // namespace

QString UiQ_ShownCaption(const QString& s) {
  if (!s.contains(u'&')) return s;  // most captions: nothing to take out
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == u'&' && i + 1 < s.size()) ++i;
    out += s[i];
  }
  return out;
}

QRect UiQ_WrapCheckRoom(const QWidget* box, const QString& caption) {
  QStyleOptionButton opt;
  opt.initFrom(box);
  opt.rect = box->rect();
  opt.text = caption;
  return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box);
}

QRect UiQ_WrapCheckLines(const QFont& font, const QRect& room, const QString& text) {
  const QRect block = QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, room.width()), 1 << 20),
                                                      Qt::AlignLeft | Qt::TextWordWrap, text);
  const int top = room.top() + std::max(0, (room.height() - block.height()) / 2);
  return QRect(room.left(), top, std::min(room.width(), block.width()), block.height());
}

void UiComboBox::showPopup() {
  UiHandle ch = UiQ_WidgetHandle(this);
  UiCtlRec* c = UiQ_CtlByHandle(ch);
  if (c) {
    UiHandle dlg = c->dlg;
    int id = c->id;
    UiQ_Command(dlg, id, UiCode_DropDown);
    if (!UiQ_CtlByHandle(ch)) return;
  }
  popupOpen = true;
  QComboBox::showPopup();
}

void UiComboBox::hidePopup() {
  QComboBox::hidePopup();
  if (!popupOpen) return;
  popupOpen = false;
  // The list closes before Qt reports the choice; the close-up goes to the
  // handler after it (Qt's order: hide, then activated), through the queue.
  UiHandle ch = UiQ_WidgetHandle(this);
  QMetaObject::invokeMethod(
      this,
      [ch] {
        UiCtlRec* c = UiQ_CtlByHandle(ch);
        if (!c) return;
        UiHandle dlg = c->dlg;
        int id = c->id;
        UiQ_Command(dlg, id, UiCode_CloseUp);
        if (UiQ_CtlByHandle(ch)) UiQ_Command(dlg, id, UiCode_SelEndOk);
      },
      Qt::QueuedConnection);
}

QWidget* UiQ_CreateControlWidget(UiDlgRec* d, UiCtlRec* c, const UiControl& def) {
  QWidget* parent = d->client;
  const uint32_t st = def.style;
  const UiHandle dh = d->h;
  const int id = def.id;
  QWidget* w = nullptr;
  switch (def.kind) {
    case UiKind_Button: {
      auto* b = new QPushButton(UiQ_Str(def.text ? def.text : ""), parent);
      b->setAutoDefault(false);
      b->setDefault(st & UiS_Default);
      QObject::connect(b, &QPushButton::clicked, b, [dh, id] { UiQ_Command(dh, id, UiCode_Clicked); });
      b->setFocusPolicy(UiQ_Focus(st, true));
      w = b;
      break;
    }
    case UiKind_CheckBox: {
      const QString caption = UiQ_Str(def.text ? def.text : "");
      auto* b = (st & UiS_MultiLine) ? new UiWrapCheckBox(caption, parent) : new QCheckBox(caption, parent);
      QObject::connect(b, &QCheckBox::clicked, b, [dh, id] { UiQ_Command(dh, id, UiCode_Clicked); });
      b->setFocusPolicy(UiQ_Focus(st, true));
      if (st & UiS_Notify) b->installEventFilter(UiQ_Filter());  // its gaining and losing the focus
      w = b;
      break;
    }
    case UiKind_Radio: {
      auto* b = new QRadioButton(UiQ_Str(def.text ? def.text : ""), parent);
      b->setAutoExclusive(false);
      if ((st & UiS_Group) || !d->radioGroup) {
        d->radioGroup = new QButtonGroup(d->w);
        d->radioGroup->setExclusive(true);
      }
      d->radioGroup->addButton(b);
      QObject::connect(b, &QRadioButton::clicked, b, [dh, id] { UiQ_Command(dh, id, UiCode_Clicked); });
      b->setFocusPolicy(UiQ_Focus(st, true));
      w = b;
      break;
    }
    case UiKind_Edit: {
      if (st & UiS_MultiLine) {
        auto* e = new QPlainTextEdit(parent);
        e->setPlainText(UiQ_Str(def.text ? def.text : ""));
        e->setReadOnly(st & UiS_ReadOnly);
        e->setTabChangesFocus(true);
        e->setFrameStyle((st & UiS_Border) ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
        e->setVerticalScrollBarPolicy((st & UiS_VScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy((st & UiS_HScroll) ? Qt::ScrollBarAsNeeded
                                                           : Qt::ScrollBarAlwaysOff);
        e->setLineWrapMode((st & (UiS_HScroll | UiS_AutoHScroll)) ? QPlainTextEdit::NoWrap
                                                                  : QPlainTextEdit::WidgetWidth);
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, dh, id] {
          if (e->property("uiSetting").toBool()) return;
          UiQ_MarkTyped(dh, id);
          UiQ_Command(dh, id, UiCode_Change);
        });
        w = e;
      } else {
        auto* e = new QLineEdit(UiQ_Str(def.text ? def.text : ""), parent);
        e->setFrame(st & UiS_Border);
        e->setReadOnly(st & UiS_ReadOnly);
        e->setAlignment(UiQ_Align(st, true));
        if (st & UiS_Password) e->setEchoMode(QLineEdit::Password);
        // The cursor of an empty box stands at the start already: moving it
        // there anew only told the accessibility layer, which made the box's
        // accessible interface for it at every box of every page.
        if (!e->text().isEmpty()) e->setCursorPosition(0);
        QObject::connect(e, &QLineEdit::textEdited, e, [dh, id] {
          UiQ_MarkTyped(dh, id);
          UiQ_Command(dh, id, UiCode_Change);
        });
        w = e;
      }
      w->setFocusPolicy(UiQ_Focus(st, true));
      w->installEventFilter(UiQ_Filter());
      break;
    }
    case UiKind_Label: {
      auto* l = new QLabel(UiQ_LabelText(def.text), parent);
      l->setAlignment(UiQ_Align(st, false));
      l->setWordWrap(!(st & UiS_VCenter));
      if (st & UiS_Border) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      l->setTextFormat(Qt::PlainText);
      l->setFocusPolicy(Qt::NoFocus);
      if (st & UiS_Notify) l->installEventFilter(UiQ_Filter());
      w = l;
      break;
    }
    case UiKind_Frame: {
      auto* f = new QFrame(parent);
      f->setFrameStyle(QFrame::Box | QFrame::Sunken);  // etched
      f->setAttribute(Qt::WA_TransparentForMouseEvents);
      w = f;
      break;
    }
    case UiKind_GroupBox: {
      auto* g = new QGroupBox(UiQ_Str(def.text ? def.text : ""), parent);
      g->setAttribute(Qt::WA_TransparentForMouseEvents);
      w = g;
      break;
    }
    case UiKind_Rect: {
      auto* f = new QFrame(parent);
      f->setFrameStyle(QFrame::NoFrame);
      f->setAutoFillBackground(true);
      if (c->bg == UiColor_Default) c->bg = Ui_Rgb(255, 255, 255);
      w = f;
      break;
    }
    case UiKind_Bitmap: {
      auto* l = new QLabel(parent);
      l->setAlignment(Qt::AlignCenter);
      QPixmap pm(UiQ_Str(def.text ? def.text : ""));
      if (!pm.isNull()) l->setPixmap(pm);
      w = l;
      break;
    }
    case UiKind_Combo: {
      auto* cb = new UiComboBox(parent);
      cb->setEditable(st & UiS_DropDown);
      cb->setInsertPolicy(QComboBox::NoInsert);
      QObject::connect(cb, &QComboBox::activated, cb, [dh, id] { UiQ_Command(dh, id, UiCode_SelChange); });
      if (st & UiS_DropDown) {
        QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, cb,
                         [dh, id] { UiQ_Command(dh, id, UiCode_ComboEditChange); });
        UiQ_SetWidgetHandle(c, cb->lineEdit());
      }
      cb->setFocusPolicy(UiQ_Focus(st, true));
      cb->installEventFilter(UiQ_Filter());
      w = cb;
      break;
    }
    case UiKind_List: {
      auto* lw = new UiListBox(parent);
      lw->setSelectionMode((st & UiS_MultiSel) ? QAbstractItemView::MultiSelection
                                               : QAbstractItemView::SingleSelection);
      lw->setSortingEnabled(false);
      lw->setFrameStyle((st & UiS_Border) ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::Box);
      QObject::connect(lw, &QListWidget::itemSelectionChanged, lw,
                       [dh, id] { UiQ_Command(dh, id, UiCode_SelChange); });
      QObject::connect(lw, &QListWidget::itemDoubleClicked, lw,
                       [dh, id] { UiQ_Command(dh, id, UiCode_ListDblClk); });
      lw->setFocusPolicy(UiQ_Focus(st, true));
      lw->setItemDelegate(new UiListDelegate(lw));
      lw->setVerticalScrollBar(new UiListScrollBar(Qt::Vertical, lw));
      lw->setHorizontalScrollBar(new UiListScrollBar(Qt::Horizontal, lw));
      static UiListUseFilter* use = new UiListUseFilter;
      for (QWidget* part : {static_cast<QWidget*>(lw), lw->viewport(), static_cast<QWidget*>(lw->verticalScrollBar()),
                            static_cast<QWidget*>(lw->horizontalScrollBar())})
        part->installEventFilter(use);
      w = lw;
      break;
    }
    case UiKind_ListView:
      w = UiQ_CreateListView(parent, d->font, st, dh, id);
      w->setFocusPolicy(UiQ_Focus(st, true));
      break;
    case UiKind_Tab: {
      auto* t = new UiTabControl(parent);
      t->fixedWidth = st & UiS_FixedTabs;
      static UiTabBarFilter* tf = new UiTabBarFilter;
      t->bar->installEventFilter(tf);
      w = t;
      break;
    }
    case UiKind_Progress: {
      auto* p = new QProgressBar(parent);
      p->setRange(0, 100);
      p->setValue(0);
      p->setTextVisible(false);
      w = p;
      break;
    }
    case UiKind_Canvas:
      w = UiQ_CreateCanvasWidget(parent, c);
      break;
  }
  if (!w) w = new QWidget(parent);
  UiQ_SetWidgetHandle(c, w);
  int x = UiQ_MulDiv(def.x, d->baseX, 4), y = UiQ_MulDiv(def.y, d->baseY, 8);
  int cw = UiQ_MulDiv(def.w, d->baseX, 4), hh = UiQ_MulDiv(def.h, d->baseY, 8);
  if (def.kind == UiKind_Combo) {
    // The height of a combo box is that of its drop-down list.
    auto* cb = static_cast<QComboBox*>(w);
    int eh = cb->sizeHint().height();
    QFontMetrics fm(d->font);
    cb->setMaxVisibleItems(std::max(1, (hh - eh) / std::max(1, fm.height() + 2)));
    hh = eh;
  }
  w->setGeometry(x, y, cw, hh);
  if (st & UiS_Disabled) w->setEnabled(false);
  if (def.kind == UiKind_Frame || def.kind == UiKind_Rect || def.kind == UiKind_GroupBox)
    w->lower();  // frames and bands lie behind the controls they surround
  // A control made while its window or page is off the screen shows with
  // it: its first show shows (and polishes) every control not hidden on
  // purpose, so the controls of the pages nobody opens are never polished
  // (showing each control as it was made polished a main window's thousand
  // at its build). Only a control made on a window on the screen is shown
  // now, as Qt asks. Ui_IsShown counts a control not hidden on purpose as
  // shown either way.
  if (st & UiS_Hidden) {
    w->hide();
  } else if (parent->isVisible()) {
    w->show();
  }
  return w;
}

UiHandle Ui_AddControl(UiHandle dlg, const UiControl& def) {
  UiDlgRec* d = UiQ_Dlg(dlg);
  if (!d || !d->client) return 0;
  auto rec = std::make_unique<UiCtlRec>();
  UiCtlRec* c = rec.get();
  c->h = UiQ_NewHandle();
  c->dlg = dlg;
  c->id = def.id;
  c->kind = def.kind;
  c->style = def.style;
  gUiControls[c->h] = std::move(rec);
  c->w = UiQ_CreateControlWidget(d, c, def);
  if (!d->byId.count(def.id)) d->byId[def.id] = c->h;
  d->ctls.push_back(c->h);
  UiQ_ApplyColors(c);
  return c->h;
}

void Ui_AddControls(UiHandle dlg, const UiControl* table, size_t count) {
  for (size_t i = 0; i < count; ++i) Ui_AddControl(dlg, table[i]);
}

UiHandle Ui_Control(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  return c ? c->h : 0;
}

int Ui_ControlId(UiHandle control) {
  UiCtlRec* c = UiQ_CtlByHandle(control);
  return c ? c->id : 0;
}

bool Ui_HasControl(UiHandle dlg, int id) { return UiQ_Ctl(dlg, id) != nullptr; }

void Ui_DestroyControl(UiHandle dlg, int id) {
  UiDlgRec* d = UiQ_Dlg(dlg);
  if (!d) return;
  std::vector<UiHandle> kept;
  for (UiHandle h : d->ctls) {
    UiCtlRec* c = UiQ_CtlByHandle(h);
    if (!c || c->id != id) {
      kept.push_back(h);
      continue;
    }
    if (QWidget* w = c->w) {
      // Deleted from the event loop: a handler of this very control may
      // still be on the stack.
      w->hide();
      w->deleteLater();
    }
    UiQ_EraseControl(h);
  }
  d->ctls = kept;
  d->byId.erase(id);
}

int Ui_ControlCount(UiHandle dlg) {
  UiDlgRec* d = UiQ_Dlg(dlg);
  return d ? static_cast<int>(d->ctls.size()) : 0;
}

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------

void UiQ_ApplyColors(UiCtlRec* c) {
  if (!c || !c->w) return;
  UiDlgRec* d = UiQ_Dlg(c->dlg);
  UiColor bg = c->bg, fg = c->fg;
  QPalette p = c->w->palette();
  bool edit = c->kind == UiKind_Edit || c->kind == UiKind_List || c->kind == UiKind_ListView ||
              c->kind == UiKind_Combo;
  bool sets = false;
  if (bg != UiColor_Default) {
    sets = true;
    QColor q = UiQ_Color(bg);
    p.setColor(QPalette::Window, q);
    if (edit) p.setColor(QPalette::Base, q);
    if (c->kind == UiKind_Button) p.setColor(QPalette::Button, q);
    // Check boxes and radios fill with the Button role unless told
    // otherwise; their background is the Window colour set here.
    if (c->kind == UiKind_CheckBox || c->kind == UiKind_Radio) c->w->setBackgroundRole(QPalette::Window);
    c->w->setAutoFillBackground(!edit && c->kind != UiKind_Button);
  } else if (d && d->bg != UiColor_Default && !edit) {
    // The dialog's background reaches a control that sets no palette of its
    // own through its parent already (the dialog's colours are set on the
    // dialog widget, and set again on every control when they change):
    // setting it on each control of a page only resolved the same palette
    // once more, for each of the main window's thousand controls.
    const QColor q = UiQ_Color(d->bg);
    const bool inherited = !c->w->testAttribute(Qt::WA_SetPalette) &&
                           p.color(QPalette::Active, QPalette::Window) == q &&
                           p.color(QPalette::Inactive, QPalette::Window) == q &&
                           p.color(QPalette::Disabled, QPalette::Window) == q;
    if (!inherited) {
      sets = true;
      p.setColor(QPalette::Window, q);
    }
  }
  if (fg == UiColor_Default && d && d->fg != UiColor_Default && !edit) fg = d->fg;
  if (fg != UiColor_Default) {
    sets = true;
    QColor q = UiQ_Color(fg);
    p.setColor(QPalette::WindowText, q);
    p.setColor(QPalette::Text, q);
    p.setColor(QPalette::ButtonText, q);
  }
  // A control that sets no colour and whose palette is all inherited keeps
  // it as it is: setting it back would only compare it, role by role, with
  // the inherited palette it already equals.
  if (!sets && p.resolveMask() == 0 && !c->w->testAttribute(Qt::WA_SetPalette)) return;
  c->w->setPalette(p);
}

void UiQ_ApplyDialogColors(UiDlgRec* d) {
  if (!d->w) return;
  QPalette p = d->w->palette();
  if (d->bg != UiColor_Default) p.setColor(QPalette::Window, UiQ_Color(d->bg));
  if (d->fg != UiColor_Default) p.setColor(QPalette::WindowText, UiQ_Color(d->fg));
  d->w->setPalette(p);
  d->w->setAutoFillBackground(true);
  for (UiHandle h : d->ctls) UiQ_ApplyColors(UiQ_CtlByHandle(h));
}

void Ui_SetColors(UiHandle dlg, int id, UiColor background, UiColor text) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return;
  if (c->w && ((background == UiColor_Default && c->bg != UiColor_Default) ||
               (text == UiColor_Default && c->fg != UiColor_Default))) {
    // Back to a default colour: the control inherits its palette again, so
    // the colour set before goes (the dialog's colours are applied anew).
    c->w->setPalette(QPalette());
    if (background == UiColor_Default) c->w->setAutoFillBackground(false);
  }
  c->bg = background;
  c->fg = text;
  UiQ_ApplyColors(c);
}

UiColor Ui_GetBackground(UiHandle dlg, int id) {
  const UiCtlRec* c = UiQ_Ctl(dlg, id);
  return c ? c->bg : UiColor_Default;
}

// ---------------------------------------------------------------------------
// Text, state, font, place
// ---------------------------------------------------------------------------

void Ui_SetText(UiHandle dlg, int id, const std::string& text) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return;
  c->typed = false;
  QString t = UiQ_Str(text);
  QWidget* w = c->w;
  QSignalBlocker b(w);
  switch (c->kind) {
    case UiKind_Button:
    case UiKind_CheckBox:
    case UiKind_Radio:
      static_cast<QAbstractButton*>(w)->setText(t);
      break;
    case UiKind_Edit:
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // The box already shows the text: Qt would lay it out and repaint
        // it all the same (a live screen sets every box on every pass);
        // only the cursor and the selection go where a new text leaves them.
        if (e->text() == t) {
          if (e->hasSelectedText()) e->deselect();
          if (e->cursorPosition() != 0) e->setCursorPosition(0);
          break;
        }
        e->setText(t);
        e->setCursorPosition(0);
      } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        pe->setProperty("uiSetting", true);
        pe->setPlainText(t);
        pe->setProperty("uiSetting", false);
      }
      break;
    case UiKind_Label:
      static_cast<QLabel*>(w)->setText(t);
      break;
    case UiKind_GroupBox:
      static_cast<QGroupBox*>(w)->setTitle(t);
      break;
    case UiKind_Combo: {
      auto* cb = static_cast<QComboBox*>(w);
      if (cb->isEditable()) {
        cb->setEditText(t);
      } else {
        // A drop-down list shows only its entries: the text selects one.
        cb->setCurrentIndex(cb->findText(t, Qt::MatchFixedString));
      }
      break;
    }
    case UiKind_Bitmap: {
      QPixmap pm(t);
      static_cast<QLabel*>(w)->setPixmap(pm);
      break;
    }
    default:
      w->setProperty("uiText", t);
      break;
  }
}

void Ui_SetBitmapData(UiHandle dlg, int id, const uint8_t* data, size_t size) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c || c->kind != UiKind_Bitmap || data == nullptr) return;
  QPixmap pm;
  auto* l = qobject_cast<QLabel*>(c->w.data());
  if (l != nullptr && pm.loadFromData(data, static_cast<uint>(size))) l->setPixmap(pm);
}

bool Ui_EditTyped(UiHandle dlg, int id) {
  const UiCtlRec* c = UiQ_Ctl(dlg, id);
  return c != nullptr && c->kind == UiKind_Edit && c->typed;
}

std::string Ui_GetText(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return {};
  QWidget* w = c->w;
  switch (c->kind) {
    case UiKind_Button:
    case UiKind_CheckBox:
    case UiKind_Radio:
      return UiQ_Std(static_cast<QAbstractButton*>(w)->text());
    case UiKind_Edit:
      if (auto* e = qobject_cast<QLineEdit*>(w)) return UiQ_Std(e->text());
      if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) return UiQ_Std(pe->toPlainText());
      return {};
    case UiKind_Label:
      return UiQ_Std(static_cast<QLabel*>(w)->text());
    case UiKind_GroupBox:
      return UiQ_Std(static_cast<QGroupBox*>(w)->title());
    case UiKind_Combo:
      return UiQ_Std(static_cast<QComboBox*>(w)->currentText());
    case UiKind_List: {
      auto* lw = static_cast<QListWidget*>(w);
      QListWidgetItem* it = lw->currentItem();
      return it && it->isSelected() ? UiQ_Std(it->text()) : std::string();
    }
    default:
      return UiQ_Std(w->property("uiText").toString());
  }
}

void Ui_SetCheck(UiHandle dlg, int id, bool on) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c || (c->kind != UiKind_CheckBox && c->kind != UiKind_Radio)) return;
  auto* b = static_cast<QAbstractButton*>(c->w.data());
  QSignalBlocker bl(b);
  if (c->kind == UiKind_Radio) {
    // Unchecking one radio of an exclusive group needs the group off a moment.
    QButtonGroup* g = b->group();
    if (g && !on) g->setExclusive(false);
    b->setChecked(on);
    if (g && !on) g->setExclusive(true);
  } else {
    b->setChecked(on);
  }
}

bool Ui_GetCheck(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c || (c->kind != UiKind_CheckBox && c->kind != UiKind_Radio)) return false;
  return static_cast<QAbstractButton*>(c->w.data())->isChecked();
}

void Ui_Enable(UiHandle dlg, int id, bool on) {
  if (UiCtlRec* c = UiQ_Ctl(dlg, id)) c->w->setEnabled(on);
}

bool Ui_IsEnabled(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  return c && !c->w->testAttribute(Qt::WA_Disabled);
}

void Ui_Show(UiHandle dlg, int id, bool on) {
  if (UiCtlRec* c = UiQ_Ctl(dlg, id)) c->w->setVisible(on);
}

bool Ui_IsShown(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  // Not hidden, or never shown nor hidden: made off the screen, it shows
  // with its window.
  return c && (!c->w->isHidden() || !c->w->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

void Ui_SetFont(UiHandle dlg, int id, const UiFont& font) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return;
  QFont f = UiQ_MakeFont(font);
  // A window opened at a smaller font to fit the screen shrinks its
  // controls' fonts in the same ratio.
  const UiDlgRec* d = UiQ_Dlg(UiQ_TopDialog(dlg));
  if (d && d->askedFontPx > 0) f.setPixelSize(std::max(1, f.pixelSize() * d->fitFontPx / d->askedFontPx));
  c->w->setFont(f);
  if (auto* t = dynamic_cast<UiTabControl*>(c->w.data())) {
    t->bar->setFont(c->w->font());
    t->refreshStyle();
  }
}

void Ui_Move(UiHandle dlg, int id, int x, int y, int w, int h) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  UiDlgRec* d = UiQ_Dlg(dlg);
  if (!c || !d) return;
  int hh = UiQ_MulDiv(h, d->baseY, 8);
  if (c->kind == UiKind_Combo) hh = c->w->sizeHint().height();
  c->w->setGeometry(UiQ_MulDiv(x, d->baseX, 4), UiQ_MulDiv(y, d->baseY, 8),
                    UiQ_MulDiv(w, d->baseX, 4), hh);
}

void Ui_EditSetPassword(UiHandle dlg, int id, bool on) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return;
  if (auto* e = qobject_cast<QLineEdit*>(c->w.data())) e->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void Ui_EditSetReadOnly(UiHandle dlg, int id, bool on) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return;
  if (auto* e = qobject_cast<QLineEdit*>(c->w.data())) e->setReadOnly(on);
}

bool Ui_EditIsReadOnly(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return false;
  auto* e = qobject_cast<QLineEdit*>(c->w.data());
  return e != nullptr && e->isReadOnly();
}

void Ui_EditSetSel(UiHandle dlg, int id, int start, int end) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return;
  if (auto* e = qobject_cast<QLineEdit*>(c->w.data())) {
    int n = static_cast<int>(e->text().size());
    int a = std::clamp(start, 0, n), b = end < 0 ? n : std::clamp(end, 0, n);
    e->setSelection(a, b - a);
  } else if (auto* pe = qobject_cast<QPlainTextEdit*>(c->w.data())) {
    QTextCursor cur = pe->textCursor();
    int n = static_cast<int>(pe->toPlainText().size());
    cur.setPosition(std::clamp(start, 0, n));
    cur.setPosition(end < 0 ? n : std::clamp(end, 0, n), QTextCursor::KeepAnchor);
    pe->setTextCursor(cur);
  }
}

void Ui_EditAppendLine(UiHandle dlg, int id, const std::string& line) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return;
  if (auto* pe = qobject_cast<QPlainTextEdit*>(c->w.data())) {
    pe->setProperty("uiSetting", true);
    pe->appendPlainText(UiQ_Str(line));
    pe->setProperty("uiSetting", false);
    pe->verticalScrollBar()->setValue(pe->verticalScrollBar()->maximum());
  } else if (auto* e = qobject_cast<QLineEdit*>(c->w.data())) {
    QSignalBlocker b(e);
    e->setText(e->text() + UiQ_Str(line));
  }
}

// ---------------------------------------------------------------------------
// Combo boxes and list boxes
// ---------------------------------------------------------------------------

namespace {
QComboBox* UiQ_Combo(UiCtlRec* c) {
  return c && c->kind == UiKind_Combo ? static_cast<QComboBox*>(c->w.data()) : nullptr;
}
QListWidget* UiQ_ListRaw(UiCtlRec* c) {
  return c && c->kind == UiKind_List ? static_cast<QListWidget*>(c->w.data()) : nullptr;
}
// A list box with its pending entries in the view: every operation but
// adding at the end sees the whole list.
QListWidget* UiQ_ListW(UiCtlRec* c) {
  UiQ_ListFlush(c);
  return UiQ_ListRaw(c);
}
// Where a text goes in a sorted list: after every entry that is not greater
// (case-insensitive, as the platform's sorted lists compare).
int UiQ_SortedPlace(const QStringList& items, const QString& t) {
  int i = 0;
  while (i < items.size() && QString::compare(items[i], t, Qt::CaseInsensitive) <= 0) ++i;
  return i;
}
QStringList UiQ_Items(UiCtlRec* c) {
  QStringList out;
  if (QComboBox* cb = UiQ_Combo(c))
    for (int i = 0; i < cb->count(); ++i) out << cb->itemText(i);
  if (QListWidget* lw = UiQ_ListW(c))
    for (int i = 0; i < lw->count(); ++i) out << lw->item(i)->text();
  return out;
}
}  // namespace

// A list box lays its entries out in cells of one size: the widest entry's
// width and an entry's height. The view then places a long list without
// measuring every entry again at each change (a trace adds thousands), and
// its horizontal scroll still reaches every entry. Entries added at the end
// wait in the control's record and go into the view together, at most
// kUiListBatchMs after the first of them (at once when anything else reads
// or changes the list): one insertion, one widening and one layout for all
// the entries a live loop added meanwhile (a trace adds a hundred a
// second). Only the new entries are measured, and of those only the ones
// that may be wider than the widest so far (the sum of their characters'
// advances says which). When the list already reaches below its view and
// the new entries leave the cells as wide as they were, the view shows
// what it showed: it is laid out again without being repainted, and the
// scroll bar repaints only if its handle moved (UiListScrollBar).
//
// The view's layout places every entry, so its cost grows with the list.
// Entries that would change nothing the list shows wait on past the batch
// time: none is wider than the cells, they fall below the view, and the
// scroll bar stays as drawn (the view at the top, the handle at its
// shortest). They go into the view when the list is read or changed, when
// the user acts on it (UiListUseFilter) or when a later batch would show
// (a wider entry). A trace that nobody scrolls then costs the same at its
// ten-thousandth entry as at its first.
namespace {
constexpr int kUiListBatchMs = 40;
std::set<UiHandle> gUiListsPending;

// The most a text can measure in a list box's cell, from the advances of its
// characters in the list's font (a tab as a whole tab stop), the text's
// margins and room for kerning; the table of advances is kept per control.
int UiQ_ListWidthBound(UiCtlRec* c, QListWidget* lw, const QString& text) {
  const QFont& font = lw->font();
  if (c->listAdvancePx.empty() || c->listAdvanceFont != font) {
    const QFontMetricsF fm(font);
    c->listAdvancePx.resize(256);
    for (int ch = 0; ch < 256; ++ch) c->listAdvancePx[static_cast<size_t>(ch)] = fm.horizontalAdvance(QChar(ch));
    c->listAdvanceFont = font;
  }
  const qreal tab = QTextOption().tabStopDistance();
  qreal sum = 0;
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u == u'\t') sum += tab;
    else if (u < 256) sum += c->listAdvancePx[u];
    else sum += QFontMetricsF(font).horizontalAdvance(ch);
  }
  const int margins = 2 * (lw->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lw) + 1);
  return static_cast<int>(std::ceil(sum + sum / 16)) + margins + 4;
}

// Measures entries first..end-1 and widens the cells to the widest; true
// when the cells changed.
bool UiQ_ListWiden(UiCtlRec* c, QListWidget* lw, int first, int end) {
  QStyleOptionViewItem o;
  o.initFrom(lw);
  o.font = lw->font();
  QSize grid = lw->gridSize();
  int width = c->listWidthPx;
  for (int i = first; i < end; ++i) {
    if (grid.isValid() && UiQ_ListWidthBound(c, lw, lw->item(i)->text()) <= width) continue;
    const QSize natural = lw->itemDelegate()->sizeHint(o, lw->model()->index(i, 0));
    if (natural.width() <= width && grid.isValid()) continue;
    width = std::max(width, natural.width());
    grid = QSize(width, natural.height());
  }
  c->listWidthPx = width;
  if (grid == lw->gridSize()) return false;
  lw->setGridSize(grid);
  return true;
}

// True when the rows of a list holding rows entries, laid out, reach below
// its view and an entry after them is out of sight (it lies at or below the
// view's bottom edge): the cells' height places every row.
bool UiQ_ListEndsBelowView(QListWidget* lw, int rows) {
  const int h = lw->gridSize().height();
  if (h <= 0) return false;
  const int value = lw->verticalScrollBar()->value();
  const int offset = lw->verticalScrollMode() == QAbstractItemView::ScrollPerItem ? value * h : value;
  const int view = lw->viewport()->height();
  return rows * h > view && rows * h - offset >= view;
}

// Lays the list out while its view takes no repaint. The view's own
// updates-disabled flag is set and cleared around the layout (the view has
// no child widgets): setUpdatesEnabled(true) would repaint the whole view,
// which is what this avoids.
void UiQ_ListLayOutUnseen(QListWidget* lw) {
  QWidget* view = lw->viewport();
  if (!view->updatesEnabled()) return lw->doItemsLayout();
  view->setAttribute(Qt::WA_UpdatesDisabled, true);
  lw->doItemsLayout();
  view->setAttribute(Qt::WA_UpdatesDisabled, false);
}

// True when the entries waiting would change nothing the list shows (the
// rule above).
bool UiQ_ListWaitingUnseen(UiCtlRec* c) {
  auto* lw = static_cast<UiListBox*>(UiQ_ListRaw(c));
  if (!lw || c->listPending.isEmpty() || c->listPendingWider) return false;
  lw->executeDelayedItemsLayout();
  const auto* bar = static_cast<const UiListScrollBar*>(lw->verticalScrollBar());
  return bar->value() == bar->minimum() && UiQ_ListEndsBelowView(lw, lw->count()) && bar->SameWithLongerRange();
}

// The batch time of list c's first waiting entry has passed.
void UiQ_ListBatchDue(UiCtlRec* c) {
  if (!c) return;
  c->listBatchDue = false;
  if (!UiQ_ListWaitingUnseen(c)) UiQ_ListFlush(c);
}
}  // namespace

void UiQ_ListFlushAll() {
  const std::set<UiHandle> pending = std::move(gUiListsPending);
  gUiListsPending.clear();
  for (UiHandle h : pending) UiQ_ListFlush(UiQ_CtlByHandle(h));
}

void UiQ_ListFlush(UiCtlRec* c) {
  if (!c || c->listPending.isEmpty()) return;
  gUiListsPending.erase(c->h);
  QStringList rows;
  rows.swap(c->listPending);
  c->listPendingWider = false;
  QListWidget* lw = UiQ_ListRaw(c);
  if (!lw) return;
  QSignalBlocker b(lw);
  // A layout still to come repaints what its change needs; it runs first.
  static_cast<UiListBox*>(lw)->executeDelayedItemsLayout();
  const int first = lw->count();
  const bool unseen = UiQ_ListEndsBelowView(lw, first);
  lw->insertItems(first, rows);
  if (!UiQ_ListWiden(c, lw, first, lw->count()) && unseen) UiQ_ListLayOutUnseen(lw);
}

int Ui_ListInsert(UiHandle dlg, int id, int index, const std::string& text) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return -1;
  QString t = UiQ_Str(text);
  QSignalBlocker b(c->w);
  if (QComboBox* cb = UiQ_Combo(c)) {
    int at = (index < 0 || index > cb->count()) ? cb->count() : index;
    bool wasEmpty = cb->count() == 0;
    cb->insertItem(at, t);
    if (wasEmpty && !cb->isEditable()) cb->setCurrentIndex(-1);  // nothing chosen yet
    return at;
  }
  if (QListWidget* lw = UiQ_ListRaw(c)) {
    const int count = lw->count() + static_cast<int>(c->listPending.size());
    if (index < 0 || index >= count) {
      if (c->listPending.isEmpty()) gUiListsPending.insert(c->h);
      if (!c->listPendingWider && (!lw->gridSize().isValid() || UiQ_ListWidthBound(c, lw, t) > c->listWidthPx))
        c->listPendingWider = true;
      c->listPending.append(t);
      if (!c->listBatchDue) {
        c->listBatchDue = true;
        const UiHandle h = c->h;
        QTimer::singleShot(kUiListBatchMs, lw, [h] { UiQ_ListBatchDue(UiQ_CtlByHandle(h)); });
      }
      return count;
    }
    UiQ_ListFlush(c);
    lw->insertItem(index, t);
    UiQ_ListWiden(c, lw, index, index + 1);
    return index;
  }
  return -1;
}

int Ui_ListAdd(UiHandle dlg, int id, const std::string& text) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return -1;
  int at = -1;
  if (c->style & UiS_Sort) at = UiQ_SortedPlace(UiQ_Items(c), UiQ_Str(text));
  return Ui_ListInsert(dlg, id, at, text);
}

void Ui_ListDelete(UiHandle dlg, int id, int index) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return;
  QSignalBlocker b(c->w);
  if (QComboBox* cb = UiQ_Combo(c)) {
    if (index >= 0 && index < cb->count()) cb->removeItem(index);
  } else if (QListWidget* lw = UiQ_ListW(c)) {
    if (index >= 0 && index < lw->count()) delete lw->takeItem(index);
  }
}

void Ui_ListClear(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return;
  QSignalBlocker b(c->w);
  if (QComboBox* cb = UiQ_Combo(c)) {
    cb->clear();
    if (cb->isEditable()) cb->setEditText(QString());
  } else if (QListWidget* lw = UiQ_ListRaw(c)) {
    c->listPending.clear();
    c->listPendingWider = false;
    gUiListsPending.erase(c->h);
    lw->clear();
    c->listWidthPx = 0;
    lw->setGridSize(QSize());
  }
}

int Ui_ListCount(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (QComboBox* cb = UiQ_Combo(c)) return cb->count();
  if (QListWidget* lw = UiQ_ListW(c)) return lw->count();
  return 0;
}

std::string Ui_ListText(UiHandle dlg, int id, int index) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (QComboBox* cb = UiQ_Combo(c))
    return index >= 0 && index < cb->count() ? UiQ_Std(cb->itemText(index)) : std::string();
  if (QListWidget* lw = UiQ_ListW(c))
    return index >= 0 && index < lw->count() ? UiQ_Std(lw->item(index)->text()) : std::string();
  return {};
}

void Ui_ListSelect(UiHandle dlg, int id, int index) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return;
  QSignalBlocker b(c->w);
  if (QComboBox* cb = UiQ_Combo(c)) {
    cb->setCurrentIndex(index >= 0 && index < cb->count() ? index : -1);
  } else if (QListWidget* lw = UiQ_ListW(c)) {
    lw->clearSelection();
    if (index >= 0 && index < lw->count()) {
      lw->setCurrentRow(index);
      lw->item(index)->setSelected(true);
      lw->scrollToItem(lw->item(index));
    } else {
      lw->setCurrentRow(-1);
    }
  }
}

int Ui_ListSelected(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (QComboBox* cb = UiQ_Combo(c)) return cb->currentIndex();
  if (QListWidget* lw = UiQ_ListW(c)) {
    int r = lw->currentRow();
    return r >= 0 && lw->item(r)->isSelected() ? r : -1;
  }
  return -1;
}

int Ui_ListFindPrefix(UiHandle dlg, int id, const std::string& prefix, int start) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c) return -1;
  QStringList items = UiQ_Items(c);
  int n = static_cast<int>(items.size());
  if (n == 0) return -1;
  QString p = UiQ_Str(prefix);
  int from = (start < 0 || start >= n) ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    int i = (from + k) % n;
    if (items[i].startsWith(p, Qt::CaseInsensitive)) return i;
  }
  return -1;
}

void Ui_ListSetSelected(UiHandle dlg, int id, int index, bool on) {
  QListWidget* lw = UiQ_ListW(UiQ_Ctl(dlg, id));
  if (!lw) return;
  QSignalBlocker b(lw);
  if (index < 0) {
    for (int i = 0; i < lw->count(); ++i) lw->item(i)->setSelected(on);
  } else if (index < lw->count()) {
    lw->item(index)->setSelected(on);
  }
}

bool Ui_ListIsSelected(UiHandle dlg, int id, int index) {
  QListWidget* lw = UiQ_ListW(UiQ_Ctl(dlg, id));
  return lw && index >= 0 && index < lw->count() && lw->item(index)->isSelected();
}

void Ui_ListEnsureVisible(UiHandle dlg, int id, int index) {
  QListWidget* lw = UiQ_ListW(UiQ_Ctl(dlg, id));
  if (lw && index >= 0 && index < lw->count()) lw->scrollToItem(lw->item(index));
}

bool Ui_ListEntryVisible(UiHandle dlg, int id, int index) {
  QListWidget* lw = UiQ_ListW(UiQ_Ctl(dlg, id));
  if (!lw || index < 0 || index >= lw->count()) return false;
  const QRect r = lw->visualItemRect(lw->item(index));
  return r.isValid() && lw->viewport()->rect().contains(r);
}

void Ui_ListSetTabStops(UiHandle dlg, int id, const std::vector<int>& stopsDu) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  UiDlgRec* d = UiQ_Dlg(dlg);
  QListWidget* lw = UiQ_ListW(c);
  if (!lw || !d) return;
  c->tabStopsDu = stopsDu;
  std::vector<int> px;
  for (int s : stopsDu) px.push_back(UiQ_MulDiv(s, d->baseX, 4));
  lw->setItemDelegate(new UiTabStopDelegate(lw, px));
}

void Ui_ComboSetExtendedUi(UiHandle dlg, int id, bool on) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!UiQ_Combo(c)) return;
  if (on)
    c->style |= UiS_ExtendedUi;
  else
    c->style &= ~UiS_ExtendedUi;
}

void Ui_ComboSetVisibleItems(UiHandle dlg, int id, int count) {
  if (QComboBox* cb = UiQ_Combo(UiQ_Ctl(dlg, id))) cb->setMaxVisibleItems(std::max(1, count));
}

// ---------------------------------------------------------------------------
// Tab controls
// ---------------------------------------------------------------------------

namespace {
UiTabControl* UiQ_Tab(UiCtlRec* c) {
  return c && c->kind == UiKind_Tab ? static_cast<UiTabControl*>(c->w.data()) : nullptr;
}
}  // namespace

int Ui_TabAdd(UiHandle dlg, int id, const std::string& text) {
  UiTabControl* t = UiQ_Tab(UiQ_Ctl(dlg, id));
  if (!t) return -1;
  QSignalBlocker b(t->bar);
  int i = t->bar->addTab(UiQ_Str(text));
  t->refreshStyle();
  return i;
}

void Ui_TabSetText(UiHandle dlg, int id, int index, const std::string& text) {
  UiTabControl* t = UiQ_Tab(UiQ_Ctl(dlg, id));
  if (t && index >= 0 && index < t->bar->count()) {
    t->bar->setTabText(index, UiQ_Str(text));
    t->refreshStyle();
  }
}

std::string Ui_TabText(UiHandle dlg, int id, int index) {
  UiTabControl* t = UiQ_Tab(UiQ_Ctl(dlg, id));
  return t && index >= 0 && index < t->bar->count() ? UiQ_Std(t->bar->tabText(index)) : std::string();
}

void Ui_TabSetTip(UiHandle dlg, int id, int index, const std::string& tip) {
  UiTabControl* t = UiQ_Tab(UiQ_Ctl(dlg, id));
  if (t && index >= 0 && index < t->bar->count()) t->bar->setTabToolTip(index, UiQ_Str(tip));
}

int Ui_TabCount(UiHandle dlg, int id) {
  UiTabControl* t = UiQ_Tab(UiQ_Ctl(dlg, id));
  return t ? t->bar->count() : 0;
}

void Ui_TabSelect(UiHandle dlg, int id, int index) {
  UiTabControl* t = UiQ_Tab(UiQ_Ctl(dlg, id));
  if (!t || index < 0 || index >= t->bar->count()) return;
  QSignalBlocker b(t->bar);
  t->bar->setCurrentIndex(index);
}

int Ui_TabSelected(UiHandle dlg, int id) {
  UiTabControl* t = UiQ_Tab(UiQ_Ctl(dlg, id));
  return t ? t->bar->currentIndex() : -1;
}

void Ui_TabSetPadding(UiHandle dlg, int id, int px, int py) {
  UiTabControl* t = UiQ_Tab(UiQ_Ctl(dlg, id));
  if (!t) return;
  t->padX = std::max(0, px);
  t->padY = std::max(0, py);
  t->refreshStyle();
}

UiRect Ui_TabHeaderRect(UiHandle dlg, int id, int index) {
  UiTabControl* t = UiQ_Tab(UiQ_Ctl(dlg, id));
  if (!t || index < 0 || index >= t->bar->count()) return {};
  t->layoutParts();
  QRect r = t->bar->tabRect(index).translated(t->bar->pos());
  return UiRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// ---------------------------------------------------------------------------
// Progress bars
// ---------------------------------------------------------------------------

namespace {
QProgressBar* UiQ_Prog(UiCtlRec* c) {
  return c && c->kind == UiKind_Progress ? static_cast<QProgressBar*>(c->w.data()) : nullptr;
}
}  // namespace

void Ui_ProgressSetRange(UiHandle dlg, int id, int low, int high) {
  if (QProgressBar* p = UiQ_Prog(UiQ_Ctl(dlg, id))) p->setRange(low, std::max(low, high));
}

void Ui_ProgressSetPos(UiHandle dlg, int id, int pos) {
  if (QProgressBar* p = UiQ_Prog(UiQ_Ctl(dlg, id)))
    p->setValue(std::clamp(pos, p->minimum(), p->maximum()));
}

int Ui_ProgressPos(UiHandle dlg, int id) {
  QProgressBar* p = UiQ_Prog(UiQ_Ctl(dlg, id));
  return p ? std::max(p->value(), p->minimum()) : 0;
}

void Ui_ProgressSetStep(UiHandle dlg, int id, int step) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (UiQ_Prog(c)) c->progressStep = step;
}

void Ui_ProgressStep(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  QProgressBar* p = UiQ_Prog(c);
  if (!p) return;
  int v = std::max(p->value(), p->minimum()) + c->progressStep;
  if (v > p->maximum()) v = p->minimum() + (v - p->maximum());  // wraps, as the platform's bar
  p->setValue(std::clamp(v, p->minimum(), p->maximum()));
}
