// The drawing surface: drawing calls append to a list of operations;
// Ui_CanvasRefresh shows the list as it stands (a count of the operations
// shown, so a refresh copies nothing), which every paint replays
// through the world-to-pixel mapping of the moment. Keeping operations (not
// pixels) lets the surface repaint at any size and lets tests count them.
#include <QImage>
#include <QVector>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/ui/ui_internal.h"

struct UiCanvasOp {
  enum Kind { Clear, Line, Fill, Text } kind;
  explicit UiCanvasOp(Kind k) : kind(k) {}
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  UiColor color = 0;
  int pen = 1;
  QString text;
  QFont font;
  bool opaque = false;
  int corner = 0;
};

struct UiCanvasState {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool scaled = false;
  double penX = 0, penY = 0;
  int penWidth = 1;
  std::vector<UiCanvasOp> back;  // drawn since the last clear
  size_t shownCount = 0;          // how many of them a paint shows
  // A clear forgets the drawing, but the picture stays on show until the
  // next refresh: the old operations wait here until then.
  std::vector<UiCanvasOp> previous;
  bool showingPrevious = false;
};

namespace {
class UiCanvasWidget : public QWidget {
 public:
  explicit UiCanvasWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  UiCanvasState st;

  QVector<QLineF> lines_;  // reused by every paint

  QPointF map(double x, double y) const {
    double l = st.scaled ? st.left : 0, t = st.scaled ? st.top : 0;
    double r = st.scaled ? st.right : width(), b = st.scaled ? st.bottom : height();
    double sx = (r - l) != 0 ? width() / (r - l) : 1, sy = (b - t) != 0 ? height() / (b - t) : 1;
    return QPointF((x - l) * sx, (y - t) * sy);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const std::vector<UiCanvasOp>& ops = st.showingPrevious ? st.previous : st.back;
    const size_t n = st.showingPrevious ? st.previous.size() : std::min(st.shownCount, st.back.size());
    for (size_t i = 0; i < n; ++i) {
      const UiCanvasOp& op = ops[i];
      switch (op.kind) {
        case UiCanvasOp::Clear:
          p.fillRect(rect(), UiQ_Color(op.color));
          break;
        case UiCanvasOp::Line: {
          // A run of lines in one colour and width goes to the painter in
          // one call, with one pen.
          size_t j = i;
          lines_.clear();
          while (j < n && ops[j].kind == UiCanvasOp::Line && ops[j].color == op.color && ops[j].pen == op.pen) {
            lines_.append(QLineF(map(ops[j].x0, ops[j].y0), map(ops[j].x1, ops[j].y1)));
            ++j;
          }
          QPen pen(UiQ_Color(op.color));
          pen.setWidth(op.pen);
          p.setPen(pen);
          p.drawLines(lines_);
          i = j - 1;
          break;
        }
        case UiCanvasOp::Fill:
          p.fillRect(QRectF(map(op.x0, op.y0), map(op.x1, op.y1)).normalized(), UiQ_Color(op.color));
          break;
        case UiCanvasOp::Text: {
          p.setFont(op.font);
          QFontMetricsF fm(op.font);
          QSizeF sz(fm.horizontalAdvance(op.text), fm.height());
          QPointF at = map(op.x0, op.y0);
          if (op.corner == UiCorner_TopRight || op.corner == UiCorner_BottomRight) at.rx() -= sz.width();
          if (op.corner == UiCorner_BottomLeft || op.corner == UiCorner_BottomRight)
            at.ry() -= sz.height();
          QRectF box(at, sz);
          if (op.opaque) p.fillRect(box, Qt::white);
          p.setPen(UiQ_Color(op.color));
          p.drawText(QPointF(at.x(), at.y() + fm.ascent()), op.text);
          break;
        }
      }
    }
  }
};

UiCanvasWidget* UiQ_Canvas(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c || c->kind != UiKind_Canvas) return nullptr;
  return static_cast<UiCanvasWidget*>(c->w.data());
}

// World units per pixel along each axis.
double UiQ_UnitsPerPxX(UiCanvasWidget* w) {
  if (!w->st.scaled || w->width() == 0) return 1;
  return std::fabs(w->st.right - w->st.left) / w->width();
}
double UiQ_UnitsPerPxY(UiCanvasWidget* w) {
  if (!w->st.scaled || w->height() == 0) return 1;
  return std::fabs(w->st.bottom - w->st.top) / w->height();
}
}  // namespace

QWidget* UiQ_CreateCanvasWidget(QWidget* parent, UiCtlRec* c) {
  auto* w = new UiCanvasWidget(parent);
  c->canvas = &w->st;
  return w;
}

