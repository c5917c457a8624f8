// The drawing surface: drawing calls append to a list of operations, each
// with the world rectangle it was drawn in; Ui_CanvasRefresh shows the list
// as it stands (a count of the operations shown, so a refresh copies
// nothing). The first paint of a new picture draws it straight onto the
// window; later paints draw the shown operations into an image of the
// surface's size, each once, and copy the image: a graph that rubs out and
// redraws its trace on every pass costs a pass's lines a paint, not
// everything drawn since the last clear. Keeping operations lets the surface
// repaint at another size and lets tests count them; a picture of very many
// keeps its older operations as their pixels.
#include <QImage>
#include <QVector>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/ui/ui_internal.h"

// The world rectangle a drawing call was made in: what it drew keeps its
// place when the world is set anew later, as on a surface that keeps pixels.
struct UiCanvasWorld {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool scaled = false;
};

struct UiCanvasOp {
  enum Kind { Clear, Line, Lines, Fill, Text } kind;
  explicit UiCanvasOp(Kind k) : kind(k) {}
  UiCanvasWorld world;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  UiColor color = 0;
  int pen = 1;
  QString text;
  std::optional<QFont> font;  // text only: a font made for every line cost more than the line
  double textWidth = 0, textHeight = 0, textAscent = 0;  // text only: its box in pixels, measured once
  bool opaque = false;
  int corner = 0;
  std::vector<double> xy;  // lines only: x0, y0, x1, y1 of each
};

// A picture: what was drawn since a clear. A long drawing keeps its first
// operations as the pixels they made (base, at the size the surface had)
// instead of the operations, so that a graph drawn over and over (a live
// trace rubbed out and drawn again on every pass) stays small.
struct UiCanvasPicture {
  QImage base;
  size_t baseOps = 0;  // the operations the base stands for
  std::vector<UiCanvasOp> ops;
};

struct UiCanvasState {
  UiCanvasWorld world;  // the world of the drawing calls to come
  double penX = 0, penY = 0;
  int penWidth = 1;
  UiCanvasPicture back;  // drawn since the last clear
  size_t shownCount = 0;  // how many of its operations a paint shows
  // A clear forgets the drawing, but the picture stays on show until the
  // next refresh: the old one waits here until then.
  UiCanvasPicture previous;
  bool showingPrevious = false;
  uint64_t pictureId = 0;  // counts the pictures shown one after another
};

namespace {
// A font of the drawing calls, its metrics and the texts measured in it. A
// graph draws the same labels in the same few fonts at every redraw; making
// the font, converting each text and laying it out to measure it again cost
// more than drawing it.
struct UiCanvasFont {
  std::string face;
  int points = 0, dpi = 0;
  bool bold = false;
  QFont font;
  QFontMetricsF metrics{QFont()};
  struct Text {
    QString text;
    double width = 0;  // pixels
  };
  std::unordered_map<std::string, Text> texts;  // by the caller's text
};

// Fonts and texts kept past which the cache starts again (a screen that
// draws ever new texts, such as a live value, keeps it small).
constexpr size_t kUiCanvasKeptFonts = 16, kUiCanvasKeptTexts = 2048;

UiCanvasFont& UiQ_CanvasFont(const UiFont& f) {
  static std::vector<std::unique_ptr<UiCanvasFont>> fonts;
  const int dpi = UiQ_DpiY();
  for (const std::unique_ptr<UiCanvasFont>& k : fonts)
    if (k->points == f.points && k->bold == f.bold && k->dpi == dpi && k->face == f.face) return *k;
  if (fonts.size() >= kUiCanvasKeptFonts) fonts.clear();
  auto k = std::make_unique<UiCanvasFont>();
  k->face = f.face;
  k->points = f.points;
  k->bold = f.bold;
  k->dpi = dpi;
  k->font = UiQ_MakeFont(f);
  k->metrics = QFontMetricsF(k->font);
  fonts.push_back(std::move(k));
  return *fonts.back();
}

const UiCanvasFont::Text& UiQ_CanvasMeasured(UiCanvasFont& f, const std::string& text) {
  auto it = f.texts.find(text);
  if (it != f.texts.end()) return it->second;
  if (f.texts.size() >= kUiCanvasKeptTexts) f.texts.clear();
  UiCanvasFont::Text t;
  t.text = UiQ_Str(text);
  t.width = f.metrics.horizontalAdvance(t.text);
  return f.texts.emplace(text, std::move(t)).first->second;
}

// The format of the image a surface paints from: opaque, as its white
// ground is, so that a paint copies its pixels rather than blends them.
constexpr QImage::Format kUiCanvasImageFormat = QImage::Format_RGB32;

// Operations shown past which a picture keeps its older ones as pixels.
constexpr size_t kUiCanvasKeptOps = 20000;
// A refresh looks whether what it added changed a pixel only on a surface of
// at most this many pixels and for at most this many operations.
constexpr int64_t kUiCanvasComparedPx = 250000;
constexpr size_t kUiCanvasComparedOps = 1000;

class UiCanvasWidget : public QWidget {
 public:
  explicit UiCanvasWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  UiCanvasState st;
  int drawnOps = 0;  // operations drawn into the image last time (UiTest_CanvasOpsPainted)

