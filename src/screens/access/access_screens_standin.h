// STAND-IN for the two access-control screens that the access control page
// opens and that have not been written yet: "Access Codes" (the user access
// authority codes, UserAccessAuthority_Screen) and "Config" (the
// access-control configuration, AccessCtrl_Config_Screen). Each takes the
// page as its owner and returns at once, as a screen closed without a change
// would, and notes its call in gAccessStandInCalls. The screens' own files
// replace these definitions (remove this file then).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ui.h"

extern std::vector<std::string> gAccessStandInCalls;

void UserAccessAuthority_Screen(UiHandle owner);
void AccessCtrl_Config_Screen(UiHandle owner);
