// The module link's shared state: the programmer link state and the
// programmer's firmware version.
//
// Every exchange with the programmer reads and writes these globals (and the
// frame buffers and request header of settings/image_frame.h); they are
// declared here and defined once, in link_state.cpp. Nothing else defines
// state of the link.
//
// Invariants
//   - gFtHandle is 0 until the first successful open; it names an open port
//     handle of the USB layer afterwards.
//   - At most one of gCorvanG3 and gCorvanGen2 is set.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/usb/ft_port.h"
#include "settings/image_frame.h"
#include "settings/module_state.h"

// ---- Programmer link state ----

extern FT_HANDLE gFtHandle;       // the open programmer; 0 until first opened
extern uint32_t gFtDevCount;      // devices found by the last device-list build
extern FT_STATUS gFtStatus;       // status of the last port call made by the link
extern int32_t gCorvanG3;         // the open programmer is a G3
extern int32_t gCorvanGen2;       // the open programmer is a Gen 2
extern int32_t gCorvanKnownPid;   // G3, or a Gen 2 with the chip's default product id
extern int32_t gCorvanHighSpeed;  // the Gen 2 line runs at 2,000,000 baud
extern int32_t gLinkOpen;         // result of the last Corvan_Open made by a transaction
// 1 when the last Corvan_Transact or Corvan_TransactFixed wrote its request
// (the programmer was open and raised CTS). After a failure it tells "the
// request went out and nothing came back" from "it never went out"; both
// leave LinkErr_NoResponse in the Cmd field.
extern int32_t gLinkRequestSent;

// The programmer's firmware version as the version query left it (major,
// minor, build; 0.0.0 until a programmer has been found), and the program's
// own version. The shell shows them; the link writes and compares them.
//
extern uint8_t gProgFwVersion;
extern uint8_t gProgFwVersionMinor;
extern uint8_t gProgFwVersionBuild;
// What the programmer check found besides the version: the Gen 2 version
// packed ((major * 256 + minor) * 256), and from a G3's reply its status
// byte, its 32-bit type code (least significant byte first in the reply)
// and its identification text (8 characters, blanks trimmed). The re-flash
// screens read them too.
extern uint32_t gProgFwVersionNo;
extern uint8_t gProgStatusByte;
extern uint32_t gProgTypeCode;
extern std::string gProgIdText;
// 1 after the G3 programmer's firmware was updated in this run, 0 after a
// check that found nothing to do.
extern int32_t gProgFwUpdated;
// Non-zero while the loaded G3 programmer firmware file is intact.
extern int32_t gProgFwFileOk;

// While set, Corvan_Transact does not report a request that met silence
// (no reply byte at all): the programmer check's first version query, whose
// silence is how a Gen 2 programmer already at 2,000,000 baud shows itself.
// Every other failure is still reported. Only that query sets it.
extern int32_t gLinkQuietSilence;

// The program's own version, (major * 256 + minor) * 256 + build. The link
// compares it with 5.07.00, the first version that switches Gen 2
// programmers to 2,000,000 baud.
constexpr uint32_t kProgramVersionNo = (6 * 256 + 1) * 256 + 12;
extern uint32_t gProgramVersionNo;
constexpr uint32_t kHighSpeedMinVersionNo = (5 * 256 + 7) * 256;

// Puts every global of this header, the image frame and the module state
// back to its start-up value (the id table stays empty until its start-up
// fill). Tests call it in their fixtures.
void Link_ResetState();
