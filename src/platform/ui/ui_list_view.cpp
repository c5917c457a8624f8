// List views (report view: columns, rows, row images) and the image lists
// their rows draw from.
//
// A list view is a QTableView over a model of the toolkit's own: each row
// keeps its cells' texts as the callers give them (code page 1252), its
// image and which of its cells were ever written, so that a row of fifteen
// columns costs one block of strings instead of a heap object per cell.
// The texts are converted for the screen when the view asks for them, that
// is for the rows it paints. A cell that was never written shows nothing
// and counts for nothing when its column is sized to its contents; one
// written with an empty text does count.
//
// Notifications (UiMsg_Notify) come only from what the user does, as for
// every control: a view whose signals the toolkit blocked sends none, its
// selection's changes included.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTableView>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ui_internal.h"

namespace {

// Holds the contents of list views in a table model and gives callers access to them by dialog
// handle and control id. The Ui_Lv functions resolve that pair to a view and its model with
// UiQ_Lv, check row and column, change the model's rows and then let the view know. Calls that
// could disturb the selection block the view's signals meanwhile, which the selection handler
// checks before it notifies the dialog. Image lists live in one map shared by all views; a row
// takes its own copy of an icon, so it does not depend on the list afterwards.
struct UiImages {
  int w, h;
  std::vector<QIcon> icons;
};
std::map<UiImageList, UiImages> gUiImageLists;
// Incremented before use, so the first list gets 1 and 0 is not handed out at the start.
// Destroying a list does not give its number back.
UiImageList gUiNextImageList = 0;

class UiListModel final : public QAbstractTableModel {
 public:
  struct Column {
    QString title;
    Qt::Alignment align;
  };
  // A row may hold fewer cells than there are columns. Adding a column therefore leaves the rows
  // alone: Has answers false for a column past the end of cells.
  struct Row {
    std::vector<std::string> cells;  // up to the last cell written
    uint64_t written = 0;            // bit c: cell c was written (c < 64)
    QIcon icon;
    int image = -1;  // the image index shown, -1 none
    // Being inside cells is not enough below column 64, because writing a later cell also creates
    // those before it. Set(3) on a new row makes four strings but written is 8 (binary 1000), so
    // Has(3) is true and Has(1) false. The col >= 64 test comes first because shifting a 64-bit
    // value that far is undefined.
    bool Has(int col) const {
      return col < static_cast<int>(cells.size()) && (col >= 64 || (written >> col & 1u) != 0);
    }
    void Set(int col, const std::string& text) {
      if (col >= static_cast<int>(cells.size())) cells.resize(static_cast<size_t>(col) + 1);
      cells[static_cast<size_t>(col)] = text;
      // The one must be 64 bits wide; shifting a plain int would fail for the higher columns.
      if (col < 64) written |= uint64_t{1} << col;
    }
    // The first cell, made (empty) when the row's image or position needs it.
    void Touch0() {
      // Existing text is kept. If a later cell was written first, cell 0 is already there as an
      // empty string and only its bit is missing.
      if (cells.empty()) cells.resize(1);
      written |= 1u;
    }
  };

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override {
    // A valid parent means a question about the children of a cell, and a flat table has none.
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns.size());
  }
  QVariant data(const QModelIndex& idx, int role) const override {
    if (!idx.isValid() || idx.row() >= rowCount() || idx.column() >= columnCount()) return {};
    const Row& r = rows[static_cast<size_t>(idx.row())];
    const int col = idx.column();
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        // The conversion happens on every request and is not stored, so a changed cell needs no
        // cache cleared.
        return r.Has(col) ? QVariant(UiQ_Str(r.cells[static_cast<size_t>(col)])) : QVariant();
      case Qt::TextAlignmentRole:
        return r.Has(col) ? QVariant(static_cast<int>(columns[static_cast<size_t>(col)].align)) : QVariant();
      case Qt::DecorationRole:
        return col == 0 && !r.icon.isNull() ? QVariant(r.icon) : QVariant();
      default:
        return {};
    }
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || section < 0 || section >= columnCount())
      return QAbstractTableModel::headerData(section, o, role);
    const Column& c = columns[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole || role == Qt::EditRole) return c.title;
    if (role == Qt::TextAlignmentRole) return static_cast<int>(c.align);
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& idx) const override {
    return idx.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
  }

  void AddColumn(const QString& title, Qt::Alignment align) {
    const int col = columnCount();
    // The begin and end calls must enclose the change to the vector, as for rows below: the view
    // and its selection adjust their indexes from them.
    beginInsertColumns({}, col, col);
    columns.push_back({title, align});
    endInsertColumns();
  }
  void InsertRows(int at, int count) {
    if (count <= 0) return;
    // The last argument is the last new row, not one past it: three rows at 5 are announced as 5
    // to 7.
    beginInsertRows({}, at, at + count - 1);
    rows.insert(rows.begin() + at, static_cast<size_t>(count), Row{});
    endInsertRows();
  }
  // The range is not checked here; at and at + count must lie within the rows.
  void RemoveRows(int at, int count) {
    if (count <= 0) return;
    beginRemoveRows({}, at, at + count - 1);
    rows.erase(rows.begin() + at, rows.begin() + at + count);
    endRemoveRows();
  }
  void SetCount(int count) {
    // The old count is read once, so that just one of the two branches can run. Going from 10 rows
    // to 7 removes 3 starting at row 7; growing appends unwritten rows.
    const int now = rowCount();
    if (count > now) InsertRows(now, count - now);
    if (count < now) RemoveRows(count, now - count);
  }
  void CellChanged(int row, int col) {
    const QModelIndex mi = index(row, col);
    emit dataChanged(mi, mi);
  }
  void AllChanged() {
    // Without a row and a column there is no valid corner index to report.
    if (!rows.empty() && !columns.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }

  std::vector<Column> columns;
  // Open to the functions below, which write rows directly. Whoever does so must follow with
  // CellChanged, AllChanged or a repaint, or the screen keeps the old contents.
  std::vector<Row> rows;
};

