// Memory benchmark of the screens: what the process keeps of the screens
// it opens and closes.
//
//   BM_EveryScreenOpenedAndClosed20  20 rounds of the screen tour
//       (tests/support/screen_tour.h: the main window over a module, READ
//       and COPY, every page button and screen menu entry clicked once,
//       each window opened closed with Esc) over one complete module of
//       each family (speed control, shift lock, shut-down, idle, speedo,
//       receiver, access, telematics), under the harness on the test
//       clock. heap_first_MB and rss_first_MB: malloc's heap in use and the
//       resident set after the first round (what every window shares:
//       fonts, style, the programs' tables); heap_per_round_KB and
//       rss_per_round_KB: the mean growth of a later round; rss_last_MB the
//       resident set after the last; openings: the clicks of a round.
//   BM_EachScreenOpenedSixTimes  the same tour once, each screen opened six
//       times in a row: what one opening keeps, as the mean heap growth of
//       its last four openings (the first two fill what the screen shares
//       with later ones); per_opening_KB over every screen, worst_KB the
//       screen that keeps most, named with the next two in the label.
//
// The growth has no floor but nothing: the target is no growth from round
// to round or opening to opening; the first round's figures stand beside it
// to show its scale.
//
// Run: build/<dir>/bench/corvan_bench --benchmark_filter=EveryScreen
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/screen_size.h"
#include "support/screen_tour.h"

namespace {

const char* const kMemoryTourProfiles[] = {
    "ardo-s2-settings",     "tessarin-s2-complete", "shutdown-s1-complete", "idle-s1-complete",
    "speedo-gen1-complete", "receiver-s1-complete", "access-s1-complete",   "bigquill-complete",
};
constexpr int kMemoryTourRounds = 20;

void BM_EveryScreenOpenedAndClosed20(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The benchmark's own records are made before the first round: what they
  // take does not count as the tour's growth.
  std::vector<long> heapAfter, rssAfter;
  heapAfter.reserve(kMemoryTourRounds);
  rssAfter.reserve(kMemoryTourRounds);
  std::vector<TourOpening> tour;
  size_t openings = 0;
  for (auto _ : state) {
    for (int round = 0; round < kMemoryTourRounds; ++round) {
      openings = 0;
      for (const char* profile : kMemoryTourProfiles) {
        // The harness's own records start empty for each tour.
        UiTest_Begin();
        int32_t basePoints = 8;
        Font_Sizes_By_ScreenSize(basePoints);
        tour.clear();
        if (!ScreenTour_Run(std::string(profile) + ":gen2", tour)) {
          state.SkipWithError("simulator did not start");
          UiTest_End();
          return;
        }
        openings += tour.size();
        UiTest_End();
      }
      heapAfter.push_back(Tour_HeapBytes());
      rssAfter.push_back(Tour_ResidentBytes());
    }
  }
  StartUp_SetStartValues();
  if (heapAfter.size() < 2) return;
  const double rounds = static_cast<double>(heapAfter.size() - 1);
  state.counters["heap_first_MB"] = static_cast<double>(heapAfter.front()) / (1 << 20);
  state.counters["rss_first_MB"] = static_cast<double>(rssAfter.front()) / (1 << 20);
  state.counters["heap_per_round_KB"] = static_cast<double>(heapAfter.back() - heapAfter.front()) / 1024 / rounds;
  state.counters["rss_per_round_KB"] = static_cast<double>(rssAfter.back() - rssAfter.front()) / 1024 / rounds;
  state.counters["rss_last_MB"] = static_cast<double>(rssAfter.back()) / (1 << 20);
  state.counters["openings"] = static_cast<double>(openings);
  state.SetLabel("no floor: the target is no growth from round to round");
}
BENCHMARK(BM_EveryScreenOpenedAndClosed20)->Unit(benchmark::kSecond)->Iterations(1);

void BM_EachScreenOpenedSixTimes(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  constexpr int kTimes = 6, kWarm = 2;
  std::map<std::string, std::vector<long>> growth;  // each opening's heap growth, in turn
  for (auto _ : state) {
    for (const char* profile : kMemoryTourProfiles) {
      UiTest_Begin();
      int32_t basePoints = 8;
      Font_Sizes_By_ScreenSize(basePoints);
      std::vector<TourOpening> tour;
      if (!ScreenTour_Run(std::string(profile) + ":gen2", tour, kTimes)) {
        state.SkipWithError("simulator did not start");
        UiTest_End();
        return;
      }
      for (const TourOpening& o : tour) growth[o.name].push_back(o.heapGrowth);
      UiTest_End();
    }
  }
  StartUp_SetStartValues();
  std::vector<std::pair<double, std::string>> kept;
  double all = 0;
  for (const auto& [name, v] : growth) {
    if (v.size() <= static_cast<size_t>(kWarm)) continue;
    double sum = 0;
    for (size_t i = kWarm; i < v.size(); ++i) sum += static_cast<double>(v[i]);
    kept.push_back({sum / static_cast<double>(v.size() - kWarm) / 1024, name});
    all += kept.back().first;
  }
  if (kept.empty()) return;
  std::sort(kept.rbegin(), kept.rend());
  state.counters["screens"] = static_cast<double>(kept.size());
  state.counters["per_opening_KB"] = all / static_cast<double>(kept.size());
  state.counters["worst_KB"] = kept.front().first;
  std::string label = "no floor: the target is no growth; most:";
  for (size_t i = 0; i < kept.size() && i < 3; ++i) {
    char part[200];
    std::snprintf(part, sizeof part, " %s %+.1f KB;", kept[i].second.c_str(), kept[i].first);
    label += part;
  }
  state.SetLabel(label);
}
BENCHMARK(BM_EachScreenOpenedSixTimes)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
