// The event code tables: main and sub event codes to their fixed-width
// names, and main event names back to their codes (see event_records.h).
// Names are quoted with their trailing blanks; every name is one field of a
// blank-separated line (no blank inside), which the event-log file relies on.
#include <vector>

#include "events/event_records.h"

namespace {

const char* const kNone = "  ----  ";

struct MainEntry {
  int code;
  const char* name;
  std::vector<const char*> subs;  // sub codes 1, 2, ...; empty: the main name for every sub code
};

const std::vector<MainEntry> kMain = {
    {1, "Reset   ", {"Impact_Reset"}},
    {2, "Impact  ", {"Impct_x-y  ", "Impct_z    ", "Soft_x-y   ", "Soft_z     "}},
    {3, "Operator", {"Oper_Login ", "Oper_Logout", "Oper_Renew ", "Oper_Expired"}},
    {6, "Producty", {"Producty"}},
    {7, "Maint   ", {"Run_Monthly", "Cal_Monthly", "Run_Qrterly", "Cal_Qrterly", "Run_SemAnly", "Cal_SemAnly",
                     "Run_Annualy", "Cal_Annualy", "Run_Bienly", "Cal_Bienly", "Run_Custom1", "Cal_Custom1",
                     "Run_Custom2", "Cal_Custom2"}},
    {8, "Misc_Parm", {"Misc_Parm   "}},
    {9, "Crit_Par", {"Coolnt_Temp ", "Oil_Pressure", "Trans_Temp  ", "Chk_Engine  ", "Fuel_Level  ", "Battery_Vlt ",
                     "Soot_Load   "}},
    {10, "Crit_Par2", {"Odometer ", "Fuel_Used", "Idle_Time"}},
    {11, "Alrm_Par", {"Coolant_Low", "Eng_Oil_Low", "Trans_Low  ", "Air_Cleaner", "Fuel_Line  ", "Brake_Fluid",
                      "LPG_Pressur"}},
    {12, "OSHA_Chk", {"Chk_List_No"}},
    {13, "Schedule", {"Time       ", "Calend_Day ", "Calend_Wk  ", "Calend_Mo  "}},
    {14, "Hr_Meter", {"Hour_Meter"}},
    {15, "Faults  ", {"Fault      ", "Apps_Fault ", "QuillZone_CAN", "BigQuill_CAN ", "ZoneSlv_CAN", "Rd1_CAN_Flt ",
                      "CAN2_Fault ", "Clk_Bat_Flt", "MQTT_Fault ", "EMail_Fault", "WiFi_Fault ", "HTTP_Fault "}},
    {16, "I/O_Ctrl", {"I/O_Control  "}},
    {19, "ECM_D1  ", {}},
    {20, "VCM_D2  ", {}},
    {21, "VCM_D3  ", {}},
    {22, "DCM_D1  ", {}},
    {23, "MP_D1   ", {}},
    {24, "TMS_D1  ", {}},
    {25, "OCM_D1  ", {}},
};

// The reverse table knows two codes more, which the forward table names
// "  ----  ": 17 "E-Mail  " and 18 "MQTT_Msg".
struct CodeEntry {
  const char* name;
  int code;
};
const CodeEntry kCodes[] = {
    {"Reset   ", 1},  {"Impact  ", 2},  {"Operator", 3},  {"Producty", 6},   {"Maint   ", 7},   {"Misc_Parm", 8},
    {"Crit_Par", 9},  {"Crit_Par2", 10}, {"Alrm_Par", 11}, {"OSHA_Chk", 12}, {"Schedule", 13}, {"Hr_Meter", 14},
    {"Faults  ", 15}, {"I/O_Ctrl", 16}, {"E-Mail  ", 17}, {"MQTT_Msg", 18},  {"ECM_D1  ", 19}, {"VCM_D2  ", 20},
    {"VCM_D3  ", 21}, {"DCM_D1  ", 22}, {"MP_D1   ", 23}, {"TMS_D1  ", 24}, {"OCM_D1  ", 25},
};

const MainEntry* FindMain(int32_t code) {
  for (const auto& m : kMain)
    if (m.code == code) return &m;
  return nullptr;
}

}  // namespace

std::string EvtLog_EventName(int32_t kind, int32_t mainCode, int32_t subCode) {
  const MainEntry* m = FindMain(mainCode);
  if (!m) return kNone;
  if (kind != 2) return m->name;
  if (m->subs.empty()) return m->name;
  if (subCode < 1 || subCode > static_cast<int32_t>(m->subs.size())) return kNone;
  return m->subs[static_cast<size_t>(subCode - 1)];
}

std::string EvtLog_EventNameTable(int32_t kind, int32_t index, const std::array<EvtRecord, kEventRecordMax + 1>& records,
                                  int32_t mainOnly, int32_t mainCode, int32_t subCode) {
  if (mainCode != 0) return EvtLog_EventName(kind, mainCode, subCode);
  if (mainOnly != 0) return EvtLog_EventName(kind, mainOnly, 0);
  if (index < 0 || index > kEventRecordMax) return kNone;
  const EvtRecord& r = records[static_cast<size_t>(index)];
  return EvtLog_EventName(kind, r.MainEvent, r.SubEvent);
}

int32_t EvtLog_EventCode(int32_t kind, const std::string& name) {
  for (const auto& c : kCodes)
    if (name == c.name) return c.code;
  return 0;
}
