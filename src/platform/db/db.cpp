// The database port over unixODBC (see db.h).
#include "platform/db/db.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/sys/clock.h"

namespace {

// Carries out database calls through ODBC and hands back plain codes, numbers and strings. Calls
// that may wait on the server pass through Waited, which runs them directly or gives them to one
// DbWaitThread while the calling thread runs the hook. Calls that do not wait run on the calling
// thread and are refused while a job is under way. The statement helpers save a failure's
// diagnostic before their cleanup clears it, and Db_GetDiagRec falls back on that copy. The file's
// global state has no lock, so the port expects a single calling thread.
SQLCHAR* Chars(const std::string& s) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(s.c_str())); }

// Diagnostic record 1 of a handle as the driver manager holds it now.
bool LiveDiag(int16_t type, DbHandle handle, std::string& state, std::string& message) {
  // Five characters of SQLSTATE and the closing NUL.
  SQLCHAR st[6] = {0};
  SQLINTEGER native = 0;
  SQLSMALLINT len = 0;
  std::vector<SQLCHAR> msg(1024, 0);
  SQLRETURN rc = SQLGetDiagRec(type, handle, 1, st, &native, msg.data(), static_cast<SQLSMALLINT>(msg.size()), &len);
  // len is the full message length without its NUL, so 1023 still fits in the first buffer. A
  // message of 1500 is cut, and the same record is read again into 1501 bytes; reading a record
  // does not clear it.
  if (rc == SQL_SUCCESS_WITH_INFO && len >= static_cast<SQLSMALLINT>(msg.size())) {
    msg.assign(static_cast<size_t>(len) + 1, 0);
    rc = SQLGetDiagRec(type, handle, 1, st, &native, msg.data(), static_cast<SQLSMALLINT>(msg.size()), &len);
  }
  if (!SQL_SUCCEEDED(rc)) return false;
  state.assign(reinterpret_cast<const char*>(st));
  message.assign(reinterpret_cast<const char*>(msg.data()));
  return true;
}

// Every call on a handle clears its diagnostics, and a failed statement is
// followed by the calls that unbind its parameters and reset its
// attributes. So its record is read before them and kept here, for the
// caller's Db_GetDiagRec, until the next statement on that handle or its
// release.
struct SavedDiag {
  DbHandle handle = nullptr;
  std::string state, message;
};
// One slot for all statements: a later failure on another handle replaces the record kept here.
SavedDiag gSavedDiag;

// Only a record of this very handle is dropped. Db_FreeHandle needs this too, since a new handle
// may get the address of a released one and would otherwise inherit its message.
void ForgetDiag(DbHandle stmt) {
  if (gSavedDiag.handle == stmt) gSavedDiag = SavedDiag{};
}

// After a statement call: on failure its diagnostic is kept; rc passes through.
SQLRETURN KeepDiag(DbHandle stmt, SQLRETURN rc) {
  // SQL_NO_DATA is an outcome, not a failure, for instance an update that matched no row.
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return rc;
  SavedDiag d;
  // The slot changes only when a record could be read.
  if (LiveDiag(SQL_HANDLE_STMT, stmt, d.state, d.message)) {
    d.handle = stmt;
    gSavedDiag = d;
  }
  return rc;
}

// ---- Waiting ----

