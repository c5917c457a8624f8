// The "Corvan dB Login" dialog (see db_login.h).
#include "events/db_login.h"

#include "events/sql_access.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"

namespace {

// Positions and sizes are in dialog units and must agree with kDialog's 350 x 192: the button
// strip ends at 162 + 30 = 192 and the right edge at 347 + 3 = 350. The input rows are 15 apart,
// each label 2 lower than its box (52 against 50).
const UiControl kControls[] = {
    {IDC_LABEL_DbLogin_Title, UiKind_Label, UiS_Center, "Corvan dB Login", 0, 0, 350, 14},
    {IDC_LINE_DbLogin_Frame, UiKind_Frame, 0, "", 15, 30, 320, 116},
    {IDC_LABEL_DbLogin_FrameHead, UiKind_Label, UiS_Center, "Login Parameters", 15, 30, 320, 10},
    {IDC_LABEL_DbLogin_Driver, UiKind_Label, UiS_Right, "Data Base Driver", 20, 52, 122, 10},
    {IDC_COMBOBOX_DbLogin_Driver, UiKind_Combo, UiS_TabStop | UiS_DropDown | UiS_Sort, "", 145, 50, 180, 15},
    {IDC_LABEL_DbLogin_Server, UiKind_Label, UiS_Right, "Data Base Server", 20, 67, 122, 10},
    {IDC_EDIT_DbLogin_Server, UiKind_Edit, UiS_TabStop | UiS_Border | UiS_AutoHScroll, "", 145, 65, 180, 13},
    {IDC_LABEL_DbLogin_Database, UiKind_Label, UiS_Right, "Data Base", 20, 82, 122, 10},
    {IDC_EDIT_DbLogin_Database, UiKind_Edit, UiS_TabStop | UiS_Border | UiS_AutoHScroll, "", 145, 80, 180, 13},
    {IDC_LABEL_DbLogin_User, UiKind_Label, UiS_Right, "User Id / Name", 20, 97, 122, 10},
    {IDC_EDIT_DbLogin_User, UiKind_Edit, UiS_TabStop | UiS_Border | UiS_AutoHScroll, "", 145, 95, 180, 13},
    {IDC_LABEL_DbLogin_Password, UiKind_Label, UiS_Right, "Password", 20, 112, 122, 10},
    {IDC_EDIT_DbLogin_Password, UiKind_Edit, UiS_TabStop | UiS_Border | UiS_Password | UiS_AutoHScroll, "", 145,
     110, 180, 13},
    {IDC_LINE_DbLogin_ButtonStrip, UiKind_Rect, 0, "", 0, 162, 350, 30},
    {IDC_LINE_DbLogin_LeftEdge, UiKind_Rect, 0, "", 0, 0, 3, 170},
    {IDC_LINE_DbLogin_RightEdge, UiKind_Rect, 0, "", 347, 0, 3, 170},
    {IDC_BUTTON_DbLogin_Connect, UiKind_Button, UiS_TabStop, "Connect to dB", 10, 167, 70, 20},
    {IDC_BUTTON_DbLogin_Exit, UiKind_Button, UiS_TabStop, "Exit", 270, 167, 70, 20},
};

const UiDialogDef kDialog = {"Corvan dB Login", 0, 0, 350, 192,
                             UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};

constexpr UiColor kBack = Ui_Rgb(219, 219, 219);
constexpr UiColor kWhite = Ui_Rgb(255, 255, 255);
constexpr UiColor kRed = Ui_Rgb(255, 0, 0);

// Strips blanks only; tabs stay. The test for a text of nothing but blanks must come first, since
// substr at npos would throw. For "  ab " b is 2 and the last non-blank is 3, so 3 - 2 + 1 = 2
// characters are kept.
std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The login value an edit box holds.
std::string* ValueOf(int id) {
  switch (id) {
    case IDC_EDIT_DbLogin_Server: return &gDbServer;
    case IDC_EDIT_DbLogin_Database: return &gDbName;
    case IDC_EDIT_DbLogin_User: return &gDbUserId;
    case IDC_EDIT_DbLogin_Password: return &gDbPassword;
    // Null tells Db_LoginCB that the event is not from an edit box. Init dereferences the result
    // unchecked, so its id list must hold only the four ids above.
    default: return nullptr;
  }
}

// Sets the login values first and then fills the controls from them, so boxes and values agree
// from the start. Values typed at an earlier opening are overwritten; gDbConnected is left alone.
void Init(UiHandle dlg) {
  gDbDriver = kDbDefaultDriver;
  gDbServer = Db_DefaultServer();
  gDbName = kDbDefaultName;
  gDbUserId = Db_DefaultUserId();
  gDbPassword = Db_DefaultPassword();
  // Entry 0 is replaced, not added to, and then selected so that the combo shows the driver held
  // in gDbDriver.
  Ui_ListDelete(dlg, IDC_COMBOBOX_DbLogin_Driver, 0);
  Ui_ListInsert(dlg, IDC_COMBOBOX_DbLogin_Driver, 0, gDbDriver);
  Ui_ListSelect(dlg, IDC_COMBOBOX_DbLogin_Driver, 0);
  for (int id : {IDC_EDIT_DbLogin_Server, IDC_EDIT_DbLogin_Database, IDC_EDIT_DbLogin_User, IDC_EDIT_DbLogin_Password})
    Ui_SetText(dlg, id, *ValueOf(id));
}

// Works from the login values, not from the boxes: an edit counts only once its box has lost the
// focus and Db_LoginCB has stored it.
void Connect(UiHandle dlg) {
  const DbLoginPieces p = Db_Login_Pieces(gDbDriver, gDbServer, Db_DefaultPort(), gDbUserId, gDbPassword);
  std::string completed;
  // The dialog keeps answering while the server does not: the title says
  // what it waits for, and how long the step under way has waited of its
  // wait. The values are taken as they stand now.
  Ui_SetText(dlg, IDC_LABEL_DbLogin_Title, "Connecting to dB ...");
  Ui_Redraw(dlg);
  // A copy, like the pieces above, because the dialog handles events during the connect.
  const std::string name = gDbName;
  int32_t connected = 0;
  {
    // The inner block ends this object before the title is put back below.
    const SqlWaitShown wait(dlg, IDC_LABEL_DbLogin_Title, "Connecting to dB ...");
    connected = Sql_Connect(gDbHandles, p.driver, p.server, name, p.user, p.password, completed);
  }
  // Exit and Escape are let through during the wait, so the dialog may be gone by now.
  if (Ui_DialogAlive(dlg)) Ui_SetText(dlg, IDC_LABEL_DbLogin_Title, "Corvan dB Login");
  if (connected != 0) {
    gDbConnected = 1;
    // The completed string can carry the password, so it is shown only through Db_HidePassword.
    Msg_Box("Successful Connection to dB!!, Conn_Str: " + Db_HidePassword(completed), "dB Connect",
            MsgBox_IconInformation);
  } else {
    // A failed attempt clears the flag even when an earlier one had set it.
    gDbConnected = 0;
  }
}

// Upper-case copy (ASCII).
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

std::string Db_DefaultServer() { return Sys_Install_GetText("DbDefaultServer", "localhost"); }
int Db_DefaultPort() { return static_cast<int>(Sys_Install_GetInt("DbDefaultPort", 0)); }
std::string Db_DefaultUserId() { return Sys_Install_GetText("DbDefaultUserId", "root"); }
// The password is the installation's alone: without the setting the box
// stays empty, and nothing is added to the file.
std::string Db_DefaultPassword() {
  std::string password;
  Sys_Install_Lookup("DbDefaultPassword", password);
  return password;
}

DbLoginPieces Db_Login_Pieces(const std::string& driver, const std::string& server, int port,
                              const std::string& user, const std::string& password) {
  DbLoginPieces p;
  const std::string d = Sql_QuoteValue(driver);
  // An empty driver still gets braces, giving "DRIVER={};", while the other values may stay empty
  // as in "UID=;".
  p.driver = "DRIVER=" + (d.empty() ? std::string("{}") : d) + ";";
  p.server = "SERVER=" + Sql_QuoteValue(server) + ";";
  // Port 0 or one outside 1 to 65535 adds no PORT key. Server db1 with port 3307 gives
  // "SERVER={db1};PORT=3307;".
  if (port > 0 && port <= 65535) p.server += "PORT=" + std::to_string(port) + ";";
  p.user = "UID=" + Sql_QuoteValue(user) + ";";
  p.password = "PWD=" + Sql_QuoteValue(password) + ";";
  return p;
}

// Walks the string one key=value pair at a time and copies each, leaving out the value of a
// password key. "UID={root};PWD={a}}b;c};DB=x" becomes "UID={root};PWD=;DB=x": the doubled brace
// and the semicolon inside the braces do not end the value.
std::string Db_HidePassword(const std::string& connection) {
  std::string out;
  size_t i = 0;
  while (i < connection.size()) {
    const size_t eq = connection.find('=', i);
    // A rest without "=" is no pair and is copied as it stands.
    if (eq == std::string::npos) {
      out += connection.substr(i);
      break;
    }
    const std::string key = connection.substr(i, eq - i);
    // The value: braced (with "}}" for "}") or up to the next ";".
    size_t end = eq + 1;
    if (end < connection.size() && connection[end] == '{') {
      ++end;
      while (end < connection.size()) {
        if (connection[end] == '}') {
          // A doubled brace is one literal "}" of the value, so both characters are skipped and
          // the scan goes on.
          if (end + 1 < connection.size() && connection[end + 1] == '}') {
            end += 2;
            continue;
          }
          // Leaves end one past the closing brace; a brace that is never closed makes the value
          // run to the end of the string.
          ++end;
          break;
        }
        ++end;
      }
    } else {
      while (end < connection.size() && connection[end] != ';') ++end;
    }
    // Only the copy used for comparing is trimmed and upper-cased; the key is written out as it
    // came.
    const std::string k = Upper(Trim(key));
    out += key + "=";
    if (k != "PWD" && k != "PASSWORD") out += connection.substr(eq + 1, end - eq - 1);
    while (end < connection.size() && connection[end] != ';') ++end;  // past a stray tail
    // The separator is written only where the input had one. Without it end equals the size, so
    // the step to end + 1 finishes the loop.
    if (end < connection.size()) out += ';';
    i = end + 1;
  }
  return out;
}

// Appends to the combo without clearing it first.
void Db_Login_FillDrivers(UiHandle dlg, int id) {
  Ui_ComboSetExtendedUi(dlg, id, true);
  Ui_ListAdd(dlg, id, kDbDefaultDriver);
}

intptr_t Db_LoginCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      Init(dlg);
      break;
    case UiMsg_Command:
      // While it connects, the dialog takes no values and no second
      // connect; Exit and Escape close it once the connect has ended.
      if (Sql_Waiting() && ev.id != IDC_BUTTON_DbLogin_Exit && ev.id != 2) break;
      // The driver is taken when the list closes; with nothing selected it becomes empty.
      if (ev.id == IDC_COMBOBOX_DbLogin_Driver && ev.code == UiCode_CloseUp) {
        const int sel = Ui_ListSelected(dlg, ev.id);
        gDbDriver = Trim(sel >= 0 ? Ui_ListText(dlg, ev.id, sel) : "");
      } else if (std::string* value = ValueOf(ev.id); value && ev.code == UiCode_KillFocus) {
        *value = Trim(Ui_GetText(dlg, ev.id));
      } else if (ev.id == IDC_BUTTON_DbLogin_Connect && ev.code == UiCode_Clicked) {
        // Runs inside this callback while the dialog keeps handling events, so the callback can be
        // entered again before Connect returns; the Sql_Waiting test above holds back a second
        // connect.
        Connect(dlg);
      } else if (ev.id == IDC_BUTTON_DbLogin_Exit || ev.id == 2) {
        Ui_EndDialog(dlg, 0);
      }
      break;
    default:
      break;
  }
  return 0;
}

