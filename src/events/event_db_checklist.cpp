// The check list in the event database: its ChkLst_txt form and loading it
// for one event (see event_db.h).
//
// ChkLst_txt: per entry, in a text of 4,800 blanks written from its start,
// the first code byte and ", " in a slot of 5 characters, the second code
// byte likewise, then the text and ","; so codes 1 and 0 with "Horn" give
// "1,   0,   Horn,". Loading splits the text at its commas: entry i takes
// fields 3i-2, 3i-1 and 3i (a text holding a comma shifts the entries after
// it, as it always has).
#include <algorithm>

#include "events/event_db.h"
#include "foundation/number_reader.h"

uint16_t gChkListCacheCoId = 0;
uint32_t gChkListCacheFacility = 0;
uint16_t gChkListCacheGrpId = 0;

namespace {

constexpr size_t kChecklistTextMax = 4800;

void Write(std::string& text, size_t at, const std::string& s) {
  for (size_t k = 0; k < s.size() && at + k < text.size(); ++k) text[at + k] = s[k];
}

}  // namespace

std::string EvtDb_ChecklistText(const std::array<EventChecklistEntry, kEventChecklistMax + 1>& checklist,
                                int32_t count) {
  std::string text(kChecklistTextMax, ' ');
  size_t at = 0;
  for (int32_t i = 1; i <= std::min(count, kEventChecklistMax) && at < kChecklistTextMax; ++i) {
    const ChecklistItemRec& item = checklist[static_cast<size_t>(i)].Item;
    Write(text, at, std::to_string(item.ItemClass) + ", ");
    at += 5;
    Write(text, at, std::to_string(item.EngineState) + ", ");
    at += 5;
    const std::string t = Checklist_ItemText(item) + ",";
    Write(text, at, t);
    at += t.size();
  }
  const size_t b = text.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return text.substr(b, text.find_last_not_of(" \t") - b + 1);
}

void Sql_Load_ChkList(const EvtRecord& record, std::array<EventChecklistEntry, kEventChecklistMax + 1>& checklist,
                      int32_t& count) {
  if (record.CompanyId == gChkListCacheCoId && record.FacilityCode == gChkListCacheFacility &&
      record.GroupId == gChkListCacheGrpId && !Checklist_ItemText(checklist[1].Item).empty())
    return;
  std::vector<std::string> list;
  std::string error;
  int32_t items = 0;
  Sql_Select_Count(gDbHandles,
                   "SELECT ChkLst_Items, ChkLst_txt FROM chk_list_tbl WHERE Co_Id=" + std::to_string(record.CompanyId) +
                       " AND Facility=" + std::to_string(record.FacilityCode) +
                       " AND Grp_Id=" + std::to_string(record.GroupId) + ";",
                   {}, list, items, error, 3);
  count = std::min(items, kEventChecklistMax);
  if (count > 0) {
    std::vector<std::string> fields(1);
    for (char c : list.size() > 1 ? list[1] : std::string()) {
      if (c == ',') fields.emplace_back();
      else fields.back() += c;
    }
    const auto field = [&](size_t n) { return n >= 1 && n <= fields.size() ? fields[n - 1] : std::string(); };
    for (int32_t i = 1; i <= count; ++i) {
      EventChecklistEntry& e = checklist[static_cast<size_t>(i)];
      e = EventChecklistEntry{};
      const auto k = static_cast<size_t>(3 * i);
      e.Item.ItemClass = Number_Read8(field(k - 2));
      e.Item.EngineState = Number_Read8(field(k - 1));
      Checklist_SetItemText(e.Item, field(k));
    }
  } else {
    count = 0;
  }
  gChkListCacheCoId = record.CompanyId;
  gChkListCacheFacility = record.FacilityCode;
  gChkListCacheGrpId = record.GroupId;
}
