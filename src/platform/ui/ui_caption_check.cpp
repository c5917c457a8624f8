// The harness's caption check (ui_test_harness.h): finds the captions that
// do not fit their controls, measured with the controls' own fonts and the
// room the style gives their text.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>

#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_test_harness.h"

namespace {

std::vector<UiTestCutCaption> gCut;
std::set<std::tuple<std::string, int, std::string>> gSeen;  // reported this test
std::set<int> gAllowed;                                      // UiTest_AllowCut

void WriteToStderr(const UiTestCutCaption& c) {
  std::fprintf(stderr, "%s: %s\n", c.defaultSize ? "cut caption" : "note, cut caption", c.Describe().c_str());
}
UiTestCaptionReporter gReporter = WriteToStderr;

QString Shown(const QString& s) { return UiQ_ShownCaption(s); }

QString TrimEnd(QString s) {
  while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
  return s;
}

// Text measurements, kept for the process: the check runs at every step of
// every test and measures the same captions in the same fonts again and
// again. A measurement depends only on the font (its key, hinting and
// resolution), the text and the room it wraps in.
// The controls measured one after another mostly share a font, and each is
// measured more than once: the key of the last font is kept (two fonts that
// compare equal have the same key; the resolution is compared apart). It is
// never destroyed, so that no font outlives Qt's font caches at the exit.
QString CaptionFontKey(const QFont& f) {
  struct Last {
    QFont font;
    qreal dpi = -1;
    QString key;
  };
  static Last* last = new Last;
  const qreal dpi = QFontMetricsF(f).fontDpi();
  if (dpi == last->dpi && f == last->font) return last->key;
  last->key = f.key() + QLatin1Char('/') + QString::number(f.hintingPreference()) + QLatin1Char('/') +
              QString::number(dpi);
  last->font = f;
  last->dpi = dpi;
  return last->key;
}

QHash<QString, int> gCaptionAdvances;
QHash<QString, QRect> gCaptionWraps;
QHash<QString, int> gCaptionWidestWords;

int CaptionAdvance(const QFont& f, const QString& fontKey, const QString& s) {
  const QString key = fontKey + QChar(0) + s;
  auto it = gCaptionAdvances.constFind(key);
  if (it != gCaptionAdvances.constEnd()) return *it;
  const int w = QFontMetrics(f).horizontalAdvance(s);
  gCaptionAdvances.insert(key, w);
  return w;
}

int WidestLine(const QFont& f, const QString& s) {
  const QString fontKey = CaptionFontKey(f);
  int w = 0;
  for (const QString& line : s.split(QLatin1Char('\n'))) w = std::max(w, CaptionAdvance(f, fontKey, line));
  return w;
}

// The widest of a text's words.
int CaptionWidestWord(const QFont& f, const QString& s) {
  const QString key = CaptionFontKey(f) + QChar(0) + s;
  auto it = gCaptionWidestWords.constFind(key);
  if (it != gCaptionWidestWords.constEnd()) return *it;
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  const QFontMetrics fm(f);
  int word = 0;
  for (const QString& w : s.split(spaces, Qt::SkipEmptyParts)) word = std::max(word, fm.horizontalAdvance(w));
  gCaptionWidestWords.insert(key, word);
  return word;
}

// The rectangle a text takes wrapped at words into `room` pixels.
QRect CaptionWrapRect(const QFont& f, int room, const QString& s) {
  const QString key = CaptionFontKey(f) + QChar(0) + QString::number(room) + QChar(0) + s;
  auto it = gCaptionWraps.constFind(key);
  if (it != gCaptionWraps.constEnd()) return *it;
  const QRect r =
      QFontMetrics(f).boundingRect(QRect(0, 0, std::max(1, room), 1 << 20), Qt::TextWordWrap | Qt::AlignLeft, s);
  gCaptionWraps.insert(key, r);
  return r;
}

std::string Px(int need, int have) {
  return "needs " + std::to_string(need) + " px, has " + std::to_string(have) + " px";
}

// Why a caption wrapped at words into `room` (the control's width for its
// text, its height) is cut, "" when it fits: a word wider than the room, or
// more lines than its height holds (a line counts when all but its
// descenders show).
std::string WrapCut(const QFont& f, const QString& text, QSize room) {
  const int word = CaptionWidestWord(f, text);
  if (word > room.width()) return "a word " + Px(word, room.width());
  const QFontMetrics fm(f);
  const QRect br = CaptionWrapRect(f, room.width(), text);
  const int step = std::max(1, fm.lineSpacing());
  const int lines = std::max(1, (br.height() + step / 2) / step);
  const int fit = std::max(1, (room.height() + fm.descent()) / step);
  if (lines > fit) return "wraps to " + std::to_string(lines) + " lines, room for " + std::to_string(fit);
  return {};
}

// Why a label's caption is cut, "" when it fits.
std::string LabelCut(QLabel* l, uint32_t style) {
  const Qt::Alignment a = l->alignment();
  QString text = l->text();
  if (a & Qt::AlignLeft) text = TrimEnd(text);
  if (text.trimmed().isEmpty()) return {};
  const QFontMetrics fm(l->font());
  const QRect cr = l->contentsRect();
  // A framed label keeps half an "x" free on its aligned side.
  const int indent = (l->frameWidth() > 0 && !(a & Qt::AlignHCenter)) ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
  const int room = cr.width() - indent;
  if (!l->wordWrap() || (style & UiS_VCenter)) {
    const int need = WidestLine(l->font(), text);
    return need > room ? Px(need, room) : std::string();
  }
  return WrapCut(l->font(), text, QSize(room, cr.height()));
}

std::string ButtonCut(QAbstractButton* b, UiKind kind, uint32_t style) {
  const QString text = Shown(b->text());
  if (text.trimmed().isEmpty()) return {};
  if (kind == UiKind_CheckBox && (style & UiS_MultiLine))
    return WrapCut(b->font(), TrimEnd(text), UiQ_WrapCheckRoom(b, b->text()).size());
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.rect = b->rect();
  opt.text = b->text();
  QStyle::SubElement part = kind == UiKind_CheckBox ? QStyle::SE_CheckBoxContents
                            : kind == UiKind_Radio  ? QStyle::SE_RadioButtonContents
                                                    : QStyle::SE_PushButtonContents;
  const int room = b->style()->subElementRect(part, &opt, b).width();
  const int need = WidestLine(b->font(), kind == UiKind_Button ? text : TrimEnd(text));
  return need > room ? Px(need, room) : std::string();
}

std::string GroupCut(QGroupBox* g) {
  if (g->title().trimmed().isEmpty()) return {};
  QStyleOptionGroupBox opt;
  opt.initFrom(g);
  opt.rect = g->rect();
  opt.text = g->title();
  opt.textAlignment = Qt::Alignment(g->alignment());
  opt.lineWidth = 1;
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
  const int room = g->width() - std::max(0, label.left());
  return label.right() >= g->width() ? Px(label.width(), room) : std::string();
}

// A value box (read-only, its text right-aligned or centred: a value the
// screen shows) holds its whole text in the room inside its frame and text
// margins. A box the user types into scrolls its text with the cursor, and
// a left-aligned one holds free text (comments, names) of any length.
std::string EditCut(QLineEdit* e) {
  if (e->echoMode() != QLineEdit::Normal || !e->isReadOnly() || (e->alignment() & Qt::AlignLeft)) return {};
  const QString text = e->text();
  if (text.trimmed().isEmpty()) return {};
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.rect = e->rect();
  opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  opt.midLineWidth = 0;
  opt.state |= QStyle::State_Sunken;
  const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
  const QMargins tm = e->textMargins();
  constexpr int kLineEditMargin = 2;  // QLineEdit's own space on each side of its text
  const int room = contents.width() - tm.left() - tm.right() - 2 * kLineEditMargin;
  const int need = CaptionAdvance(e->font(), CaptionFontKey(e->font()), text);
  return need > room ? Px(need, room) : std::string();
}

// Where a caption's text lies across its control, in the control's parent:
// [left, right) in pixels; false when the control shows no text.
bool TextSpan(UiCtlRec* c, int& left, int& right) {
  QWidget* w = c->w;
  if (auto* l = qobject_cast<QLabel*>(w)) {
    const Qt::Alignment a = l->alignment();
    const QString text = (a & Qt::AlignLeft) ? TrimEnd(l->text()) : l->text();
    if (text.trimmed().isEmpty()) return false;
    const QFontMetrics fm(l->font());
    const QRect cr = l->contentsRect();
    const int indent = (l->frameWidth() > 0 && !(a & Qt::AlignHCenter)) ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const int room = cr.width() - indent;
    int need = WidestLine(l->font(), text);
    if (l->wordWrap() && !(c->style & UiS_VCenter) && need > room)
      need = CaptionWrapRect(l->font(), room, text).width();
    const int x0 = w->x() + cr.x();
    left = (a & Qt::AlignRight) ? x0 + cr.width() - indent - need
           : (a & Qt::AlignHCenter) ? x0 + (cr.width() - need) / 2
                                    : x0 + indent;
    right = left + need;
    return true;
  }
  if (c->kind == UiKind_CheckBox || c->kind == UiKind_Radio) {
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b) return false;
    const QString text = TrimEnd(Shown(b->text()));
    if (text.trimmed().isEmpty()) return false;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.rect = b->rect();
    opt.text = b->text();
    const QRect r = b->style()->subElementRect(
        c->kind == UiKind_CheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
    left = w->x() + r.x();
    int need = WidestLine(b->font(), text);
    if (c->kind == UiKind_CheckBox && (c->style & UiS_MultiLine) && need > r.width())
      need = CaptionWrapRect(b->font(), r.width(), text).width();
    right = left + need;
    return true;
  }
  return false;
}

// A caption that lies in an etched frame or group box (its control starts
// inside it, or reaches into it from a side at a height within it) keeps a
// pixel clear of the frame's side lines: its text neither crosses nor
// touches them.
std::string FrameCut(UiCtlRec* c, const std::vector<UiCtlRec*>& frames) {
  int left = 0, right = 0;
  if (!TextSpan(c, left, right)) return {};
  const QRect g = c->w->geometry();
  for (UiCtlRec* f : frames) {
    if (f == c || f->w->parentWidget() != c->w->parentWidget()) continue;
    const QRect fr = f->w->geometry();
    const int line = f->kind == UiKind_Frame ? std::max(1, static_cast<QFrame*>(f->w.data())->frameWidth()) : 1;
    const QRect inside = fr.adjusted(line, line, -line, -line);
    const bool startsInside = inside.contains(g.topLeft() + QPoint(1, 1)) && inside.contains(QPoint(g.x() + 1, g.center().y()));
    const bool reachesIn = g.center().y() > inside.top() && g.center().y() < inside.bottom() &&
                           ((g.left() < inside.left() && g.right() > inside.left() + 1) ||
                            (g.left() < inside.right() - 1 && g.right() > inside.right()));
    if (!startsInside && !reachesIn) continue;
    // The side lines' columns, [from, to).
    const int sides[2][2] = {{fr.x(), inside.x()}, {inside.x() + inside.width(), fr.x() + fr.width()}};
    for (const auto& s : sides) {
      if (right <= s[0] - 1 || left >= s[1] + 1) continue;
      char id_[16];
      std::snprintf(id_, sizeof id_, "0x%X", static_cast<unsigned>(f->id));
      return "runs into frame " + std::string(id_) + ": its text lies from " + std::to_string(left) + " to " +
             std::to_string(right) + " px, the frame's line from " + std::to_string(s[0]) + " to " + std::to_string(s[1]) +
             " px";
    }
  }
  return {};
}

std::string CutOf(UiCtlRec* c, const std::vector<UiCtlRec*>& frames) {
  if (gAllowed.count(c->id)) return {};
  QWidget* w = c->w;
  if (std::string over = FrameCut(c, frames); !over.empty()) {
    std::string own;
    switch (c->kind) {
      case UiKind_Label:
        if (auto* l = qobject_cast<QLabel*>(w)) own = LabelCut(l, c->style);
        break;
      case UiKind_CheckBox:
      case UiKind_Radio:
        if (auto* b = qobject_cast<QAbstractButton*>(w)) own = ButtonCut(b, c->kind, c->style);
        break;
      default:
        break;
    }
    return own.empty() ? over : own;
  }
  switch (c->kind) {
    case UiKind_Edit:
      if (auto* e = qobject_cast<QLineEdit*>(w)) return EditCut(e);
      break;
    case UiKind_Label:
      if (auto* l = qobject_cast<QLabel*>(w)) return LabelCut(l, c->style);
      break;
    case UiKind_Button:
    case UiKind_CheckBox:
    case UiKind_Radio:
      if (auto* b = qobject_cast<QAbstractButton*>(w)) return ButtonCut(b, c->kind, c->style);
      break;
    case UiKind_GroupBox:
      if (auto* g = qobject_cast<QGroupBox*>(w)) return GroupCut(g);
      break;
    default:
      break;
  }
  return {};
}

QString CaptionOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  return {};
}

