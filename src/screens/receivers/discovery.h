// IR/RF discovery: what the zone receiver hears at this moment, asked for
// several times a second with the live sample (Cmd 0x41 / 1 at 0xA1,
// whatever module the programmer reported). Receivers with CAN and
// master/subordinate answer in the zone-state form, the others in the
// two-ID form (sim.h lists both); the receiver page's "Discover IR/RF"
// opens the matching screen:
//   RfDiscovery_Screen     "IR/RF Discovery", the live display of the IR
//                          zone, pedestrian guard zone, RF zone channels 1
//                          to 4 and speed of the zone-state form
//                          (discovery.cpp)
//   RfDiscoverList_Screen  the discover list: collects the IR zones and RF
//                          transmitter IDs of the two-ID form, lets them be
//                          completed and deleted, and merges the RF IDs into
//                          the New list RfMainList (discover_list.cpp)
//
// Both run the same polling loop on Ui_User(998): "Discover ON" sets the
// run flag and posts it; the handler shows "ON", then polls once per period
// (0.25 s, 0.1 s) measured from the start of one pass to the start of the
// next on the monotonic clock, pumping the dialog's messages between
// passes, so its commands keep working and are what clears the flag. A
// cleared flag ends the loop with "OFF"; the dialog closing (also inside the
// pump) ends it at once. A failed poll (no programmer, no reply, a reply
// that is not the echo, or one shorter than the bytes the form reads) ends
// it too, leaving "ON" and the run flag set: "Discover ON" polls again,
// "Discover OFF" shows "OFF".
#pragma once

#include <array>
#include <cstdint>

#include "foundation/real.h"
#include "platform/ui/ui.h"

void RfDiscovery_Screen(UiHandle owner);
void RfDiscoverList_Screen(UiHandle owner);
intptr_t RfDiscovery_ScreenCB(UiHandle dlg, const UiEvent& ev);
intptr_t RfDiscoverList_ScreenCB(UiHandle dlg, const UiEvent& ev);

// The run flag both screens share (1 while discovery is on).
extern int32_t gRfDiscoveryRunning;
// The discovery hold time in seconds, 0.25 to 655 (1.5 whenever the display
// opens); the discover list edits the same value and uses it for nothing.
extern Real gRfDiscoveryHoldTimeS;
// Passes that decoded an accepted reply since the screen last opened (for
// tests and the benchmark).
extern int32_t gRfDiscoveryPasses;
// Polling loops running now (a second "Discover ON" runs one inside the
// first's pump).
extern int32_t gRfDiscoveryLoops;

// The controls both screens have.
constexpr int IDC_DISC_On = 0x620;       // "Discover ON"
constexpr int IDC_DISC_Off = 0x621;      // "Discover OFF"
constexpr int IDC_DISC_Status = 0x622;   // "ON" / "OFF"
constexpr int IDC_DISC_HoldTime = 0x623; // "Discover Hold Time [S]"
// The display screen's digits.
constexpr int IDC_DISC_Speed = 0x630;
constexpr int IDC_DISC_Ir = 0x631;
constexpr int IDC_DISC_Ped = 0x632;
constexpr int IDC_DISC_Rf1 = 0x633;  // RF zone k: IDC_DISC_Rf1 + k - 1
constexpr int IDC_DISC_Exit = 0x63F;

// The polling loop, run by a screen's handler of Ui_User(998): period
// periodMs, a pass needs an accepted reply with at least needBytes data
// bytes, pass decodes it (gRxBuf) and updates the screen.
void RfDiscovery_Loop(UiHandle dlg, uint64_t periodMs, int32_t needBytes, void (*pass)(UiHandle dlg));
// The display screen's pass over the accepted zone-state reply in gRxBuf
// (frame bytes 5 to 18: the table at the top of discovery.cpp): the six
// channels' holds move on one pass, and the digits come back as shown.
// RfDiscovery_ResetChannels clears the holds (as the display opens).
// The data bytes each form's pass reads: the zone-state form frame bytes 5
// to 18, the two-ID form 5 to 15.
constexpr int32_t kRfZoneStateBytes = 14;
constexpr int32_t kRfTwoIdBytes = 11;
struct RfDiscoveryDigits {
  int32_t Speed = 0, Ir = 0, Ped = 0;
  std::array<int32_t, 4> Rf{};
  std::array<bool, 4> RfLatched{};  // painted on silver
};
RfDiscoveryDigits RfDiscovery_TakeZoneState();
void RfDiscovery_ResetChannels();
// The hold time field's rule on loss of focus: the text read as a number
// (no number: 0), limited to 0.25 to 655, into gRfDiscoveryHoldTimeS and
// shown as "###.00".
void RfDiscovery_TakeHoldTime(UiHandle dlg);
// "Discover ON" / "Discover OFF": set or clear the flag and post the loop's
// message.
void RfDiscovery_Switch(UiHandle dlg, bool on);
