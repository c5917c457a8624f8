// Reading the inspection check list from the access-control module (see
// checklist_read.h).
#include "link/checklist_read.h"

#include <algorithm>

#include "foundation/bytes.h"
#include "link/corvan_commands.h"
#include "link/settings_decode.h"
#include "settings/access_settings.h"

// Fetches the check list in two stages through the shared gRxBuf: the counts are taken from the
// settings block before item replies overwrite it, then bound the paired reads.
int32_t Checklist_ReadFromEcm(ChecklistItemRec* list, int32_t& engineOffCount, int32_t& engineOnCount,
                              int32_t* itemCount) {
  if (!Corvan_Request(kAddrAccessCtrl, Cmd_ReadBlock, 1)) return 0;
  const sdec::Frame f(gRxBuf);
  const auto off = f.L(55), on = f.L(57), items = f.L(99);
  if (!off || !on || !items) return 0;
  Rx_Decode_AccCtrl2(gRxBuf);
  engineOffCount = *off;
  engineOnCount = *on;
  const int32_t n = std::min<int32_t>(*items, kChecklistReadMax);
  if (itemCount != nullptr) *itemCount = n;

  int32_t requests = 0;
  for (int32_t i = 1, k = 0; i <= n; i += 2, ++k) {
    // Needs 16 bits: at k = 4 (items 9 and 10) the offset is 256, sent as low byte 0, high byte 1.
    const uint16_t offset = static_cast<uint16_t>(64 * k);
    // Corvan_Transact fills only bytes 0 to 6 here, so byte 7 goes out as set.
    gTxBuf[7] = kChecklistModuleItemBytes;
    if (!Corvan_Request(kAddrAccessCtrl, Cmd_ReadChecklist, 4, static_cast<uint8_t>(offset),
                        static_cast<uint8_t>(offset >> 8)) ||
        !sdec::Frame(gRxBuf).Has(5, 2 * kChecklistModuleItemBytes))
      return 0;
    Mem_Copy(&list[i], &gRxBuf[5], kChecklistModuleItemBytes);
    Mem_Copy(&list[i + 1], &gRxBuf[65], kChecklistModuleItemBytes);
    ++requests;
  }
  // A count of zero skips the loop and gives 0, though the counts are already stored.
  return requests > 0 ? 1 : 0;
}
