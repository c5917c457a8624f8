// The identification order of every reading road (READ, PROGRAM and the
// feature and capture screens): the reported module ID, the target address,
// the identification block, the structure generation, the classification
// and, for READ, the settings carried by the identification block.
#include "link/module_identity.h"
#include "settings/settings_reset.h"

uint8_t Ecm_ReadId(int32_t& error) {
  const bool ok = Corvan_Request(kAddrProgrammer, Cmd_ReadModuleId, 1);
  error = ok ? 0 : 1;
  return ok ? gReqId : kAddrProgrammer;
}

IdentResult Ecm_ReadIdentity(bool decodeSettings) {
  int32_t error = 0;
  const uint8_t reported = Ecm_ReadId(error);
  gEcmReadIdError = error;
  if (error != 0) return IdentResult::NoModuleId;

  gReqId = Ecm_TargetId(reported);
  gEcmTargetId = gReqId;

  if (!Corvan_Request(gEcmTargetId, Cmd_ReadIdBlock, 1)) {
    gProducts = kProductsUnclassified;
    return IdentResult::NoIdBlock;
  }
  uint8_t idSub = gReqIdSub;
  uint8_t replyId = gReqId;
  gExtDataStructNo = ExtDataStructNo_FromIdSub(idSub);

  // READ starts afresh: nothing of the module read before survives into
  // this one's settings (Settings_ResetForRead). PROGRAM clears only the
  // product bits and feature flags, which the classification sets again.
  if (decodeSettings)
    Settings_ResetForRead();
  else
    Settings_ResetPartial();
  // The classification adds product bits; it starts from none, never from
  // the set of the previously connected module.
  gProducts = 0;
  if (gExtDataStructNo >= 1)
    Ecm_Decode_Id(gEcmTargetId, idSub, gProducts, gExtDataStructNo);
  else
    Ecm_Identify(replyId, idSub, gProducts);

  if (decodeSettings && (gProducts & kProductNoBlocks) == 0) {
    if (gExtDataStructNo == 1)
      Rx_Decode_Main4(gRxBuf);
    else if (gExtDataStructNo == 2)
      Rx_Decode_Main5(gRxBuf);
  }
  return IdentResult::Identified;
}

IdentResult Ecm_IdentifyAgain(uint8_t idAddress) {
  int32_t error = 0;
  const uint8_t reported = Ecm_ReadId(error);
  if (error != 0) return IdentResult::NoModuleId;
  gReqId = Ecm_TargetId(reported);
  gEcmTargetId = gReqId;
  if (!Corvan_Request(idAddress != 0 ? idAddress : gEcmTargetId, Cmd_ReadIdBlock, 1)) return IdentResult::NoIdBlock;
  uint8_t replyId = gReqId, idSub = gReqIdSub;
  gExtDataStructNo = ExtDataStructNo_FromIdSub(idSub);
  if (gExtDataStructNo >= 1)
    Ecm_Decode_Id(gEcmTargetId, idSub, gProducts, gExtDataStructNo);
  else
    Ecm_Identify(replyId, idSub, gProducts);
  return IdentResult::Identified;
}
