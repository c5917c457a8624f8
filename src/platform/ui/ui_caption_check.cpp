// The harness's caption check (ui_test_harness.h): finds the captions that
// do not fit their controls, measured with the controls' own fonts and the
// room the style gives their text.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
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

// A button's caption as drawn: "&&" shows "&", a single "&" marks a mnemonic.
QString Shown(const QString& s) {
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == u'&' && i + 1 < s.size()) ++i;
    out += s[i];
  }
  return out;
}

QString TrimEnd(QString s) {
  while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
  return s;
}

int WidestLine(const QFontMetrics& fm, const QString& s) {
  int w = 0;
  for (const QString& line : s.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

std::string Px(int need, int have) {
  return "needs " + std::to_string(need) + " px, has " + std::to_string(have) + " px";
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
    const int need = WidestLine(fm, text);
    return need > room ? Px(need, room) : std::string();
  }
  int word = 0;
  for (const QString& w : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    word = std::max(word, fm.horizontalAdvance(w));
  if (word > room) return "a word " + Px(word, room);
  const QRect br = fm.boundingRect(QRect(0, 0, std::max(1, room), 1 << 20), Qt::TextWordWrap | Qt::AlignLeft, text);
  const int step = std::max(1, fm.lineSpacing());
  const int lines = std::max(1, (br.height() + step / 2) / step);
  const int fit = std::max(1, (cr.height() + fm.descent()) / step);
  if (lines > fit)
    return "wraps to " + std::to_string(lines) + " lines, room for " + std::to_string(fit);
  return {};
}

std::string ButtonCut(QAbstractButton* b, UiKind kind) {
  const QString text = Shown(b->text());
  if (text.trimmed().isEmpty()) return {};
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.rect = b->rect();
  opt.text = b->text();
  QStyle::SubElement part = kind == UiKind_CheckBox ? QStyle::SE_CheckBoxContents
                            : kind == UiKind_Radio  ? QStyle::SE_RadioButtonContents
                                                    : QStyle::SE_PushButtonContents;
  const int room = b->style()->subElementRect(part, &opt, b).width();
  const int need = WidestLine(QFontMetrics(b->font()), kind == UiKind_Button ? text : TrimEnd(text));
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

std::string CutOf(UiCtlRec* c) {
  if (gAllowed.count(c->id)) return {};
  QWidget* w = c->w;
  switch (c->kind) {
    case UiKind_Label:
      if (auto* l = qobject_cast<QLabel*>(w)) return LabelCut(l, c->style);
      break;
    case UiKind_Button:
    case UiKind_CheckBox:
    case UiKind_Radio:
      if (auto* b = qobject_cast<QAbstractButton*>(w)) return ButtonCut(b, c->kind);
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
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  return {};
}

int CheckOne(UiDlgRec* d, QWidget* top) {
  int found = 0;
  for (UiHandle ch : d->ctls) {
    UiCtlRec* c = UiQ_CtlByHandle(ch);
    if (!c || !c->w || !c->w->isVisibleTo(top)) continue;
    const std::string why = CutOf(c);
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