  // The picture on show drawn by p onto a white ground, as a paint draws
  // it into the image it copies.
  void DrawShown(QPainter& p) {
    const UiCanvasPicture& pic = Shown();
    p.fillRect(rect(), Qt::white);
    if (!pic.base.isNull()) p.drawImage(rect(), pic.base);
    Draw(p, pic.ops, 0, ShownCount());
  }

  // A refresh of the picture on show draws what it added into the image at
  // once and asks for a paint only when that changed a pixel: a live trace
  // drawn again where it was (the bus idle, the capture frozen) paints
  // nothing. Any other refresh (a new picture, a size not drawn yet) leaves
  // the drawing to the paint.
  void Refreshed(bool samePicture) {
    // Looking costs a copy of the image: a large graph (the data-log graph's
    // megapixel) or a long drawing is repainted without.
    const QSize px = PixelSize();
    if (!samePicture || !CacheValid() || static_cast<int64_t>(px.width()) * px.height() > kUiCanvasComparedPx ||
        ShownCount() - cacheOps_ > kUiCanvasComparedOps) {
      update();
      return;
    }
    const QImage before = cache_.copy();
    BringCacheUpToDate();
    if (cache_ != before) update();
  }

 protected:
  // The first paint of a new picture over the whole surface draws it
  // straight onto the window, whose back store is an image already: a graph
  // redrawn whole costs its drawing, not its drawing and a copy. A picture
  // painted again (an expose, a refresh that added to it) is drawn into an
  // image of the surface's size, each operation once; a paint draws what
  // was shown since the image was last brought up to date and copies the
  // image, so an expose or a refresh after a few more lines costs those
  // lines, not the whole drawing again.
  void paintEvent(QPaintEvent* e) override {
    if (!CacheValid() && straightId_ != st.pictureId && e->rect() == rect() && ShownCount() <= kUiCanvasKeptOps) {
      straightId_ = st.pictureId;
      QPainter p(this);
      DrawShown(p);
      drawnOps = static_cast<int>(ShownCount());
      return;
    }
    BringCacheUpToDate();
    const qreal dpr = devicePixelRatioF();
    QPainter p(this);
    const QRect r = e->rect();
    p.drawImage(r, cache_, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
  }

 private:
  QImage cache_;
  uint64_t cacheId_ = 0;
  uint64_t straightId_ = 0;  // the picture last painted straight onto the window
  size_t cacheOps_ = 0, cacheBaseOps_ = 0;
  QVector<QLineF> lines_;  // reused by every drawing

  const UiCanvasPicture& Shown() const { return st.showingPrevious ? st.previous : st.back; }
  size_t ShownCount() const {
    return st.showingPrevious ? st.previous.ops.size() : std::min(st.shownCount, st.back.ops.size());
  }
  QSize PixelSize() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }
  // The image holds the picture on show, or a beginning of it.
  bool CacheValid() const {
    return cache_.size() == PixelSize() && cacheId_ == st.pictureId && cacheOps_ <= ShownCount() &&
           cacheBaseOps_ == Shown().baseOps;
  }

  void BringCacheUpToDate() {
    const UiCanvasPicture& pic = Shown();
    const size_t n = ShownCount();
    if (!CacheValid()) {
      // The image is drawn anew in place: a new one of a few megabytes for
      // every redraw of a large graph cost more than its drawing.
      const QSize px = PixelSize();
      if (cache_.size() != px || !cache_.isDetached()) {
        cache_ = QImage(px, kUiCanvasImageFormat);
        cache_.setDevicePixelRatio(devicePixelRatioF());
      }
      cache_.fill(Qt::white);
      drawnOps = 0;
      cacheId_ = st.pictureId;
      cacheBaseOps_ = pic.baseOps;
      cacheOps_ = 0;
      if (!pic.base.isNull()) {
        QPainter bp(&cache_);
        bp.drawImage(rect(), pic.base);  // a picture kept at another size
      }
    }
    if (cacheOps_ < n) {
      QPainter cp(&cache_);
      Draw(cp, pic.ops, cacheOps_, n);
      drawnOps = static_cast<int>(n - cacheOps_);
      cacheOps_ = n;
    }
    if (!st.showingPrevious && cacheOps_ > kUiCanvasKeptOps) Keep();
  }

