// STAND-INS for the page fillers whose pages are not built yet
// (page_standins.h).
#include "app/pages/page_standins.h"

// STAND-INS: the page keeps what it shows.
void ShutDown_FormatValues(UiHandle) {}
void ShutDown_FormatValues2(UiHandle) {}
