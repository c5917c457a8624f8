// STAND-INS (access_screens_standin.h).
#include "screens/access/access_screens_standin.h"

// Each function appends its own name to this shared list, which keeps the calls in order.
std::vector<std::string> gAccessStandInCalls;

void UserAccessAuthority_Screen(UiHandle) { gAccessStandInCalls.push_back("UserAccessAuthority_Screen"); }
void AccessCtrl_Config_Screen(UiHandle) { gAccessStandInCalls.push_back("AccessCtrl_Config_Screen"); }
