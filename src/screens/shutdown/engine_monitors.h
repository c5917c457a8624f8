// The two live monitors of the engine's SAE J1939 values that the
// speed-control module (0x65) passes on; both modal, both read only the
// module (j1939_live.h: identification at opening, a live sample every
// 0.25 s, a failed or short sample ends the polling with the values left
// showing; Exit, Esc and the close box close them at any time).
//
//   Dpf_CanMonitor_Screen     "IdleCtrl-DPF-CAN", from the particulate-filter
//                             page's "DPF CAN Info": load, engine speed,
//                             pedal, pedal at idle, soot load, fuel rate,
//                             each but the idle flag with its lamp
//   J1939_EngineData_Screen   "Rd1-Dune Vale-CAN", from the speed-control
//                             page's button 710: in DuneVale mode (no
//                             gPfArdo_MCFADPFSAEJ1939CAN) the totals, gear,
//                             brakes, the reference kept in the
//                             identification block, mileage and idle time
//                             since it, "Reset Fuel Milage" and "Store
//                             Milage in Settings"; in DPF mode the pedal,
//                             fuel rate and soot load, the rest "Undefined"
//
// Frame bytes of the live sample (high byte first):
//   byte   width  particulate-filter monitor   engine data, DuneVale    engine data, DPF mode
//   13     u16    load, % (lamp > 125)         same                     same
//   15     u16    speed, 1/8 rpm (> 8031 rpm)  same                     same
//   17     u16    pedal, 0.4 % (> 250 counts)  wheel speed, 1/256 km/h  pedal, 0.4 %
//   19     u16    soot load, % (> 250)         instant economy, 1/512   fuel rate, 0.05 L/h
//   21     u16    fuel rate, 0.05 L/h          average economy, 1/512   soot load, %
//   23-34  u32 x3 -                            distance 5 m, fuel 0.5 L, idle 0.05 h
//   35     u8     -                            gear code                -
//   36     u8     bit 1: pedal at idle         bit 0 brake, 7 park      bit 7: pedal at idle
// Each monitor keeps its own reading of bytes 19-22 and of the idle flag.
// Fuel rates are shown in gallons per hour at 3.78 litres to the gallon.
//
// The engine data monitor changes two things. "Reset Fuel Milage" (once a
// sample with totals has come) makes the current totals and today's date
// the reference, which only the next PROGRAM writes into the module
// (gArdo_DuneValeRefResetPending); a READ or the next opening reads the
// module's back. "Store Milage in Settings" ticked puts the mileage and idle
// time since the reference into gArdo_G25DuneValeFuelMilage and
// gArdo_G25DuneValeCurrentIdleTime for the next Save (the store pending);
// cleared, the values of the opening come back and a store made stays
// pending. Opening with a store pending shows the box ticked and keeps the
// store: only the Save clears it.
#pragma once

#include <cstdint>

#include "foundation/real.h"
#include "platform/ui/ui.h"

void Dpf_CanMonitor_Screen(UiHandle owner);
intptr_t Dpf_CanMonitor_ScreenCB(UiHandle dlg, const UiEvent& ev);

void J1939_EngineData_Screen(UiHandle owner);
intptr_t J1939_EngineData_ScreenCB(UiHandle dlg, const UiEvent& ev);

// The particulate-filter monitor's state between passes.
struct DpfCanSample {
  uint16_t Load = 0, Speed = 0, Pedal = 0, Soot = 0, FuelRate = 0;
  uint8_t Flags = 0;
};
extern DpfCanSample gDpfCanMonitorSample;
extern int32_t gDpfCanMonitorOpenFailed;  // the identification at opening failed: every lamp red
extern int32_t gDpfCanMonitorRun;

// The particulate-filter monitor's take of an accepted live sample in gRxBuf
// (J1939_LiveSampleWhole): frame bytes 13 to 22 and 36 into
// gDpfCanMonitorSample.
void Dpf_TakeSample();

// The engine data monitor's takes from gRxBuf:
//   J1939EngineData_TakeReference       the module's reference (DuneVale)
//                                       from the identification reply: the
//                                       idle hours at frame byte 85, the
//                                       date at 89-92, the distance at 93
//                                       and the fuel used at 97; false,
//                                       taking nothing, when the reply ends
//                                       before byte 100
//   J1939EngineData_TakeSample          an accepted live sample, frame bytes
//                                       13 to 36 (J1939_LiveSampleWhole)
//   J1939EngineData_TakeSinceReference  from that sample and the reference,
//                                       the mileage and idle time since the
//                                       reference (DuneVale only)
bool J1939EngineData_TakeReference();
void J1939EngineData_TakeSample();
void J1939EngineData_TakeSinceReference();

// The engine data monitor's values.
extern Real gDuneValeMpgSinceRef;      // 0 while undefined
extern Real gDuneValeIdleSinceRef;
extern Real gDuneValeStoredMpgAtOpen;  // the stored figures as the screen opened
extern Real gDuneValeStoredIdleAtOpen;
extern int32_t gJ1939MonitorRun;

enum EngineMonitorId : int {
  // Particulate-filter CAN monitor.
  IDC_DPFMON_Load = 1703, IDC_DPFMON_Speed = 1704, IDC_DPFMON_Pedal = 1705, IDC_DPFMON_AtIdle = 1706,
  IDC_DPFMON_Soot = 1707, IDC_DPFMON_FuelRate = 1708,
  IDC_DPFMON_LoadLamp = 1719, IDC_DPFMON_SpeedLamp = 1717, IDC_DPFMON_PedalLamp = 1715,
  IDC_DPFMON_SootLamp = 1712, IDC_DPFMON_FuelRateLamp = 1710,
  IDC_DPFMON_Exit = 1723,
  // J1939 engine data monitor.
  IDC_J1939_Title = 2221,
  IDC_J1939_Load = 2204, IDC_J1939_Speed = 2205, IDC_J1939_Wheel = 2206, IDC_J1939_Instant = 2210,
  IDC_J1939_Average = 2211, IDC_J1939_Distance = 2213, IDC_J1939_Fuel = 2215, IDC_J1939_Idle = 2243,
  IDC_J1939_Gear = 2218, IDC_J1939_Brake = 2219, IDC_J1939_Park = 2239,
  IDC_J1939_LoadLamp = 2222, IDC_J1939_SpeedLamp = 2223, IDC_J1939_WheelLamp = 2224, IDC_J1939_InstantLamp = 2225,
  IDC_J1939_AverageLamp = 2226, IDC_J1939_DistanceLamp = 2227, IDC_J1939_FuelLamp = 2228, IDC_J1939_IdleLamp = 2244,
  IDC_J1939_RefDistance = 2235, IDC_J1939_RefFuel = 2236, IDC_J1939_RefIdle = 2246, IDC_J1939_RefDate = 2237,
  IDC_J1939_MpgSinceRef = 2234, IDC_J1939_IdleSinceRef = 2248,
  IDC_J1939_StoredMpg = 2242, IDC_J1939_StoredIdle = 2250,
  IDC_J1939_Reset = 2232, IDC_J1939_Store = 2240,
};