// Borrowed pointers, meant to last for one call. The view owns the model.
struct UiLv {
  QTableView* view;
  UiListModel* model;
  int rows() const { return model->rowCount(); }
  int cols() const { return model->columnCount(); }
  bool HasRow(int row) const { return row >= 0 && row < rows(); }
  // Callers check HasRow first. The reference does not survive inserting or removing rows, since
  // the vector may move its elements.
  UiListModel::Row& Row(int row) const { return model->rows[static_cast<size_t>(row)]; }
};

std::optional<UiLv> UiQ_Lv(UiCtlRec* c) {
  // The casts below rest on this kind check: the model of a list view is the UiListModel that
  // UiQ_CreateListView gave it.
  if (!c || c->kind != UiKind_ListView || !c->w) return std::nullopt;
  auto* view = static_cast<QTableView*>(c->w.data());
  return UiLv{view, static_cast<UiListModel*>(view->model())};
}
std::optional<UiLv> UiQ_Lv(UiHandle dlg, int id) { return UiQ_Lv(UiQ_Ctl(dlg, id)); }

}  // namespace

QWidget* UiQ_CreateListView(QWidget* parent, const QFont& font, uint32_t st, UiHandle dh, int id) {
  auto* tw = new QTableView(parent);
  // This must precede the connections below, because setModel also creates the selection model
  // that one of them listens to. The view as parent deletes the model with itself.
  tw->setModel(new UiListModel(tw));
  tw->verticalHeader()->hide();
  QHeaderView* head = tw->horizontalHeader();
  // Lets a column shrink to width 0, which Ui_LvSetColumnWidth accepts.
  head->setMinimumSectionSize(0);
  head->setStretchLastSection(false);
  head->setHighlightSections(false);
  head->setSectionsClickable(true);
  head->setVisible(!(st & UiS_NoHeader));
  head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  tw->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tw->setSelectionBehavior(QAbstractItemView::SelectRows);
  tw->setSelectionMode((st & UiS_MultiSel) ? QAbstractItemView::ExtendedSelection
                                           : QAbstractItemView::SingleSelection);
  tw->setShowGrid(st & UiS_GridLines);
  tw->setWordWrap(false);
  tw->setTabKeyNavigation(false);  // Tab leaves the view, as in every dialog
  tw->setCornerButtonEnabled(false);
  QFontMetrics fm(font);
  // Row height follows the font passed in: a font 13 pixels high gives rows of 16.
  tw->verticalHeader()->setDefaultSectionSize(fm.height() + 3);
  tw->verticalHeader()->setMinimumSectionSize(1);
  tw->setContextMenuPolicy(Qt::CustomContextMenu);
  // Handle and id are captured by value, and tw as context object ends the connection when the
  // view goes.
  QObject::connect(tw, &QAbstractItemView::clicked, tw,
                   [dh, id](const QModelIndex& mi) { UiQ_Notify(dh, id, UiNotify_Click, mi.row(), mi.column()); });
  QObject::connect(tw, &QAbstractItemView::doubleClicked, tw,
                   [dh, id](const QModelIndex& mi) { UiQ_Notify(dh, id, UiNotify_DblClk, mi.row(), mi.column()); });
  QObject::connect(tw, &QWidget::customContextMenuRequested, tw, [tw, dh, id](const QPoint& p) {
    QModelIndex mi = tw->indexAt(p);
    // A right click below or beside the cells is still reported, with row -1 and column 0.
    UiQ_Notify(dh, id, UiNotify_RClick, mi.isValid() ? mi.row() : -1, mi.isValid() ? mi.column() : 0);
  });
  // The selection model is not the view: a change made while the toolkit
  // blocks the view's signals is the toolkit's own, not the user's.
  QObject::connect(tw->selectionModel(), &QItemSelectionModel::selectionChanged, tw, [tw, dh, id] {
    if (!tw->signalsBlocked()) UiQ_Notify(dh, id, UiNotify_ItemChanged, tw->currentIndex().row(), 0);
  });
  QObject::connect(head, &QHeaderView::sectionClicked, tw,
                   [dh, id](int col) { UiQ_Notify(dh, id, UiNotify_ColumnClick, -1, col); });
  return tw;
}