  QPointF map(const UiCanvasWorld& w, double x, double y) const {
    double l = w.scaled ? w.left : 0, t = w.scaled ? w.top : 0;
    double r = w.scaled ? w.right : width(), b = w.scaled ? w.bottom : height();
    double sx = (r - l) != 0 ? width() / (r - l) : 1, sy = (b - t) != 0 ? height() / (b - t) : 1;
    return QPointF((x - l) * sx, (y - t) * sy);
  }

  // The shown operations the image holds become its pixels: the picture
  // keeps the image in their place.
  void Keep() {
    UiCanvasPicture& pic = st.back;
    pic.base = cache_;
    pic.baseOps += cacheOps_;
    pic.ops.erase(pic.ops.begin(), pic.ops.begin() + static_cast<long>(cacheOps_));
    st.shownCount -= cacheOps_;
    cacheBaseOps_ = pic.baseOps;
    cacheOps_ = 0;
  }

  void Draw(QPainter& p, const std::vector<UiCanvasOp>& ops, size_t from, size_t n) {
    for (size_t i = from; i < n; ++i) {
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
            lines_.append(QLineF(map(ops[j].world, ops[j].x0, ops[j].y0), map(ops[j].world, ops[j].x1, ops[j].y1)));
            ++j;
          }
          QPen pen(UiQ_Color(op.color));
          pen.setWidth(op.pen);
          p.setPen(pen);
          p.drawLines(lines_);
          i = j - 1;
          break;
        }
        case UiCanvasOp::Lines: {
          lines_.clear();
          lines_.reserve(static_cast<qsizetype>(op.xy.size() / 4));
          const UiCanvasWorld& w = op.world;
          for (size_t k = 0; k + 3 < op.xy.size(); k += 4)
            lines_.append(QLineF(map(w, op.xy[k], op.xy[k + 1]), map(w, op.xy[k + 2], op.xy[k + 3])));
          QPen pen(UiQ_Color(op.color));
          pen.setWidth(op.pen);
          p.setPen(pen);
          p.drawLines(lines_);
          break;
        }
        case UiCanvasOp::Fill:
          p.fillRect(QRectF(map(op.world, op.x0, op.y0), map(op.world, op.x1, op.y1)).normalized(),
                     UiQ_Color(op.color));
          break;
        case UiCanvasOp::Text: {
          p.setFont(*op.font);
          QSizeF sz(op.textWidth, op.textHeight);
          QPointF at = map(op.world, op.x0, op.y0);
          if (op.corner == UiCorner_TopRight || op.corner == UiCorner_BottomRight) at.rx() -= sz.width();
          if (op.corner == UiCorner_BottomLeft || op.corner == UiCorner_BottomRight)
            at.ry() -= sz.height();
          QRectF box(at, sz);
          if (op.opaque) p.fillRect(box, Qt::white);
          p.setPen(UiQ_Color(op.color));
          p.drawText(QPointF(at.x(), at.y() + op.textAscent), op.text);
          break;
        }
      }
    }
  }
};

// Records a drawing call in the world in force.
void UiQ_CanvasRecord(UiCanvasWidget* w, UiCanvasOp& op) {
  op.world = w->st.world;
  w->st.back.ops.push_back(std::move(op));
}

UiCanvasWidget* UiQ_Canvas(UiHandle dlg, int id) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  if (!c || c->kind != UiKind_Canvas) return nullptr;
  return static_cast<UiCanvasWidget*>(c->w.data());
}

// World units per pixel along each axis.
double UiQ_UnitsPerPxX(UiCanvasWidget* w) {
  if (!w->st.world.scaled || w->width() == 0) return 1;
  return std::fabs(w->st.world.right - w->st.world.left) / w->width();
}
double UiQ_UnitsPerPxY(UiCanvasWidget* w) {
  if (!w->st.world.scaled || w->height() == 0) return 1;
  return std::fabs(w->st.world.bottom - w->st.world.top) / w->height();
}
}  // namespace

QWidget* UiQ_CreateCanvasWidget(QWidget* parent, UiCtlRec* c) {
  auto* w = new UiCanvasWidget(parent);
  c->canvas = &w->st;
  return w;
}

void Ui_CanvasSetScale(UiHandle dlg, int id, double left, double top, double right, double bottom) {
  if (UiCanvasWidget* w = UiQ_Canvas(dlg, id)) {
    w->st.world = UiCanvasWorld{left, top, right, bottom, true};
  }
}

