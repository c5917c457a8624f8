// Benchmark of the Event Log Window's list: the fill of a fresh window with
// 3,500 events (every row's fourteen texts), as each opening of the window
// makes it, and the one repaint that follows. The row runs in a process of
// its own (bench_main.cpp), so its first round is the first opening of the
// window in the process, as after a start of the program: first_opening_ms
// is that fill, the verdict (goal: under 50 ms). Each of the ten rounds
// makes a new window (not timed), shows it and fills it once;
// later_fill_ms is the median of the nine fills after the first.
// Its floor (floor_ms, the median of ten, each beside a fill) is a fresh,
// shown Qt table view of the list's pixel size, font, row height and column
// widths (read from the window's list) over a plain model of fifteen
// columns taking the same 3,500 rows of fourteen texts, already made as Qt
// strings, in one reset, and its one repaint: the list's own road (a view
// over a model of rows of texts) less the program's making of the texts;
// ratio is later_fill_ms over it (the first opening has no floor: the
// floor's rounds follow the list's first fill, which has warmed Qt for it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include "app/screen_size.h"
#include "events/event_records.h"
#include "events/sql_access.h"
#include "platform/ui/ui.h"
#include "screens/events/event_log_window.h"

namespace {

// A fresh window of the Event Log Window's size with its list and columns,
// shown and on the screen, as each opening of the window makes it.
UiHandle FreshList() {
  static const UiDialogDef def = {"Event Log Window", 0, 0, 675, 379, UiD_Caption, nullptr, 0};
  const UiHandle dlg = Ui_DialogCreate(0, def, nullptr);
  Ui_AddControl(dlg, {IDC_LISTVIEW_EvtLog_Events, UiKind_ListView, UiS_Border, "", 10, 80, 655, 260});
  EvtLog_InitColumns(dlg, IDC_LISTVIEW_EvtLog_Events);
  Ui_DialogShowModeless(dlg);
  Ui_Redraw(dlg);
  return dlg;
}

void PrepareRecords() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Ui_Start();
  int32_t base = 8;
  Font_Sizes_By_ScreenSize(base);
  gEventLogHeader.CompanyName = "Acme Lifts";
  gEventLogHeader.FacilityName = "North Yard";
  gEventLogHeader.VehicleModel = "Reach 3000";
  gDbEventsFromDb = 0;
  gEventRecordCount = kEventRecordMax;
  for (int32_t i = 1; i <= kEventRecordMax; ++i) {
    EvtRecord& r = gEventRecords[static_cast<size_t>(i)];
    r = EvtRecord{};
    r.UserAuth = 3;
    r.MainEvent = static_cast<uint8_t>(1 + i % 15);
    r.SubEvent = static_cast<uint8_t>(i % 4);
    r.FacilityCode = 4321;
    r.OperatorId = static_cast<uint32_t>(1000 + i);
    r.VehicleId = static_cast<uint16_t>(i);
    r.Year = 24;
    r.Month = static_cast<uint8_t>(1 + i % 12);
    r.Day = static_cast<uint8_t>(1 + i % 28);
    r.Hour = static_cast<uint8_t>(i % 24);
    r.Minute = static_cast<uint8_t>(i % 60);
    r.EventData = i * 7;
    r.HourMeter = static_cast<uint32_t>(i * 1234);
    r.RecordNo = i;
  }
}

