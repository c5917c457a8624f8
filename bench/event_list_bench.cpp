// Benchmark of the Event Log Window's list: filling it with 3,500 events
// (every row's fourteen texts) on a shown window, and the one repaint that
// follows; target under 200 ms. The time is the mean of ten fills; first_ms
// is the first (the list's first rows and paint), median_ms the median of
// the other nine. Its floor (floor_ms, the median of ten) is Qt's own table
// of the same size taking the same 3,500 rows of fourteen texts, already
// made, item by item with its updates off, and its one repaint; ratio is
// median_ms over it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>

#include "app/screen_size.h"
#include "events/event_records.h"
#include "events/sql_access.h"
#include "platform/ui/ui.h"
#include "screens/events/event_log_window.h"

namespace {

UiHandle PrepareList() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Ui_Start();
  int32_t base = 8;
  Font_Sizes_By_ScreenSize(base);
  static const UiDialogDef def = {"Event Log Window", 0, 0, 675, 379, UiD_Caption, nullptr, 0};
  const UiHandle dlg = Ui_DialogCreate(0, def, nullptr);
  Ui_AddControl(dlg, {IDC_LISTVIEW_EvtLog_Events, UiKind_ListView, UiS_Border, "", 10, 80, 655, 260});
  EvtLog_InitColumns(dlg, IDC_LISTVIEW_EvtLog_Events);
  Ui_DialogShowModeless(dlg);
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
  return dlg;
}

double MedianMs(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The floor's table: a shown top-level table of the list's size and columns.
struct EventListFloor {
  QTableWidget table;
  std::vector<std::array<QString, 14>> rows;

  EventListFloor() {
    table.resize(655, 260);
    table.setColumnCount(15);
    table.verticalHeader()->hide();
    table.setWordWrap(false);
    table.setShowGrid(true);
    table.setColumnWidth(0, 0);
    for (int c = 1; c < 15; ++c) table.setColumnWidth(c, 80);
    table.show();
    rows.reserve(kEventRecordMax);
    for (int32_t i = 1; i <= kEventRecordMax; ++i) {
      std::array<std::string, 16> t = EvtLog_RowTexts(gEventRecords[static_cast<size_t>(i)]);
      t[2] = gEventLogHeader.CompanyName;
      t[3] = gEventLogHeader.FacilityName;
      t[5] = gEventLogHeader.VehicleModel;
      std::array<QString, 14>& row = rows.emplace_back();
      for (size_t c = 2; c <= 15; ++c) row[c - 2] = QString::fromStdString(t[c]);
    }
    QApplication::processEvents();
  }

  double FillMs() {
    const auto t0 = std::chrono::steady_clock::now();
    table.setUpdatesEnabled(false);
    table.clearContents();
    table.setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < 14; ++c) table.setItem(r, c + 1, new QTableWidgetItem(rows[static_cast<size_t>(r)][c]));
    table.setUpdatesEnabled(true);
    table.repaint();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
  }
};

void BM_EventListFill3500(benchmark::State& state) {
  const UiHandle dlg = PrepareList();
  EventListFloor floor;
  std::vector<double> fills, floors;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    EvtLog_FillList(dlg, kEventRecordMax);
    Ui_Redraw(dlg);
    const auto t1 = std::chrono::steady_clock::now();
    fills.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    state.PauseTiming();
    floors.push_back(floor.FillMs());
    state.ResumeTiming();
  }
  state.counters["rows"] = Ui_LvRowCount(dlg, IDC_LISTVIEW_EvtLog_Events);
  if (!fills.empty()) {
    state.counters["first_ms"] = fills.front();
    const double median = MedianMs(std::vector<double>(fills.begin() + 1, fills.end()));
    const double floorMs = MedianMs(floors);
    state.counters["median_ms"] = median;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = floorMs > 0 ? median / floorMs : 0;
  }
  state.SetLabel("floor: Qt's table taking the same texts, made beforehand, and its repaint");
  Ui_DestroyDialog(dlg);
}
BENCHMARK(BM_EventListFill3500)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