void Ui_CanvasClear(UiHandle dlg, int id, UiColor color) {
  if (UiCanvasWidget* w = UiQ_Canvas(dlg, id)) {
    if (!w->st.showingPrevious) {
      std::vector<UiCanvasOp>& ops = w->st.back.ops;
      ops.erase(ops.begin() + static_cast<long>(std::min(w->st.shownCount, ops.size())), ops.end());
      std::swap(w->st.previous, w->st.back);
      w->st.showingPrevious = true;
    }
    // Emptied, not made anew: a graph drawn again and again reuses the room
    // its operations took.
    w->st.back.ops.clear();
    w->st.back.base = QImage();
    w->st.back.baseOps = 0;
    w->st.shownCount = 0;
    UiCanvasOp op(UiCanvasOp::Clear);
    op.color = color;
    UiQ_CanvasRecord(w, op);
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
  UiQ_CanvasRecord(w, op);
  w->st.penX = x;
  w->st.penY = y;
}

void Ui_CanvasLines(UiHandle dlg, int id, const std::vector<double>& xy, UiColor color) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  if (!w || xy.size() < 4) return;
  UiCanvasOp op(UiCanvasOp::Lines);
  op.xy.assign(xy.begin(), xy.end() - static_cast<long>(xy.size() % 4));
  op.color = color;
  op.pen = w->st.penWidth;
  UiQ_CanvasRecord(w, op);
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
  UiQ_CanvasRecord(w, op);
}

void Ui_CanvasText(UiHandle dlg, int id, double x, double y, const std::string& text,
                   const UiFont& font, UiColor color, bool opaque, UiTextCorner corner) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  if (!w) return;
  UiCanvasOp op(UiCanvasOp::Text);
  op.x0 = x;
  op.y0 = y;
  UiCanvasFont& f = UiQ_CanvasFont(font);
  const UiCanvasFont::Text& t = UiQ_CanvasMeasured(f, text);
  op.text = t.text;
  op.font = f.font;
  op.textWidth = t.width;
  op.textHeight = f.metrics.height();
  op.textAscent = f.metrics.ascent();
  op.color = color;
  op.opaque = opaque;
  op.corner = corner;
  UiQ_CanvasRecord(w, op);
}

double Ui_CanvasTextWidth(UiHandle dlg, int id, const std::string& text, const UiFont& font) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  if (!w) return 0;
  return UiQ_CanvasMeasured(UiQ_CanvasFont(font), text).width * UiQ_UnitsPerPxX(w);
}

double Ui_CanvasTextHeight(UiHandle dlg, int id, const UiFont& font) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  if (!w) return 0;
  return UiQ_CanvasFont(font).metrics.height() * UiQ_UnitsPerPxY(w);
}

void Ui_CanvasRefresh(UiHandle dlg, int id) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  if (!w) return;
  w->st.shownCount = w->st.back.ops.size();
  const bool samePicture = !w->st.showingPrevious;
  if (!samePicture) ++w->st.pictureId;  // a new picture replaces the one on show
  w->st.showingPrevious = false;
  w->st.previous.ops.clear();
  w->st.previous.base = QImage();
  w->st.previous.baseOps = 0;
  w->Refreshed(samePicture);
}

int Ui_CanvasShownOps(UiHandle dlg, int id) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  if (!w) return 0;
  const UiCanvasPicture& pic = w->st.showingPrevious ? w->st.previous : w->st.back;
  return static_cast<int>(pic.baseOps + (w->st.showingPrevious ? pic.ops.size() : w->st.shownCount));
}

void Ui_CanvasSizePx(UiHandle dlg, int id, int& width, int& height) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  width = w ? w->width() : 0;
  height = w ? w->height() : 0;
}

int UiTest_CanvasOpsPainted(UiHandle dlg, int id) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  return w ? w->drawnOps : 0;
}

void UiTest_CanvasPaint(UiHandle dlg, int id) {
  if (UiCanvasWidget* w = UiQ_Canvas(dlg, id)) {
    // Kept from one paint to the next, as a window keeps its back store.
    static QImage img;
    if (img.size() != w->size()) img = QImage(w->size(), QImage::Format_RGB32);
    w->render(&img);
  }
}

double UiTest_CanvasDrawMs(UiHandle dlg, int id) {
  UiCanvasWidget* w = UiQ_Canvas(dlg, id);
  if (!w) return 0;
  QImage image((QSizeF(w->size()) * w->devicePixelRatioF()).toSize(), kUiCanvasImageFormat);
  image.setDevicePixelRatio(w->devicePixelRatioF());
  image.fill(Qt::white);  // its pages touched before the clock, as those of a window's back store are
  const auto t0 = std::chrono::steady_clock::now();
  QPainter p(&image);
  w->DrawShown(p);
  p.end();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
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
