// The shown event's main event and tag records, decoded into the event data
// window: the page it opens on, the values, check marks and red indicators
// of pages 1 and 2, the marks of the check list (page 4), the indicators of
// a fault event and the diagnostic masks the CAN codes table is marked from.
//
// A tag's bytes (EventTag, 16 bytes): 0 its first byte, 1 its type (the
// event code whose data it holds), 2-15 Data_1 to Data_7, little-endian.
//   type  name       kept                       page
//   6     Producty   the tag                    2
//   7     Maint      the tag                    2
//   8     Misc_Parm  the tag                    2 in a Schedule event (13), else 1
//   9     Crit_Par   the tag, sub event, data   1
//   10    Crit_Par2  the tag                    2 in a Schedule event, else 1
//   11    Alrm_Par   the tag, sub event, data   1
//   12    OSHA_Chk   the tag, sub event, data   2
//   19-25 diagnostic bytes 0-9, into the masks  -
// A later tag's page replaces an earlier one's and the main event's.
#include "events/event_db.h"
#include "events/sql_access.h"
#include "foundation/format_mask.h"
#include "foundation/packed_date.h"
#include "screens/events/event_data_window.h"
#include "screens/events/event_log_window.h"

// Turns the selected event record and its tags into what the event data window's pages display.
// EvtTags_Decode goes first: it copies the tags into these shared buffers, sets the presence flags
// and picks the opening page. EvtTags_ShowValues, EvtTags_CheckList and EvtTags_FaultEvent then
// read that state and write to the page controls, so the pages must exist and the decode must be
// for the same record.
EvtTagBuffersRec EvtTagBuffers;
EvtTagPresence gEvtTagPresent;
// Item number counted from 1; 0 means that no item is flagged.
int32_t gChkListFirstFlagged = 0;
int32_t gChkListFlaggedCount = 0;

