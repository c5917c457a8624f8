// Validators and module images of the engine shut-down group, one per
// structure generation: standard structure (first-generation and Gen 2
// layouts), Ext Data Struct No 1 (big-endian) and No 2 (little-endian).
// Each returns 1 when the New settings passed its checks and the image was
// written into img, 0 after showing the message of the first failed check.
#pragma once

#include <cstdint>

#include "settings/count_scale.h"
#include "settings/image_frame.h"
#include "settings/module_state.h"

int32_t Chk_Shutdown_Std(LinkBuf& img);
int32_t Chk_Shutdown_ExtDs1(LinkBuf& img);
int32_t Chk_Shutdown_ExtDs2(LinkBuf& img);

// The sender voltages the layouts carry as counts of a voltage scale.
enum class ShutdownSender { Coolant, Xmission, Fuel };

// The scale the module's shut-down layout carries a sender voltage in, as
// its image above writes it; false where the layout carries the sender in
// another unit (CAN degrees, the truck module's own figures) or not at all.
bool Shutdown_SenderScale(ShutdownSender sender, CountScale& s);
