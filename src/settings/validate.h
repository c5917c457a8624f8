// The contract every settings validator keeps, and the byte stores of the
// module images.
//
// A validator takes the image buffer (gTxBuf: frame byte k is element k,
// bytes 0-4 the request header, module data from byte 5) and returns 1
// when the New settings were accepted and encoded, 0 when a check failed.
// Every check runs before the first image byte is written: the first
// failing check shows its "Invalid ..." text (error icon, title " ") and the
// validator returns 0 with the image untouched.
//
// Before an encoder writes its layout it prefills the image with the data
// bytes of the block just read from the same module (gRxBuf), and zeros past
// that block, so that a byte the layout does not name goes back to the
// module as the module sent it, never as a left-over of an earlier frame.
//
// Byte order follows the procedure variant: the standard structure and Ext
// Data Struct No 1 store high byte first, Ext Data Struct No 2 low byte
// first.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/real.h"
#include "settings/count_scale.h"
#include "settings/image_frame.h"
#include "settings/module_state.h"

// Shows a failed check's message and returns 0, the validator's result.
int32_t Chk_Reject(const std::string& text);

// The zone priorities a PROGRAM sends must all differ, as the zone
// priority screen requires: equal ones show the screen's message ("Error:
// Zones cannot have the same priority.", error icon, title "Zone Priority
// Error") and give 0; distinct ones give 1. values holds zones 1 to count.
int32_t Chk_ZonePrioritiesDistinct(const int32_t* values, int count);

// Copies the data bytes of the reply in gRxBuf (bytes 5 to 4 + its Len)
// into image bytes 5 onward and clears the rest of the image after the
// header.
void Image_Prefill(LinkBuf& image);

// Byte stores at frame byte n.
void Image_Be16(LinkBuf& image, int n, uint32_t v);  // high byte first
void Image_Be24(LinkBuf& image, int n, uint32_t v);
void Image_Be32(LinkBuf& image, int n, uint32_t v);
void Image_Le16(LinkBuf& image, int n, uint32_t v);  // low byte first
void Image_Le32(LinkBuf& image, int n, uint32_t v);

// The same words read back from frame byte n: what the image holds there
// (after Image_Prefill, the block just read). A byte outside the data reads
// as 0.
uint32_t Image_GetBe16(const LinkBuf& image, int n);
uint32_t Image_GetBe24(const LinkBuf& image, int n);
uint32_t Image_GetLe16(const LinkBuf& image, int n);
uint32_t Image_GetLe32(const LinkBuf& image, int n);

// Common encodings: the nearest count of the scale the decoders read the
// field with (count_scale.h), the low 16 bits.
uint16_t Enc_Counts(Real v);    // 5 V input in 10-bit counts: v x 1024 / 5
uint16_t Enc_Period2(Real f);   // period of f in 2 us ticks
uint16_t Enc_Period16(Real f);  // period of f in 16 us ticks
uint16_t Enc_D512(Real ms);     // delay in 0.512 ms ticks
uint16_t Enc_D10(Real ms);      // time in tens of milliseconds
uint16_t Enc_Cs(Real s);        // time in hundredths of a second

// Operator lists loaded from their files and waiting to be programmed;
// the list-file readers set them, start-up and READ clear them, the
// access-control images announce them.
extern int32_t gAccessCardListPending;
extern int32_t gPasswordListPending;
extern int32_t gChecklistListPending;

// The circle constant of the speedometer arithmetic, 3.14159265359.
extern Real gPi;

// The Gen 2 shift-lock throttle increment in counts, as last encoded.
extern uint16_t gThrottleIncrementsCount;

// Puts the flags above back to 0 (tests call it in their fixtures).
void Validate_ResetState();

// ---- The validators of the shift-lock, speedometer, receiver and
// access-control groups ----

int32_t Chk_Tessarin_Std(LinkBuf& image);     // every structure generation but 1
int32_t Chk_Tessarin_ExtDs1(LinkBuf& image);  // Ext Data Struct No 1
int32_t Chk_Speedo_Std(LinkBuf& image);       // every structure generation but 1
int32_t Chk_Speedo_ExtDs1(LinkBuf& image);    // Ext Data Struct No 1: cannot be programmed
int32_t Chk_IrRfReceiver_ExtDs1(LinkBuf& image);
int32_t Chk_AccessCtrl_ExtDs1(LinkBuf& image);
int32_t Chk_AccessCtrl_ExtDs2(LinkBuf& image);