namespace {

constexpr UiColor kEventTagsRed = Ui_Rgb(255, 0, 0);

// Addresses a tag as 16 bytes although it is stored as two bytes and seven words. From byte 2 on,
// an even number is the low half of a word and an odd one the high half: byte 7 is the high half
// of Data[2]. b must lie in 0 to 15.
uint8_t Byte(const EventTag& t, int b) {
  if (b == 0) return t.Kind;
  if (b == 1) return t.MainEvent;
  const uint16_t w = t.Data[(b - 2) / 2];
  return static_cast<uint8_t>((b - 2) % 2 ? w >> 8 : w);
}
// Joins four bytes, lowest first, so b may be at most 12. Each byte is widened to unsigned before
// the shift, which keeps a top byte of 128 or more out of the sign bit of an int.
uint32_t U32(const EventTag& t, int b) {
  return static_cast<uint32_t>(Byte(t, b)) | static_cast<uint32_t>(Byte(t, b + 1)) << 8 |
         static_cast<uint32_t>(Byte(t, b + 2)) << 16 | static_cast<uint32_t>(Byte(t, b + 3)) << 24;
}
bool Bit(uint32_t v, int b) { return (v >> b) & 1; }

UiHandle Page(int n) { return gEvtDataPages[static_cast<size_t>(n)]; }
// Only ever turns a control red. Nothing here sets it back, so indicators have to be unlit before
// an event is shown.
void Light(int page, int id) { Ui_SetColors(Page(page), id, kEventTagsRed, UiColor_Default); }
void Put(int page, int id, Real v, const char* mask) { Ui_SetText(Page(page), id, Format_Mask(v, mask)); }

// The sub event and data come from the event record, not the tag, and the data is cut to its low
// 16 bits. Without withEvent those two fields keep what they held before.
void Keep(EvtTagBuffer& b, const EventTag& t, const EvtRecord& r, bool withEvent) {
  b.Tag = t;
  if (withEvent) {
    b.SubEvent = r.SubEvent;
    b.EventData = static_cast<uint16_t>(r.EventData & 0xFFFF);
  }
}

// Highest bit first, so bit 0 is the rightmost character: 5 ends in "101".
std::string Bits32(uint32_t v) {
  std::string s(32, '0');
  for (int b = 0; b < 32; ++b)
    if (Bit(v, b)) s[static_cast<size_t>(31 - b)] = '1';
  return s;
}

void ShowMisc() {
  const EventTag& t = EvtTagBuffers.MiscParm.Tag;
  const uint8_t b2 = Byte(t, 2);
  Ui_SetCheck(Page(1), IDC_CHECKBOX_EvtP1_SeatBelt, Bit(b2, 0));
  Ui_SetCheck(Page(1), IDC_CHECKBOX_EvtP1_SeatSwitch, Bit(b2, 1));
  Ui_SetCheck(Page(1), IDC_CHECKBOX_EvtP1_FootBrake, Bit(b2, 2));
  // 255 is reverse and 0 neutral; any other value is a forward gear, so 3 reads "Forw 3".
  const uint8_t gear = Byte(t, 3);
  Ui_SetText(Page(1), IDC_EDIT_EvtP1_Gear,
             gear == 255 ? "Rev" : gear == 0 ? "Neutral" : "Forw " + std::to_string(gear));
  // Raw values are scaled here: speed 25 shows as 12.5, and a throttle byte of 255 as 100 percent.
  Put(1, IDC_EDIT_EvtP1_LandSpeed, Real(Byte(t, 6)) / 2, "##,##0.00");
  Put(1, IDC_EDIT_EvtP1_Throttle, Real(Byte(t, 7)) * 100 / 255, "##,##0.00");
  // Data[3] is bytes 8 and 9; a raw 800 gives 2500.
  Put(1, IDC_EDIT_EvtP1_Tach, Real(t.Data[3]) * Real(3.125), "##,##0.00");
  // The word is signed, so it is cast to int16_t before it is widened: 0xFFF6 is -10 and shows as
  // -1.0, not as a large positive number.
  Put(1, IDC_EDIT_EvtP1_Steering, Real(static_cast<int16_t>(t.Data[4])) * Real(0.1L), "##,##0.00");
}

void ShowCritical() {
  const EventTag& t = EvtTagBuffers.CritPar.Tag;
  const EventTag& t2 = EvtTagBuffers.CritPar2.Tag;
  const uint16_t flags2 = t2.Data[0];
  Ui_SetCheck(Page(1), IDC_CHECKBOX_EvtP1_Inching, Bit(Byte(t, 2), 1));
  if (Bit(flags2, 4)) Light(1, IDC_EDIT_EvtP1_CheckEngineLamp);
  // Temperatures are stored 50 too high so that a byte can hold negative ones: 130 shows as 80,
  // and 0 as -50.
  Put(1, IDC_EDIT_EvtP1_Coolant, Real(Byte(t, 6)) - 50, "##,##0.00");
  Put(1, IDC_EDIT_EvtP1_TransTemp, Real(Byte(t, 8)) - 50, "##,##0.00");
  Put(1, IDC_EDIT_EvtP1_Fuel, Real(Byte(t, 9)) * 100 / 255, "##,##0.00");
  // Steps of 0.08, so 150 shows as 12.0.
  Put(1, IDC_EDIT_EvtP1_Battery, Real(Byte(t, 10)) * Real(0.08L), "##,##0.00");
  Put(1, IDC_EDIT_EvtP1_Soot, Real(Byte(t, 11)) * 100 / 255, "##,##0.00");
  Ui_SetText(Page(1), IDC_EDIT_EvtP1_OilPres, Byte(t, 7) == 0 ? "OK" : "Low");
  // Rows by sub event (1 to 7; 4 has no row) and by the bits of Crit_Par2's
  // first word (0 to 6; bit 4 is the Check Engine indicator).
  const int rows[8] = {0, IDC_EDIT_EvtP1_Coolant, IDC_EDIT_EvtP1_OilPres, IDC_EDIT_EvtP1_TransTemp, 0,
                       IDC_EDIT_EvtP1_Fuel, IDC_EDIT_EvtP1_Battery, IDC_EDIT_EvtP1_Soot};
  const uint16_t sub = EvtTagBuffers.CritPar.SubEvent;
  // A row's indicator has the control id just after its value field, hence the + 1; the ids must
  // stay adjacent. Sub events 0, 4 and above 7 light nothing here.
  if (sub < 8 && rows[sub]) Light(1, rows[sub] + 1);
  // The order differs from the sub events: sub events 1 to 3 match bits 0 to 2, but 5, 6 and 7
  // match bits 3, 5 and 6. The two tables can't be merged by a fixed offset.
  const int bitRows[7] = {IDC_EDIT_EvtP1_Coolant, IDC_EDIT_EvtP1_OilPres, IDC_EDIT_EvtP1_TransTemp,
                          IDC_EDIT_EvtP1_Fuel,    0,                      IDC_EDIT_EvtP1_Battery,
                          IDC_EDIT_EvtP1_Soot};
  for (int b = 0; b < 7; ++b)
    if (bitRows[b] && Bit(flags2, b)) Light(1, bitRows[b] + 1);
  // Each of these three numbers fills two words of the second tag, from bytes 4, 8 and 12.
  Put(1, IDC_EDIT_EvtP1_Odometer, U32(t2, 4), "##,###,##0");
  Put(1, IDC_EDIT_EvtP1_FuelUsed, U32(t2, 8), "##,###,##0.00");
  Put(1, IDC_EDIT_EvtP1_IdleTime, U32(t2, 12), "##,###,##0.00");
}

void ShowAlarm() {
  const EventTag& t = EvtTagBuffers.AlrmPar.Tag;
  const int rows[3] = {IDC_EDIT_EvtP1_CoolantLevel, IDC_EDIT_EvtP1_OilLevel, IDC_EDIT_EvtP1_TransFluid};
  // A full byte is 100 percent, so 51 shows as 20.
  for (int k = 0; k < 3; ++k) Put(1, rows[k], Real(Byte(t, 6 + k)) * 100 / 255, "###,##0");
  const uint8_t b10 = Byte(t, 10);
  for (int k = 0; k < 3; ++k)
    if (Bit(b10, k)) Light(1, rows[k] + 1);
  if (Bit(b10, 5)) Light(1, IDC_EDIT_EvtP1_AirCleanerLamp);
  if (Bit(b10, 4)) Light(1, IDC_EDIT_EvtP1_BrakeFluidLamp);
  if (Bit(b10, 6)) Light(1, IDC_EDIT_EvtP1_LpgLamp);
  const uint16_t sub = EvtTagBuffers.AlrmPar.SubEvent;
  // Sub events 1 to 3 name the same rows as bits 0 to 2 above, so either source is enough to light
  // a row.
  if (sub >= 1 && sub <= 3) Light(1, rows[sub - 1] + 1);
}

void ShowChecklistEvent() {
  const EvtTagBuffer& k = EvtTagBuffers.OshaChk;
  // Data[1] to Data[4] form a 64-bit mask, lowest word first. Each word is widened before its
  // shift, since shifting an int by 32 or 48 is undefined.
  const uint64_t mask = static_cast<uint64_t>(k.Tag.Data[1]) | static_cast<uint64_t>(k.Tag.Data[2]) << 16 |
                        static_cast<uint64_t>(k.Tag.Data[3]) << 32 | static_cast<uint64_t>(k.Tag.Data[4]) << 48;
  const std::string bits = Bits32(static_cast<uint32_t>(mask >> 32)) + " " + Bits32(static_cast<uint32_t>(mask));
  const int strips[2][3] = {{IDC_EDIT_EvtP1_FirstItem, IDC_EDIT_EvtP1_TotalItems, IDC_EDIT_EvtP1_BitLine},
                            {IDC_EDIT_EvtP2_FirstItem, IDC_EDIT_EvtP2_TotalItems, IDC_EDIT_EvtP2_BitLine}};
  // Pages 1 and 2 carry the same strip, so both are filled whichever page the window opens on.
  for (int p = 0; p < 2; ++p) {
    Put(p + 1, strips[p][0], k.SubEvent, "##,##0");
    Put(p + 1, strips[p][1], k.EventData, "##,##0");
    Ui_SetText(Page(p + 1), strips[p][2], bits);
  }
  gChkListFirstFlagged = 0;
  gChkListFlaggedCount = 0;
  const int32_t count = std::min(gEventChecklistCount, kEventChecklistMax);
  for (int32_t i = 1; i <= count; ++i) {
    // Item i is bit i - 1: a mask of 0x14 flags items 3 and 5, giving a first item of 3 and a
    // count of 2. The shift is defined only for items up to 64, which limits how far
    // kEventChecklistMax may grow.
    const bool set = (mask >> (i - 1)) & 1;
    gEventChecklist[static_cast<size_t>(i)].DataWindowFlag = set ? 1 : 0;
    if (!set) continue;
    ++gChkListFlaggedCount;
    if (gChkListFirstFlagged == 0) gChkListFirstFlagged = i;
  }
  ChkList_Fill(Page(4), count);
  EvtList_ShowMarks(Page(4), IDC_LISTVIEW_EvtP4_Items, IDC_EDIT_EvtP4_Total, gChkListFirstFlagged,
                    gChkListFlaggedCount);
}

// The check list shown with no item flagged.
void ShowChecklistUnflagged() {
  // Clears the whole array, not just the items in use, because it is shared and still holds the
  // flags of the event shown before.
  for (auto& e : gEventChecklist) e.DataWindowFlag = 0;
  gChkListFirstFlagged = 0;
  gChkListFlaggedCount = 0;
  ChkList_Fill(Page(4), gEventChecklistCount);
  Ui_SetText(Page(4), IDC_EDIT_EvtP4_Total, "0");
}

}  // namespace