// The port's thread for the calls that wait on the server: it runs one job
// at a time, handed over under its mutex, and says when it is done. It
// starts with the first call made with a hook and ends when the hook is
// taken away: the libraries under the driver (its TLS) keep state for each
// thread, which they free when the thread ends, not when the program does.
class DbWaitThread {
 public:
  DbWaitThread() : thread_([this] { Loop(); }) {}
  // stop_ is set under the mutex so that the change cannot fall between the loop's check and its
  // sleep, where the wake-up would be lost. The join then waits for the loop to leave.
  ~DbWaitThread() {
    {
      std::lock_guard<std::mutex> lock(m_);
      stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }

  // Runs call on the thread; the calling thread waits for it, running turn
  // whenever the next turn is due (at or after nextTurn, then every period)
  // and the call has not returned.
  void Run(const std::function<void()>& call, std::chrono::steady_clock::time_point& nextTurn,
           std::chrono::milliseconds period, const std::function<void()>& turn) {
    std::unique_lock<std::mutex> lock(m_);
    // Only the address is handed over, without a copy. That holds because Run does not return
    // before the job is done.
    job_ = &call;
    done_ = false;
    cv_.notify_all();
    // The wait gives false only when nextTurn has passed and the job is still running. nextTurn
    // outlives the call: with turns due every 50 ms and three calls of 20 ms each, the third is
    // interrupted at 50 ms for a turn, although no single call lasted that long.
    while (!cv_.wait_until(lock, nextTurn, [this] { return done_; })) {
      // The turn runs unlocked, so the job can finish and set done_ meanwhile, and a slow hook
      // does not hold up the database call.
      lock.unlock();
      turn();
      // Counted from the end of the turn, so a slow hook is not followed by a burst of overdue
      // turns.
      nextTurn = std::chrono::steady_clock::now() + period;
      lock.lock();
    }
  }

 private:
  void Loop() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
      cv_.wait(lock, [this] { return stop_ || job_ != nullptr; });
      // Past the wait, no job means stop_ is set. A job already handed over is still run before
      // the thread ends.
      if (job_ == nullptr) return;
      const std::function<void()>* job = job_;
      // Taken off before it runs; left in place, it would satisfy the next wait and run a second
      // time.
      job_ = nullptr;
      lock.unlock();
      (*job)();
      lock.lock();
      done_ = true;
      // Both sides sleep on the same condition variable: the loop for a job, Run for done_.
      cv_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable cv_;
  const std::function<void()>* job_ = nullptr;
  bool done_ = false, stop_ = false;
  // Declared last on purpose: members are built in order of declaration, and the thread starts
  // using the mutex, the condition variable and the flags as soon as it exists.
  std::thread thread_;
};

DbWaitHook gDbWaitHook;
std::unique_ptr<DbWaitThread> gDbWaitThread;
// True only while a job runs on the port's thread; a call made directly, without a hook, does not
// set it.
bool gDbUnderWay = false;
// Kept across calls, so that many short calls together still come to a turn.
std::chrono::steady_clock::time_point gDbNextTurn;

// Runs a call that waits on the server: on the port's thread while a hook
// is set, else at once.
int16_t Waited(bool connecting, const std::function<int16_t()>& call) {
  // Checked first: a call made from inside the hook would otherwise hand over a second job while
  // the first still runs.
  if (gDbUnderWay) return Db_Busy;
  if (!gDbWaitHook) return call();
  if (!gDbWaitThread) gDbWaitThread = std::make_unique<DbWaitThread>();
  // Written by the job on the other thread. Reading it after Run is ordered by the mutex under
  // which done_ is set and seen.
  int16_t rc = Db_Error;
  const std::function<void()> job = [&] { rc = call(); };
  const uint64_t started = Sys_MonotonicMs();
  // The hook may replace itself while it runs: this wait keeps its own.
  const DbWaitHook hook = gDbWaitHook;
  gDbUnderWay = true;
  gDbWaitThread->Run(job, gDbNextTurn, std::chrono::milliseconds(kDbWaitTurnMs),
                     [&] { hook(DbWaitTurn{connecting, Sys_MonotonicMs() - started}); });
  gDbUnderWay = false;
  return rc;
}

}  // namespace

// Returning the old hook lets a caller put it back later. Setting one restarts the count, so its
// first turn comes a full period later.
DbWaitHook Db_SetWaitHook(DbWaitHook hook) {
  DbWaitHook before = std::move(gDbWaitHook);
  gDbWaitHook = std::move(hook);
  // When the hook removes itself during a call, the thread has to stay, because Run is still using
  // it further up the stack. It then ends at a later call here that leaves no hook set.
  if (!gDbWaitHook && !gDbUnderWay) gDbWaitThread.reset();
  gDbNextTurn = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDbWaitTurnMs);
  return before;
}

bool Db_CallUnderWay() { return gDbUnderWay; }

int16_t Db_AllocHandle(int16_t type, DbHandle parent, DbHandle& out) {
  if (gDbUnderWay) return Db_Busy;
  SQLHANDLE h = SQL_NULL_HANDLE;
  const SQLRETURN rc = SQLAllocHandle(type, parent ? static_cast<SQLHANDLE>(parent) : SQL_NULL_HANDLE, &h);
  // out is null after a failure, so a caller never keeps a stale handle. When the call is refused
  // with Db_Busy, out is not touched.
  out = SQL_SUCCEEDED(rc) ? h : nullptr;
  return rc;
}