UiImageList Ui_ImageListCreate(int width, int height) {
  UiImageList h = ++gUiNextImageList;
  gUiImageLists[h] = UiImages{width, height, {}};
  return h;
}

// Returns the new image's index, or -1 for an unknown list or an unreadable picture. Images are
// only ever appended, so an index stays good as long as its list exists.
int Ui_ImageListAddFile(UiImageList list, const std::string& path) {
  auto it = gUiImageLists.find(list);
  if (it == gUiImageLists.end()) return -1;
  // The path is read as UTF-8, unlike cell texts, which go through UiQ_Str.
  QPixmap pm(QString::fromStdString(path));
  if (pm.isNull()) return -1;
  // Scaling ignores the proportions: a 32 by 16 picture in a 16 by 16 list is squeezed to half its
  // width.
  it->second.icons.push_back(QIcon(pm.scaled(it->second.w, it->second.h)));
  return static_cast<int>(it->second.icons.size()) - 1;
}

int Ui_ImageListAddColor(UiImageList list, UiColor fill) {
  auto it = gUiImageLists.find(list);
  if (it == gUiImageLists.end()) return -1;
  QPixmap pm(it->second.w, it->second.h);
  // A new pixmap's pixels are undefined until filled.
  pm.fill(UiQ_Color(fill));
  it->second.icons.push_back(QIcon(pm));
  return static_cast<int>(it->second.icons.size()) - 1;
}

// Rows already showing one of these images keep their icon. A later Ui_LvSetImage through the same
// handle finds no list and clears the row's image.
void Ui_ImageListDestroy(UiImageList list) { gUiImageLists.erase(list); }

void Ui_LvAddColumn(UiHandle dlg, int id, const std::string& title, int widthPx, UiAlign align) {
  const auto t = UiQ_Lv(dlg, id);
  if (!t) return;
  QSignalBlocker b(t->view);
  Qt::Alignment a = align == UiAlign_Right ? Qt::AlignRight : align == UiAlign_Center ? Qt::AlignHCenter
                                                                                      : Qt::AlignLeft;
  t->model->AddColumn(UiQ_Str(title), a | Qt::AlignVCenter);
  // The new column is the last one, so its index is the count after adding less one.
  t->view->setColumnWidth(t->cols() - 1, std::max(0, widthPx));
}

