// The access layer of the event database (see sql_access.h).
#include "events/sql_access.h"

#include <algorithm>

#include "events/event_db.h"
#include "foundation/text_file.h"
#include "platform/sys/folders.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"

DbHandles gDbHandles;
int32_t gDbConnected = 0;
int32_t gDbEventsFromDb = 0;
std::string gDbDriver, gDbServer, gDbName = "corvan_db", gDbUserId, gDbPassword;
std::vector<std::string> gSqlTextList;
int32_t gSqlTextCount = 0;

namespace {

// The texts of the MariaDB driver arrive as latin1 (Windows-1252 in the
// server's naming), the single-byte text of the whole program.
constexpr const char* kCharsetPiece = "CHARSET=latin1;";

bool gSqlLastLost = false;

// The SQLSTATEs of a connection that failed under a statement: no answer
// in time, or the link gone. The MariaDB driver reports a connection the
// server closed (a server restarted since the last statement) as HY001
// when it sets a connection attribute, the start of a transaction.
bool LostState(const std::string& state) {
  return state == "08S01" || state == "08003" || state == "08007" || state == "HYT00" || state == "HYT01" ||
         state == "HY001";
}

// The driver's bounded waits, in seconds: for the connection and the
// server's greeting, and for each answer to a statement (and each write of
// one). A server that stops answering then fails the call instead of
// holding the program.
std::string TimeoutPieces() {
  const std::string answer = std::to_string(Sql_AnswerTimeout());
  return "CONN_TIMEOUT=" + std::to_string(Sql_ConnectTimeout()) + ";READ_TIMEOUT=" + answer +
         ";WRITE_TIMEOUT=" + answer + ";";
}

void FreeConnection(DbHandles& h) {
  if (h.hDbc) Db_FreeHandle(DbHandle_Dbc, h.hDbc);
  if (h.hEnv) Db_FreeHandle(DbHandle_Env, h.hEnv);
  h.hDbc = nullptr;
  h.hEnv = nullptr;
}

void ErrorBox(const std::string& text, const std::string& title) { Msg_Box(text, title, MsgBox_IconError); }

// The one box of a login the server's silence (or a lost connection) ends;
// why is the driver's own text.
void SilenceBox(bool connecting, const std::string& why) {
  ErrorBox(Sql_SilenceText(connecting) + ": no connection to the database was made.\r\n" + why, "SQL/ODBC Error");
}

// The driver list: one line per installed driver, its description and, when
// its attribute list has four items or more, a TAB, " Version: " and the
// fourth item.
void WriteDrivers(int f, DbHandle env) {
  for (;;) {
    std::string desc, attrs;
    const int16_t rc = Db_Drivers(env, desc, 64, attrs, 256);
    if (!Db_Ok(rc)) return;
    std::replace(attrs.begin(), attrs.end(), '\0', ',');
    std::vector<std::string> items(1);
    for (char c : attrs) {
      if (c == ',') items.emplace_back();
      else items.back() += c;
    }
    std::string line = desc;
    if (items.size() >= 4) line += "\t Version: " + items[3];
    if (f) TextFile_WriteLine(f, line);
    if (rc != Db_Success) return;
  }
}

int32_t OpenConnection(DbHandles& h, const std::string& driverPiece, const std::string& serverPiece,
                       const std::string& dbName, const std::string& userPiece, const std::string& passwordPiece,
                       std::string& completed, int f) {
  if (Db_AllocHandle(DbHandle_Env, nullptr, h.hEnv) < 0) {
    h.hEnv = nullptr;
    ErrorBox(" SqlAllocHandle(%SQL_HANDLE_ENV) failed", "ODBC Call Failure");
    return 0;
  }
  if (Db_SetOdbc3(h.hEnv) < 0) {
    ErrorBox(" SqlSetEnvAttr() failed", "dB Connect");
    FreeConnection(h);
    return 0;
  }
  WriteDrivers(f, h.hEnv);
  // The driver reads the connection string up to its first NUL: a value
  // holding one would drop what follows it (the user, the password, the
  // database, the waits) and the driver's defaults would take their place.
  for (const std::string* v : {&driverPiece, &serverPiece, &dbName, &userPiece, &passwordPiece})
    if (v->find('\0') != std::string::npos) {
      Msg_Box("Sql_Error_Msg, SqlDriverConnect(Default_dB) = a value of the login holds a NUL character, which a "
              "connection string cannot carry: no connection to the database was made.",
              "", MsgBox_TaskModal);
      FreeConnection(h);
      return 0;
    }
  std::string connection = driverPiece + serverPiece + userPiece + passwordPiece + kCharsetPiece + TimeoutPieces();
  if (Db_AllocHandle(DbHandle_Dbc, h.hEnv, h.hDbc) < 0) {
    h.hDbc = nullptr;
    ErrorBox(" SqlAllocHandle(%SQL_HANDLE_DBC) failed", "dB Connect");
    FreeConnection(h);
    return 0;
  }
  if (Db_DriverConnect(h.hDbc, connection, completed) < 0) {
    const std::string why = Sql_Error_Msg(DbHandle_Dbc, h.hDbc);
    if (Sql_LastErrorLost()) SilenceBox(true, why);
    else Msg_Box("Sql_Error_Msg, SqlDriverConnect(Default_dB) = " + why, "", MsgBox_TaskModal);
    FreeConnection(h);
    return 0;
  }
  return Sql_Create_Db(h, connection, dbName, completed) != 0 ? 1 : 0;
}

// Runs one statement of the new database's schema, reporting a failure.
// A failure of the connection itself is left to the caller (lost), which
// shows the one box of the server's silence.
bool SchemaStatement(DbHandle stmt, const SqlSchemaStatement& s, bool& lost) {
  const int16_t rc = Db_ExecDirect(stmt, s.text);
  if (rc >= 0) return true;
  const std::string why = Sql_Error_Msg(DbHandle_Stmt, stmt);
  lost = Sql_LastErrorLost();
  if (!lost) ErrorBox("Sql_Error_Msg, " + Sql_CodeText(rc) + s.label + why, "SQL/ODBC Error");
  return false;
}

// The table a schema statement makes (the first name in backquotes).
std::string SchemaTable(const SqlSchemaStatement& s) {
  const size_t b = s.text.find('`'), e = b == std::string::npos ? b : s.text.find('`', b + 1);
  return e == std::string::npos ? std::string() : s.text.substr(b + 1, e - b - 1);
}

// The schema statements a database still needs: USE and the CREATE TABLE
// IF NOT EXISTS of each table it lacks; nothing when it has all seven (a
// user with no right to create tables then still logs in). When its tables
// cannot be listed, the whole schema (IF NOT EXISTS keeps what is there).
std::vector<SqlSchemaStatement> MissingSchema(DbHandle stmt, const std::string& dbName, bool& lost) {
  std::vector<SqlSchemaStatement> all = EvtDb_SchemaStatements(dbName);
  std::vector<std::string> present;
  bool listed = Db_ExecDirect(stmt, "SELECT table_name FROM information_schema.tables WHERE table_schema=?;",
                              {dbName}) >= 0;
  for (int16_t f; listed && (f = Db_Fetch(stmt)) != Db_NoData;) {
    std::string name;
    listed = Db_Ok(f) && Db_Ok(Db_GetText(stmt, 1, name, 64));
    present.push_back(name);
  }
  if (!listed) {
    Sql_Error_Msg(DbHandle_Stmt, stmt);
    lost = Sql_LastErrorLost();
  }
  Db_CloseCursor(stmt);
  if (lost) return {};
  if (!listed) return all;
  std::vector<SqlSchemaStatement> missing;
  for (size_t i = 1; i < all.size(); ++i)
    if (std::find(present.begin(), present.end(), SchemaTable(all[i])) == present.end())
      missing.push_back(all[i]);
  if (!missing.empty()) missing.insert(missing.begin(), all[0]);
  return missing;
}

// A unique key that cannot be added: the values its table holds more than
// once are named in a box (at most ten), and the rows are left as they
// are. True when there were such values (and the box told them); nothing is
// told when there are none.
bool TellDuplicates(DbHandle stmt, const SqlSchemaIndex& x, bool& lost) {
  std::vector<std::string> names;
  if (Db_ExecDirect(stmt, x.duplicates) >= 0) {
    for (int16_t f; (f = Db_Fetch(stmt)) != Db_NoData && Db_Ok(f);) {
      std::string name;
      if (Db_Ok(Db_GetText(stmt, 1, name, 255))) names.push_back(name);
    }
  } else {
    Sql_Error_Msg(DbHandle_Stmt, stmt);
    lost = Sql_LastErrorLost();
  }
  Db_CloseCursor(stmt);
  if (names.empty()) return false;
  std::string list;
  for (size_t k = 0; k < std::min<size_t>(names.size(), 10); ++k) list += (k ? ", \"" : "\"") + names[k] + "\"";
  if (names.size() > 10) list += " and more";
  Msg_Box("The database's " + x.table + " holds these values more than once: " + list +
              ".\r\nThe rows were left as they are, and the key " + x.name +
              " that keeps each of them once was not added; it is added at the next login after the doubles are "
              "removed.",
          "SQL/ODBC Error", MsgBox_IconExclamation);
  return true;
}

// Adds each index of the schema that the database's tables lack
// (EvtDb_SchemaIndexes). An index only speeds the store's look-ups: one that
// cannot be added (a user without the right to) is left out without a box,
// and the login goes on; only a lost connection (lost) ends it.
//
// The login never waits for another program's work: adding an index needs
// its table to itself for a moment, and a store under way holds the table
// until its COMMIT (a login waiting for it would also hold up every store
// that comes after). So the session waits for no table lock
// (lock_wait_timeout 0): an index whose table is in use is left for the
// next login. A unique key is not tried over values its table holds more
// than once: they are told instead.
void AddMissingIndexes(DbHandle stmt, const std::string& dbName, bool& lost) {
  if (Db_ExecDirect(stmt, "SET SESSION lock_wait_timeout=0;") < 0) {
    Sql_Error_Msg(DbHandle_Stmt, stmt);
    lost = Sql_LastErrorLost();
    if (lost) return;
  }
  for (const SqlSchemaIndex& x : EvtDb_SchemaIndexes(dbName)) {
    bool present = false, listed = false;
    if (Db_ExecDirect(stmt,
                      "SELECT index_name FROM information_schema.statistics WHERE table_schema=? AND table_name=? "
                      "AND index_name=?;",
                      {dbName, x.table, x.name}) >= 0) {
      listed = true;
      for (int16_t f; (f = Db_Fetch(stmt)) != Db_NoData && Db_Ok(f);) present = true;
    } else {
      Sql_Error_Msg(DbHandle_Stmt, stmt);
      lost = Sql_LastErrorLost();
    }
    Db_CloseCursor(stmt);
    if (lost) return;
    if (!listed || present) continue;
    const bool doubled = !x.duplicates.empty() && TellDuplicates(stmt, x, lost);
    if (lost) return;
    if (!doubled && Db_ExecDirect(stmt, x.create) < 0) {
      Sql_Error_Msg(DbHandle_Stmt, stmt);
      lost = Sql_LastErrorLost();
      if (lost) return;
    }
  }
}

// Whether the server shows the user a database of that name. A user sees
// the databases he holds any right on, so one who may use it sees it.
// lost: the connection itself failed under the look-up.
bool DatabaseVisible(DbHandle stmt, const std::string& dbName, bool& lost) {
  bool found = false;
  if (Db_ExecDirect(stmt, "SELECT schema_name FROM information_schema.schemata WHERE schema_name=?;", {dbName}) >= 0) {
    for (int16_t f; (f = Db_Fetch(stmt)) != Db_NoData && Db_Ok(f);) found = true;
  } else {
    Sql_Error_Msg(DbHandle_Stmt, stmt);
    lost = Sql_LastErrorLost();
  }
  Db_CloseCursor(stmt);
  return found;
}

// The statement handle of a routine: allocated, or 0 with error set.
bool AllocStatement(DbHandles& h, std::string& error, const char* failure) {
  if (!h.hDbc || Db_AllocHandle(DbHandle_Stmt, h.hDbc, h.hStmt) < 0) {
    error = failure;
    return false;
  }
  return true;
}

void FreeStatement(DbHandles& h) {
  if (h.hStmt) Db_FreeHandle(DbHandle_Stmt, h.hStmt);
}

// Executes a query that must return columns; false with error set.
bool RunQuery(DbHandles& h, const std::string& query, const SqlParams& params, std::string& error,
              const std::string& execLabel, const std::string& colsLabel) {
  if (Db_ExecDirect(h.hStmt, query, params) < 0) {
    error = execLabel + Sql_Error_Msg(DbHandle_Stmt, h.hStmt);
    return false;
  }
  int16_t cols = 0;
  Db_NumResultCols(h.hStmt, cols);
  if (cols == 0) {
    error = colsLabel + Sql_Error_Msg(DbHandle_Stmt, h.hStmt);
    return false;
  }
  return true;
}

std::string ReadError(const char* who, int16_t rc, const char* call, DbHandle stmt) {
  return std::string(who) + " Error " + Sql_CodeText(rc) + " reading - " + call + " - " +
         Sql_Error_Msg(DbHandle_Stmt, stmt);
}

// The table a list query names, for counting its rows: the text before its
// first "_tbl", after its first "FROM", with "_tbl" again.
std::string CountedTable(const std::string& query) {
  auto trim = [](std::string s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
  };
  std::string t = trim(query.substr(0, query.find("_tbl"))) + "_tbl";
  const size_t from = t.find("FROM");
  return trim(from == std::string::npos ? t : t.substr(from + 4));
}

}  // namespace

