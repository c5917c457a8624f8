// The database port: an ODBC-shaped interface of our own over the unixODBC
// driver manager.
//
// The event database is reached through the driver manager and the MariaDB
// driver it loads; the rest of the system calls only these procedures and
// never sees an ODBC header. Every call returns the driver manager's return
// code: Db_Success (0) or Db_SuccessWithInfo (1) for success, Db_NoData
// (100) at the end of rows, a negative code for a failure; the diagnostic
// record of the failing handle then says why (Db_GetDiagRec).
//
// Handles are opaque; 0 is never a valid handle. A statement's text and its
// text parameters are passed whole, without a length cap: the statement
// goes to the driver as it stands, and texts from outside (typed, read from
// a module or a file) travel only as bound parameters, never spliced into
// the statement.
//
// Tracing: the driver manager's trace would log a connection string, and it
// masks a password only up to its first ";". Db_DriverConnect therefore
// switches the trace off for the connection before it connects, whatever
// the installation's odbcinst.ini says.
//
// Waiting: with a wait hook set (Db_SetWaitHook), each call that waits on
// the server (the connect, the disconnect, auto-commit, commit and roll
// back, statements, fetches and closing a cursor) runs on a thread of the
// port's own while the calling thread waits for it and runs the hook every
// kDbWaitTurnMs: a window keeps painting and answering during the wait.
// The calling thread touches no handle meanwhile, so each handle is used by
// one thread at a time; a port call made from inside the hook is refused
// with Db_Busy and touches nothing. Without a hook every call runs on the
// calling thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using DbHandle = void*;

enum DbHandleType : int16_t {
  DbHandle_Env = 1,
  DbHandle_Dbc = 2,
  DbHandle_Stmt = 3,
};

constexpr int16_t Db_Success = 0;
constexpr int16_t Db_SuccessWithInfo = 1;
constexpr int16_t Db_NoData = 100;
constexpr int16_t Db_Error = -1;
constexpr int16_t Db_InvalidHandle = -2;
// A call made while another one is under way on the port's thread.
constexpr int16_t Db_Busy = -3;

// True for Db_Success and Db_SuccessWithInfo.
inline bool Db_Ok(int16_t rc) { return rc == Db_Success || rc == Db_SuccessWithInfo; }

// ---- Waiting ----

// One turn of the calling thread's wait on a call that has not returned:
// whether the call is the connect (its wait is the connect timeout) and how
// long it has waited so far (Sys_MonotonicMs).
struct DbWaitTurn {
  bool connecting = false;
  uint64_t waitedMs = 0;
};
using DbWaitHook = std::function<void(const DbWaitTurn&)>;
// How often the hook runs while a call waits, counted from the hook's last
// turn (or from its setting) over every call: a run of calls that each take
// less still gives the calling thread a turn this often.
constexpr uint32_t kDbWaitTurnMs = 50;
// Sets the wait hook (an empty one: none) and returns the one it replaces.
DbWaitHook Db_SetWaitHook(DbWaitHook hook);
// True while a call runs on the port's thread (seen from inside the hook).
bool Db_CallUnderWay();

// ---- Handles ----

// Allocates a handle of a type under parent (none for an environment).
int16_t Db_AllocHandle(int16_t type, DbHandle parent, DbHandle& out);
int16_t Db_FreeHandle(int16_t type, DbHandle handle);
// Asks for ODBC 3 behaviour on an environment.
int16_t Db_SetOdbc3(DbHandle env);

// ---- Drivers and connections ----

// The next installed driver (the first on the first call): its description
// and its attribute list (items "key=value" separated by NUL characters),
// each cut to its buffer size less one, as the driver manager fills them.
// Db_Success when both fitted, Db_SuccessWithInfo when one was cut,
// Db_NoData after the last driver.
int16_t Db_Drivers(DbHandle env, std::string& description, int descriptionBuffer, std::string& attributes,
                   int attributeBuffer);

// Connects without a prompt and without a window. completed receives the
// connection string the driver reports back (it carries the password).
int16_t Db_DriverConnect(DbHandle dbc, const std::string& connection, std::string& completed);
int16_t Db_Disconnect(DbHandle dbc);

// Auto-commit on (every statement commits) or off (statements join one
// transaction until Db_EndTran).
int16_t Db_SetAutoCommit(DbHandle dbc, bool on);
// Commits (true) or rolls back (false) the transaction under way.
int16_t Db_EndTran(DbHandle dbc, bool commit);

// ---- Statements ----

// Executes a statement; the texts are bound in order to its "?" markers as
// character input parameters.
int16_t Db_ExecDirect(DbHandle stmt, const std::string& text, const std::vector<std::string>& textParams = {});
// Executes a statement with integer parameters once per row, the rows sent
// together as column-wise parameter arrays (the MariaDB driver sends them in
// one bulk request; row-wise arrays would go one statement per row).
// columns[k][r] is parameter k + 1 of row r; every column has rows values.
// processed receives the rows the server executed. A negative code when
// any row failed.
int16_t Db_ExecIntArrays(DbHandle stmt, const std::string& text, const std::vector<std::vector<int64_t>>& columns,
                         int64_t& processed);
// Executes a query and reads every row of its result as integers, the first
// columns.size() result columns into columns[0] .. (column k + 1 into
// columns[k], row after row; a NULL reads as 0). The rows come in blocks
// of bound column arrays, not value by value: thousands of rows cost a
// few calls. Db_Success when every row was read; a negative code when the
// query failed, returned fewer columns or a row could not be read.
int16_t Db_QueryIntColumns(DbHandle stmt, const std::string& text, std::vector<std::vector<int64_t>>& columns);
int16_t Db_RowCount(DbHandle stmt, int64_t& rows);
int16_t Db_NumResultCols(DbHandle stmt, int16_t& columns);
int16_t Db_Fetch(DbHandle stmt);
// Closes the cursor of a statement so that it can run another one.
int16_t Db_CloseCursor(DbHandle stmt);

// Column values of the row fetched last, columns counted from 1. A NULL
// value leaves the variable as it was and sets isNull (when given).
int16_t Db_GetInt32(DbHandle stmt, int column, int32_t& value, bool* isNull = nullptr);
int16_t Db_GetInt16(DbHandle stmt, int column, int16_t& value, bool* isNull = nullptr);
int16_t Db_GetInt64(DbHandle stmt, int column, int64_t& value, bool* isNull = nullptr);
// A text column, at most maxChars characters of it (the rest is dropped).
int16_t Db_GetText(DbHandle stmt, int column, std::string& value, int maxChars, bool* isNull = nullptr);

// ---- Diagnostics ----

// Diagnostic record 1 of a handle: its five-character SQLSTATE and its
// message, cut to messageBuffer less one characters. False when there is no
// record to read. After a failed Db_ExecDirect, Db_ExecIntArrays or
// Db_QueryIntColumns it is the failure's own record, read before the call
// unbound its parameters and reset its attributes (which clears the
// driver's copy); it stays readable until the next statement on the handle
// or the handle's release.
bool Db_GetDiagRec(int16_t type, DbHandle handle, std::string& state, std::string& message,
                   int messageBuffer = 255);