double MedianMs(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The floor's rows: the list's texts of the 3,500 records, made beforehand.
std::vector<std::array<QString, 14>> FloorRows() {
  std::vector<std::array<QString, 14>> rows;
  rows.reserve(kEventRecordMax);
  for (int32_t i = 1; i <= kEventRecordMax; ++i) {
    std::array<std::string, 16> t = EvtLog_RowTexts(gEventRecords[static_cast<size_t>(i)]);
    t[2] = gEventLogHeader.CompanyName;
    t[3] = gEventLogHeader.FacilityName;
    t[5] = gEventLogHeader.VehicleModel;
    std::array<QString, 14>& row = rows.emplace_back();
    for (size_t c = 2; c <= 15; ++c) row[c - 2] = QString::fromStdString(t[c]);
  }
  return rows;
}

// The floor's model: rows of texts, an empty first column, nothing else.
class EventListFloorModel final : public QAbstractTableModel {
 public:
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 15; }
  QVariant data(const QModelIndex& idx, int role) const override {
    if (role != Qt::DisplayRole || !idx.isValid() || idx.column() == 0) return {};
    return rows[static_cast<size_t>(idx.row())][static_cast<size_t>(idx.column() - 1)];
  }
  void Take(const std::vector<std::array<QString, 14>>& taken) {
    beginResetModel();
    rows = taken;
    endResetModel();
  }

 private:
  std::vector<std::array<QString, 14>> rows;
};

// What the floor's table copies from the window's list, so that it paints
// the same cells in the same font.
struct EventListShape {
  QSize size;
  QFont font;
  int rowHeight = 0;
  std::vector<int> widths;
};

EventListShape ShapeOf(UiHandle dlg) {
  EventListShape shape;
  for (int c = 0; c < Ui_LvColumnCount(dlg, IDC_LISTVIEW_EvtLog_Events); ++c)
    shape.widths.push_back(Ui_LvColumnWidth(dlg, IDC_LISTVIEW_EvtLog_Events, c));
  for (QWidget* top : QApplication::topLevelWidgets())
    if (const auto* view = top->isVisible() ? top->findChild<QTableView*>() : nullptr) {
      shape.size = view->size();
      shape.font = view->font();
      shape.rowHeight = view->verticalHeader()->defaultSectionSize();
    }
  return shape;
}

// The floor: a fresh, shown top-level Qt table view of the list's shape
// over the plain model, taking the same rows, and its one repaint.
double FloorFillMs(const EventListShape& shape, const std::vector<std::array<QString, 14>>& rows) {
  EventListFloorModel model;
  QTableView table;
  table.setModel(&model);
  table.setFont(shape.font);
  table.resize(shape.size);
  table.verticalHeader()->hide();
  table.verticalHeader()->setMinimumSectionSize(1);
  table.verticalHeader()->setDefaultSectionSize(shape.rowHeight);
  table.horizontalHeader()->setMinimumSectionSize(0);
  table.setWordWrap(false);
  table.setShowGrid(true);
  for (int c = 0; c < static_cast<int>(shape.widths.size()) && c < 15; ++c)
    table.setColumnWidth(c, shape.widths[static_cast<size_t>(c)]);
  table.show();
  QApplication::processEvents();
  const auto t0 = std::chrono::steady_clock::now();
  model.Take(rows);
  table.repaint();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void BM_EventListFill3500(benchmark::State& state) {
  PrepareRecords();
  const auto rows = FloorRows();
  std::vector<double> fills, floors;
  int shown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const UiHandle dlg = FreshList();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    EvtLog_FillList(dlg, kEventRecordMax);
    Ui_Redraw(dlg);
    const auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    fills.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    shown = Ui_LvRowCount(dlg, IDC_LISTVIEW_EvtLog_Events);
    const EventListShape shape = ShapeOf(dlg);
    Ui_DestroyDialog(dlg);
    floors.push_back(FloorFillMs(shape, rows));
    state.ResumeTiming();
  }
  state.counters["rows"] = shown;
  if (fills.empty()) return;
  const double first = fills.front();
  const double later = MedianMs(std::vector<double>(fills.begin() + 1, fills.end()));
  const double floorMs = MedianMs(floors);
  state.counters["first_opening_ms"] = first;
  state.counters["later_fill_ms"] = later;
  state.counters["floor_ms"] = floorMs;
  state.counters["ratio"] = floorMs > 0 ? later / floorMs : 0;
  state.SetLabel(std::string(first < 50 ? "first opening < 50 ms: met" : "first opening < 50 ms: MISSED") +
                 "; floor: a fresh Qt table view over a plain model taking the same texts, made beforehand, and its repaint");
}
BENCHMARK(BM_EventListFill3500)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
