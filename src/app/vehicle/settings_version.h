// The settings version screen ("Settings Version"), opened from the vehicle
// management screen: the current version with its date and comment, a new,
// larger version prepared and applied, and the version log
// "Setngs_Versions.txt" of the vehicles folder.
//
// Applying a version makes it current (the one before becomes the previous
// version), appends it to the log, creates the empty folder set of the new
// version and sets gSetngsVersionChanged. No settings file is copied.
//
// The log belongs to one company (its line 3). A log of another company,
// one without rows and a missing one are written anew at opening; an
// existing log is first copied into the backup folder
// ("c:\users\public\documents\Corvan_Vehicles_Backup\Setngs_Versions_" +
// MM-DD-YYYY_hh.mm.ss + ".txt"), and when that copy fails it is left as it
// is and the screen says so.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

enum SetngsVersId : int {
  IDC_SV_Title = 0x801,
  IDC_SV_Frame = 0x805,
  IDC_SV_FrameTitle = 0x806,
  IDC_SV_CurrentLabel = 0x807,
  IDC_SV_Current = 0x808,
  IDC_SV_CommentLabel = 0x809,
  IDC_SV_Comment = 0x80A,
  IDC_SV_DateLabel = 0x80B,
  IDC_SV_Date = 0x80C,
  IDC_SV_NewLabel = 0x80D,
  IDC_SV_NewMajor = 0x80E,  // then minor, vers, rev
  IDC_SV_NewCommentLabel = 0x812,
  IDC_SV_NewComment = 0x813,
  IDC_SV_Log = 0x814,
  IDC_SV_Incr = 0x815,
  IDC_SV_IncrArm = 0x816,
  IDC_SV_Apply = 0x817,
  IDC_SV_LogButton = 0x818,
  IDC_SV_Exit = 0x819,
  IDC_SV_Archive = 0x81A,
};

extern uint32_t gSetngsVersionNew;       // the version being prepared
extern int32_t gSetngsLogRows;           // rows of the log list
extern std::string gSetngsLogLastDate;   // 10 characters
extern std::string gSetngsLogLastComment;  // 60 characters, blank-padded

// Fills the list view from the log and makes sure a log of the current
// company exists.
void SetngsVers_Log(UiHandle dlg, int listId);

// Resets the screen's values kept for the run (tests, start-up).
void SetngsVers_Reset();
