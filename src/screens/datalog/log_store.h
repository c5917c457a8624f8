// The log store: the samples of the last data log and what describes them,
// the state of the graph windows that show them (LogGraphAxes), and the
// data-log file path kept for the run.
//
// LogSamples(s, c) is word c (1 to 9) of sample s (1 to LogSampleCount), 100
// samples a second, so sample s lies at (s - 1) / 100 s. Every filler (a LOG
// run, "Open File", the captures of other screens) dimensions the store anew,
// which zeroes it, fills it, and leaves before it opens a graph window:
//   - LogSampleCount = the samples dimensioned;
//   - the product's LogDuration entry = the log's span in seconds;
//   - gLogMaxX = the seconds to draw (the received part after a stall);
//   - the product's gLogKindOpt entry and gLogFileKind entry (0 when live);
//   - the channel-selection flags of what to draw (log_channels.h);
//   - gAdcFullCount when the graph turns counts into volts.
// A log that ended early keeps what came: gLogReceivedCount tells how many
// samples arrived whole and gLogPartial is 1 (the graph window and the file
// writer use only the received samples then).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/real.h"

// The sections of the data-logging dialog, in the order of LogDuration and
// gLogKindOpt (gLogFileKind has the first three).
enum LogProduct : int { kLogTessarin = 0, kLogArdo = 1, kLogShutDown = 2, kLogIdleCtrl = 3 };

constexpr int kLogChannels = 9;
// The most samples a store holds: a data-log file gives at most this many.
constexpr int32_t kLogMaxSamples = 65535;

class LogSampleStore {
 public:
  // Erases the store and dimensions it for samples samples (0 to
  // kLogMaxSamples), every word 0.
  void Dim(int32_t samples);
  int32_t Samples() const { return samples_; }
  // Word c (1 to 9) of sample s (1 to Samples()). Outside the store the
  // reader gets 0 and a write goes nowhere: no caller can reach past it.
  uint16_t& operator()(int32_t s, int c);
  uint16_t operator()(int32_t s, int c) const;
  // Sets the nine words of sample s (1 to Samples()); outside the store
  // nothing is written.
  void SetSample(int32_t s, const uint16_t (&words)[kLogChannels]);

 private:
  std::vector<uint16_t> words_;
  int32_t samples_ = 0;
  uint16_t scratch_ = 0;
};

extern LogSampleStore LogSamples;
extern int32_t LogSampleCount;
// The length of the last capture in seconds (LogSampleCount / 100) as the
// short captures of other screens set it before they dimension the store.
extern Real gLogSampleCountReal;
extern std::array<Real, 4> LogDuration;     // seconds, by LogProduct
extern std::array<int32_t, 4> gLogKindOpt;  // "Turn On" of each section
extern std::array<int32_t, 3> gLogFileKind;  // the log came from a data-log file
extern int32_t gLogFromFile;
extern std::string gLogFromFileName;  // " " unless an opened file is on show
extern int32_t gProductsSaved;
// Samples that arrived whole in the last live log, and whether it ended
// early (a stall, a pulled programmer).
extern int32_t gLogReceivedCount;
extern int32_t gLogPartial;

// The data-log file path the file dialogs propose and keep.
extern std::string LogFilePath;

// ---- LogGraphAxes: the state of the graph windows ----
extern Real gLogMinX;      // first time shown [s]
extern Real gLogMaxX;      // last time shown [s]
extern Real gLogSpanX;     // gLogMaxX - gLogMinX
extern Real gLogMinY;      // bottom of the frequency scale (0)
extern Real gLogAutoMaxY;  // highest speed frequency of the log, never below 5
extern Real gLogStepY;     // frequency grid step
extern Real gLogMaxY;      // frequency full scale [Hz]
extern Real gLogGuideValue;
extern int32_t gLogGuideInHz;
extern int32_t gLogCaptureOn;
extern int32_t gLogSetSpd1, gLogSetSpd2, gLogSetSpd3, gLogSetSpd4;
extern int32_t gLogCaptureCount;
extern Real gLogCapturedAppsV;
extern Real gLogCapturedSpeedHz;
extern std::string gLogGraphHeading;

// Copies a streamed capture (the words channel by channel, as
// Corvan_StreamCapture gives them) into samples 1 to samples of the store,
// which the caller has dimensioned; an empty capture copies nothing.
void LogSamples_FromStream(const std::vector<uint16_t>& words, int32_t samples);

// Puts every value above to its start-up value: the store empty, the
// durations 0, gLogFromFileName " ", the frequency scale 0 to 1800 Hz.
void DataLog_ResetState();
