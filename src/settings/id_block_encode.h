// The identification block written back by PROGRAM (Cmd 0xF0, CmdSub 0x80):
// the throttle-ramp and throttle-tuning checks of the speed-control group and
// the images of structure generations 1 (high byte first, 24-bit option
// word) and 2 (low byte first, 32-bit option words), plus the pieces both
// share (server address, text numbers, the check chain, traction and ramp
// values) and PROGRAM's identification-block step.
//
// The block carries the module's identity values sent back as read, the
// option word rebuilt from the New settings of every product group the
// module holds, the turn-off delay, pedal calibration, traction values and
// lift-truck ID, and, by product variant, fuel and maintenance references,
// the RF list length, the telematics server fields and the settings
// identity.
//
// Both validators keep the contract of validate.h: checks first (at most two
// messages), image untouched on a failed check; after the checks the image
// is prefilled from the identification block just read (gRxBuf), so a byte
// that no row names goes back as the module sent it.
//
// Bytes shared by two fields:
// - Generation 1, large telematics: the fault-report word's place (bytes
//   123-124) lies inside the settings identity (115-126). The identity is
//   what the block sends; the fault-report word is rebuilt (its switches
//   reach the module through the telematics blocks) but never stored over
//   the identity, and the identity is always stored last.
// - Generation 2, large telematics: the 32-bit hour meter (bytes 32-35)
//   straddles the speed-control output pedal words (29-36), and the event
//   count and hour-meter flags (25-28) lie on the idle pedal words. A large
//   telematics module carries no speed-control group, so the speed-control
//   rows are not written for it; each field keeps bytes of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/real.h"
#include "settings/image_frame.h"
#include "settings/module_state.h"

// ---- The validators ----

// Structure generation 1. Returns 1 when the checks passed and the image was
// built, 0 after a failed check (messages shown, image untouched).
int32_t Chk_ArdoThrottleTune_ExtDs1(LinkBuf& image);
// Structure generation 2: the same checks (the ramp branch is passed over
// on a module with the 6-speed throttle ramp) and its own image.
int32_t Chk_ArdoThrottleTune_ExtDs2(LinkBuf& image);

// IdBlock_ValidateAndWrite, which validates and writes this image, is a
// command (commands/program_writers.h).

// ---- Working values of the identification-block encoders ----

// The two speed-sensor filtering switches as the option word tests them:
// the OR of the shift-lock and speed-control switches.
extern int32_t gFilterSpeedPulsesExceedMax;
extern int32_t gFilterIncrSpeedPulsesExceedMax;

// Second names of fields kept elsewhere (references, never copies).
extern uint16_t& gFaultReportFlags_New;  // gFaultReportBits_New
extern int32_t& gInitiateReflashMode;    // gTelem_InitiateReFlashMode
extern uint16_t& gRefDateYear;           // gArdo_FuelRefYear
extern uint8_t& gRefDateMonth;           // gArdo_FuelRefMonth
extern uint8_t& gRefDateDay;             // gArdo_FuelRefDay
extern uint16_t& gRefMileageHi;          // gArdo_FuelRefMilageHi
extern uint16_t& gRefMileageLo;          // gArdo_FuelRefMilageLo
extern uint16_t& gRefFuelUsedHi;         // gArdo_FuelRefFuelUsedHi
extern uint16_t& gRefFuelUsedLo;         // gArdo_FuelRefFuelUsedLo
extern uint16_t& gRefIdleTimeHi;         // gArdo_FuelRefIdleTimeHi
extern uint16_t& gRefIdleTimeLo;         // gArdo_FuelRefIdleTimeLo
extern uint32_t& gEcmMoreFlags;          // gEcmOptionBits2 (generation 2, bytes 73-76)
extern uint32_t& gEcmMoreFlags2;         // gEcmOptionBits3 (generation 2, bytes 81-84)
extern uint16_t& gEcmIdExtraWord;        // gEcmIdKeptWord (generation 2, bytes 107-108)

// Puts the working values above back to 0 (tests).
void IdBlock_ResetState();

// ---- Pieces both generations share ----

