// The "Downgrade Corvan to 5.06" command: puts firmware 5.06 back on a Gen 2
// programmer whose firmware is 5.07 or newer, from
// "CorvanCode_6xx_56_Encr.txt", with the Gen 2 start request and the record
// stream of Reflash_Progress. G3 programmers are never downgraded.
#pragma once

#include "platform/ui/ui.h"

// Runs the downgrade; writes the version label (through the link's label
// sink), gProgFwVersion, gProgFwVersionNo and, when it switches the link
// speed, gCorvanHighSpeed; replaces gReflashLines with the 5.06 file.
void Corvan_Downgrade(UiHandle mainDlg);

// The menu command: the downgrade, then the normal Gen 2 file loaded again
// (whatever the outcome), so later updates use the current firmware. The
// "NOT installed" box comes at most once: when the downgrade has shown it
// for the 5.06 file, a missing current file is not told again.
void Corvan_DowngradeCommand(UiHandle mainDlg);
