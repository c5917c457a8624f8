// Validation and module images of the speed-control main block (module
// address 0x65) in its three structure variants: the standard structure
// (first-generation and Gen 2 layouts), Ext Data Struct No 1 and Ext Data
// Struct No 2. Also the single-instance values that only these encoders use
// (the steering-angle traction set of electric fork lifts and the Gen 2
// traction counts) and the conversions the layouts share.
//
// Every validator takes the frame buffer gTxBuf by reference (frame byte k is
// element k; module data start at byte 5) and returns 1 when every check
// passed and the image was built, 0 when a check failed (a message "Invalid
// ..." was shown with the error icon and the title " ", and no image byte was
// written).
//
// Before the first image byte is written the data area of the image (bytes 5
// to 128) is filled from the block just read (gRxBuf), so a byte that the
// layout does not write goes back to the module as the module sent it, never
// as whatever an earlier exchange left in the buffer.
#pragma once

#include <cstdint>

#include "foundation/real.h"
#include "settings/image_frame.h"
#include "settings/module_state.h"
#include "settings/validate.h"

// ---- The validators ----

// Standard structure (gExtDataStructNo neither 1 nor 2): first-generation
// layout when gGen2Product is 0, else the Gen 2 layout. The first-generation
// layout lowers gReqLen (by 2 with the electronic throttle, else by 4).
int32_t Chk_ArdoSpeedLimits_Std(LinkBuf& image);
// Ext Data Struct No 1: big-endian, 24-bit feature and option words.
int32_t Chk_ArdoSpeedLimits_ExtDs1(LinkBuf& image);
// Ext Data Struct No 2 main block: little-endian behind a 32-bit header.
int32_t Chk_ArdoSpeedLimits_ExtDs2(LinkBuf& image);

// ---- Single-instance values of these encoders ----

// The steering-angle traction set of electric fork lifts: the fields READ
// decodes (gEfl..., settings/shared_inputs.h) under the names the encoder
// and the steering-angle dialog use, so that PROGRAM writes what READ read.
extern int32_t& gSteeringAngleTractionEnabled;     // gEflTractionEnabled
extern uint16_t& gSteerMaxSpeedIncrement;          // gEflMaxSpeedDifferentialBeforeTraction [100 Hz/s]
extern uint16_t& gSteerInTractionSpeedIncrement;   // gEflMaxSpeedDifferentialDuringTraction [100 Hz/s]
extern Real& gSteerKp;                             // gEflKp, the wheel-slip gain
extern Real& gSteerNoiseMarginHz;                  // gEflNoiseMarginHz
extern Real& gSteerThrottleIncrements;             // gEflThrottleIncrements [mV / 10 ms]
extern uint16_t& gSteerParamTransition;            // gEflSteerTransitionParameter, 0 .. 128
// The steering-angle sensor voltages under the encoders' names: the same
// fields as gSteerMaxLeftV, gSteerStraightV and gSteerMaxRightV.
extern Real& gSteerAngleLeftV;
extern Real& gSteerAngleStraightV;
extern Real& gSteerAngleRightV;
// Gen 2 traction counts computed by the encoders (gThrottleIncrementsCount
// is declared with the validator contract).
extern Real gSteerTraction_NoiseMarginCount;
extern uint16_t gSteerTraction_ThrottleIncrementsCount;

// Puts the values above back to start-up zero (tests).
void SpeedControlImage_ClearState();

// ---- Shared pieces of the three validators ----

// The check chain: rows 1 to 7 of speed limit 1, then the first enabled of
// the groups speed 2, speed 3 and (standard structure only) throttle ramp and
// throttle tuning sets 1 to 3. extDs selects the Ext Data Struct bounds: the
// pedal voltages are bounded by TuningLimits entries 0 to 5 instead of 5.0
// and the throttle groups do not exist. Returns 1 when every check that ran
// passed. Limits_Init(0) must have run.
int32_t ArdoSpeed_CheckChain(bool extDs);

// A dual joystick's module holds a speed threshold as the count of the
// forward track (APPS1 on the pedal, APPS2 on the throttle output): a count
// at or below the neutral count 102 is no forward throttle, and the module
// would limit at neutral. Speeds first to last (1 to 8) of New that are on
// (speed 1 always) are checked in turn; the first count that is not forward
// shows "Invalid Speed Limit N [V] APPS1" (or APPS2) and gives 0. Without a
// dual joystick on a digital pedal, 1.
int32_t ArdoSpeed_DualJoystickForward(int first, int last);

