// The operator list listings: after every import of a list file the access
// control page writes what the list now holds, for people, to a text file
// ("_output.txt"). No reader takes a listing back (its third line is the
// list's date, not a list title).
//
// Columns are counted from 1; writing at column n pads the line with blanks
// to n - 1 characters, or ends it and starts the next one with n - 1 blanks
// when it is already longer. A blank line is one blank. Numbers use the
// access-control screens' masks ("* #,##0": right-aligned in 6 characters
// plus one per separator); an ID or facility number is placed so that its
// last digit stays in one column (one column further left from 1,000, two
// from 1,000,000). A packed date is month-day-year "00-00-00" at columns 19
// to 26 (a year of 100 or more takes three digits).
//
//   line  every listing
//   1     25 blanks, then the title: line 3 of the list file just read,
//         trimmed ("" when it could not be opened)
//   2, 4  a blank line
//   3     25 blanks, then the list's date text
//
//   cards, from line 5: the heads "  User Code" (1), "  License Expiration"
//   (12), "    ID    " (36), "Block Start/End" (49), " Facility " (68) and
//   their dashes, then per card: the user code at 4, the expiry, the card
//   number ending in column 45, "Start Block" or "End Block" at 51, the
//   facility ending in column 77.
//   passwords, from line 5: "  User Code", "  License Expiration", the
//   password head (36), "    ID    " (70), " Facility " (82) and their
//   dashes, then per password: the user code (the stored word less 32768) at
//   4, the expiry, 30 asterisks at 38, the ID ending in column 79, the
//   facility ending in column 91.
//   checklist: line 5 the font ("Font: Arial 10" / "Font: Arial 12" after 25
//   blanks), 7-9 "   Total ENG_OFF Questions: ", "   Total ENG_ON Questions: ",
//   "   Total Questions: " with the read counts and the count, 11-12 the
//   heads "  Count" (1), "Crit/Servc " (10), "Engine On/Off" (25),
//   "Checklist Text" (45) and their dashes, then per item: its number
//   right-aligned in columns 1-4, SERVC_PARAM or CRIT_PARAM at 10, ENG_ON or
//   ENG_OFF at 28 and the 64 bytes of its text field as stored at 45.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/ui.h"

// Each writes the whole listing from the list's globals into file (a text
// file number open for output); the caller closes it. Write errors are not
// detected here: the close reports them.
void OperatorListing_WriteCards(int file, const std::string& title);
void OperatorListing_WritePasswords(int file, const std::string& title);
void OperatorListing_WriteChecklist(int file, const std::string& title);

// path cut in front of the last "." of its file name (all of it when the
// name has none): "lists.old/cards.txt" gives "lists.old/cards".
std::string ListFile_Stem(const std::string& path);
// The proposed listing name: the stem followed by "_output.txt".
std::string OperatorListing_Name(const std::string& listPath);

// Saves a text file the user names, until a file is written or the user
// cancels: the save dialog proposing name (the name chosen last when it
// comes back), "Replace Existing File ?" for a file that exists (No: the
// dialog again), "Selected File MUST have .txt extension - " + name for a
// name not ending in "txt", "Failure to Save Specified File:  " + name when
// it cannot be written (each back to the dialog). write fills the open file.
// True when a file was written; name holds the name chosen last.
bool ListFile_SaveLoop(UiHandle owner, std::string& name, const std::function<void(int file)>& write);