namespace {
int gSqlWaitDepth = 0;
}  // namespace

SqlWaitShown::SqlWaitShown(UiHandle dlg, int labelId, std::string text)
    : dlg_(dlg), labelId_(labelId), text_(std::move(text)), before_(Ui_GetText(dlg, labelId)) {
  ++gSqlWaitDepth;
  outer_ = Db_SetWaitHook([this](const DbWaitTurn& turn) { Turn(turn); });
}

SqlWaitShown::~SqlWaitShown() {
  Db_SetWaitHook(std::move(outer_));
  --gSqlWaitDepth;
  if (!shown_.empty() && Ui_DialogAlive(dlg_)) Ui_SetText(dlg_, labelId_, before_);
}

void SqlWaitShown::Turn(const DbWaitTurn& turn) {
  // The window closed meanwhile stays on the screen until the work ends,
  // and its label goes on counting there (a window gone takes no text).
  if (turn.waitedMs >= 1000) {
    const std::string text = Sql_WaitText(text_, turn.connecting, turn.waitedMs);
    if (text != shown_) Ui_SetText(dlg_, labelId_, text);
    shown_ = text;
  }
  // Meanwhile its owner's loop goes on (input to it stays blocked by the
  // window).
  for (UiHandle h = dlg_; h; h = Ui_Parent(h))
    if (Ui_DialogAlive(h)) {
      Ui_PumpMessages(h);
      return;
    }
  Ui_Redraw(dlg_);
}

