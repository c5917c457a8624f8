// The telematics module's blocks: the four numeric parameter blocks
// (addresses 0x000, 0x060, 0x0C0, 0x0C8), the text fields, and the transfer
// that builds each block in gTxBuf and writes it at once.
#pragma once

#include <cstdint>
#include <string>

#include "settings/image_frame.h"
#include "settings/module_state.h"

// Data bytes 8 onward of each numeric block (both layouts, chosen by
// gPfTelem_BigQuill). Bytes a layout does not list are left as they are.
void Telem_Build_Block000(LinkBuf& img);
void Telem_Build_Block060(LinkBuf& img);
void Telem_Build_Block0C0(LinkBuf& img);
void Telem_Build_Block0C8(LinkBuf& img);

// One 32-byte text field at frame byte at: the text cut to 32 bytes, the
// rest of the field 0.
void Telem_Put_TextField(LinkBuf& img, int at, const std::string& text);

struct TelematicsSettings;
// The impact rows a speed control carries for the telematics (its
// extension block 5 and its identification block): ten words, low byte
// first, from frame byte at: the switches word (bits 1-6: x-y, z, horn,
// limp speed, soft x-y, soft z; also kept in gTelem_Xds2ImpactFlagsWord),
// the x-y plane orientation, the x-y and z thresholds, the z compensation,
// the soft x-y and z thresholds, the soft impacts a minute and the horn on
// and off times in tens of milliseconds. The edit date after them is the
// caller's.
void Telem_Put_ImpactRows(LinkBuf& img, int at, const TelematicsSettings& t);

// The transfer that sends these blocks (Chk_Telematics_ExtDs1/2) is a
// command (commands/program_writers.h).
