// STAND-INS for the page fillers of the main window whose page is not built
// yet. None is left: the shut-down fillers are app/pages/shutdown_fillers.h,
// which this header still gives to callers that include it.
#pragma once

#include "app/pages/shutdown_fillers.h"