bool Sql_Waiting() { return gSqlWaitDepth > 0; }

std::string Sql_WaitText(const std::string& text, bool connecting, uint64_t waitedMs) {
  const int limit = connecting ? Sql_ConnectTimeout() : Sql_AnswerTimeout();
  return text + " waited " + std::to_string(waitedMs / 1000) + " s of " + std::to_string(limit) + " s";
}

int Sql_ConnectTimeout() {
  return static_cast<int>(std::clamp<int64_t>(Sys_Install_GetInt("DbConnectTimeout", kSqlConnectTimeoutDefault), 1, 3600));
}

int Sql_AnswerTimeout() {
  return static_cast<int>(std::clamp<int64_t>(Sys_Install_GetInt("DbAnswerTimeout", kSqlAnswerTimeoutDefault), 1, 3600));
}

std::string Sql_QuoteValue(const std::string& value) {
  if (value.empty()) return "";
  std::string q = "{";
  for (char c : value) {
    q += c;
    if (c == '}') q += '}';
  }
  return q + "}";
}

bool Sql_ValidDbName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::string Sql_CodeText(int value) { return (value >= 0 ? " " : "") + std::to_string(value); }

std::string Sql_Error_Msg(int16_t handleType, DbHandle handle) {
  std::string state, message;
  gSqlLastLost = false;
  if (!handle || !Db_GetDiagRec(handleType, handle, state, message, 255)) return "Error Getting SQL Error Message";
  gSqlLastLost = LostState(state);
  return state + ":" + message;
}