int16_t Db_FreeHandle(int16_t type, DbHandle handle) {
  if (gDbUnderWay) return Db_Busy;
  if (!handle) return Db_InvalidHandle;
  ForgetDiag(handle);
  return SQLFreeHandle(type, handle);
}

// ODBC wants the version set before a connection is allocated under the environment. The value
// travels as an integer inside the pointer argument.
int16_t Db_SetOdbc3(DbHandle env) {
  if (gDbUnderWay) return Db_Busy;
  return SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
}

int16_t Db_Drivers(DbHandle env, std::string& description, int descriptionBuffer, std::string& attributes,
                   int attributeBuffer) {
  if (gDbUnderWay) return Db_Busy;
  // At least one byte, so that there is room for the closing NUL even when the caller passes 0 or
  // less.
  std::vector<SQLCHAR> desc(static_cast<size_t>(std::max(descriptionBuffer, 1)), 0);
  std::vector<SQLCHAR> attr(static_cast<size_t>(std::max(attributeBuffer, 1)), 0);
  SQLSMALLINT descLen = 0, attrLen = 0;
  const SQLRETURN rc = SQLDrivers(env, SQL_FETCH_NEXT, desc.data(), static_cast<SQLSMALLINT>(desc.size()), &descLen,
                                  attr.data(), static_cast<SQLSMALLINT>(attr.size()), &attrLen);
  // Both are emptied before the code is looked at, so nothing of the previous driver remains after
  // the last one.
  description.clear();
  attributes.clear();
  if (!SQL_SUCCEEDED(rc)) return rc;
  description.assign(reinterpret_cast<const char*>(desc.data()));
  // The attribute list is NUL-separated and ends with two NULs; keep what
  // the buffer holds up to that end.
  size_t end = 0;
  while (end < attr.size() && !(attr[end] == 0 && (end + 1 == attr.size() || attr[end + 1] == 0))) ++end;
  // For the bytes A=1, NUL, B=2, NUL, NUL the scan stops at index 7: the text keeps the separator
  // between the items and drops the two closing NULs. An empty list gives an empty text.
  attributes.assign(reinterpret_cast<const char*>(attr.data()), end);
  return rc;
}

int16_t Db_DriverConnect(DbHandle dbc, const std::string& connection, std::string& completed) {
  return Waited(true, [&]() -> int16_t {
    // The driver manager's trace would log the connection string, password
    // and all: never trace this connection.
    SQLSetConnectAttr(dbc, SQL_ATTR_TRACE, reinterpret_cast<SQLPOINTER>(SQL_OPT_TRACE_OFF), 0);
    std::vector<SQLCHAR> out(4096, 0);
    SQLSMALLINT outLen = 0;
    const SQLRETURN rc = SQLDriverConnect(dbc, nullptr, Chars(connection), SQL_NTS, out.data(),
                                          static_cast<SQLSMALLINT>(out.size()), &outLen, SQL_DRIVER_NOPROMPT);
    // Assigned on failure as well, so a connection string from an earlier attempt does not survive
    // in it.
    completed = SQL_SUCCEEDED(rc) ? std::string(reinterpret_cast<const char*>(out.data())) : std::string();
    return rc;
  });
}

int16_t Db_Disconnect(DbHandle dbc) {
  return Waited(false, [&]() -> int16_t { return SQLDisconnect(dbc); });
}

int16_t Db_SetAutoCommit(DbHandle dbc, bool on) {
  return Waited(false, [&]() -> int16_t {
    return SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT,
                             reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
  });
}

// Given the connection handle, this ends the transaction for all statements of that connection.
int16_t Db_EndTran(DbHandle dbc, bool commit) {
  return Waited(false,
                [&]() -> int16_t { return SQLEndTran(SQL_HANDLE_DBC, dbc, commit ? SQL_COMMIT : SQL_ROLLBACK); });
}