int Ui_LvColumnCount(UiHandle dlg, int id) {
  const auto t = UiQ_Lv(dlg, id);
  return t ? t->cols() : 0;
}

void Ui_LvSetColumnWidth(UiHandle dlg, int id, int col, int widthPx) {
  const auto t = UiQ_Lv(dlg, id);
  if (t && col >= 0 && col < t->cols()) t->view->setColumnWidth(col, std::max(0, widthPx));
}

int Ui_LvColumnWidth(UiHandle dlg, int id, int col) {
  const auto t = UiQ_Lv(dlg, id);
  return t && col >= 0 && col < t->cols() ? t->view->columnWidth(col) : 0;
}

void Ui_LvAutoSizeColumn(UiHandle dlg, int id, int col, bool useHeader) {
  const auto t = UiQ_Lv(dlg, id);
  if (!t || col < 0 || col >= t->cols()) return;
  QFontMetrics fm(t->view->font());
  int w = 0;
  // Goes through every row, not just the visible ones, so the cost grows with the length of the
  // list.
  for (const UiListModel::Row& r : t->model->rows)
    if (r.Has(col)) {
      // In column 0, a text 50 pixels wide beside a 16 pixel icon needs 50 + 12 + 16 + 4 = 82.
      // With useHeader, a 70 pixel title needs 86 and would win.
      int iw = fm.horizontalAdvance(UiQ_Str(r.cells[static_cast<size_t>(col)])) + 12;
      if (col == 0 && !r.icon.isNull()) iw += t->view->iconSize().width() + 4;
      w = std::max(w, iw);
    }
  if (useHeader)
    w = std::max(w, QFontMetrics(t->view->horizontalHeader()->font())
                            .horizontalAdvance(t->model->columns[static_cast<size_t>(col)].title) +
                        16);
  // With no written cell and no useHeader, w is still 0 and the column closes up.
  t->view->setColumnWidth(col, w);
}

void Ui_LvSetImageList(UiHandle dlg, int id, UiImageList list) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  const auto t = UiQ_Lv(c);
  if (!t) return;
  // The handle is stored even when no such list exists; it is looked up again at each
  // Ui_LvSetImage. Images already set on rows are not replaced.
  c->images = list;
  auto it = gUiImageLists.find(list);
  if (it != gUiImageLists.end()) t->view->setIconSize(QSize(it->second.w, it->second.h));
}

void Ui_LvAddStyle(UiHandle dlg, int id, uint32_t style) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  const auto t = UiQ_Lv(c);
  if (!t) return;
  // Styles can only be added here. All bits are recorded, but just the two below change the
  // existing view.
  c->style |= style;
  if (style & UiS_GridLines) t->view->setShowGrid(true);
  if (style & UiS_MultiSel) t->view->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

int Ui_LvInsertRow(UiHandle dlg, int id, int row, const std::string& text, int image) {
  const auto t = UiQ_Lv(dlg, id);
  if (!t) return -1;
  QSignalBlocker b(t->view);
  // A negative row or one past the end appends.
  int at = (row < 0 || row > t->rows()) ? t->rows() : row;
  t->model->InsertRows(at, 1);
  // Without columns the row is still inserted, but text and image are dropped.
  if (t->cols() == 0) return at;
  t->Row(at).Set(0, text);
  t->model->CellChanged(at, 0);
  // That call blocks the view's signals again; its blocker restores the state it found, so they
  // stay blocked until this function returns.
  if (image >= 0) Ui_LvSetImage(dlg, id, at, image);
  return at;
}

void Ui_LvSetCell(UiHandle dlg, int id, int row, int col, const std::string& text) {
  const auto t = UiQ_Lv(dlg, id);
  if (!t || !t->HasRow(row) || col < 0 || col >= t->cols()) return;
  QSignalBlocker b(t->view);
  t->Row(row).Set(col, text);
  t->model->CellChanged(row, col);
}

std::string Ui_LvCell(UiHandle dlg, int id, int row, int col) {
  const auto t = UiQ_Lv(dlg, id);
  // An empty result can mean a bad position, an unwritten cell or one written empty; the caller
  // cannot tell them apart.
  if (!t || !t->HasRow(row) || col < 0 || col >= t->cols()) return {};
  const UiListModel::Row& r = t->Row(row);
  // The text as the list shows it, in code page 1252 again.
  return r.Has(col) ? UiQ_Std(UiQ_Str(r.cells[static_cast<size_t>(col)])) : std::string();
}

