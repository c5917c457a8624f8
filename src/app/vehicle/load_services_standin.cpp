// STAND-INS (load_services_standin.h).
#include "app/vehicle/load_services_standin.h"

#include "foundation/text_file.h"
#include "platform/sys/message_box.h"

std::vector<std::string> gLoadStandInCalls;

namespace {
void OpenOrTell(const char* name, const std::string& path) {
  gLoadStandInCalls.push_back(std::string(name) + " " + path);
  const int f = File_FreeNumber();
  if (f == 0 || !File_Open(f, path, FileMode_Input))
    Msg_Box("Failure to Open Specified File:  " + path, " ", MsgBox_Ok | MsgBox_IconError);
  File_Close(f);
  File_ClearError();
}
}  // namespace

void ListFile_ReadAccessCards(UiHandle, const std::string& path) { OpenOrTell("ListFile_ReadAccessCards", path); }
void ListFile_ReadPasswords(UiHandle, const std::string& path) { OpenOrTell("ListFile_ReadPasswords", path); }
void ListFile_ReadChecklist(UiHandle, const std::string& path) { OpenOrTell("ListFile_ReadChecklist", path); }

void RfIdList_FillListView(UiHandle, RfIdList&, int listViewId, int, int count) {
  gLoadStandInCalls.push_back("RfIdList_FillListView " + std::to_string(listViewId) + " " + std::to_string(count));
}

