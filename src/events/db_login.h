// The "Corvan dB Login" dialog: driver, server, database, user id and
// password of the event database, and the connect through Sql_Connect.
//
// Each opening writes the defaults into the login values (sql_access.h):
// the driver "MariaDB ODBC 3.1 Driver", the database "corvan_db", and the
// server, user id and password from the installation settings (below). The
// connection stays open after the dialog closes (gDbConnected).
#pragma once

#include <string>

#include "platform/ui/ui.h"

// Control ids.
enum : int {
  IDC_BUTTON_DbLogin_Exit = 5904,
  IDC_BUTTON_DbLogin_Connect = 5919,
  IDC_LABEL_DbLogin_Title = 5905,
  IDC_LABEL_DbLogin_FrameHead = 5906,
  IDC_LINE_DbLogin_Frame = 5907,
  IDC_LABEL_DbLogin_Driver = 5908,
  IDC_COMBOBOX_DbLogin_Driver = 5918,
  IDC_LABEL_DbLogin_Server = 5911,
  IDC_EDIT_DbLogin_Server = 5910,
  IDC_LABEL_DbLogin_Database = 5913,
  IDC_EDIT_DbLogin_Database = 5912,
  IDC_LABEL_DbLogin_User = 5915,
  IDC_EDIT_DbLogin_User = 5914,
  IDC_LABEL_DbLogin_Password = 5917,
  IDC_EDIT_DbLogin_Password = 5916,
  IDC_LINE_DbLogin_ButtonStrip = 5903,
  IDC_LINE_DbLogin_LeftEdge = 5901,
  IDC_LINE_DbLogin_RightEdge = 5902,
};

constexpr const char* kDbDefaultDriver = "MariaDB ODBC 3.1 Driver";
constexpr const char* kDbDefaultName = "corvan_db";

// Installation settings (platform/sys/install_settings.h) of the login:
//   DbDefaultServer    the server offered ("localhost": this machine)
//   DbDefaultPort      its TCP port, 0 for the driver's own default
//   DbDefaultUserId    the user id offered ("root")
//   DbDefaultPassword  the password offered; the installation ships it,
//                      the program holds none (without it the box is
//                      empty, and it is never added to the file)
std::string Db_DefaultServer();
int Db_DefaultPort();
std::string Db_DefaultUserId();
std::string Db_DefaultPassword();

// The connection-string pieces of the login values: "DRIVER={driver};",
// "SERVER={server};" (with "PORT=n;" when a port is set), "UID={user};" and
// "PWD={password};", each value brace-quoted ("UID=;" when empty).
struct DbLoginPieces {
  std::string driver, server, user, password;
};
DbLoginPieces Db_Login_Pieces(const std::string& driver, const std::string& server, int port,
                              const std::string& user, const std::string& password);

// A connection string with the value of its password key (PWD or PASSWORD,
// any case) left out, for showing it.
std::string Db_HidePassword(const std::string& connection);

int Db_Login_Screen(UiHandle parent);
intptr_t Db_LoginCB(UiHandle dlg, const UiEvent& ev);
void Db_Login_FillDrivers(UiHandle dlg, int id);