int CheckOne(UiDlgRec* d, QWidget* top) {
  int found = 0;
  std::vector<UiCtlRec*> frames;
  for (UiHandle ch : d->ctls) {
    UiCtlRec* c = UiQ_CtlByHandle(ch);
    if (c && c->w && (c->kind == UiKind_Frame || c->kind == UiKind_GroupBox) && c->w->isVisibleTo(top))
      frames.push_back(c);
  }
  for (UiHandle ch : d->ctls) {
    UiCtlRec* c = UiQ_CtlByHandle(ch);
    if (!c || !c->w || !c->w->isVisibleTo(top)) continue;
    const std::string why = CutOf(c, frames);
    if (why.empty()) continue;
    UiTestCutCaption cut;
    cut.dialog = Ui_Caption(UiQ_TopDialog(d->h));
    cut.id = c->id;
    cut.text = UiQ_Std(CaptionOf(c->w));
    cut.why = why;
    cut.defaultSize = d->defaultFont;
    if (!gSeen.insert({cut.dialog, cut.id, cut.text}).second) continue;
    gCut.push_back(cut);
    ++found;
    if (gReporter) gReporter(cut);
  }
  return found;
}

}  // namespace

std::string UiTestCutCaption::Describe() const {
  char id_[16];
  std::snprintf(id_, sizeof id_, "0x%X", static_cast<unsigned>(id));
  return "\"" + text + "\" (control " + id_ + " on \"" + dialog + "\"" + (defaultSize ? "" : ", another screen size") +
         ") " + why;
}

UiTestCaptionReporter UiTest_SetCaptionReporter(UiTestCaptionReporter reporter) {
  UiTestCaptionReporter old = gReporter;
  gReporter = reporter;
  return old;
}

int UiTest_CheckCaptions(UiHandle dlg) {
  const UiHandle top = UiQ_TopDialog(dlg ? dlg : UiTest_ActiveDialog());
  UiDlgRec* t = UiQ_Dlg(top);
  if (!t || !t->w) return 0;
  int found = CheckOne(t, t->w);
  // Its pages: the visible child dialogs inside it.
  for (auto& [h, rec] : gUiDialogs)
    if (h != top && (rec->style & UiD_Child) && rec->w && UiQ_TopDialog(h) == top && rec->w->isVisibleTo(t->w))
      found += CheckOne(rec.get(), t->w);
  return found;
}

const std::vector<UiTestCutCaption>& UiTest_CutCaptions() { return gCut; }

void UiQ_TestCheckCaptions(UiHandle dlg) { UiTest_CheckCaptions(dlg); }

void UiTest_AllowCut(int id) { gAllowed.insert(id); }

void UiQ_TestResetCaptions() {
  gCut.clear();
  gSeen.clear();
  gAllowed.clear();
}
