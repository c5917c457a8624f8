// Small helpers of the settings encoders beside the validator contract.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sys/message_box.h"
#include "foundation/real.h"
#include "settings/count_scale.h"
#include "settings/image_frame.h"
#include "settings/module_state.h"
#include "settings/validate.h"

// Byte stores (Image_Be16, Image_Le32, ...), the rejection box (Chk_Reject)
// and the prefill from the block just read (Image_Prefill) are the
// validator contract's (validate.h).

// A settings flag as one bit: any non-zero value counts as set.
inline uint32_t Img_Bit(int32_t flag, int bit) { return flag != 0 ? (1u << bit) : 0u; }