namespace {

// The statement calls as they run on the port's thread (or at once).
int16_t DbQ_ExecDirect(DbHandle stmt, const std::string& text, const std::vector<std::string>& textParams) {
  ForgetDiag(stmt);
  // Sized once, before binding: the driver keeps the address of each element until the statement
  // runs, so the vector must not grow in between.
  std::vector<SQLLEN> lengths(textParams.size());
  SQLRETURN rc = SQL_SUCCESS;
  for (size_t i = 0; i < textParams.size() && SQL_SUCCEEDED(rc); ++i) {
    lengths[i] = static_cast<SQLLEN>(textParams[i].size());
    // An empty text is declared as a column of size 1, while its length is still passed as 0.
    const SQLULEN column = std::max<SQLULEN>(textParams[i].size(), 1);
    rc = SQLBindParameter(stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, column, 0,
                          Chars(textParams[i]), lengths[i], &lengths[i]);
  }
  // A failed bind skips the execution, and its code is the one returned.
  if (SQL_SUCCEEDED(rc)) rc = SQLExecDirect(stmt, Chars(text), static_cast<SQLINTEGER>(text.size()));
  // Has to come before the parameters are reset, since that call clears the diagnostics of the
  // handle.
  KeepDiag(stmt, rc);
  // The parameters point into this call's buffers: never left bound.
  if (!textParams.empty()) SQLFreeStmt(stmt, SQL_RESET_PARAMS);
  return rc;
}

int16_t DbQ_ExecIntArrays(DbHandle stmt, const std::string& text, const std::vector<std::vector<int64_t>>& columns,
                          int64_t& processed) {
  processed = 0;
  const size_t rows = columns.empty() ? 0 : columns[0].size();
  // Nothing to send counts as success; the statement handle and a record kept for it stay as they
  // are.
  if (rows == 0) return Db_Success;
  for (const auto& c : columns)
    if (c.size() != rows) return Db_Error;
  ForgetDiag(stmt);
  // Starting as unused means that a row the driver never reports on counts as failed in the check
  // below.
  std::vector<SQLUSMALLINT> status(rows, SQL_PARAM_UNUSED);
  SQLULEN done = 0;
  SQLRETURN rc = SQLPrepare(stmt, Chars(text), static_cast<SQLINTEGER>(text.size()));
  // Nothing has been bound or set yet, so there is nothing to undo on this way out.
  if (!SQL_SUCCEEDED(rc)) return KeepDiag(stmt, rc);
  SQLSetStmtAttr(stmt, SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0);
  // The driver reads this many values from each bound column, which is why columns of unequal
  // length were turned away above.
  SQLSetStmtAttr(stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(rows)), 0);
  SQLSetStmtAttr(stmt, SQL_ATTR_PARAM_STATUS_PTR, status.data(), 0);
  SQLSetStmtAttr(stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, &done, 0);
  // The caller's int64_t storage is given to the driver directly as SQLBIGINT, without conversion.
  static_assert(sizeof(int64_t) == sizeof(SQLBIGINT), "64-bit parameters");
  for (size_t k = 0; k < columns.size() && SQL_SUCCEEDED(rc); ++k)
    rc = SQLBindParameter(stmt, static_cast<SQLUSMALLINT>(k + 1), SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                          const_cast<int64_t*>(columns[k].data()), 0, nullptr);
  if (SQL_SUCCEEDED(rc)) rc = SQLExecute(stmt);
  KeepDiag(stmt, rc);
  processed = static_cast<int64_t>(done);
  if (SQL_SUCCEEDED(rc))
    for (SQLUSMALLINT st : status)
      if (st != SQL_PARAM_SUCCESS && st != SQL_PARAM_SUCCESS_WITH_INFO) rc = SQL_ERROR;
  // From here on the handle is put back for its next statement. The array size would otherwise
  // apply to that one too, and the driver would write through pointers to status and done, which
  // end with this call.
  SQLFreeStmt(stmt, SQL_RESET_PARAMS);
  SQLSetStmtAttr(stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(1)), 0);
  SQLSetStmtAttr(stmt, SQL_ATTR_PARAM_STATUS_PTR, nullptr, 0);
  SQLSetStmtAttr(stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, nullptr, 0);
  return rc;
}