// The four numbers of a server address text such as "10.1.2.3": the text is
// cut at its first three separators (any of "-+*/:;,.?"); each piece is read
// as a decimal number (empty or not a number: 0), rounded to the nearest
// integer (ties to even), and its low byte kept. A text with fewer than
// three separators gives 0 for the parts it lacks; no piece is ever read
// from outside the text.
std::array<uint8_t, 4> ServerIp_Parts(const std::string& text);

// The number in characters first .. first + count - 1 (1-based) of text,
// read as a decimal number and rounded to the nearest integer, ties to even;
// characters outside the text are not read, and an empty or non-numeric
// piece gives 0. count < 0 takes the last -count characters.
int64_t IdBlock_TextNumber(const std::string& text, int first, int count);

// The throttle-ramp and throttle-tuning checks (run only when bit 1 or 2 of
// gProducts is set; Limits_Init(0) first). rampAllowed false passes over the
// ramp switch (generation 2 with the 6-speed throttle ramp). True when every
// check that ran passed.
bool IdBlock_ThrottleChecks(bool rampAllowed);

// The values of the tuning sets that are on which COPY brought to their
// limits from what the module holds (a speed range above TuningLimits
// entry 62, a maximum throttle below 0 %): PROGRAM says what it writes in
// their place, once, before it writes. ticks gives the count a speed range
// goes out as in the layout written.
void IdBlock_NoteTuningAtLimits(uint16_t (*ticks)(Real hz));

// The speed-control bits of the option word common to both generations
// (bits 0-6, 8-13, 16, 17, 19-23 and the throttle-tuning bit 18); the
// turn-off-on-APPS1 bit goes to turnOffBit (18 or 24). Recomputes the two
// filtering switches first when the module can filter.
uint32_t IdBlock_SpeedControlBits(int turnOffBit);
// The same bits, with the mask of those the module's features give a
// switch (owned): a bit outside it no setting holds, and PROGRAM sends it
// as the module holds it.
struct IdBlockBits {
  uint32_t bits = 0, owned = 0;
  void Put(bool own, bool on, int n) {
    if (!own) return;
    owned |= 1u << n;
    if (on) bits |= 1u << n;
  }
};
IdBlockBits IdBlock_SpeedControlWord(int turnOffBit);

// Gen 2 traction working values: gNoiseMarginCount and
// gThrottleIncrementsCount, on the current gInputFullScale.
void IdBlock_TractionCounts();

// A tuning speed or the ramp OFF speed in 16 us period ticks, divided by 4
// first on a wide-band speed input (the OFF speed also consults the shift
// lock's wide-band amplifier).
uint16_t IdBlock_TuningSpeedTicks(Real hz);
// Throttle tuning set s (0 to 2) of the New settings: speed range 1 [Hz],
// its maximum throttle [%], speed range 2 [Hz], its maximum throttle [%].
std::array<Real, 4> IdBlock_TuningSet(int s);
uint16_t IdBlock_OffSpeedTicks(Real hz);
// A maximum throttle p [%] as a pedal voltage: p x span / 100 + the lower of
// the WOT and idle APPS1 voltages.
Real IdBlock_ThrottleVolts(Real pct);
// The same over the APPS1 calibration wot, idle [V].
Real IdBlock_ThrottleVolts(Real pct, Real wot, Real idle);
// |WOT APPS1 - idle APPS1| [V].
Real IdBlock_Apps1Span();
// True when a Gen 2 traction smoothing shadow flag is set.
bool IdBlock_SmoothingShadow();
// FIX(1024 x v / gInputFullScale), the low 16 bits.
uint16_t IdBlock_Counts(Real v);

// The impact settings word of the identification block (and of the
// speed-control block 5): the six impact switches (bits 1-6) as the impact
// rows wrote it at the frame byte given, with every other bit as the module
// holds it (the New settings' word, which COPY takes from READ; no page or
// file line sets those bits). Also left in gTelem_Xds2ImpactFlagsWord.
void IdBlock_KeepImpactFlagBits(LinkBuf& image, int at, uint16_t held);

// The three numbers of a date text of three runs of digits joined by "-"
// (month, day, year), whatever their widths: READ writes a byte the module
// holds above 99 with three digits, which the fixed places of mm-dd-yyyy
// would cut. False (out untouched) for any other text.
bool IdBlock_DashedDate(const std::string& text, int64_t out[3]);
// The turn-off delay raised to 1.0 s when below it.
void IdBlock_RaiseTurnOffDelay();