// Controls are added before their colors, fonts and driver list are set, and the modal run comes
// last. Exit ends the dialog with 0 whether or not a connect succeeded, so the outcome is read
// from gDbConnected.
int Db_Login_Screen(UiHandle parent) {
  UiHandle dlg = Ui_DialogCreate(parent, kDialog, Db_LoginCB);
  Ui_AddControls(dlg, kControls);
  Ui_SetDialogColors(dlg, kBack, UiColor_Default);
  Ui_SetColors(dlg, IDC_LABEL_DbLogin_Title, kWhite, kRed);
  Ui_SetFont(dlg, IDC_LABEL_DbLogin_Title, UiFont{"Arial", 12, true});
  Ui_SetFont(dlg, IDC_LABEL_DbLogin_FrameHead, UiFont{"Arial", 9, true});
  for (int id : {IDC_LABEL_DbLogin_Driver, IDC_COMBOBOX_DbLogin_Driver, IDC_LABEL_DbLogin_Server,
                 IDC_EDIT_DbLogin_Server, IDC_LABEL_DbLogin_Database, IDC_EDIT_DbLogin_Database,
                 IDC_LABEL_DbLogin_User, IDC_EDIT_DbLogin_User, IDC_LABEL_DbLogin_Password,
                 IDC_EDIT_DbLogin_Password})
    Ui_SetFont(dlg, id, UiFont{"Arial", 9, false});
  for (int id : {IDC_BUTTON_DbLogin_Connect, IDC_BUTTON_DbLogin_Exit}) Ui_SetFont(dlg, id, UiFont{"Arial", 10, false});
  Db_Login_FillDrivers(dlg, IDC_COMBOBOX_DbLogin_Driver);
  return Ui_DialogModal(dlg);
}