int16_t DbQ_QueryIntColumns(DbHandle stmt, const std::string& text, std::vector<std::vector<int64_t>>& columns) {
  // The columns start empty, but a failure midway leaves the rows read up to then, so the caller
  // must look at the code before using them.
  for (auto& c : columns) c.clear();
  constexpr SQLULEN kBlock = 1024;
  const size_t n = columns.size();
  ForgetDiag(stmt);
  SQLRETURN rc = SQLExecDirect(stmt, Chars(text), static_cast<SQLINTEGER>(text.size()));
  if (!SQL_SUCCEEDED(rc)) return KeepDiag(stmt, rc);
  SQLSMALLINT resultColumns = 0;
  // The query has opened its cursor by now, so later failures run on to the cleanup at the end
  // instead of returning.
  rc = SQLNumResultCols(stmt, &resultColumns);
  // Surplus result columns are ignored; too few are an error.
  if (SQL_SUCCEEDED(rc) && static_cast<size_t>(resultColumns) < n) rc = SQL_ERROR;
  std::vector<std::vector<SQLBIGINT>> values(n, std::vector<SQLBIGINT>(kBlock, 0));
  std::vector<std::vector<SQLLEN>> indicators(n, std::vector<SQLLEN>(kBlock, 0));
  std::vector<SQLUSMALLINT> status(kBlock, SQL_ROW_NOROW);
  SQLULEN fetched = 0;
  if (SQL_SUCCEEDED(rc)) {
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
    // This code is checked, unlike the one before it, because the fetch loop relies on getting its
    // rows in blocks.
    rc = SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlock), 0);
  }
  if (SQL_SUCCEEDED(rc)) {
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_STATUS_PTR, status.data(), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
  }
  for (size_t k = 0; k < n && SQL_SUCCEEDED(rc); ++k)
    rc = SQLBindCol(stmt, static_cast<SQLUSMALLINT>(k + 1), SQL_C_SBIGINT, values[k].data(), sizeof(SQLBIGINT),
                    indicators[k].data());
  while (SQL_SUCCEEDED(rc)) {
    fetched = 0;
    rc = SQLFetch(stmt);
    // Running out of rows is the normal end and turns into success, also for a result without
    // rows.
    if (rc == SQL_NO_DATA) {
      rc = SQL_SUCCESS;
      break;
    }
    if (!SQL_SUCCEEDED(rc)) break;
    // 2500 rows arrive as blocks of 1024, 1024 and 452, and a fourth fetch reports the end. The
    // minimum keeps the index inside the buffers.
    for (SQLULEN r = 0; r < std::min(fetched, kBlock); ++r) {
      if (status[r] != SQL_ROW_SUCCESS && status[r] != SQL_ROW_SUCCESS_WITH_INFO) {
        rc = SQL_ERROR;
        // Leaves only the loop over the block; the error code then ends the outer one.
        break;
      }
      // One value goes to each column per row, so all columns keep the same length and an index
      // means the same row in each.
      for (size_t k = 0; k < n; ++k) columns[k].push_back(indicators[k][r] == SQL_NULL_DATA ? 0 : values[k][r]);
    }
  }
  KeepDiag(stmt, rc);
  // The bound buffers are local, so they are unbound before they go; closing the cursor lets the
  // handle run another statement.
  SQLFreeStmt(stmt, SQL_UNBIND);
  SQLFreeStmt(stmt, SQL_CLOSE);
  SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(1)), 0);
  SQLSetStmtAttr(stmt, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
  SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
  return rc;
}

}  // namespace

int16_t Db_ExecDirect(DbHandle stmt, const std::string& text, const std::vector<std::string>& textParams) {
  // Capturing by reference is enough, since Waited comes back only after the call has finished, on
  // whichever thread it ran.
  return Waited(false, [&] { return DbQ_ExecDirect(stmt, text, textParams); });
}

int16_t Db_ExecIntArrays(DbHandle stmt, const std::string& text, const std::vector<std::vector<int64_t>>& columns,
                         int64_t& processed) {
  return Waited(false, [&] { return DbQ_ExecIntArrays(stmt, text, columns, processed); });
}

int16_t Db_QueryIntColumns(DbHandle stmt, const std::string& text, std::vector<std::vector<int64_t>>& columns) {
  return Waited(false, [&] { return DbQ_QueryIntColumns(stmt, text, columns); });
}

int16_t Db_RowCount(DbHandle stmt, int64_t& rows) {
  if (gDbUnderWay) return Db_Busy;
  SQLLEN n = 0;
  const SQLRETURN rc = SQLRowCount(stmt, &n);
  // On failure rows keeps its old value, whereas Db_NumResultCols sets its count to 0.
  if (SQL_SUCCEEDED(rc)) rows = n;
  return rc;
}

