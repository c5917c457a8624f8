// The drawing surface: drawing calls append to a back list of operations;
// Ui_CanvasRefresh copies it to the shown list, which every paint replays
// through the world-to-pixel mapping of the moment. Keeping operations (not
// pixels) lets the surface repaint at any size and lets tests count them.
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "platform/ui/ui_canvas.h"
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
  std::vector<UiCanvasOp> back, shown;
};

namespace {
class UiCanvasWidget : public QWidget {
 public:
  explicit UiCanvasWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  UiCanvasState st;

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
    for (const UiCanvasOp& op : st.shown) {
      switch (op.kind) {
        case UiCanvasOp::Clear:
          p.fillRect(rect(), UiQ_Color(op.color));
          break;
        case UiCanvasOp::Line: {
          QPen pen(UiQ_Color(op.color));
          pen.setWidth(op.pen);
          p.setPen(pen);
          p.drawLine(map(op.x0, op.y0), map(op.x1, op.y1));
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
    w->st.back.clear();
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
  w->st.shown = w->st.back;
  w->update();
}

int Ui_CanvasShownOps(UiHandle dlg, int id) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  return w ? static_cast<int>(w->st.shown.size()) : 0;
}
