// LogChannelSel: the 83 signal-selection flags of the data logs, one per
// signal a graph can draw (26 Tessarin, 32 Ardo, 25 shut-down), each 0 or 1.
// They choose what is drawn and whether a log may start; the module always
// streams all nine words and never sees them. All 0 at start; they keep
// their values for the whole run.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

// clang-format off
#define LOG_CHANNEL_FLAGS(X) \
  X(gLogSelTess_Apps1In) X(gLogSelTess_Apps2In) X(gLogSelTess_SpeedAmpVolts) X(gLogSelTess_AdcVolts) \
  X(gLogSelTess_SpeedHz) X(gLogSelTess_Apps1Out) X(gLogSelTess_Apps2Out) X(gLogSelTess_TiltVolts) \
  X(gLogSelTess_FwdGearOut) X(gLogSelTess_Speed3In) X(gLogSelTess_RevGearOut) X(gLogSelTess_RevGearIn) \
  X(gLogSelTess_FwdGearIn) X(gLogSelTess_AuxIn) X(gLogSelTess_Fwd2GearOut) X(gLogSelTess_NeutralOut) \
  X(gLogSelTess_Fault) X(gLogSelTess_AppsFault) X(gLogSelTess_DcDcVolts) X(gLogSelTess_MotorCurrent) \
  X(gLogSelTess_Encoder) X(gLogSelTess_StepCounter) X(gLogSelTess_OkToShift) X(gLogSelTess_Ign) \
  X(gLogSelTess_Aux) X(gLogSelTess_MotorFaults) \
  X(gLogSelArdo_Apps1In) X(gLogSelArdo_Apps2In) X(gLogSelArdo_SpeedAmpVolts) X(gLogSelArdo_AdcVolts) \
  X(gLogSelArdo_SpeedHz) X(gLogSelArdo_Apps1Out) X(gLogSelArdo_Apps2Out) X(gLogSelArdo_Speed2Hz) \
  X(gLogSelArdo_Speed2In) X(gLogSelArdo_Speed3In) X(gLogSelArdo_IdleUp1In) X(gLogSelArdo_IdleUp2In) \
  X(gLogSelArdo_IdleUp3In) X(gLogSelArdo_ParkIn) X(gLogSelArdo_SdWarnOut) X(gLogSelArdo_IgnFeedOut) \
  X(gLogSelArdo_IdleWarnOut) X(gLogSelArdo_AppsFault) X(gLogSelArdo_DcDcVolts) X(gLogSelArdo_MotorCurrent) \
  X(gLogSelArdo_Encoder) X(gLogSelArdo_StepCounter) X(gLogSelArdo_Ign) X(gLogSelArdo_DcDcOn) \
  X(gLogSelArdo_MotorInit) X(gLogSelArdo_BatteryFault) X(gLogSelArdo_DcDcFault) X(gLogSelArdo_MotorIndexFault) \
  X(gLogSelArdo_MotorCurrentFault) X(gLogSelArdo_EncPulseFault) X(gLogSelArdo_EncCounterFault) \
  X(gLogSelArdo_EncIndexFault) \
  X(gLogSelSd_Apps1In) X(gLogSelSd_Apps2In) X(gLogSelSd_TransTempVolts) X(gLogSelSd_CoolantTempVolts) \
  X(gLogSelSd_FuelLevelVolts) X(gLogSelSd_Apps1Out) X(gLogSelSd_Apps2Out) X(gLogSelSd_SpeedHz) \
  X(gLogSelSd_NC) X(gLogSelSd_ExtraIn) X(gLogSelSd_ParkBrakeIn) X(gLogSelSd_Aux2In) X(gLogSelSd_OilPressIn) \
  X(gLogSelSd_Aux3In) X(gLogSelSd_SdWarnOut) X(gLogSelSd_IgnFeedOut) X(gLogSelSd_IdleWarnOut) \
  X(gLogSelSd_AppsFault) X(gLogSelSd_CanFault) X(gLogSelSd_Speed2In) X(gLogSelSd_Speed3In) \
  X(gLogSelSd_SeatSwitchIn) X(gLogSelSd_SeatBeltIn) X(gLogSelSd_Apps2IdleSwOut) X(gLogSelSd_FuelWarnOut)
// clang-format on

struct LogChannelSelFlags {
#define LOG_CHANNEL_MEMBER(name) int32_t name = 0;
  LOG_CHANNEL_FLAGS(LOG_CHANNEL_MEMBER)
#undef LOG_CHANNEL_MEMBER
};
extern LogChannelSelFlags LogChannelSel;

// Each flag under its own name.
#define LOG_CHANNEL_REF(name) inline int32_t& name = LogChannelSel.name;
LOG_CHANNEL_FLAGS(LOG_CHANNEL_REF)
#undef LOG_CHANNEL_REF

// The layouts of the selection dialogs: two per product, the one in force
// chosen by gPfArdo_Gen2ETC (Tessarin, Ardo) or gPfSd_CANCapabilityFlag
// (shut-down).
enum LogLayout : int {
  kLogLayoutTessStd, kLogLayoutTessGen2, kLogLayoutArdoStd, kLogLayoutArdoGen2,
  kLogLayoutSdCan, kLogLayoutSdOther,
};
// The layout in force for a product (kLogTessarin, kLogArdo, kLogShutDown).
LogLayout DataLog_LayoutOf(int product);
// The sum of the flags the layout's dialog has boxes for: non-zero when the
// section has something to log.
int32_t DataLog_SelectionSum(LogLayout layout);
// The six selection dialogs; each returns 0 when closed (Exit, Esc or the
// close box) and the flags clicked stay as they are.
int32_t DataLogSel_Tessarin_Screen(UiHandle owner);
int32_t DataLogSel_TessarinGen2_Screen(UiHandle owner);
int32_t DataLogSel_Ardo_Screen(UiHandle owner);
int32_t DataLogSel_ArdoGen2_Screen(UiHandle owner);
int32_t DataLogSel_Shutdown_Screen(UiHandle owner);
int32_t DataLogSel_Shutdown2_Screen(UiHandle owner);
// Their handlers.
intptr_t DataLogSel_Tessarin_ScreenCB(UiHandle dlg, const UiEvent& ev);
intptr_t DataLogSel_TessarinGen2_ScreenCB(UiHandle dlg, const UiEvent& ev);
intptr_t DataLogSel_Ardo_ScreenCB(UiHandle dlg, const UiEvent& ev);
intptr_t DataLogSel_ArdoGen2_ScreenCB(UiHandle dlg, const UiEvent& ev);
intptr_t DataLogSel_Shutdown_ScreenCB(UiHandle dlg, const UiEvent& ev);
intptr_t DataLogSel_Shutdown2_ScreenCB(UiHandle dlg, const UiEvent& ev);
// Opens the selection dialog of the product's layout in force over owner.
int32_t DataLog_OpenSelection(int product, UiHandle owner);