bool Sql_LastErrorLost() { return gSqlLastLost; }
void Sql_ForgetLost() { gSqlLastLost = false; }

std::string Sql_SilenceText(bool connecting) {
  const int seconds = connecting ? Sql_ConnectTimeout() : Sql_AnswerTimeout();
  return "The database server did not answer within " + std::to_string(seconds) +
         (seconds == 1 ? " second" : " seconds") + ", or the connection to it was lost";
}

int32_t Sql_Connect(DbHandles& h, const std::string& driverPiece, const std::string& serverPiece,
                    const std::string& dbName, const std::string& userPiece, const std::string& passwordPiece,
                    std::string& completed) {
  // A connection still open would be lost with its handles: close it.
  if (h.hDbc || h.hEnv) Sql_Disconnect(h);
  completed.clear();
  const int f = File_FreeNumber();
  const bool listing = f != 0 && File_Open(f, Sys_DataFolder() + "/Windows_Drivers.txt", FileMode_Output);
  const int32_t r =
      OpenConnection(h, driverPiece, serverPiece, dbName, userPiece, passwordPiece, completed, listing ? f : 0);
  if (listing) File_Close(f);
  return r;
}

int32_t Sql_Create_Db(DbHandles& h, std::string& connection, const std::string& dbName, std::string& completed) {
  const auto fail = [&] {
    Db_Disconnect(h.hDbc);
    FreeConnection(h);
    return 0;
  };
  if (!Sql_ValidDbName(dbName)) {
    ErrorBox("Invalid database name: \"" + dbName + "\" (1 to 64 letters, digits and _)", "SQL/ODBC Error");
    return fail();
  }
  if (Db_AllocHandle(DbHandle_Stmt, h.hDbc, h.hStmt) < 0) {
    ErrorBox("Sql_Error_Msg, SQLAllocHandle() = " + Sql_Error_Msg(DbHandle_Dbc, h.hDbc), "SQL/ODBC Error");
    return fail();
  }
  bool schemaOk = true, lost = false;
  // A server that stops answering (or a connection lost) under any step
  // ends the login with one box that says so.
  const auto silent = [&] {
    SilenceBox(false, Sql_Error_Msg(DbHandle_Stmt, h.hStmt));
    FreeStatement(h);
    return fail();
  };
  // The database is created only when the user cannot see it: a user
  // without the right to create databases uses one that exists. One who can
  // neither see nor create it gets the refusal, and no second box from a
  // connection that cannot succeed.
  const bool visible = DatabaseVisible(h.hStmt, dbName, lost);
  if (lost) return silent();
  const int16_t rc = visible ? int16_t{0} : Db_ExecDirect(h.hStmt, "CREATE DATABASE IF NOT EXISTS `" + dbName + "`;");
  if (rc < 0) {
    const std::string why = Sql_Error_Msg(DbHandle_Stmt, h.hStmt);
    if (Sql_LastErrorLost()) return silent();
    ErrorBox("Sql_Error_Msg, " + Sql_CodeText(rc) + ",   SQLExecDirect(CREATE dB) = " + why, "SQL/ODBC Error");
    FreeStatement(h);
    return fail();
  }
  // New or not, the database gets every table it lacks: one a DBA made
  // empty, or one whose first login was cut during the schema.
  for (const auto& s : MissingSchema(h.hStmt, dbName, lost)) {
    schemaOk = SchemaStatement(h.hStmt, s, lost) && schemaOk;
    if (lost) break;
  }
  // And every index the store's look-ups need (a database made before an
  // index was added gets it now).
  if (!lost && schemaOk) AddMissingIndexes(h.hStmt, dbName, lost);
  if (lost) return silent();
  FreeStatement(h);
  Db_Disconnect(h.hDbc);
  if (!schemaOk) {
    FreeConnection(h);
    return 0;
  }
  connection += "DATABASE=" + Sql_QuoteValue(dbName) + ";";
  if (Db_DriverConnect(h.hDbc, connection, completed) < 0) {
    const std::string why = Sql_Error_Msg(DbHandle_Dbc, h.hDbc);
    if (Sql_LastErrorLost()) SilenceBox(true, why);
    else ErrorBox("Sql_Error_Msg, SqlDriverConnect(Corvan_dB) = " + why, "SQL/ODBC Error");
    FreeConnection(h);
    return 0;
  }
  return 1;
}

