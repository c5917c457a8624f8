// The RF-ID record and the RF-ID lists.
//
// A zone receiver recognises RF transmitters (zone transmitters fixed at a
// site, tags worn by pedestrians) by a 32-bit ID. Every RF-ID list holds the
// same 57-byte record:
//
//   OFFSET  SIZE  MEANING
//   0       4     RfId, transmitter ID (unsigned; native byte order in memory)
//   4       1     ZoneNo, zone number the transmitter signals (module: 0..15)
//   5       1     ZonePed, 0 = pedestrian tag ("Ped."), non-zero = zone ("Zone")
//   6       1     TransFlood, 0 = flood ("Flood"), non-zero = transition
//   7       20    SiteCode, fixed-length text padded with blanks
//   27      30    DevLocation, fixed-length text padded with blanks
//
// The flag bytes keep the value that set them (1 from files and screens, 0x80
// and 0x10 from the module); readers test zero against non-zero only. A
// never-assigned entry is 57 zero bytes, so its texts are NUL bytes.
//
// The lists are fixed arrays indexed 1 to RfList_Capacity (index 0 is never
// a valid entry, which lets the binary search answer 0 for "not found"),
// zero-filled at start-up and never resized. A counter beside each says how
// many entries from index 1 up are valid; what lies above it is stale and no
// operation reads it. Invariant: 0 <= count <= RfList_Capacity.
//
// RfEcmList_Count and RfMainList_Count are the list counts of the IR/RF
// receiver settings (Current and New): the module's identity block carries
// the count, the entries follow by the list transfer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/real.h"

constexpr int32_t RfList_Capacity = 1000;

#pragma pack(push, 1)
struct RfIdRec {
  uint32_t RfId;
  uint8_t ZoneNo;
  uint8_t ZonePed;
  uint8_t TransFlood;
  char SiteCode[20];
  char DevLocation[30];
};
#pragma pack(pop)
static_assert(sizeof(RfIdRec) == 57, "RfIdRec is the 57-byte list entry");

// One list: entries 1 to RfList_Capacity; element 0 is never used.
using RfIdList = std::array<RfIdRec, RfList_Capacity + 1>;

extern RfIdList RfEcmList;         // as read from the module (Current)
extern RfIdList RfMainList;        // to be programmed into the module (New)
extern RfIdList RfMasterList;      // the site master list of the edit screen
extern RfIdList RfRfDiscoverList;  // RF transmitters heard during discovery

extern uint16_t RfEcmList_Count;
extern uint16_t RfMainList_Count;
extern int32_t RfMasterList_Count;
extern int32_t RfRfDiscoverList_Count;

// Assigns a text to a fixed-length field: padded with blanks to its width,
// longer text cut at the width.
void RfIdRec_SetSiteCode(RfIdRec& rec, std::string_view text);
void RfIdRec_SetDevLocation(RfIdRec& rec, std::string_view text);

// -1 when a sorts before b, +1 when after, 0 when the two are identical byte
// for byte. Decides on the first field that differs: RfId (unsigned),
// ZoneNo, ZonePed and TransFlood (raw bytes), then SiteCode and DevLocation
// byte by byte as unsigned values (blanks and NULs take part as stored).
int32_t RfIdRec_Compare(const RfIdRec& a, const RfIdRec& b);

// Sorts entries 1 to n ascending with RfIdRec_Compare; entries above n stay.
// n is limited to the list's capacity; n <= 1 leaves the list as it is.
void RfIdList_Sort(RfIdList& list, int32_t n);

// Index of an entry between low and high whose RfId equals id, or 0 when
// there is none. The range must be sorted by RfId. With several entries of
// one RfId the first that the halving meets is returned. An empty range
// (low > high) reads no entry; indexes outside 1..capacity are never read.
int32_t RfIdList_BinarySearch(uint32_t id, const RfIdList& list, int32_t low, int32_t high);

// Copies entries 1 to count of src into the same entries of dst, 57 bytes
// each, and returns the number copied: count limited to 0..capacity, so a
// count that was corrupted above the capacity never writes past the list.
int32_t RfIdList_CopyEntries(RfIdList& dst, const RfIdList& src, int32_t count);