void Ui_CanvasSetScale(UiHandle dlg, int id, double left, double top, double right, double bottom) {
  if (UiCanvasWidget* w = UiQ_Canvas(dlg, id)) {
    w->st.left = left;
    w->st.top = top;
    w->st.right = right;
    w->st.bottom = bottom;
    w->st.scaled = true;
  }
}

void Ui_CanvasClear(UiHandle dlg, int id, UiColor color) {
  if (UiCanvasWidget* w = UiQ_Canvas(dlg, id)) {
    if (!w->st.showingPrevious) {
      w->st.back.erase(w->st.back.begin() + static_cast<long>(std::min(w->st.shownCount, w->st.back.size())),
                       w->st.back.end());
      w->st.previous.swap(w->st.back);
      w->st.showingPrevious = true;
    }
    w->st.back.clear();
    w->st.shownCount = 0;
    UiCanvasOp op(UiCanvasOp::Clear);
    op.color = color;
    w->st.back.push_back(op);
  }
}

void Ui_CanvasSetPenWidth(UiHandle dlg, int id, int px) {
  if (UiCanvasWidget* w = UiQ_Canvas(dlg, id)) w->st.penWidth = px < 1 ? 1 : px;
}

void Ui_CanvasMoveTo(UiHandle dlg, int id, double x, double y) {
  if (UiCanvasWidget* w = UiQ_Canvas(dlg, id)) {
    w->st.penX = x;
    w->st.penY = y;
  }
}

void Ui_CanvasLineTo(UiHandle dlg, int id, double x, double y, UiColor color) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  if (!w) return;
  UiCanvasOp op(UiCanvasOp::Line);
  op.x0 = w->st.penX;
  op.y0 = w->st.penY;
  op.x1 = x;
  op.y1 = y;
  op.color = color;
  op.pen = w->st.penWidth;
  w->st.back.push_back(op);
  w->st.penX = x;
  w->st.penY = y;
}

void Ui_CanvasFillRect(UiHandle dlg, int id, double x0, double y0, double x1, double y1,
                       UiColor color) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  if (!w) return;
  UiCanvasOp op(UiCanvasOp::Fill);
  op.x0 = x0;
  op.y0 = y0;
  op.x1 = x1;
  op.y1 = y1;
  op.color = color;
  w->st.back.push_back(op);
}

void Ui_CanvasText(UiHandle dlg, int id, double x, double y, const std::string& text,
                   const UiFont& font, UiColor color, bool opaque, UiTextCorner corner) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  if (!w) return;
  UiCanvasOp op(UiCanvasOp::Text);
  op.x0 = x;
  op.y0 = y;
  op.text = UiQ_Str(text);
  op.font = UiQ_MakeFont(font);
  op.color = color;
  op.opaque = opaque;
  op.corner = corner;
  w->st.back.push_back(op);
}

double Ui_CanvasTextWidth(UiHandle dlg, int id, const std::string& text, const UiFont& font) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  if (!w) return 0;
  QFontMetricsF fm(UiQ_MakeFont(font));
  return fm.horizontalAdvance(UiQ_Str(text)) * UiQ_UnitsPerPxX(w);
}

double Ui_CanvasTextHeight(UiHandle dlg, int id, const UiFont& font) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  if (!w) return 0;
  QFontMetricsF fm(UiQ_MakeFont(font));
  return fm.height() * UiQ_UnitsPerPxY(w);
}

void Ui_CanvasRefresh(UiHandle dlg, int id) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  if (!w) return;
  w->st.shownCount = w->st.back.size();
  w->st.showingPrevious = false;
  w->st.previous.clear();
  w->update();
}

int Ui_CanvasShownOps(UiHandle dlg, int id) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  if (!w) return 0;
  return static_cast<int>(w->st.showingPrevious ? w->st.previous.size() : w->st.shownCount);
}

void Ui_CanvasSizePx(UiHandle dlg, int id, int& width, int& height) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  width = w ? w->width() : 0;
  height = w ? w->height() : 0;
}

void UiTest_CanvasPaint(UiHandle dlg, int id) {
  if (UiCanvasWidget* w = UiQ_Canvas(dlg, id)) {
    QImage img(w->size(), QImage::Format_RGB32);
    w->render(&img);
  }
}

std::vector<UiColor> UiTest_CanvasPixels(UiHandle dlg, int id, int& width, int& height) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  width = height = 0;
  if (!w) return {};
  const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  width = img.width();
  height = img.height();
  std::vector<UiColor> px(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < width; ++x)
      px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          Ui_Rgb(static_cast<unsigned>(qRed(line[x])), static_cast<unsigned>(qGreen(line[x])),
                 static_cast<unsigned>(qBlue(line[x])));
  }
  return px;
}