void Ui_LvSetImage(UiHandle dlg, int id, int row, int image) {
  UiCtlRec* c = UiQ_Ctl(dlg, id);
  const auto t = UiQ_Lv(c);
  if (!t || !t->HasRow(row) || t->cols() == 0) return;
  auto il = gUiImageLists.find(c->images);
  QIcon icon;
  // When the list or index does not exist the icon stays null, so passing -1 removes the row's
  // image.
  if (il != gUiImageLists.end() && image >= 0 && image < static_cast<int>(il->second.icons.size()))
    icon = il->second.icons[static_cast<size_t>(image)];
  QSignalBlocker b(t->view);
  UiListModel::Row& r = t->Row(row);
  r.Touch0();
  r.icon = icon;
  // Keeps the index in step with what is shown, so Ui_LvImage gives -1 after a failed lookup and
  // not the number asked for.
  r.image = icon.isNull() ? -1 : image;
  t->model->CellChanged(row, 0);
}

int Ui_LvImage(UiHandle dlg, int id, int row) {
  const auto t = UiQ_Lv(dlg, id);
  if (!t || !t->HasRow(row) || t->cols() == 0) return -1;
  return t->Row(row).image;
}

void Ui_LvDeleteRow(UiHandle dlg, int id, int row) {
  const auto t = UiQ_Lv(dlg, id);
  if (!t || !t->HasRow(row)) return;
  QSignalBlocker b(t->view);
  // Rows below move up by one, so a caller deleting several should work from the highest number
  // down.
  t->model->RemoveRows(row, 1);
}

void Ui_LvClear(UiHandle dlg, int id) {
  const auto t = UiQ_Lv(dlg, id);
  if (!t) return;
  QSignalBlocker b(t->view);
  t->model->SetCount(0);
}

int Ui_LvRowCount(UiHandle dlg, int id) {
  const auto t = UiQ_Lv(dlg, id);
  return t ? t->rows() : 0;
}

