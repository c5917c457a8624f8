// What the speed-sensor and steering-angle dialogs share: the display
// factor of speed-sensor frequencies and the one-sample capture.
#pragma once

#include <cstdint>

#include "foundation/real.h"

// The factor between the frequency the screens show and the frequency the
// speed-control module counts: 4 with the wide-band switch on, or without
// joystick APPS on an electric fork lift or a module with a wide-band
// amplifier; else 1.
Real SpeedDisplayFactor();
// The factor of the maximum-speed group: 4 with the wide-band switch on,
// else 1.
Real SpeedSwitchFactor();

// A capture's road to one live sample (Cmd 0x41 / 1):
//   the module is identified again (its ID, its identification block at its
//   own address, the decoding);
//   a module that is no Gen 2 product, or lacks what `capable` asks, is
//   refused: with `refusal` in an error box when it is not nullptr;
//   with fullScale, gInputFullScale := Input_Full_Scale before the sample;
//   the sample goes to gEcmTargetId, and gAdcFullCount follows the module's
//   A/D width (4096 with percent throttle, else 1024).
// True only when an accepted reply echoing 0x41 carries every frame byte up
// to lastByte; the caller then reads gRxBuf. The link reports failed
// exchanges (a reply cut short among them); a reply without the bytes read
// ("Incomplete Data from Module ") is reported here.
bool SensorCapture_LiveSample(bool (*capable)(), const char* refusal, bool fullScale, int lastByte);

// The 16-bit word at frame bytes at, at + 1 (high byte first) of gRxBuf.
uint16_t SensorCapture_Word(int at);
