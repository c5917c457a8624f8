// The live screens' handling of module replies on any reply: each window
// loop's (and each capture's) step that takes an accepted reply apart, as
// the screen calls it after its exchange, with the screen's own gate where
// the loop tests the reply's length before the step.
//
// Input: a selector byte (the step, below), a switches byte (bit 0 PWM
// APPS, 1 the zero-speed feature, 2 12-bit A/D counts, 3 the auxiliary
// ignition block, 4 the dual chassis CAN data structure, 5 the wide-band
// speed sensor, 6 and 7 the CAN parameter screen's steering and operator
// entries on), a byte and a word the step uses as it says, then the
// replies: each a length byte n and n frame bytes. A reply goes into gRxBuf
// as the link leaves an accepted one (the header, at most 124 data bytes as
// frame byte 4 counts them, zeros after them) with the request header's
// fields; where the screen's documentation promises that it reads only what
// the reply carries, the bytes after the reply are poisoned, so a read past
// it trips the address sanitizer.
//
//   0  I/O monitor: IoMonitorStatus_Decode
//   1  CAN bus analysis: CanAnalysis_DecodeSample after the loop's gate,
//      CanAnalysis_FormatVin (the byte: the CAN type)
//   2  chassis CAN live values: ChassisCan_TakeSample
//   3  CAN parameter live view: CanSpec_TakeLiveSample
//   4  CAN bus speed: CanBusSpeed_TakeSample and a pass's statistics, a
//      reply after another
//   5  CAN decode identifiers: CanDecode_TakeFirstIdBlock, then
//      CanDecode_TakeIdBlock for each next block while identifiers are left
//   6  CAN decode capture poll: CanDecode_TakePoll, a reply after another
//   7  engine data monitors: J1939EngineData_TakeReference, then for each
//      live sample the loop takes Dpf_TakeSample, J1939EngineData_TakeSample
//      and J1939EngineData_TakeSinceReference
//   8  tuning window: Velomance_TakeLiveSample (the word: the PWM pedal's
//      frequency)
//   9  IR/RF discovery: RfDiscovery_TakeZoneState after the loop's gate, a
//      reply after another (the word: the hold time in hundredths)
//   10 discover list: DiscoverList_TakeTwoIds after the loop's gate, a reply
//      after another
//   11 receiver CAN monitor: RcvrMonitor_TakePass after the loop's gate, a
//      reply after another (the byte and the word: the IR, pedestrian and
//      zone hold times)
//   12 trace console: TeleM_Trace_TakeFrame for each frame, then
//      TeleM_Trace_TakeStatus (the byte: the console code)
//   13 captures: SpeedCapture_PeriodOfSample (moving speed),
//      SpeedCapture_TakeSample (speed page; the byte: a digital capture),
//      CanSpec_TakeCaptureHz (the CAN parameter screen's "Capture Hz")
//
// Checks besides the sanitizers: a step that refuses a reply too short for
// it changes nothing, and takes one exactly when the reply holds the bytes
// its layout needs (where that count is known to the caller); no value is a
// NaN or an infinity; the bus-speed ranking stays in ascending order; the
// identifier table holds no more than the count, within the table, zeros
// after; the digits are single hexadecimal digits and rows beyond the
// subordinates reporting are not shown; the discover lists stay within their
// capacities and hold each zone and each transmitter once; a trace line is
// the frame's data; the mileage since the reference is not negative.
// Seeds: tests/fuzz/corpus/screen_replies (the simulator's replies,
// scripts/fuzz --seeds, and the hand-made seeds of the first two steps).
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/pages/speed_capture.h"
#include "fuzz_support.h"
#include "link/corvan_commands.h"
#include "screens/can/can_decode.h"
#include "screens/can/can_spec_screen.h"
#include "screens/can/chassis_can_config.h"
#include "screens/receivers/can_monitor.h"
#include "screens/receivers/discover_list.h"
#include "screens/receivers/discovery.h"
#include "screens/receivers/rf_list_views.h"
#include "screens/shutdown/engine_monitors.h"
#include "screens/shutdown/j1939_live.h"
#include "screens/speed_config/io_monitor.h"
#include "screens/speed_config/moving_speed.h"
#include "screens/telematics/can_analysis.h"
#include "screens/telematics/trace_window.h"
#include "screens/tuning_assistant/velomance_tuning.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/image_frame.h"
#include "settings/irrf_settings.h"
#include "settings/rfid_lists.h"
#include "settings/scaling_state.h"
#include "settings/shared_inputs.h"