// Every frequency the speed-control module is sent as a period must have
// one in 16 bits (1 Hz on a wide-band module has none, and would go out as
// the low bits of 250,000 ticks, another frequency; a negative one as a
// wrapped count). Speeds first to last (1 to 8) of New that are on (speed 1
// always) are checked in turn, their On frequency and, while the speed's
// tuning algorithm is off, their Off frequency (else a gain); the first
// without a period shows "Invalid Speed Limit N (On) [Hz]" (or "(Off)") and
// gives 0. ArdoSpeed_ReversePeriodsCarried does the same for the reverse
// speed sets that are on, with " - Reverse" after the message.
int32_t ArdoSpeed_PeriodsCarried(int first, int last);
int32_t ArdoSpeed_ReversePeriodsCarried();

// The Gen 2 layout of the standard structure, built by
// Chk_ArdoSpeedLimits_Std after its checks passed.
void ArdoSpeed_EncodeGen2Std(LinkBuf& image);

// Bits 0-7 of the option word that the Gen 2 standard and Ext Data Struct
// No 1 images share: speed enables, algorithms and speed-3 priorities.
uint32_t ArdoSpeed_OptionBits0To7(const ArdoSettings& n);
// The fault word's high byte: bit 8 (New fault flag), bit 15 (as the module
// sent it) and bits 9-14, which no switch writes, as heldHigh (the high
// byte of the block just read) holds them.
uint16_t ArdoSpeed_FaultBits(const ArdoSettings& n, uint8_t heldHigh);
// Speeds 1 to `speeds` (2 or 3): the Off frequency and the two delays as
// the plain whole words a layout sends while the speed's algorithm is on,
// kept in gArdo_SpeedNOffHzWord, gArdo_SpeedNOnDelayWord and
// gArdo_SpeedNOffDelayWord.
void ArdoSpeed_StorePlainWords(const ArdoSettings& n, int speeds);

// Conversions of the layouts, in 80-bit arithmetic: the nearest count of
// the scale the decoders read the field with (count_scale.h), so a value
// read from the module writes back its own count. A quotient without an
// integer form (a zero frequency or gain) packs as 0.
inline uint16_t Ardo_Period2us(Real hz) { return Enc_Period2(hz); }
inline uint16_t Ardo_Period16us(Real hz) { return Enc_Period16(hz); }
inline uint16_t Ardo_DelayTicks(Real ms) { return Enc_D512(ms); }
inline uint16_t Ardo_ActivationTicks(Real ms) { return Enc_D10(ms); }
inline uint16_t Ardo_TurnOffTicks(Real s) { return Enc_Cs(s); }
inline uint16_t Ardo_PedalCounts(Real v) { return Enc_Counts(v); }
inline uint16_t Ardo_PedalCountsGain(Real v, Real gain, Real fullScale) {
  return Low16(Real_RoundEven(v / gain * 1024 / fullScale));
}

// What the speed-control module holds for a speed-limit frequency of hz
// within [lo, hi] (an On frequency, or an Off frequency while its speed's
// tuning algorithm is off), which the layout sends as a period in 16 bits:
// hz itself when its nearest period fits them, else the frequency of the
// period at the end it passed, kept within the limits. The first-generation
// layout counts 2 us ticks; the others 16 us ticks, of a quarter of the
// frequency with the wide-band speed input, so a wide-band module holds
// nothing below 3.815 Hz (65,535 ticks): a typed 1 Hz is held as that, not
// sent as a period whose low 16 bits READ gives back as 4.68 Hz. The
// reverse speed sets (reverse true) take the quarter only with the
// module's own wide-band switch.
Real ArdoSpeed_FrequencyHeld(Real hz, Real lo, Real hi, bool reverse = false);

// The same for a forward speed whose encoder keeps a frequency checked
// against [lo, hi] on a period inside them (speeds 5 and 6): a frequency
// above the highest frequency a period inside the limits holds is held as
// that one, and below the lowest as that one (1950 Hz is 32.05 ticks of
// 16 us: 32 holds 1953.125 Hz, above the limit, so 1950 is held as 33
// ticks, 1893.9 Hz, which READ gives back); else as above.
Real ArdoSpeed_FrequencyHeldWithin(Real hz, Real lo, Real hi);

// Byte stores: Image_Be16 and the rest of validate.h.