int32_t Sql_Exec(DbHandles& h, const std::string& statement, const SqlParams& params, int32_t& rows,
                 std::string& error, int32_t& insertId) {
  rows = 0;
  error.clear();
  if (!AllocStatement(h, error, "Sql_Error_Msg, Sql_Exec() - SQLAllocHandle() ")) return 0;
  int32_t result = 0;
  if (Db_ExecDirect(h.hStmt, statement, params) < 0) {
    error = "Sql_Error_Msg, SQLExecuteDirect() = " + Sql_Error_Msg(DbHandle_Stmt, h.hStmt);
  } else {
    int64_t n = 0;
    if (Db_Ok(Db_RowCount(h.hStmt, n))) {
      rows = static_cast<int32_t>(n);
      result = 1;
    }
  }
  if (result == 1 && insertId != 0) {
    result = 0;
    insertId = 0;
    Db_CloseCursor(h.hStmt);
    if (Db_ExecDirect(h.hStmt, "SELECT LAST_INSERT_ID();") < 0) {
      error = "Sql_Error_Msg, SQLExecuteDirect( Last_Insert_Id() ) = " + Sql_Error_Msg(DbHandle_Stmt, h.hStmt);
    } else {
      int16_t cols = 0;
      Db_NumResultCols(h.hStmt, cols);
      if (cols == 0) {
        error = "SELECT Last_Insert_Id(), Num cols = 0 -> " + Sql_Error_Msg(DbHandle_Stmt, h.hStmt);
      } else {
        for (;;) {
          const int16_t f = Db_Fetch(h.hStmt);
          if (f == Db_NoData) {
            if (insertId == 0) error = "SELECT Last_Insert_Id(), No Data returned";
            break;
          }
          if (!Db_Ok(f)) {
            error = ReadError("SELECT Last_Insert_Id()", f, "SQLFetch()", h.hStmt);
            break;
          }
          const int16_t g = Db_GetInt32(h.hStmt, 1, insertId);
          if (g == Db_NoData) break;
          if (!Db_Ok(g)) {
            error = ReadError("Sql_Exec( Last_Insert_Id() )", g, "SQLGetData()", h.hStmt);
            break;
          }
          result = 1;
        }
      }
    }
  }
  FreeStatement(h);
  return result;
}

