// Benchmark of the Event Log Window's list: filling it with 3,500 events
// (every row's fourteen texts) on a shown window, and the one repaint that
// follows; target under 200 ms. The counter "ms" is the time of one fill.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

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

void BM_EventListFill3500(benchmark::State& state) {
  const UiHandle dlg = PrepareList();
  double worst = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    EvtLog_FillList(dlg, kEventRecordMax);
    Ui_Redraw(dlg);
    const auto t1 = std::chrono::steady_clock::now();
    worst = std::max(worst, std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  state.counters["rows"] = Ui_LvRowCount(dlg, IDC_LISTVIEW_EvtLog_Events);
  state.counters["worst_ms"] = worst;
  Ui_DestroyDialog(dlg);
}
BENCHMARK(BM_EventListFill3500)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
