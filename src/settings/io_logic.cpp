/*
 * Reduces a binary-select byte to its highest set bit among bits 3 to 0, so 0x06 gives 4, and
 * stores it for the screens.
 */
#include "settings/io_logic.h"

#include "settings/ardo_settings.h"

int32_t gIoBinaryLastSel = 0;
int32_t gIoBinaryLastArg = 0;

int32_t IoLogic_HighestSelection(uint8_t binarySelect) {
  if (binarySelect == 0) return 0;
  for (int bit = 3; bit >= 1; --bit)
    if ((binarySelect >> bit) & 1u) return 1 << bit;
  return 1;
}

void IoLogic_DecodeOnly() {
  const int32_t sel = IoLogic_HighestSelection(IoLogicBlock.BinarySelect());
  gIoBinaryLastSel = sel;
  gIoBinaryLastArg = sel;
}
