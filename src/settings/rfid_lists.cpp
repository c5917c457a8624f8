// The RF-ID lists: their storage, the record comparator, sorting, binary
// search and the bounded entry copy.
#include "settings/rfid_lists.h"

#include <algorithm>
#include <cstring>

RfIdList RfEcmList{};
RfIdList RfMainList{};
RfIdList RfMasterList{};
RfIdList RfRfDiscoverList{};

uint16_t RfEcmList_Count = 0;
uint16_t RfMainList_Count = 0;
int32_t RfMasterList_Count = 0;
int32_t RfRfDiscoverList_Count = 0;

namespace {

void SetFixedText(char* field, size_t width, std::string_view text) {
  size_t n = std::min(width, text.size());
  if (n > 0) std::memcpy(field, text.data(), n);  // an empty view may have no data at all
  // Text that fills the field leaves a length of 0 here, so the field then has no blank and no
  // terminator; readers must go by its width.
  std::memset(field + n, ' ', width - n);
}

int32_t CompareBytes(const char* a, const char* b, size_t n) {
  int c = std::memcmp(a, b, n);  // memcmp compares as unsigned char
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t ClampCount(int32_t n) { return std::clamp(n, int32_t{0}, RfList_Capacity); }

}  // namespace

void RfIdRec_SetSiteCode(RfIdRec& rec, std::string_view text) {
  SetFixedText(rec.SiteCode, sizeof rec.SiteCode, text);
}

void RfIdRec_SetDevLocation(RfIdRec& rec, std::string_view text) {
  SetFixedText(rec.DevLocation, sizeof rec.DevLocation, text);
}

int32_t RfIdRec_Compare(const RfIdRec& a, const RfIdRec& b) {
  // Comparing instead of subtracting keeps the order right for unsigned IDs whose difference would
  // not fit in an int32_t.
  if (a.RfId != b.RfId) return a.RfId < b.RfId ? -1 : 1;
  if (a.ZoneNo != b.ZoneNo) return a.ZoneNo < b.ZoneNo ? -1 : 1;
  if (a.ZonePed != b.ZonePed) return a.ZonePed < b.ZonePed ? -1 : 1;
  if (a.TransFlood != b.TransFlood) return a.TransFlood < b.TransFlood ? -1 : 1;
  if (int32_t c = CompareBytes(a.SiteCode, b.SiteCode, sizeof a.SiteCode)) return c;
  return CompareBytes(a.DevLocation, b.DevLocation, sizeof a.DevLocation);
}

void RfIdList_Sort(RfIdList& list, int32_t n) {
  n = ClampCount(n);
  if (n <= 1) return;
  // Skips unused element 0; the end iterator is exclusive, so entry n is still sorted. RfId is the
  // comparator's first key, which gives the order RfIdList_BinarySearch needs.
  std::sort(list.begin() + 1, list.begin() + 1 + n,
            [](const RfIdRec& a, const RfIdRec& b) { return RfIdRec_Compare(a, b) < 0; });
}

int32_t RfIdList_BinarySearch(uint32_t id, const RfIdList& list, int32_t low, int32_t high) {
  // Only valid indexes are ever read, whatever range the caller passes.
  low = std::max(low, int32_t{1});
  high = std::min(high, RfList_Capacity);
  while (low <= high) {
    // Halves the range around mid: for 1 to 5 it reads entry 3, and a larger id moves low to 4,
    // where mid is 4 again. Both branches step past mid, so the range shrinks each time and the
    // loop ends.
    int32_t mid = low + (high - low) / 2;
    uint32_t at = list[static_cast<size_t>(mid)].RfId;
    if (id > at) {
      low = mid + 1;
    } else if (id < at) {
      high = mid - 1;
    } else {
      return mid;
    }
  }
  return 0;
}

int32_t RfIdList_CopyEntries(RfIdList& dst, const RfIdList& src, int32_t count) {
  count = ClampCount(count);
  // memcpy requires that dst and src do not overlap, so they must be different lists. The list
  // counters are not updated here; the caller has the returned count for that.
  if (count > 0) std::memcpy(&dst[1], &src[1], sizeof(RfIdRec) * static_cast<size_t>(count));
  return count;
}
