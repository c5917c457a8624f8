// The access layer of the event database: the one connection the program
// keeps (gDbHandles), the driver list file, creating the database when it is
// missing, executing statements and the small queries the event windows and
// the event storage run. Every routine but Sql_Error_Msg takes the handle
// record by reference; every statement allocates its statement handle and
// frees it before it returns.
//
// Outside text (company, facility, VIN, model and check-list texts, names
// chosen in the filters) travels only as bound parameters (the "?" markers
// of a statement, in order); statements carry only the program's own text
// and numbers formatted as plain decimals. Connection-string values are
// brace-quoted (Sql_QuoteValue), so a ";" or "}" in a password or a server
// name cannot add a key. The connection string carries the password: it is
// never shown, written to a file, put into an error text or traced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/ui/ui.h"

struct DbHandles {
  DbHandle hEnv = nullptr;
  DbHandle hDbc = nullptr;
  DbHandle hStmt = nullptr;  // the statement under way; not cleared after it is freed
};

extern DbHandles gDbHandles;
extern int32_t gDbConnected;     // 1 while the connection is open (set by the login)
extern int32_t gDbEventsFromDb;  // 1: the records in memory came from the database

// The login values as typed (blanks at both ends removed).
extern std::string gDbDriver, gDbServer, gDbName, gDbUserId, gDbPassword;

// The texts Sql_Select_Count fills (from element 1) and their count.
extern std::vector<std::string> gSqlTextList;
extern int32_t gSqlTextCount;

using SqlParams = std::vector<std::string>;

// How long the driver waits, in seconds, for a connection and the server's
// greeting (installation setting DbConnectTimeout) and for each answer to a
// statement, COMMIT included, or each write of one (DbAnswerTimeout). Every
// connection string carries them; a server that stops answering fails the
// call after that long. 1 to 3,600; the defaults below.
constexpr int kSqlConnectTimeoutDefault = 10;
constexpr int kSqlAnswerTimeoutDefault = 30;
int Sql_ConnectTimeout();
int Sql_AnswerTimeout();

// True when the diagnostic Sql_Error_Msg read last was the connection's
// own failure (SQLSTATE 08S01, 08003, 08007, HYT00, HYT01 or HY001): the server
// did not answer within its wait, or the connection to it was lost. The
// outcome of the statement is then unknown to the program. Sql_ForgetLost
// clears it before a run of statements.
bool Sql_LastErrorLost();
void Sql_ForgetLost();
// "The database server did not answer within N seconds, or the connection
// to it was lost" (N the answer wait, or the connect wait when connecting).
std::string Sql_SilenceText(bool connecting);
// What to do after the connection failed under a statement: the program
// keeps its connection, and the login is offered only while there is none.
constexpr const char* kSqlReconnectAdvice =
    "To reach the database again, close the program, start it again and log in.";

// While one lives, every call of the database port that waits on the
// server keeps the window answering: the call runs on the port's own
// thread while the window's thread handles its messages every
// kDbWaitTurnMs (Ui_PumpMessages of dlg; of its nearest owner still open
// once dlg was closed meanwhile; a repaint of dlg when none is). Once a
// call has waited a second, label labelId of dlg reads text, " waited ",
// the seconds and " s of " the call's wait limit (Sql_WaitText), also once
// dlg was closed (it stays on the screen until the work ends); the label
// gets its text back at the end. A window checks Sql_Waiting in its
// handler: meanwhile it starts no other database work and changes nothing
// the work reads, and a close takes effect when the work has ended.
class SqlWaitShown {
 public:
  SqlWaitShown(UiHandle dlg, int labelId, std::string text);
  ~SqlWaitShown();
  SqlWaitShown(const SqlWaitShown&) = delete;
  SqlWaitShown& operator=(const SqlWaitShown&) = delete;

 private:
  void Turn(const DbWaitTurn& turn);
  UiHandle dlg_;
  int labelId_;
  std::string text_, before_, shown_;
  DbWaitHook outer_;
};
// True while an SqlWaitShown lives.
bool Sql_Waiting();
// "Storing ... waited 12 s of 30 s": text, then the whole seconds waited
// and the wait limit of the call (the connect or the answer wait).
std::string Sql_WaitText(const std::string& text, bool connecting, uint64_t waitedMs);

// A connection-string value in braces, "}" doubled ("" stays empty).
std::string Sql_QuoteValue(const std::string& value);
// True for a database name of 1 to 64 letters, digits and "_".
bool Sql_ValidDbName(const std::string& name);
// A return code as the error texts write it: " 2", "-1".
std::string Sql_CodeText(int value);

// The diagnostic text of record 1 of a handle: SQLSTATE, ":" and at most 254
// characters of the message; "Error Getting SQL Error Message" without one.
std::string Sql_Error_Msg(int16_t handleType, DbHandle handle);

// Opens the connection: writes the driver list "Windows_Drivers.txt" into
// the data folder, connects without a database, creates the database when it
// is missing (Sql_Create_Db) and connects to it. A connection still open is
// closed first. completed receives the connection string the driver reports
// (it carries the password). 1 connected, 0 failed (reported in a box). A
// value holding a NUL byte is refused before anything connects.
int32_t Sql_Connect(DbHandles& h, const std::string& driverPiece, const std::string& serverPiece,
                    const std::string& dbName, const std::string& userPiece, const std::string& passwordPiece,
                    std::string& completed);
// Called by Sql_Connect on the connection without a database: checks the
// name, CREATE DATABASE IF NOT EXISTS, the schema's CREATE TABLE IF NOT
// EXISTS of every table the database lacks (new or not), then connects
// again with "DATABASE=" + name appended to connection. A schema statement
// that fails is shown in its box, the others still run, and the login fails.
int32_t Sql_Create_Db(DbHandles& h, std::string& connection, const std::string& dbName, std::string& completed);

// Executes a statement. rows: the affected row count; error: "" or why it
// failed (not shown). insertId non-zero on entry asks for LAST_INSERT_ID()
// afterwards. 1 executed, 0 failed.
int32_t Sql_Exec(DbHandles& h, const std::string& statement, const SqlParams& params, int32_t& rows,
                 std::string& error, int32_t& insertId);
// The first column of the last row as a number. 1 read, -1 no row (or 0
// read; value then as it was or 0), 0 error.
int32_t Sql_Select_Co_Id(DbHandles& h, const std::string& query, const SqlParams& params, int32_t& value,
                         std::string& error);
// The rows of a query as texts. Mode 1: the first column of every row into
// list from element 2 on (element 1 is left for the caller), the list sized
// by the row count of the table the query names; mode 2: from element 1, at
// most 12 rows; mode 3: column 1 as the item count (rows becomes it) and
// column 2 as a text of up to 4,799 characters. Texts of modes 1 and 2 hold
// at most 31 characters. 1 rows read, -1 none, 0 error.
int32_t Sql_Select_Count(DbHandles& h, const std::string& query, const SqlParams& params,
                         std::vector<std::string>& list, int32_t& rows, std::string& error, int32_t mode);
// Closes the connection and frees its handles (gDbConnected is the caller's).
void Sql_Disconnect(DbHandles& h);

// One transaction on the connection: auto-commit off until Sql_EndWork
// commits (true) or rolls back (false) and turns it on again. 1 done, 0
// failed (error says why).
int32_t Sql_BeginWork(DbHandles& h, std::string& error);
int32_t Sql_EndWork(DbHandles& h, bool commit, std::string& error);
