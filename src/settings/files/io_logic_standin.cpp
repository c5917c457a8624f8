// STAND-IN (io_logic_standin.h): the I/O logic screens' definition replaces
// it when they land.
#include "settings/files/io_logic_standin.h"

__attribute__((weak)) int32_t IoLogic_DecodeSelection(int32_t /*page*/, int32_t /*selector*/) { return 0; }
