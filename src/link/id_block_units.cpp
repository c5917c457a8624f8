// Helpers of the identification-block settings decoders (id_block_units.h).
#include "link/id_block_units.h"

#include <string>

#include "foundation/bytes.h"

namespace idblock {

// Takes twelve identity bytes from a received block, zeroing the last field after the copy, and
// separately joins four address bytes into decimal text.
void CopySettingsIdentity(const LinkBuf& rx) {
  Mem_Copy(&SettingsIdentity, &rx[115], 12);
  SettingsIdentity.Last = 0;
}

std::string DottedQuad(const LinkBuf& rx, int n) {
  return std::to_string(rx[n]) + "." + std::to_string(rx[n + 1]) + "." + std::to_string(rx[n + 2]) + "." +
         std::to_string(rx[n + 3]);
}

}  // namespace idblock
