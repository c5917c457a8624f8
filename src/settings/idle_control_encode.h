// Validators and module images of the idle-control group (module address
// 0x82; first-generation modules at 0x6F), one per structure generation:
//
//   Chk_IdleCtrl_Std     every generation but 1 and 2: first generation,
//                        generation 1.5 (gPfIdle_IdleCtrlGen15Flag) and Gen 2
//                        (gGen2Product), high byte first
//   Chk_IdleCtrl_ExtDs1  Ext Data Struct No 1, high byte first, three layouts
//                        (ISO start interlock, particulate filter, others)
//   Chk_IdleCtrl_ExtDs2  Ext Data Struct No 2, low byte first
//
// Each takes the image buffer (gTxBuf: frame byte k is element k) and
// returns 1 when every check passed and the image was written, 0 after the
// checks that failed have shown their messages. The checks run in groups:
// the first failing check of a group shows its "Invalid ..." text and ends
// that group, the next groups still run, so one call can show one message
// per group. Nothing of the image is written unless every group passed;
// then the image starts as a copy of the block just read (gRxBuf), so a byte
// that a layout does not name goes back as the module sent it.
//
// The shared pieces below (check groups, unit conversions, option-bit
// tables) are used by both source files of the group.
#pragma once

#include <cstdint>

#include "foundation/real.h"
#include "settings/count_scale.h"
#include "settings/idle_settings.h"
#include "settings/image_frame.h"
#include "settings/module_state.h"
#include "settings/validate.h"

int32_t Chk_IdleCtrl_Std(LinkBuf& img);
int32_t Chk_IdleCtrl_ExtDs1(LinkBuf& img);
int32_t Chk_IdleCtrl_ExtDs2(LinkBuf& img);

namespace idle_enc {

// ---- Conditions of the check groups ----

// C: the idle timers apply (the module's idle control is not disabled, and
// a Gen 2 module has at least one of its two interlock inputs in use).
bool CondC();
// G1: a plain first-generation module (neither Gen 2 nor generation 1.5).
bool CondG1();

// ---- Check groups; each returns false after showing its message ----

bool GroupT();                       // idle time
bool GroupA1();                      // first-generation alarm, horn and threshold
// Later alarm, horn and threshold checks; with t6HornTimes the horn times
// are the T6 truck's milliseconds (idle_page_kind.h).
bool GroupA2(bool withApps2, bool t6HornTimes = false);
bool GroupU(int n);                  // idle-up n (1 to 3) voltages
bool GroupW();                       // warm-up sensor voltage
bool GroupWTemperature();            // warm-up temperature, Ext Data Struct No 2

// ---- Unit conversions (the nearest count, low 16 bits; a zero divisor packs as 0) ----

uint16_t Sec(Real minutes);      // minutes to whole seconds
uint16_t SecMin1(Real minutes);  // the same, a result of 0 sent as 1
uint16_t Cs(Real seconds);       // seconds to hundredths
uint16_t Cnt(Real volts);        // 5 V input as a 10-bit count
// The checked fields on a count whose value the checks above take, so
// READ gives back a value the next PROGRAM's check takes (0.1 V is 20.48
// counts: 20 reads back as 0.0977 V; 0.0171 minutes is 1.026 s: 1 s reads
// back as 0.01667 minutes).
uint16_t IdleTimeSec(Real minutes);      // SecMin1 within GroupT's range
uint16_t IdleTimeSec0(Real minutes);     // the same, Sec (a result of 0 stays 0)
uint16_t AlarmSec(Real minutes, bool firstGeneration);  // SecMin1 within GroupA1's (true) or GroupA2's range
uint16_t AlarmSec0(Real minutes);        // Sec within GroupA2's range
uint16_t HornTens(Real ms);              // the T6 horn times: milliseconds to tens, within GroupA2's range
uint16_t ThresholdCnt(Real volts);       // Cnt within GroupA2's threshold range
uint16_t IdleUpCnt(int n, Real volts);   // Cnt within GroupU(n)'s range
// The idle threshold's APPS1 and the idle-ups' APPS1 and APPS2 as those
// counts, two bytes each (high byte first) from frame byte `at`: the
// threshold, then idle-up 1 APPS1, APPS2, idle-up 2, idle-up 3. Each volt
// goes through track1 or track2 first (the layout's flip of that track).
template <typename Track1, typename Track2>
void Image_IdleThresholds(LinkBuf& img, int at, const IdleCtrlSettings& s, Track1 track1, Track2 track2) {
  Image_Be16(img, at, ThresholdCnt(track1(s.AppsIdleThresholdApps1V)));
  Image_Be16(img, at + 2, IdleUpCnt(1, track1(s.IdleUp1Apps1V)));
  Image_Be16(img, at + 4, IdleUpCnt(1, track2(s.IdleUp1Apps2V)));
  Image_Be16(img, at + 6, IdleUpCnt(2, track1(s.IdleUp2Apps1V)));
  Image_Be16(img, at + 8, IdleUpCnt(2, track2(s.IdleUp2Apps2V)));
  Image_Be16(img, at + 10, IdleUpCnt(3, track1(s.IdleUp3Apps1V)));
  Image_Be16(img, at + 12, IdleUpCnt(3, track2(s.IdleUp3Apps2V)));
}
// The warm-up sender's volts on scale s, kept on a count inside GroupW's range.
uint16_t WarmUpCounts(const CountScale& s, Real volts);
uint16_t Per(Real hz);           // period in 16 us ticks
uint16_t Per4(Real hz);          // the same for a quarter of the frequency
uint16_t SpeedPer(Real hz);      // Per4 on wide-band speed inputs, else Per
Real A1(Real v);                 // a track-1 voltage on the module's scale
Real A2(Real v);                 // a track-2 voltage on the module's scale

// ---- Option-bit tables, rebuilt from the New settings ----

uint32_t Gen15OptionBits();   // generation 1.5 option word
uint32_t ShortIdleBits();     // short-idle and start-interlock word
uint32_t Gen2OptionBits();    // Gen 2 option word (bits 0, 1, 4-12)
uint32_t Gen2OptionBitsOwned();  // the bits of it a switch of the module's features writes

// Raises gTurnOFFDelayS to the module's minimum of 1 s.
void TurnOffDelayAtLeast1();

}  // namespace idle_enc
