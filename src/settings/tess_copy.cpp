// COPY of the transmission-lock settings: the plain copy of every twin, the
// speed scale, the WOT speed clamp, the limit table refresh and the
// throttle clamps on the speed-control New fields. The throttle thresholds
// are taken as the module holds them: the New page's refresh brings them in
// line with the pedal calibration only where that changes after the COPY.
//
// The EAT shift points are copied as the module holds them, with
// "Truncate Shift Point to Integer" on too: the module holds each as one
// period with the offset added, so a whole number cut from the held value
// is another period (20.994 Hz would go back as 20.003 Hz), and with an
// offset of a fraction of a hertz the points would move again at every
// READ, COPY and PROGRAM. The option cuts a shift point where the user
// types one (the shift-points screen), to a whole number the module
// carries.
#include "settings/scaling_state.h"
#include "settings/limit_table.h"
#include "settings/settings_copy.h"
#include "settings/settings_provenance.h"
#include "settings/settings_records.h"
#include "settings/throttle_thresholds.h"

void Copy_TessarinBlock() {
  Provenance_Copied(kProductBitTessarin);
  // Steps in this order: Limits_Init reads what the clamp and the copy wrote.
  gTessNew = gTessCur;
  gTractionOptionBits_New = gTractionOptionBits_Cur;
  Speed_Scale_Init();
  Copy_ClampWotSpeedTessarin();
  Limits_Init(0);
  Ardo_ClampThrottleNew();
  Input_Curve_Taken();
}

void Copy_AllBlocks() {
  Copy_TessarinBlock();
  Copy_ArdoBlock();
  Copy_ShutdownBlock();
  Copy_IdleCtrlBlock();
  Copy_SpeedoBlock();
  Copy_IrRfReceiverBlock();
  Copy_AccessCtrlBlock();
  Copy_TelematicsBlock();
}