// Clears the presence flags and diagnostic masks but not the tag buffers, which keep their old
// contents until a tag of that type is copied over them. The main event is handled before the tags
// so that a tag can override its page. If neither chooses a page, gEventDataView stays as it was.
void EvtTags_Decode(const EvtRecord& r) {
  gEvtTagPresent = EvtTagPresence{};
  for (auto& m : gEvtDiagMasks) m.Present = 0;
  EvtTagBuffersRec& b = EvtTagBuffers;
  if (r.MainEvent == 2) {
    // Raw 1024 comes to about 3.00 g.
    b.ImpactG = Real(r.EventData) * Real(0.002929687L);
    gEventDataView = 1;
    const char* const captions[5] = {nullptr, "Impact x-y [g]", "Impact z [g]", "Soft Impact x-y [g]",
                                     "Soft Impact z [g]"};
    // The range test keeps the null entry 0 from being used; for other sub events the label keeps
    // its text.
    if (r.SubEvent >= 1 && r.SubEvent <= 4) Ui_SetText(Page(1), IDC_LABEL_EvtP1_Impact, captions[r.SubEvent]);
    Put(1, IDC_EDIT_EvtP1_Impact, b.ImpactG, "###.00");
    Light(1, IDC_EDIT_EvtP1_ImpactLamp);
  } else if (r.MainEvent == 3) {
    gEventDataView = 2;
    if (r.SubEvent == 3) {
      const auto packed = static_cast<uint16_t>(r.EventData & 0xFFFF);
      // Three parts packed in 16 bits: bits 5 to 8, bits 0 to 4 and bits 9 to 15, passed in that
      // order. For example, 10351 unpacks to 3, 15 and 20.
      b.RenewalDate = EvtData_DateText((packed >> 5) & 0x0F, packed & 0x1F, packed >> 9);
    }
  } else if (r.MainEvent == 15) {
    gEventDataView = 2;
    b.FaultWord = static_cast<uint16_t>(r.EventData & 0xFFFF);
  }
  // gEventSelectedRow takes part in finding the tags, so it must already be the row of r.
  const EventTagBlock& tags = gEventRecordTexts[static_cast<size_t>(EvtLog_TagIndex(r, gEventSelectedRow))];
  const bool schedule = r.MainEvent == 13;
  // Tag slots count from 1. The count comes from the record, so it is capped at the slots the
  // block has; with a count of 0 the main event's page stands.
  for (int s = 1; s <= std::min<int>(r.TagCount, kEventTagSlots); ++s) {
    const EventTag& t = tags[static_cast<size_t>(s)];
    switch (t.MainEvent) {
      case 6: Keep(b.Producty, t, r, false), gEvtTagPresent.Producty = true, gEventDataView = 2; break;
      case 7: Keep(b.Maint, t, r, false), gEvtTagPresent.Maint = true, gEventDataView = 2; break;
      // The last tag wins: in a Schedule event, type 8 followed by type 9 opens page 1, and the
      // reverse order opens page 2.
      case 8: Keep(b.MiscParm, t, r, false), gEvtTagPresent.MiscParm = true, gEventDataView = schedule ? 2 : 1; break;
      case 9: Keep(b.CritPar, t, r, true), gEvtTagPresent.CritPar = true, gEventDataView = 1; break;
      case 10: Keep(b.CritPar2, t, r, false), gEventDataView = schedule ? 2 : 1; break;
      case 11: Keep(b.AlrmPar, t, r, true), gEvtTagPresent.AlrmPar = true, gEventDataView = 1; break;
      case 12: Keep(b.OshaChk, t, r, true), gEventDataView = 2; break;
      default:
        if (t.MainEvent >= kEvtDiagFirst && t.MainEvent <= kEvtDiagLast) {
          EvtDiagMask& m = gEvtDiagMasks[static_cast<size_t>(t.MainEvent - kEvtDiagFirst)];
          m.Present = 1;
          // Counts from the tag's very start, so Bytes[1] is the type code itself and the data
          // words begin at Bytes[2]. A second tag of the same type overwrites the first.
          for (int k = 0; k < 10; ++k) m.Bytes[static_cast<size_t>(k)] = Byte(t, k);
        }
        break;
    }
  }
}

