// The live screens' decoders of module replies on any reply: the I/O
// monitor's status sample and the CAN bus analysis's live sample and VIN.
//
// Input: one byte of feature switches (PWM APPS, the zero-speed feature,
// 12-bit A/D counts), one byte choosing the CAN type, then the reply frame.
// Each decoder gets a buffer only as long as the reply it is given (the I/O
// monitor's: its header and the data length of byte 4; the CAN sample's:
// the bytes it is said to read; the VIN: the input's length), so a read past
// the reply trips the address sanitizer. Checks besides the sanitizers: the
// I/O monitor takes a reply only with the data bytes its layout needs and
// leaves its values alone otherwise; no value shown is a NaN or an infinity.
#include <cmath>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "screens/speed_config/io_monitor.h"
#include "screens/telematics/can_analysis.h"
#include "settings/feature_flags.h"

namespace {

bool ScreenRepliesFinite(const std::string& text) {
  return text.find("nan") == std::string::npos && text.find("inf") == std::string::npos &&
         text.find("NAN") == std::string::npos && text.find("INF") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_ResetLink();
  FuzzBytes in(data, size);
  const uint8_t switches = in.Byte();
  const CanType type = static_cast<CanType>(in.Byte() % 4);
  const std::vector<uint8_t> reply = in.Rest();
  gPfArdo_PWMApps = switches & 1;
  gPfArdo_0SpeedCapableAppsIdle = (switches >> 1) & 1;
  gPfArdo_PctThrottleEnabled = (switches >> 2) & 1;

  // The I/O monitor: the header and as many data bytes as byte 4 says.
  {
    std::vector<uint8_t> frame(reply.begin(), reply.begin() + static_cast<long>(std::min<size_t>(reply.size(), 5)));
    frame.resize(5, 0);
    const size_t dataBytes = frame[4];
    frame.insert(frame.end(), reply.begin() + static_cast<long>(std::min<size_t>(reply.size(), 5)),
                 reply.begin() + static_cast<long>(std::min(reply.size(), 5 + dataBytes)));
    frame.resize(5 + dataBytes, 0);
    gIoMonitorStatus = IoMonitorStatus{};
    gIoMonitorStatus.FinalSpeed = 77;
    const bool taken = IoMonitorStatus_Decode(frame.data());
    FUZZ_CHECK(taken == (static_cast<int>(dataBytes) >= IoMonitorStatus_NeededBytes()));
    if (!taken) {
      FUZZ_CHECK(gIoMonitorStatus.FinalSpeed == 77);
    } else {
      const IoMonitorStatus& m = gIoMonitorStatus;
      FUZZ_CHECK(std::isfinite(m.Apps1Volts) && std::isfinite(m.Apps2Volts));
    }
  }

  // The CAN bus analysis: the sample's bytes, then the VIN from the reply as
  // it came.
  {
    std::vector<uint8_t> sample(reply.begin(),
                                reply.begin() + static_cast<long>(std::min<size_t>(reply.size(), kCanSampleLastByte + 1)));
    sample.resize(kCanSampleLastByte + 1, 0);
    CanAnalysis_LoadScales(type);
    const CanSampleRows rows = CanAnalysis_DecodeSample(sample.data());
    for (const std::string& t : rows.ValueText) FUZZ_CHECK(ScreenRepliesFinite(t));
    std::vector<uint8_t> vin(reply);
    CanAnalysis_FormatVin(vin.data(), vin.size(), type);
  }
  return 0;
}
