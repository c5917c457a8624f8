// Reading the inspection checklist stored in the access-control module.
//
// First the module's access-control settings block (address 0xAB, Cmd 0x0F,
// CmdSub 0x00, Len 1), decoded with Rx_Decode_AccCtrl2 so that the
// checklist's counts, font code and randomize flag are current; then the
// items, two per request:
//
//   frame byte  value
//   0           0xAB
//   1           0
//   2           0x0F
//   3           0x7D (check list)
//   4           4
//   5, 6        64 x k, low byte first (request k carries items 2k+1, 2k+2)
//   7           60 (0x3C)
//
// Reply: item 2k+1 in frame bytes 5-64, item 2k+2 in 65-124, 60 bytes each
// (the first 60 bytes of a ChecklistItemRec). The number of items asked for
// is the module's own count (block bytes 99-100, low byte first, at most
// 128), not the PC's: the module holds what was last programmed into it,
// whatever the PC loaded since. An odd count also fills item n + 1 with the
// module's next slot.
#pragma once

#include <cstdint>

#include "settings/checklist_item.h"

constexpr int32_t kChecklistReadMax = 128;

// list: records 1 to 2 x ceil(n / 2) are written (element 0 is not used),
// so it must hold kChecklistReadMax + 1 records; the last six bytes of each
// record stay as they were. engineOffCount and engineOnCount receive the
// module's counts (frame bytes 55-56, 57-58), itemCount (when given) the
// number of items the module holds (bytes 99-100, at most 128).
// Returns 1 when the settings block was read and at least one item request
// was made and answered, else 0. A failed settings read, or a block too
// short to carry the counts, leaves the list and the counts untouched. An
// item exchange that fails ends the read with 0: what it would have copied
// is not a reply, and the link has shown why (the pairs before it are in
// the list).
int32_t Checklist_ReadFromEcm(ChecklistItemRec* list, int32_t& engineOffCount, int32_t& engineOnCount,
                              int32_t* itemCount = nullptr);
