// The log store and the graph windows' state (log_store.h).
#include "screens/datalog/log_store.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

// Holds the samples of a data log as one flat block of 16-bit words, next to the globals that
// describe the log and scale its graphs. Dim sizes and zeroes the block; the indexers, SetSample
// and LogSamples_FromStream then work within that size and never grow it, so a filler has to call
// Dim first. DataLog_ResetState returns the store and the globals to the values they are defined
// with here.
LogSampleStore LogSamples;
int32_t LogSampleCount = 0;
Real gLogSampleCountReal = 0;
std::array<Real, 4> LogDuration{};
std::array<int32_t, 4> gLogKindOpt{};
std::array<int32_t, 3> gLogFileKind{};
int32_t gLogFromFile = 0;
std::string gLogFromFileName = " ";
int32_t gProductsSaved = 0;
int32_t gLogReceivedCount = 0;
int32_t gLogPartial = 0;
std::string LogFilePath;

Real gLogMinX = 0;
Real gLogMaxX = 0;
Real gLogSpanX = 0;
Real gLogMinY = 0;
Real gLogAutoMaxY = 1800;
Real gLogStepY = 0;
Real gLogMaxY = 1800;
Real gLogGuideValue = 0;
int32_t gLogGuideInHz = 0;
int32_t gLogCaptureOn = 0;
int32_t gLogSetSpd1 = 0, gLogSetSpd2 = 0, gLogSetSpd3 = 0, gLogSetSpd4 = 0;
int32_t gLogCaptureCount = 0;
Real gLogCapturedAppsV = 0;
Real gLogCapturedSpeedHz = 0;
std::string gLogGraphHeading;

void LogSampleStore::Dim(int32_t samples) {
  samples_ = std::clamp<int32_t>(samples, 0, kLogMaxSamples);
  words_.assign(static_cast<size_t>(samples_) * kLogChannels, 0);
}

// Samples lie one after another, nine words each: s = 2, c = 3 gives index 1 * 9 + 2 = 11.
uint16_t& LogSampleStore::operator()(int32_t s, int c) {
  if (s < 1 || s > samples_ || c < 1 || c > kLogChannels) {
    // Cleared on every miss, so a word written outside the store earlier is not read back by the
    // next stray access.
    scratch_ = 0;
    return scratch_;
  }
  return words_[static_cast<size_t>(s - 1) * kLogChannels + static_cast<size_t>(c - 1)];
}

uint16_t LogSampleStore::operator()(int32_t s, int c) const {
  if (s < 1 || s > samples_ || c < 1 || c > kLogChannels) return 0;
  return words_[static_cast<size_t>(s - 1) * kLogChannels + static_cast<size_t>(c - 1)];
}

void LogSampleStore::SetSample(int32_t s, const uint16_t (&words)[kLogChannels]) {
  if (s < 1 || s > samples_) return;
  std::copy(std::begin(words), std::end(words), words_.begin() + static_cast<ptrdiff_t>(s - 1) * kLogChannels);
}

void LogSamples_FromStream(const std::vector<uint16_t>& words, int32_t samples) {
  if (samples <= 0 || words.size() < static_cast<size_t>(samples) * kLogChannels) return;
  // The stream is ordered by channel and the store by sample: with 100 samples, word 3 of sample 2
  // comes from index 2 * 100 + 1 = 201.
  for (int32_t s = 1; s <= samples; ++s)
    for (int c = 1; c <= kLogChannels; ++c)
      LogSamples(s, c) = words[static_cast<size_t>(c - 1) * static_cast<size_t>(samples) + static_cast<size_t>(s - 1)];
}

void DataLog_ResetState() {
  LogSamples.Dim(0);
  LogSampleCount = 0;
  gLogSampleCountReal = 0;
  LogDuration.fill(0);
  gLogKindOpt.fill(0);
  gLogFileKind.fill(0);
  gLogFromFile = 0;
  gLogFromFileName.assign(1, ' ');
  gProductsSaved = 0;
  gLogReceivedCount = 0;
  gLogPartial = 0;
  LogFilePath.clear();
  gLogMinX = gLogMaxX = gLogSpanX = 0;
  gLogMinY = 0;
  gLogAutoMaxY = 1800;
  gLogStepY = 0;
  gLogMaxY = 1800;
  gLogGuideValue = 0;
  gLogGuideInHz = gLogCaptureOn = 0;
  gLogSetSpd1 = gLogSetSpd2 = gLogSetSpd3 = gLogSetSpd4 = 0;
  gLogCaptureCount = 0;
  gLogCapturedAppsV = gLogCapturedSpeedHz = 0;
  gLogGraphHeading.clear();
}
