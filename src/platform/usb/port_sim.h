// The sim backend of the programmer port: the USB wire between the port
// calls and an in-process device end (the device simulator of src/sim).
//
// This file models what the D2XX driver and the USB cable do: the device
// list, handles (a handle goes stale when its device is unplugged, even if
// it is plugged in again), line settings, time-outs, RTS, modem status and
// timed reads, and, when pacing is on, the time the bytes take on the wire
// (10 bits per byte at the handle's baud rate) plus a USB latency per call.
// What the device answers is the device end's business.
//
// Time: with the test clock on, waits advance the test clock (a read that
// times out costs its time-out, instantly); otherwise they sleep for real.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/usb/ft_port.h"

// What the device end tells about one unit on the simulated bus.
struct PortSimUnitInfo {
  uint32_t type = FT_DEVICE_UNKNOWN;
  uint32_t id = 0;  // vendor << 16 | product
  std::string description;
  std::string serial;
};

// The device end: the units on the bus and their behaviour on the wire.
// unit indexes 0 .. unitCount()-1 stay the same while the device end lives.
struct PortSimDevice {
  int (*unitCount)();
  // 0 while the unit is unplugged, else a number that changes with every
  // plug-in (handles opened under an earlier number are stale).
  int (*plugSession)(int unit);
  PortSimUnitInfo (*info)(int unit);
  void (*opened)(int unit);
  void (*closed)(int unit);
  void (*lineBaud)(int unit, uint32_t baud);
  bool (*cts)(int unit);
  void (*rts)(int unit, bool raised);
  // Host to device: n bytes written by the host.
  void (*receive)(int unit, const uint8_t* data, size_t n);
  // Device to host: copies up to max bytes the device sends now.
  size_t (*transmit)(int unit, uint8_t* out, size_t max);
  // The host purged its receive buffer: bytes in flight are dropped.
  void (*purgeRx)(int unit);
  // When the device sends its next bytes, on Sys_MonotonicMs, while it
  // streams at a pace of its own (0: not known; nullptr: never). A read
  // that waits for more sleeps until then, not a millisecond at a time.
  uint64_t (*nextDueMs)(int unit) = nullptr;
  // True while the unit will send nothing before the host writes, purges or
  // moves RTS again (nullptr: not known). On the test clock a read that
  // waits for more then waits out its time-out in one step.
  bool (*silent)(int unit) = nullptr;
};

// Installs the sim backend over a device end (nullptr detaches it and
// restores libftdi). Every handle of an earlier device end is forgotten.
void PortSim_Attach(const PortSimDevice* device);
const PortBackend& Port_SimBackend();

// Wire-speed pacing: off by default (tests); on, every transfer takes its
// wire time at the handle's baud rate and every call one USB latency.
void PortSim_SetPacing(bool on, uint32_t usbLatencyUs);
bool PortSim_PacingOn();
// What pacing has charged since it was last set: the calls that paid a USB
// latency and the modelled time (latencies plus wire time), the floor a
// paced run cannot go below.
struct PortSimPaced {
  uint64_t latencies = 0;
  uint64_t us = 0;
};
PortSimPaced PortSim_Paced();

// Makes every device-list build fail with status (FT_OK: works again), as
// when the USB bus cannot be reached.
void PortSim_FailDeviceList(FT_STATUS status);

// Number of handles now open (tests check that stale ones are closed).
int PortSim_OpenHandleCount();
// Baud rate, read time-out and RTS of an open handle (0 / false when the
// handle is not open). For tests of the line set-up.
uint32_t PortSim_HandleBaud(FT_HANDLE handle);
uint32_t PortSim_HandleReadTimeout(FT_HANDLE handle);
bool PortSim_HandleFlowRtsCts(FT_HANDLE handle);
// Counts of line set-up calls made through the backend since attach.
int PortSim_LineSetupCount();

// ---- The device end ----
//
// The device simulator (src/sim) is the device end of this backend and
// defines the two calls below; only the program's entry (for --simulate) and
// the tests link it, so no product code can reach the simulator.

// Starts the simulator with a profile "MODULE[:PROGRAMMER]" (an empty text
// is the default profile) with wire-speed pacing, and installs this backend.
// Returns false, changing nothing, for a name it does not know.
bool Port_UseSimulator(const std::string& profile);
// The module profiles and then the programmer kinds, one "  NAME  SUMMARY"
// line each under a heading, for --help and the message of an unknown
// profile.
std::string Port_SimulatorProfileList();
