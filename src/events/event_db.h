// The event database: its schema, storing the event log in memory, reading
// a query's events back into the records, and loading the check list of an
// event's company, facility and vehicle group. See docs/event-database.md.
//
//   table          key                              holds
//   company_tbl    Co_Id (given by the server)      Co_Name
//   facility_tbl   Co_Id, Facility                  Faclty_txt
//   vin_tbl        Co_Id, Facility, Veh_Id          VIN
//   veh_descr_tbl  Co_Id, Facility, Grp_Id          Veh_txt (vehicle model)
//   chk_list_tbl   Co_Id, Facility, Grp_Id          ChkLst_Items, ChkLst_txt
//   main_tbl       Evnt_Inst (given by the server)  one row per event
//   tag_data_tbl   Row_No (given by the server)     one row per tag entry, Evnt_Inst of its event
//
// Rows are only inserted, never updated or deleted: a company, facility,
// vehicle, model or check list is written once, when it is first missing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "events/event_records.h"
#include "events/sql_access.h"

struct SqlSchemaStatement {
  const char* label;  // its part of the failure box
  std::string text;
};
// The schema: USE, then the seven tables, each CREATE TABLE IF NOT EXISTS.
std::vector<SqlSchemaStatement> EvtDb_SchemaStatements(const std::string& dbName);

// The indexes a table of the schema carries that a database made by an
// older program may lack: its table, its name and the statement that adds
// it (CREATE INDEX IF NOT EXISTS on dbName's table). The login adds each
// one that is missing. A unique key cannot be added over rows that break
// it: duplicates names the query of the values held more than once (its
// first column), which the login then tells, leaving the rows as they are.
struct SqlSchemaIndex {
  std::string table, name, create;
  std::string duplicates = "";
};
std::vector<SqlSchemaIndex> EvtDb_SchemaIndexes(const std::string& dbName);

// Stores records 1 to count with their tag data (at each record's RecordNo)
// under the header's company, facility, vehicle, model and check list, as one
// transaction: either the whole log is stored or, after any failure, none of
// it (the failure is shown with the server's reason). An event the server
// would refuse (a date or time that does not exist, event data beyond the
// Evnt_Data column) is left out and named in a box; the others are stored.
// The k-th event of the log with one identity (vehicle, main and sub event,
// date, time, user authority, operator, hour meter, event data) is stored
// already when the database holds k such rows of the company and facility:
// the same memory stored twice writes nothing the second time, also when
// the two stores run at the same moment (stores of one facility run one
// after another, and a company is stored once). At most 15
// tag rows per event. Sets gEventLogHeader.CompanyId to the company's
// number. Shows the summary after success. 1 stored, 0 failed. A server
// that stops answering, or a connection lost, fails the store after the
// answer wait (Sql_AnswerTimeout) with one box; when that happens at the
// COMMIT, the box says the outcome cannot be known and that storing again
// is safe.
int32_t Sql_Store_Events(DbHandles& h, std::array<EvtRecord, kEventRecordMax + 1>& records, int32_t count,
                         std::array<EventTagBlock, kEventRecordMax + 1>& tags);

// The characters company_tbl's Co_Name holds: a longer company name is
// stored, and looked up, by its first 32.
constexpr size_t kEvtDbCompanyNameMax = 32;

// Most events a query reads (the capacity of the records).
constexpr int32_t kEvtDbSelectMax = kEventRecordMax;

// The event query of the event log window: main_tbl rows between two dates
// (YYYY-MM-DD; anything else is no limit) and the condition texts (each ""
// or " AND ..." over main_tbl columns, built by the program from numbers),
// the first 3,501 events by Evnt_Inst, joined with their tag rows in Row_No
// order: the 23 columns Sql_Select reads, one event's rows together.
std::string EvtDb_EventQuery(const std::string& startDate, const std::string& endDate,
                             const std::vector<std::string>& conditions);

// Set by Sql_Select: 1 when the query held more events than the records
// take (the first 3,500 were kept, and a box said so).
extern int32_t gSqlSelectLimitReached;

// Runs an event query (the 23 columns of main_tbl and tag_data_tbl, rows of
// one event together) and reads its events into records 1 to count with
// RecordNo 1, 2, ... and their tag data at that index. 1 events read, -1 no
// row, 0 failure (error says why). Nothing in memory changes unless the
// result is 1 or -1. At most 3,500 events and 15 tags per event are kept.
int32_t Sql_Select(DbHandles& h, const std::string& query, std::array<EvtRecord, kEventRecordMax + 1>& records,
                   int32_t& count, std::array<EventTagBlock, kEventRecordMax + 1>& tags, std::string& error);

// The company, facility and group of the last check list loaded.
extern uint16_t gChkListCacheCoId;
extern uint32_t gChkListCacheFacility;
extern uint16_t gChkListCacheGrpId;

// Loads the check list of the record's company, facility and group into
// checklist (entries 1 to count, at most 64), unless it is the one loaded
// last and entry 1 has a text. Shows nothing; a failed query leaves count 0.
void Sql_Load_ChkList(const EvtRecord& record, std::array<EventChecklistEntry, kEventChecklistMax + 1>& checklist,
                      int32_t& count);

// The check list as the ChkLst_txt column holds it (ChkListText): per entry the first
// code and ", " in a slot of 5 characters, the second code likewise, the
// text and ","; at most 4,800 characters, blanks removed at both ends.
std::string EvtDb_ChecklistText(const std::array<EventChecklistEntry, kEventChecklistMax + 1>& checklist,
                                int32_t count);
