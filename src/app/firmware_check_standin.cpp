// STAND-IN for the firmware-file check (firmware_check_standin.h).
#include "app/firmware_check_standin.h"

#include "platform/sys/message_box.h"

bool ProgFw_SealedFileVerified(int32_t /*fileKind*/) {
  Msg_Box("The Corvan programmer was not updated: firmware files cannot be checked yet", " ", MsgBox_IconError);
  return false;
}