void Ui_LvSelect(UiHandle dlg, int id, int row, bool on) {
  const auto t = UiQ_Lv(dlg, id);
  if (!t) return;
  QTableView* v = t->view;
  QSignalBlocker b(v);
  QItemSelectionModel* sm = v->selectionModel();
  // A negative row stands for all rows.
  if (row < 0) {
    if (on)
      v->selectAll();
    else
      v->clearSelection();
    return;
  }
  if (row >= t->rows() || t->cols() == 0) return;
  // The selection model does not enforce the view's single selection mode, so the old row must be
  // cleared first.
  if (v->selectionMode() == QAbstractItemView::SingleSelection && on) v->clearSelection();
  QModelIndex mi = t->model->index(row, 0);
  // The Rows flag widens the index in column 0 to the whole row, which selectedRows needs in order
  // to report it.
  sm->select(mi, (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
  // NoUpdate moves the current row without touching the selection just made. Deselecting leaves
  // the current row where it is.
  if (on) sm->setCurrentIndex(mi, QItemSelectionModel::NoUpdate);
}

std::vector<int> Ui_LvSelectedRows(UiHandle dlg, int id) {
  const auto t = UiQ_Lv(dlg, id);
  std::vector<int> out;
  if (!t) return out;
  for (const QModelIndex& mi : t->view->selectionModel()->selectedRows()) out.push_back(mi.row());
  // Qt promises no order for the selected rows; callers get them ascending.
  std::sort(out.begin(), out.end());
  return out;
}

void Ui_LvEnsureVisible(UiHandle dlg, int id, int row) {
  const auto t = UiQ_Lv(dlg, id);
  if (!t || !t->HasRow(row) || t->cols() == 0) return;
  // A row scrolled to has a first cell, as one given an image has: it
  // counts when the column is sized to its contents.
  t->Row(row).Touch0();
  t->view->scrollTo(t->model->index(row, 0));
}

void Ui_LvSetRedraw(UiHandle dlg, int id, bool on) {
  const auto t = UiQ_Lv(dlg, id);
  if (!t) return;
  // Ui_LvSetRows reads this setting too and leaves out its repaint while drawing is off.
  t->view->setUpdatesEnabled(on);
  // The cells' change notices would each ask the view for a repaint.
  t->model->blockSignals(!on);
  if (on) t->view->viewport()->update();
}

void Ui_LvSetRowCount(UiHandle dlg, int id, int rows) {
  const auto t = UiQ_Lv(dlg, id);
  if (!t) return;
  QSignalBlocker b(t->view);
  // Rows that remain keep their contents, and a negative count empties the list.
  t->model->SetCount(std::max(0, rows));
}

void Ui_LvSetRows(UiHandle dlg, int id, int firstCol, const std::vector<UiLvRow>& rows) {
  const auto t = UiQ_Lv(dlg, id);
  if (!t || rows.empty()) return;
  const int rowCount = t->rows(), colCount = t->cols();
  if (firstCol >= colCount) return;
  // The texts go straight into the rows: no change notice per cell, one
  // repaint after (unless the caller suspended drawing).
  for (const UiLvRow& r : rows) {
    // An entry with a bad row number is skipped; the others are still written.
    if (r.row < 0 || r.row >= rowCount) continue;
    UiListModel::Row& row = t->Row(r.row);
    const int cells = static_cast<int>(r.cells.size());
    // Cells beyond the last column are dropped. With 5 columns, firstCol 3 and 4 cells, end is
    // min(5, 7) = 5, so columns 3 and 4 take the first two cells.
    const int end = std::min(colCount, firstCol + cells);
    // Grows the row once, where Set would otherwise do it cell by cell. Columns below 64 that are
    // merely passed over stay unwritten.
    if (end > static_cast<int>(row.cells.size())) row.cells.resize(static_cast<size_t>(end));
    // A negative firstCol cuts cells off the front: with -1, column 0 takes r.cells[1].
    for (int col = std::max(0, firstCol); col < end; ++col) row.Set(col, r.cells[static_cast<size_t>(col - firstCol)]);
  }
  if (t->view->updatesEnabled()) t->view->viewport()->update();
}

void Ui_LvSortRowsByText(UiHandle dlg, int id, int col) {
  const auto t = UiQ_Lv(dlg, id);
  if (!t || col < 0 || col >= t->cols() || t->rows() < 2) return;
  QSignalBlocker b(t->view);
  // The key is converted once per row, not at each comparison.
  struct Keyed {
    QString key;
    bool selected;
    UiListModel::Row row;
  };
  const int rows = t->rows();
  QItemSelectionModel* sm = t->view->selectionModel();
  // Selection is noted by old row number and must be read before the rows move.
  std::vector<bool> selected(static_cast<size_t>(rows), false);
  for (const QModelIndex& mi : sm->selectedRows()) selected[static_cast<size_t>(mi.row())] = true;
  std::vector<Keyed> all;
  all.reserve(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    UiListModel::Row& row = t->Row(r);
    // The key is made before the row is moved away below. Unwritten cells get an empty key and
    // sort first, together with empty texts.
    QString key = row.Has(col) ? UiQ_Str(row.cells[static_cast<size_t>(col)]) : QString();
    // From here until the loop that puts them back, the model's rows are hollow, so nothing in
    // between may return early.
    all.push_back({std::move(key), selected[static_cast<size_t>(r)], std::move(row)});
  }
  // Stable, so rows with equal keys keep their order: sorting by one column and then another
  // leaves ties in the order of the first.
  std::stable_sort(all.begin(), all.end(), [](const Keyed& a, const Keyed& b) {
    // Compares as text, without regard to case: "10" comes before "9", and "abc" ties with "ABC".
    return QString::compare(a.key, b.key, Qt::CaseInsensitive) < 0;
  });
  // The rows change places under the view's row numbers: the current row
  // stays where it is, the selection moves with its rows.
  t->view->clearSelection();
  for (int r = 0; r < rows; ++r) {
    Keyed& k = all[static_cast<size_t>(r)];
    t->Row(r) = std::move(k.row);
    if (k.selected) sm->select(t->model->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // One notice covers all the moved rows, which were replaced without any.
  t->model->AllChanged();
}
