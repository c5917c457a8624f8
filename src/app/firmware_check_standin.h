// STAND-IN for the check of a programmer firmware file before the
// programmer's automatic update streams it: the file's seal and integrity
// must pass, or nothing is streamed and the programmer stays as it is.
//
// Until the sealed-file check of the firmware files is built, this one
// refuses every file with the message "firmware files cannot be checked
// yet" and returns false, so no firmware is ever streamed. The real check
// replaces this file: same name, same contract.
#pragma once

#include <cstdint>


// The programmer firmware files, as the re-flash transfer names them.
constexpr int32_t kProgFwFileGen2 = 1;  // "CorvanCode_6xx_Encr.txt", gReflashLines
constexpr int32_t kProgFwFileG3 = 9;    // "Corvan_G3_Code_6xx.txt", gProgFwLines

// True when the loaded firmware file of that kind passed its seal and
// integrity checks and may be streamed; false after a message saying why.
bool ProgFw_SealedFileVerified(int32_t fileKind);