void EvtTags_ShowValues() {
  const EvtTagBuffersRec& b = EvtTagBuffers;
  if (gEvtTagPresent.Maint)
    for (int j = 0; j < 7; ++j) {
      // Each of the seven rows owns two neighbouring bits, the even one for run hours and the odd
      // one for the calendar: row j = 2 uses bits 4 and 5. The lamp ids of each column must be
      // consecutive.
      if (Bit(b.Maint.Tag.Data[0], 2 * j)) Light(2, IDC_EDIT_EvtP2_RunHoursLamp + j);
      if (Bit(b.Maint.Tag.Data[0], 2 * j + 1)) Light(2, IDC_EDIT_EvtP2_CalendarLamp + j);
    }
  // The seven words are shown unscaled, in fields whose control ids are two apart.
  if (gEvtTagPresent.Producty)
    for (int k = 0; k < 7; ++k) Put(2, IDC_EDIT_EvtP2_Productivity + 2 * k, b.Producty.Tag.Data[k], "##,##0");
  if (gEvtTagPresent.MiscParm) ShowMisc();
  if (gEvtTagPresent.CritPar) ShowCritical();
  if (gEvtTagPresent.AlrmPar) ShowAlarm();
}

// Chooses which check list page 4 shows. For database records it is loaded anew for r; otherwise
// the one in memory is used if it belongs to the selected row. A checklist event gets its marks
// last, from the tag that EvtTags_Decode kept.
void EvtTags_CheckList(const EvtRecord& r) {
  const bool checklistEvent = r.MainEvent == 12;
  if (gDbEventsFromDb) {
    Sql_Load_ChkList(r, gEventChecklist, gEventChecklistCount);
    if (!checklistEvent) ShowChecklistUnflagged();
  } else {
    const int32_t owner = gEventChecklist[1].EventRecNo;
    // Entry 1 speaks for the whole list. An owner of 255 is accepted for any row; another row's
    // list is not shown, and the page is emptied instead.
    if (owner != 255 && owner != gEventSelectedRow) {
      ChkList_Fill(Page(4), 0);
      Ui_SetText(Page(4), IDC_EDIT_EvtP4_Total, "0");
    } else if (!checklistEvent) {
      ShowChecklistUnflagged();
    }
  }
  if (checklistEvent) ShowChecklistEvent();
}