namespace {

bool ScreenRepliesFinite(const std::string& text) {
  return text.find("nan") == std::string::npos && text.find("inf") == std::string::npos &&
         text.find("NAN") == std::string::npos && text.find("INF") == std::string::npos;
}
bool ScreenRepliesFinite(Real v) { return std::isfinite(static_cast<double>(v)); }

// The replies of the input, one at a time: a length byte and the frame.
// Lay(n) puts the reply into gRxBuf and the request header as the link
// leaves an accepted reply of n data bytes (at most what the frame's byte 4
// says, at most 124; zeros after them).
class ScreenRepliesInput {
 public:
  explicit ScreenRepliesInput(FuzzBytes& in) : in_(in) {}
  // The next reply; false when the input has none left.
  bool Next() {
    if (in_.Left() == 0) return false;
    frame_ = in_.Take(in_.Byte());
    frame_.resize(std::max<size_t>(frame_.size(), 5), 0);
    length_ = std::min<size_t>(frame_[4], kLinkBufSize - 5);
    return true;
  }
  size_t Length() const { return length_; }
  void Lay(size_t n) const {
    gRxBuf.fill(0);
    std::copy_n(frame_.begin(), 5, gRxBuf.begin());
    gRxBuf[4] = static_cast<uint8_t>(n);
    std::copy_n(frame_.begin() + 5, std::min(frame_.size() - 5, n), gRxBuf.begin() + 5);
    gReqId = gRxBuf[0];
    gReqIdSub = gRxBuf[1];
    gReqCmd = gRxBuf[2];
    gReqCmdSub = gRxBuf[3];
    gReqLen = gRxBuf[4];
    gReqDat1 = gRxBuf[5];
    gReqDat2 = gRxBuf[6];
    gReqOk = 1;
  }

