// "Load Changes" of the I/O logic screen (io_logic.h): the working I/O logic
// structure and I/O options into their New copies, and the speed
// conversion the speed displays use.
#include "app/pages/confirm_boxes.h"
#include "foundation/real.h"
#include "screens/speed_config/io_logic.h"
#include "screens/speed_config/speed_threshold.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/settings_copy.h"
#include "settings/shared_inputs.h"

namespace {

constexpr size_t kScaleWord = 2;       // speed-sensor period at top speed
constexpr size_t kMultiplierWord = 4;  // top speed [mph] x 256
constexpr size_t kTachFlags = 16;      // the tach CAN record's flag word

uint16_t Word(const ByteBlock<20>& rec, size_t at) { return static_cast<uint16_t>(rec[at] | (rec[at + 1] << 8)); }
void SetWord(ByteBlock<20>& rec, size_t at, uint16_t v) {
  rec[at] = static_cast<uint8_t>(v & 0xFF);
  rec[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Bit 0 of the tach record's flag word (bytes 16-17, low byte first).
void SetTachFlag(CanParamRec& rec, bool on) {
  uint8_t& low = rec.Data[kTachFlags - sizeof rec.CanId];
  low = static_cast<uint8_t>(on ? low | 1u : low & ~1u);
}

}  // namespace

void IoLogic_LoadChanges(UiHandle dlg) {
  gIoLogicBlockNew = IoLogicBlock;
  const bool ecmCan = (gIoOptionsNew[0] & 1u) != 0;
  gIoOptionsNew = gIoOptions;
  if (ecmCan) gIoOptionsNew[0] = static_cast<uint8_t>(gIoOptionsNew[0] | 1u);
  // A scale word of 0 names no speed sensor scale (a module that keeps its
  // speed conversion elsewhere, in its chassis CAN record): the conversion
  // and the full-throttle speed stay as they are, rather than turning into
  // those of the longest period, 1 Hz. A word below 30 would give an
  // oversized divisor: it is read as the dialogs store it.
  if (Word(gIoOptionsNew, kScaleWord) != 0) {
    const uint16_t w = SpeedPeriod_Normalise(Word(gIoOptionsNew, kScaleWord));
    SetWord(gIoOptionsNew, kScaleWord, w);
    const Real ticks = gXds1WideBandSpeedSensorONEnabled != 0 ? 250000.0L : 62500.0L;
    gSpeedConvDiv = static_cast<uint16_t>(Real_RoundEven(ticks / w));
    gSpeedConvMul = Word(gIoOptionsNew, kMultiplierWord);
    gArdoCur.SpeedConvDiv = gSpeedConvDiv;
    gArdoCur.SpeedConvMul = gSpeedConvMul;
    // The speed of the period, at most what the next COPY keeps.
    gWOTSpeedPerHz = Copy_WotSpeedOfPeriod(w);
  }
  if (gPfArdo_AuxTachSignalENGOff != 0) {
    const bool tach = (gAuxTachEngOff & 1) != 0;
    SetTachFlag(gArdoCur.CanTachParams, tach);
    SetTachFlag(gArdoNew.CanTachParams, tach);
  }
  Show_Load_Changes_Complete(dlg);
}