// Relies on the FaultWord that EvtTags_Decode stored for this same event; other main events leave
// the page untouched.
void EvtTags_FaultEvent(const EvtRecord& r) {
  if (r.MainEvent != 15) return;
  const uint16_t w = EvtTagBuffers.FaultWord;
  const struct {
    int bit;
    int row;
  } lamps[] = {{0, kFaultArdoApps},      {1, kFaultMasterCan}, {2, kFaultBigQuillCan}, {8, kFaultArdoCan},
               {9, kFaultCan2},          {10, kFaultClockBattery}, {13, kFaultMqtt}, {14, kFaultEmail},
               {15, kFaultWifi}};
  for (const auto& l : lamps)
    if (Bit(w, l.bit)) Light(2, EvtP2_FaultLamp(l.row));
  // Bits 4 to 7 hold a number rather than separate flags, which is why they are absent from the
  // table: 0x0050 means slave 5, and 0 means no slave fault.
  const int slave = (w >> 4) & 0x0F;
  if (slave != 0) {
    Light(2, EvtP2_FaultLamp(kFaultSlaveCan));
    Ui_SetText(Page(2), IDC_LABEL_EvtP2_Fault + 2 * kFaultSlaveCan, "QuillZone Slave " + std::to_string(slave) + " CAN");
  }
}
