// "Retreive Faults Log" of the Gen 2 throttle dialog (etc_diag.h).
//
// Requests (Cmd_ReadFaultLog, always an 8-byte frame): the first one at
// offset 0 for 1 block, then blocks of three and single blocks of 32 bytes.
// Each reply carries the log's total at frame bytes 5-6 and (Len - 2) / 2
// words from byte 7, high byte first. The log holds samples of 9 words, 100
// a second.
#include <cmath>
#include <string>

#include "foundation/format_mask.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "screens/datalog/datalog_graph.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "screens/speed_tuning/etc_diag.h"
#include "settings/feature_flags.h"
#include "settings/module_state.h"

std::vector<uint16_t> gEtcFaultsLog(1, 0);
uint16_t gLogFirstCh5Value = 0;

namespace {

constexpr const char* kNotSupported = "The Connected ECM/Contol Module Does Not Support Faults Logs";
constexpr const char* kNotReceived = "The Requested Data was not Received - Check all Corvan Cables & Retry";
constexpr int kBlockBytes = 32;

void Info(const std::string& text) { Msg_Box(text, " ", MsgBox_IconInformation); }

// Sends one request; the blocks byte goes into the frame before it leaves.
bool Ask(int offset, uint8_t blocks) {
  gTxBuf[7] = blocks;
  return Corvan_Request(kAddrArdo, Cmd_ReadFaultLog, 3, static_cast<uint8_t>(offset >> 8),
                        static_cast<uint8_t>(offset));
}

int ReplyWords() {
  const int len = gRxBuf[4];
  return len >= 2 ? (len - 2) / 2 : 0;
}
uint16_t ReplyWord(int k) { return static_cast<uint16_t>(gRxBuf[7 + 2 * k] << 8 | gRxBuf[8 + 2 * k]); }

// Stores the reply's words from position *at on, never past the log's end;
// with remaining, takes 2 from it for each word and stops at 0.
void Store(size_t& at, int* remaining = nullptr) {
  for (int k = 0; k < ReplyWords(); ++k) {
    if (remaining && *remaining <= 0) return;
    if (at < gEtcFaultsLog.size()) gEtcFaultsLog[at] = ReplyWord(k);
    ++at;
    if (remaining) *remaining -= 2;
  }
}

uint16_t LogWord(size_t w) { return w < gEtcFaultsLog.size() ? gEtcFaultsLog[w] : 0; }

// LogSamples from the log words, channel by channel, with the patches of
// channel 5 (patch5) and channel 8 (floor8).
void EtcFaultsLogFill(int32_t count, int patch5, bool floor8) {
  LogSamples.Dim(count);
  size_t w = 1;
  for (int32_t s = 1; s <= count; ++s)
    for (int c = 1; c <= kLogChannels; ++c) {
      uint16_t v = LogWord(w++);
      if (c == 5) {
        if (patch5 == 2 && s >= 0.95L * count) {
          if (v == 0)
            v = 0xFFFF;
          else if (v < 10)
            v = gLogFirstCh5Value;
        } else if (patch5 != 0 && v < 10) {
          v = 10;
        }
      }
      if (c == 8 && floor8 && v < 10) v = 10;
      LogSamples(s, c) = v;
    }
}

void Graph(LogProduct product, Real maxX, int32_t (*screen)(UiHandle), UiHandle owner) {
  gLogKindOpt[product] = 1;
  gLogMaxX = maxX;
  screen(owner);
  gLogKindOpt[product] = 0;
}

}  // namespace

bool EtcFaultsLog_Retrieve(UiHandle owner) {
  if (!Ask(0, 1) || gRxBuf[2] != kCmdModuleRead) return false;
  uint8_t idSub = gRxBuf[1];
  gExtDataStructNo = ExtDataStructNo_FromIdSub(idSub);
  if (gExtDataStructNo < 1) {
    Info(kNotSupported);
    return false;
  }
  const int total = gRxBuf[5] << 8 | gRxBuf[6];
  if (total == 0) {
    Info(kNotSupported);
    return false;
  }
  if (gRxBuf[4] < 2 + kBlockBytes) {
    Info("No Valid Data is Availble/No Data has been Stored.   " + Format_Mask(total, "###,###"));
    return false;
  }
  gEtcFaultsLog.assign(static_cast<size_t>(Real_RoundEven(total / 2.0L)) + 1, 0);
  size_t at = 1;
  Store(at);
  int remaining = total - kBlockBytes, offset = kBlockBytes;
  int blocks = remaining > 0 ? (remaining + kBlockBytes - 1) / kBlockBytes : 0;
  for (int triples = remaining > 0 ? remaining / (3 * kBlockBytes) : 0; triples > 0; --triples) {
    if (!Ask(offset, 3)) {
      Info(kNotReceived);
      return false;
    }
    Store(at);
    blocks -= 3;
    remaining -= 3 * kBlockBytes;
    offset += 3 * kBlockBytes;
  }
  for (; blocks > 0 && remaining > 0; --blocks, offset += kBlockBytes) {
    if (!Ask(offset, 1)) {
      Info(kNotReceived);
      return false;
    }
    Store(at, &remaining);
  }
  const int32_t count = total / 18;
  const Real seconds = Real(total) / 18 / 100;
  gLogSampleCountReal = LogDuration[kLogTessarin] = LogDuration[kLogShutDown] = seconds;
  LogDuration[kLogArdo] = seconds;
  LogSampleCount = count;
  LogSamples.Dim(count);
  gLogFileKind = {0, 0, 0};
  gLogPartial = 0;
  gLogReceivedCount = count;
  const bool can = gPfSd_CANCapabilityFlag != 0;
  const bool speed = (gProducts & (1 << 2)) != 0, lock = (gProducts & (1 << 1)) != 0;
  if (speed) {
    gLogFirstCh5Value = LogWord(5);
    EtcFaultsLogFill(count, can ? 0 : 2, gPfIdle_IdleCtrlHasRPMCapableIdleUp != 0 || can);
    if (can) {
      gLogSelSd_Apps1In = gLogSelSd_SpeedHz = 1;
      Graph(kLogShutDown, LogDuration[kLogShutDown], DataLogGraph_Shutdown_Screen, owner);
    } else {
      gLogSelArdo_Apps1In = gLogSelArdo_SpeedHz = 1;
      Graph(kLogArdo, gLogSampleCountReal, DataLogGraph_Ardo_Screen, owner);
    }
  }
  if (lock) {
    EtcFaultsLogFill(count, 1, gPfIdle_IdleCtrlHasRPMCapableIdleUp != 0);
    gLogSelTess_Apps1In = gLogSelTess_SpeedHz = 1;
    Graph(kLogTessarin, LogDuration[kLogTessarin], DataLogGraph_Tessarin_Screen, owner);
  }
  if (!speed && !lock)
    Info("Please load Settings from ECM by Clicking the 'Read' Button on the Main Screen. Then Retreive Faults Log ");
  return speed || lock;
}