int16_t Db_NumResultCols(DbHandle stmt, int16_t& columns) {
  if (gDbUnderWay) return Db_Busy;
  SQLSMALLINT n = 0;
  const SQLRETURN rc = SQLNumResultCols(stmt, &n);
  columns = SQL_SUCCEEDED(rc) ? n : 0;
  return rc;
}

int16_t Db_Fetch(DbHandle stmt) {
  return Waited(false, [&]() -> int16_t { return SQLFetch(stmt); });
}

int16_t Db_CloseCursor(DbHandle stmt) {
  // SQL_CLOSE does nothing when no cursor is open, so an extra call is not an error.
  return Waited(false, [&]() -> int16_t { return SQLFreeStmt(stmt, SQL_CLOSE); });
}

namespace {

// cType must name the C type that matches T, because the driver writes the value straight into v.
// The caller's variable changes only when a value that is not NULL was read.
template <class T>
int16_t GetNumber(DbHandle stmt, int column, SQLSMALLINT cType, T& value, bool* isNull) {
  if (gDbUnderWay) return Db_Busy;
  T v{};
  SQLLEN ind = 0;
  const SQLRETURN rc = SQLGetData(stmt, static_cast<SQLUSMALLINT>(column), cType, &v, sizeof v, &ind);
  // The indicator means something only after a successful read, so a failed one reports isNull as
  // false.
  const bool null = SQL_SUCCEEDED(rc) && ind == SQL_NULL_DATA;
  if (isNull) *isNull = null;
  if (SQL_SUCCEEDED(rc) && !null) value = v;
  return rc;
}

}  // namespace

int16_t Db_GetInt32(DbHandle stmt, int column, int32_t& value, bool* isNull) {
  return GetNumber(stmt, column, SQL_C_SLONG, value, isNull);
}

int16_t Db_GetInt16(DbHandle stmt, int column, int16_t& value, bool* isNull) {
  return GetNumber(stmt, column, SQL_C_SSHORT, value, isNull);
}

int16_t Db_GetInt64(DbHandle stmt, int column, int64_t& value, bool* isNull) {
  return GetNumber(stmt, column, SQL_C_SBIGINT, value, isNull);
}

int16_t Db_GetText(DbHandle stmt, int column, std::string& value, int maxChars, bool* isNull) {
  if (gDbUnderWay) return Db_Busy;
  // One byte more than asked for, for the NUL the driver adds; a negative maxChars counts as 0.
  std::vector<char> buf(static_cast<size_t>(std::max(maxChars, 0)) + 1, 0);
  SQLLEN ind = 0;
  const SQLRETURN rc = SQLGetData(stmt, static_cast<SQLUSMALLINT>(column), SQL_C_CHAR, buf.data(),
                                  static_cast<SQLLEN>(buf.size()), &ind);
  const bool null = SQL_SUCCEEDED(rc) && ind == SQL_NULL_DATA;
  if (isNull) *isNull = null;
  if (SQL_SUCCEEDED(rc) && !null) {
    // ind is the length of the data before cutting: with maxChars 10 and a text of 25 bytes, the
    // buffer has 11 bytes and 10 are kept. When the driver cannot tell the total, the buffer is
    // taken as full.
    size_t n = ind == SQL_NO_TOTAL || ind < 0 ? buf.size() - 1 : static_cast<size_t>(ind);
    value.assign(buf.data(), std::min(n, buf.size() - 1));
  }
  return rc;
}

bool Db_GetDiagRec(int16_t type, DbHandle handle, std::string& state, std::string& message, int messageBuffer) {
  if (gDbUnderWay) return false;
  if (!LiveDiag(type, handle, state, message)) {
    // The live record comes first; the kept one serves only the statement it belongs to. When this
    // returns false, state and message are unchanged.
    if (type != DbHandle_Stmt || !handle || gSavedDiag.handle != handle) return false;
    state = gSavedDiag.state;
    message = gSavedDiag.message;
  }
  // The default of 255 keeps up to 254 bytes; 1 or less leaves an empty message.
  message.resize(std::min(message.size(), static_cast<size_t>(std::max(messageBuffer, 1) - 1)));
  return true;
}