 private:
  FuzzBytes& in_;
  std::vector<uint8_t> frame_;
  size_t length_ = 0;
};

// The reply's length in gRxBuf: one past its last data byte.
size_t ScreenRepliesEnd() { return 5 + static_cast<size_t>(gRxBuf[4]); }

// While it lives, the bytes of gRxBuf after the reply (after byte from, when
// the step reads a few bytes before its own gate) cannot be read.
class ScreenRepliesTail {
 public:
  explicit ScreenRepliesTail(size_t from = 0) {
    const size_t at = std::min<size_t>(std::max(from, ScreenRepliesEnd()), kLinkBufSize);
    ASAN_POISON_MEMORY_REGION(gRxBuf.data() + at, kLinkBufSize - at);
  }
  ~ScreenRepliesTail() { ASAN_UNPOISON_MEMORY_REGION(gRxBuf.data(), kLinkBufSize); }
  ScreenRepliesTail(const ScreenRepliesTail&) = delete;
  ScreenRepliesTail& operator=(const ScreenRepliesTail&) = delete;
};

// For each reply of the input, step once for every data length from 0 to
// the reply's own, each time with the reply cut there and the tail after it
// poisoned (step's checks run outside the poison): a step's length gate
// meets every length around it in every input, where a mutation would hit
// the one length just short of a gate only now and then.
template <class Step, class Check>
void ScreenRepliesEachLength(FuzzBytes& in, Step step, Check check, size_t from = 0) {
  ScreenRepliesInput replies(in);
  while (replies.Next())
    for (size_t n = 0; n <= replies.Length(); ++n) {
      replies.Lay(n);
      bool taken;
      {
        const ScreenRepliesTail tail(from);
        taken = step();
      }
      check(taken);
    }
}

bool ScreenRepliesDigit(int32_t v) { return v >= 0 && v <= 15; }

void IoMonitor(FuzzBytes& in) {
  ScreenRepliesEachLength(
      in,
      [] {
        gIoMonitorStatus = IoMonitorStatus{};
        gIoMonitorStatus.FinalSpeed = 77;
        return IoMonitorStatus_Decode(gRxBuf.data());
      },
      [](bool taken) {
        FUZZ_CHECK(taken == (gRxBuf[4] >= IoMonitorStatus_NeededBytes()));
        const IoMonitorStatus& m = gIoMonitorStatus;
        if (!taken)
          FUZZ_CHECK(m.FinalSpeed == 77);
        else
          FUZZ_CHECK(ScreenRepliesFinite(m.Apps1Volts) && ScreenRepliesFinite(m.Apps2Volts) &&
                     ScreenRepliesFinite(m.LandSpeedHz));
      });
}

void CanAnalysis(FuzzBytes& in, uint8_t byte) {
  const CanType type = static_cast<CanType>(byte % 4);
  CanAnalysis_LoadScales(type);
  CanSampleRows rows;
  ScreenRepliesEachLength(
      in,
      [&rows, type] {
        // The loop takes a sample only from a reply holding its bytes.
        const bool taken = ScreenRepliesEnd() > kCanSampleLastByte;
        if (taken) rows = CanAnalysis_DecodeSample(gRxBuf.data());
        CanAnalysis_FormatVin(gRxBuf.data(), ScreenRepliesEnd(), type);
        return taken;
      },
      [&rows](bool taken) {
        if (taken)
          for (const std::string& t : rows.ValueText) FUZZ_CHECK(ScreenRepliesFinite(t));
      });
}

void ChassisCan(FuzzBytes& in) {
  ChassisCanLive = ChassisCanLiveValues{};
  ScreenRepliesEachLength(
      in,
      [] {
        ChassisCanLive.LandSpeed = 0xA5A5;
        return ChassisCan_TakeSample();
      },
      [](bool taken) {
        if (!taken) FUZZ_CHECK(ChassisCanLive.LandSpeed == 0xA5A5);
      });
}

void CanSpecLive(FuzzBytes& in) {
  ScreenRepliesEachLength(in, [] { return CanSpec_TakeLiveSample(); }, [](bool) {});
}

void CanBusSpeed(FuzzBytes& in) {
  // As the bus-speed screen opens from the CAN decode window.
  gCanSpeedBitTimes.assign(11, 0);
  gCanSpeedBitStats.assign(11, CanSpeedBitStat{});
  for (size_t k = 0; k < 10; ++k) gCanSpeedBitTimes[k] = 0xFFFF;
  gCanBusSpeed = CanBusSpeedState{};
  ScreenRepliesEachLength(
      in,
      [] {
        gCanBusSpeed.Capture.Activity = 0x5A5A;
        return CanBusSpeed_TakeSample(gCanBusSpeed);
      },
      [](bool taken) {
        FUZZ_CHECK(taken == (ScreenRepliesEnd() > 42));
        if (!taken) {
          FUZZ_CHECK(gCanBusSpeed.Capture.Activity == 0x5A5A);
          return;
        }
        CanBusSpeed_Statistics(gCanBusSpeed);
        FUZZ_CHECK(std::is_sorted(gCanSpeedBitTimes.begin(), gCanSpeedBitTimes.begin() + 10));
      });
}

void CanDecodeIds(FuzzBytes& in) {
  // The list's first block at every length (each take starts the list
  // afresh; its status bytes, frame 6 to 9, are read whatever the reply's
  // length), then the next blocks as they come while identifiers are left.
  ScreenRepliesInput replies(in);
  if (!replies.Next()) return;
  for (size_t n = 0; n <= replies.Length(); ++n) {
    replies.Lay(n);
    const ScreenRepliesTail tail(10);
    CanDecode_TakeFirstIdBlock();
  }
  int32_t block = 0;
  while (gCanIdsLeft > 0 && replies.Next()) {
    replies.Lay(replies.Length());
    const ScreenRepliesTail tail;
    CanDecode_TakeIdBlock(++block);
  }
  FUZZ_CHECK(gCanIdsStored >= 0 && gCanIdsStored <= kCanIdTableSize && gCanIdsStored <= gCanIdCount);
  for (size_t i = static_cast<size_t>(gCanIdsStored); i < gCanIdTable.size(); ++i) FUZZ_CHECK(gCanIdTable[i] == 0);
}

void CanDecodePoll(FuzzBytes& in) {
  ScreenRepliesEachLength(
      in,
      [] {
        gCanPeriodTicks = 0x1234;
        return CanDecode_TakePoll();
      },
      [](bool taken) {
        FUZZ_CHECK(taken == (ScreenRepliesEnd() > 24));
        if (!taken) FUZZ_CHECK(gCanPeriodTicks == 0x1234);
      });
}

void EngineMonitors(FuzzBytes& in) {
  // The reference of the identification reply, then the live samples; a
  // reply is the reference until one is taken.
  bool referenced = false;
  ScreenRepliesEachLength(
      in,
      [&referenced] {
        if (!referenced) {
          gArdo_DuneValeRefYear = 0x4321;
          return J1939EngineData_TakeReference();
        }
        if (!J1939_LiveSampleWhole()) return false;
        Dpf_TakeSample();
        J1939EngineData_TakeSample();
        J1939EngineData_TakeSinceReference();
        return true;
      },
      [&referenced](bool taken) {
        if (!referenced) {
          FUZZ_CHECK(taken == (ScreenRepliesEnd() > 100));
          if (!taken) FUZZ_CHECK(gArdo_DuneValeRefYear == 0x4321);
          referenced = taken;
          return;
        }
        FUZZ_CHECK(taken == (ScreenRepliesEnd() > 36));
        if (!taken) return;
        FUZZ_CHECK(ScreenRepliesFinite(gDuneValeMpgSinceRef) && gDuneValeMpgSinceRef >= 0);
        FUZZ_CHECK(ScreenRepliesFinite(gDuneValeIdleSinceRef) && gDuneValeIdleSinceRef >= 0);
      });
}

void TuningWindow(FuzzBytes& in, uint16_t word) {
  gArdo_Xds1PWMAPPSPWMFrequency = word;
  ScreenRepliesEachLength(
      in,
      [] {
        gTuneLiveHz = -1;
        return Velomance_TakeLiveSample();
      },
      [](bool taken) {
        FUZZ_CHECK(taken == (gRxBuf[4] >= (gPfArdo_PWMApps != 0 ? 14 : 6)));
        if (!taken) {
          FUZZ_CHECK(gTuneLiveHz == -1);
        } else {
          FUZZ_CHECK(ScreenRepliesFinite(gTuneLiveHz) && gTuneLiveHz >= 0);
          FUZZ_CHECK(ScreenRepliesFinite(gTuneLiveApps1V) && ScreenRepliesFinite(gTuneLiveApps2V));
        }
      });
}

void Discovery(FuzzBytes& in, uint16_t word) {
  // The hold time box keeps 0.25 to 655 s.
  gRfDiscoveryHoldTimeS = std::clamp<Real>(word / 100.0L, 0.25L, 655.0L);
  RfDiscovery_ResetChannels();
  RfDiscoveryDigits d;
  ScreenRepliesEachLength(
      in,
      [&d] {
        if (gReqLen < kRfZoneStateBytes) return false;  // the loop's gate
        d = RfDiscovery_TakeZoneState();
        return true;
      },
      [&d](bool taken) {
        if (!taken) return;
        FUZZ_CHECK(ScreenRepliesDigit(d.Speed) && ScreenRepliesDigit(d.Ir) && ScreenRepliesDigit(d.Ped));
        for (int32_t v : d.Rf) FUZZ_CHECK(ScreenRepliesDigit(v));
      });
}

void DiscoverList(FuzzBytes& in) {
  RfIrDiscoverList_Count = 0;
  RfRfDiscoverList_Count = 0;
  int32_t ir = 0, rf = 0;
  DiscoverListPass p;
  ScreenRepliesEachLength(
      in,
      [&] {
        if (gReqLen < kRfTwoIdBytes) return false;  // the loop's gate
        ir = RfIrDiscoverList_Count;
        rf = RfRfDiscoverList_Count;
        p = DiscoverList_TakeTwoIds();
        return true;
      },
      [&](bool taken) {
        if (!taken) return;
        FUZZ_CHECK(ScreenRepliesDigit(p.IrZone) && ScreenRepliesDigit(p.RfZone) && ScreenRepliesDigit(p.RfPed));
        FUZZ_CHECK(p.IrAdded == (RfIrDiscoverList_Count != ir) && p.RfAdded == (RfRfDiscoverList_Count != rf));
      });
  FUZZ_CHECK(RfIrDiscoverList_Count >= 0 && RfIrDiscoverList_Count <= IrDiscoverList_Capacity);
  FUZZ_CHECK(RfRfDiscoverList_Count >= 0 && RfRfDiscoverList_Count <= RfList_Capacity);
  std::set<uint8_t> zones;
  for (int32_t i = 1; i <= RfIrDiscoverList_Count; ++i)
    FUZZ_CHECK(zones.insert(RfIrDiscoverList[static_cast<size_t>(i)].ZoneNo).second);
  std::set<uint32_t> ids;
  for (int32_t i = 1; i <= RfRfDiscoverList_Count; ++i) {
    const uint32_t id = RfRfDiscoverList[static_cast<size_t>(i)].RfId;  // a packed record's field, by value
    FUZZ_CHECK(ids.insert(id).second);
  }
}

void ReceiverMonitor(FuzzBytes& in, uint8_t byte, uint16_t word) {
  // Hold times as READ leaves them, in tenths of a second.
  gIrRfCur.IRHoldTimeS = byte / 10.0L;
  gIrRfCur.RFPedALertHoldTimeS = (word >> 8) / 10.0L;
  gIrRfCur.RFZoneHoldTimeS = (word & 0xFF) / 10.0L;
  RcvrMonitor_ResetCells();
  RcvrMonitorPass p;
  ScreenRepliesEachLength(
      in,
      [&p] {
        if (gReqLen < kRcvrMonitorLiveBytes) return false;  // the loop's gate
        p = RcvrMonitor_TakePass();
        return true;
      },
      [&p](bool taken) {
        if (!taken) return;
        FUZZ_CHECK(ScreenRepliesDigit(p.Fault) && ScreenRepliesDigit(p.Speed));
        for (int k = 0; k < kRcvrMonitorRows; ++k) {
          const RcvrMonitorRow& r = p.Rows[static_cast<size_t>(k)];
          FUZZ_CHECK(r.Shown == (k == 0 || p.Subs >= k));
          for (int32_t v : r.Held) FUZZ_CHECK(ScreenRepliesDigit(v));
        }
      });
}

void TraceConsole(FuzzBytes& in, uint8_t byte) {
  const uint8_t code = byte % 4;
  TraceFrame f;
  TraceStatusTexts t;
  ScreenRepliesEachLength(
      in,
      [&f, &t, code] {
        f = TeleM_Trace_TakeFrame();
        t = TeleM_Trace_TakeStatus(code);
        return t.Layout != 0;
      },
      [&f, &t, code](bool) {
        if (f.Ends)
          FUZZ_CHECK(gReqCmdSub == 4 && f.Text.empty());
        else if (gReqLen > 1)
          FUZZ_CHECK(f.Text.size() == gReqLen && std::memcmp(f.Text.data(), &gRxBuf[5], gReqLen) == 0);
        else
          FUZZ_CHECK(f.Text.empty());
        FUZZ_CHECK(t.Layout == 0 || t.Layout == code);
      });
}

void Captures(FuzzBytes& in, uint8_t byte) {
  SpeedSample s = SpeedSample::Short;
  uint16_t period = 0;
  Real a1 = 0, a2 = 0, hz = 0;
  bool sampled = false, hzTaken = false;
  ScreenRepliesEachLength(
      in,
      [&] {
        period = 0x7777;
        s = SpeedCapture_PeriodOfSample(period);
        a1 = a2 = hz = -7;
        sampled = SpeedCapture_TakeSample((byte & 1) != 0, a1, a2, hz);
        gSpeedConvDivWork = 0x2468;
        hzTaken = CanSpec_TakeCaptureHz();
        return true;
      },
      [&](bool) {
        FUZZ_CHECK((s == SpeedSample::Taken) == (gRxBuf[4] >= 6));
        if (s != SpeedSample::Taken) FUZZ_CHECK(period == 0x7777);
        FUZZ_CHECK(sampled == (gRxBuf[4] >= (gPfArdo_PWMApps != 0 ? 14 : 6)));
        if (sampled)
          FUZZ_CHECK(ScreenRepliesFinite(a1) && ScreenRepliesFinite(a2) && ScreenRepliesFinite(hz) && hz >= 0);
        else
          FUZZ_CHECK(a1 == -7 && a2 == -7 && hz == -7);
        FUZZ_CHECK(hzTaken == (gRxBuf[4] >= 6));
        if (!hzTaken) FUZZ_CHECK(gSpeedConvDivWork == 0x2468);
      });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_ResetLink();
  FuzzBytes in(data, size);
  const uint8_t step = in.Byte();
  const uint8_t switches = in.Byte();
  const uint8_t byte = in.Byte();
  const uint16_t word = in.Word();
  gPfArdo_PWMApps = switches & 1;
  gPfArdo_0SpeedCapableAppsIdle = (switches >> 1) & 1;
  gPfArdo_PctThrottleEnabled = (switches >> 2) & 1;
  gPfArdo_MoreFlgsAuxIGNEN = (switches >> 3) & 1;
  gPfArdo_DualCANChassisCANBusDataStruct = (switches >> 4) & 1;
  gXds1WideBandSpeedSensorONEnabled = (switches >> 5) & 1;
  // The CAN parameter screen's work copies: an entry is on with flag bit 0
  // and an identifier.
  for (CanParamSpecBytes& p : gCanParamWork) p.fill(0);
  for (int e : {kCanParamSteer, kCanParamOperator})
    if ((switches >> (6 + e)) & 1) {
      gCanParamWork[static_cast<size_t>(e)][kPar_CanId] = 1;
      gCanParamWork[static_cast<size_t>(e)][kPar_Flags] = 1;
    }
  gCanIdsLeft = gCanIdsStored = gCanIdCount = 0;
  switch (step % 14) {
    case 0: IoMonitor(in); break;
    case 1: CanAnalysis(in, byte); break;
    case 2: ChassisCan(in); break;
    case 3: CanSpecLive(in); break;
    case 4: CanBusSpeed(in); break;
    case 5: CanDecodeIds(in); break;
    case 6: CanDecodePoll(in); break;
    case 7: EngineMonitors(in); break;
    case 8: TuningWindow(in, word); break;
    case 9: Discovery(in, word); break;
    case 10: DiscoverList(in); break;
    case 11: ReceiverMonitor(in, byte, word); break;
    case 12: TraceConsole(in, byte); break;
    default: Captures(in, byte); break;
  }
  return 0;
}
