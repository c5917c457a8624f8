// The commands of the CAN parameter screen: "Capture Hz" (the top-speed
// frequency from the connected module), "Load Changes" (the work copies into
// the New settings) and the add-vehicle command 0xD19 (the CAN
// specification file). "Live Params" is can_spec_live.cpp.
#include <algorithm>
#include <cstring>

#include "app/pages/confirm_boxes.h"
#include "foundation/format_mask.h"
#include "foundation/real.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "screens/can/can_spec_screen.h"
#include "settings/feature_flags.h"
#include "settings/files/ardo_section.h"
#include "settings/image_frame.h"
#include "settings/module_state.h"
#include "settings/settings_copy.h"

namespace {

// Speed-sensor period counts are ticks of 1/62500 s.
constexpr Real kPeriodTicksPerS = 62500;

Real WideBand(Real v) { return gXds1WideBandSpeedSensorONEnabled != 0 ? 4 * v : v; }

void SetWord(ByteBlock<20>& rec, int offset, uint16_t v) {
  rec[offset] = static_cast<uint8_t>(v);
  rec[offset + 1] = static_cast<uint8_t>(v >> 8);
}

// A blank-padded name without its padding.
std::string CanSpecNameText(const std::string& field) {
  const size_t end = field.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : field.substr(0, end + 1);
}

}  // namespace

void CanSpec_CaptureHz(UiHandle dlg) {
  // 1-3. The module again: address, identification, product bits and flags.
  if (Ecm_IdentifyAgain(0) != IdentResult::Identified) return;
  // 4. Only a Gen 2 module that captures the pedal has the live sample.
  if (gGen2Product == 0 ||
      (gPfArdo_APPSCapture == 0 && gPfTess_APPSCapture == 0 && gPfIdle_IdleCtrlHasAppsCapture == 0))
    return;
  const bool ok = Corvan_Request(gEcmTargetId, Cmd_LiveSample, 1);
  gAdcFullCount = static_cast<uint16_t>(gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024);
  // 5. The period count at frame bytes 9-10 of a reply long enough for them.
  if (!ok) return;  // the link has told it
  if (!CanSpec_TakeCaptureHz()) {
    Msg_Box("Capture Hz Failed - Incomplete Data from Module ", "Capture Hz",
            MsgBox_Ok | MsgBox_IconError | MsgBox_TaskModal);
    return;
  }
  Ui_SetText(dlg, IDC_CANSPEC_MaxSpdHz, Format_Mask(gSpeedConvDivWork, "##,###,##0"));
}

bool CanSpec_TakeCaptureHz() {
  if (gRxBuf[4] < 6) return false;
  uint32_t count = gRxBuf[9] * 256u + gRxBuf[10];
  if (count == 0) count = 65535;
  if (count < 30) count = 30;
  // 6.
  gSpeedConvDivWork = static_cast<uint16_t>(Real_RoundEven(WideBand(kPeriodTicksPerS / count)));
  return true;
}

void CanSpec_LoadChanges(UiHandle dlg) {
  // 1. The work copies into the settings.
  CanBusRec_FromBytes(std::string(gCanAppsSpecWork.begin(), gCanAppsSpecWork.end()), gArdoNew.ArdoCanAppsRec);
  CanBusRec_FromBytes(std::string(gCanSpecBlock.begin(), gCanSpecBlock.end()), gArdoNew.ArdoChassisCanRec);
  gSpeedConvDiv = gSpeedConvDivWork;
  gSpeedConvMul = gSpeedConvMulWork;
  std::memcpy(static_cast<void*>(&gArdoNew.GearCanRec), gCanFnrBlock.data(), kCanFnrSpecBytes);
  for (int e : {kCanParamSteer, kCanParamOperator})
    std::memcpy(static_cast<void*>(&CanParamSlot_New(e)), gCanParamWork[e].data(), kCanParamSpecBytes);
  // 2-3. The speed sensor's period count at top speed and the speed per
  // hertz. Without a top-speed frequency there is nothing to derive them
  // from: the I/O option words and gWOTSpeedPerHz keep their values.
  if (gSpeedConvDiv != 0) {
    const int64_t count = std::min<int64_t>(Real_RoundEven(WideBand(kPeriodTicksPerS / gSpeedConvDiv)), 65535);
    // The I/O logic screens edit gIoOptions and load it into gIoOptionsNew
    // whole (so does their default set-up): both copies take the words.
    for (ByteBlock<20>* rec : {&gIoOptionsNew, &gIoOptions}) {
      SetWord(*rec, 2, static_cast<uint16_t>(count));
      SetWord(*rec, 4, gSpeedConvMul);
    }
    // The speed of the period, at most what the next COPY keeps.
    gWOTSpeedPerHz = Copy_WotSpeedOfPeriod(static_cast<uint16_t>(count));
  }
  // 4.
  if (gPfArdo_MoreFlgsAuxIGNEN != 0)
    for (int e = kCanParamAuxIgn; e <= kCanParamTach; ++e)
      std::memcpy(static_cast<void*>(&CanParamSlot_New(e)), gCanParamWork[e].data(), kCanParamSpecBytes);
  // 5.
  Show_Load_Changes_Complete(dlg);
}

void CanSpec_AddVehicle(UiHandle dlg) {
  const int brand = Ui_ListSelected(dlg, IDC_CANSPEC_Brand);
  const int model = Ui_ListSelected(dlg, IDC_CANSPEC_Model);
  const VehicleNameRec name =
      VehicleName_Make(brand >= 0 ? Ui_ListText(dlg, IDC_CANSPEC_Brand, brand) : "",
                       model >= 0 ? Ui_ListText(dlg, IDC_CANSPEC_Model, model) : "",
                       Ui_GetText(dlg, IDC_CANSPEC_Descr));
  // The file separates the names with ";": a brand or model holding one
  // would read back shifted into the next field.
  if (!VehicleName_Separable(name)) {
    Msg_Box("The Brand and Model of a CAN spec vehicle may not contain \";\" - " + CanSpecNameText(name.Brand) + " / " +
                CanSpecNameText(name.Model),
            "Add new CAN Vehicle", MsgBox_Ok | MsgBox_IconError | MsgBox_TaskModal);
    return;
  }
  if (Msg_Box("Are you sure you want to add a new CAN spec vehicle?", "Add new CAN Vehicle",
              MsgBox_YesNo | MsgBox_TaskModal) != MsgBox_IdYes)
    return;
  if (!Veh_CAN_Spec_Append(name, gCanSpecBlock, gCanFnrBlock)) {
    // The file keeps what it held (a write goes through a temporary file).
    Msg_Box("New CAN spec vehicle NOT added - " + VehCanSpec_FileName() + " could not be written ",
            "Add new CAN Vehicle", MsgBox_Ok | MsgBox_IconError | MsgBox_TaskModal);
    return;
  }
  Msg_Box("New CAN spec vehicle added", "New CAN Vehicle Added", MsgBox_Ok | MsgBox_TaskModal);
}