int32_t Sql_Select_Co_Id(DbHandles& h, const std::string& query, const SqlParams& params, int32_t& value,
                         std::string& error) {
  if (!AllocStatement(h, error, "Sql_Error_Msg, Sql_Select_Co_Id() - SQLAllocHandle() ")) return 0;
  int32_t result = 0;
  if (RunQuery(h, query, params, error, "Sql_Error_Msg, SQLExecuteDirect( SELECT Co_Id ) = ",
               "Sql_Select_Co_Id(), Num cols = 0 -> ")) {
    int32_t number = 0;
    for (;;) {
      const int16_t f = Db_Fetch(h.hStmt);
      if (f == Db_NoData) {
        if (number == 0) result = -1;
        break;
      }
      if (!Db_Ok(f)) {
        error = ReadError("Sql_Select_Co_Id()", f, "SQLFetch()", h.hStmt);
        break;
      }
      const int16_t g = Db_GetInt32(h.hStmt, 1, number);
      if (g == Db_NoData) break;
      if (!Db_Ok(g)) {
        error = ReadError("Sql_Select_Co_Id()", g, "SQLGetData()", h.hStmt);
        break;
      }
      value = number;
      result = 1;
    }
  }
  FreeStatement(h);
  return result;
}

int32_t Sql_Select_Count(DbHandles& h, const std::string& query, const SqlParams& params,
                         std::vector<std::string>& list, int32_t& rows, std::string& error, int32_t mode) {
  list.assign(3, "");
  int32_t n = 1;
  if (mode == 1) {
    n = 0;
    int32_t count = 0;
    std::string countError;
    if (Sql_Select_Co_Id(h, "SELECT COUNT(*) FROM " + CountedTable(query), {}, count, countError) == 1) n = count;
    else if (!countError.empty()) error = countError;
  }
  rows = 0;
  if (n <= 0) return -1;
  if (!AllocStatement(h, error, "Sql_Error_Msg, Sql_Select_Co_Id() - SQLAllocHandle() ")) return 0;
  list.assign(static_cast<size_t>(n) + 12, "");
  const size_t first = mode == 1 ? 2 : 1;
  int32_t result = 0, counted = 0;
  if (RunQuery(h, query, params, error, "Sql_Error_Msg, SQLExecuteDirect( SELECT Co_Id ) = ",
               "Sql_Select_Co_Id(), Num cols = 0 -> ")) {
    for (size_t at = first;; ++at) {
      const int16_t f = Db_Fetch(h.hStmt);
      if (f == Db_NoData) {
        if (counted == 0) result = -1;
        rows = counted;
        break;
      }
      if (!Db_Ok(f)) {
        error = ReadError("Sql_Select_Co_Id()", f, "SQLFetch()", h.hStmt);
        counted = 0;
        break;
      }
      std::string text;
      int16_t g;
      if (mode == 3) {
        int16_t items = 0;
        g = Db_GetInt16(h.hStmt, 1, items);
        if (Db_Ok(g)) g = Db_GetText(h.hStmt, 2, text, 4799);
        if (Db_Ok(g)) counted = items;
      } else {
        g = Db_GetText(h.hStmt, 1, text, 31);
        if (Db_Ok(g)) ++counted;
      }
      if (g == Db_NoData) {
        rows = counted;
        break;
      }
      if (!Db_Ok(g)) {
        error = ReadError("Sql_Select_Co_Id()", g, "SQLGetData()", h.hStmt);
        counted = 0;
        break;
      }
      // Rows beyond the list's last element are not kept.
      if (at < list.size()) list[at] = text;
      result = 1;
    }
  }
  FreeStatement(h);
  return result;
}

void Sql_Disconnect(DbHandles& h) {
  if (h.hDbc) Db_Disconnect(h.hDbc);
  FreeConnection(h);
}

int32_t Sql_BeginWork(DbHandles& h, std::string& error) {
  if (!h.hDbc || Db_SetAutoCommit(h.hDbc, false) < 0) {
    error = "Sql_Error_Msg, Sql_BeginWork() = " + Sql_Error_Msg(DbHandle_Dbc, h.hDbc);
    return 0;
  }
  return 1;
}

int32_t Sql_EndWork(DbHandles& h, bool commit, std::string& error) {
  if (!h.hDbc) return 0;
  int32_t result = 1;
  if (Db_EndTran(h.hDbc, commit) < 0) {
    error = std::string("Sql_Error_Msg, ") + (commit ? "COMMIT" : "ROLLBACK") + " = " +
            Sql_Error_Msg(DbHandle_Dbc, h.hDbc);
    result = 0;
  }
  Db_SetAutoCommit(h.hDbc, true);
  return result;
}
