// The access-control page (tab 7, "Access Control"): its control table, its
// handler and the import of the three operator lists.
//
// Layout (dialog units of the page): the Current column x 5..231, the white
// middle strip x 237..317 with the title, the three "Loaded" indicators and
// the six buttons, the New column x 323..550. Group titles (light salmon)
// lie over the top edge of their frames.
//
// New edits (taken when the box loses the focus; commas are removed first,
// so "1,000" reads 1000; the upper limit is applied first, then the lower
// one, without a message; the box is then written back with the edit mask):
//   box    field                           limits         edit mask
//   0x9DA  vehicle category (whole)        1 .. 31        "###,##0"
//   0x9D4  inspection timer [h]            0.0025 .. 18.2 "#####.000"
//   0x9D9  inspection delay [min]          0.05 .. 120    "#####.000"
//   0x9F2  seat logout delay [s]           1 .. 3600      "#####.000"
//   0x9DF  seat turn-off delay [s]         1 .. 3600      "#####.000"
// The two New check boxes store 1 or 0 and refill the New column; a card
// type option stores its code. The list rows 1 to 6 and the Current column
// take no command.
//
// Importing a list ("Load RFID Cards", "Load Passwords", "Load Checklist"):
// the opening question ("Proceed w/ Opening File ?"; No ends it), the open
// dialog ("Open File", proposing the path chosen last), the ".txt" test
// (compared exactly: "TXT" is refused), the list's reader
// (screens/access/operator_list_files.h), the listing (the path up to the
// last "." of its file name, then "_output.txt"; "lists.old/cards.txt" gives
// "lists.old/cards_output.txt"), and, while the list is pending, the import
// question: Yes keeps it (the checklist's engine counts and count then come
// from the file read), No brings back the list as it stood before the
// import, an earlier pending import whole (OperatorList_RestoreKept). A
// cancelled dialog or a refused name still asks about a pending list. The
// New column is refilled at the end.
#pragma once

#include <cstddef>

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

// The middle strip's buttons (the "Access Codes" button and the indicators
// are in app/pages/access_fillers.h).
enum AccessPageId : int {
  IDC_ACC_LoadCards = 0xA40,
  IDC_ACC_LoadPasswords = 0xA41,
  IDC_ACC_LoadChecklist = 0xA42,
  IDC_ACC_EditChecklist = 0xA43,
  IDC_ACC_Config = 0xA44,
};

// The page's controls (kAccessPage of access_fillers.h ties them to its
// field column).
extern const PageControl kAccessPageControls[];
extern const size_t kAccessPageControlCount;

// Builds the page into the tab's empty child dialog and shows it.
void AccessCtrl_Screen(UiHandle page);
intptr_t AccessCtrl_ScreenCB(UiHandle page, const UiEvent& ev);
