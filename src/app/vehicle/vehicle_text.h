// The text helpers of the vehicle files and screens: TAB fields, blanks,
// fixed-width fields, quotes, and the dates written into the tree.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The fields of a line between its TABs (one field when it has none).
std::vector<std::string> VehText_SplitTabs(const std::string& line);
// Without blanks at both ends.
std::string VehText_TrimBlanks(const std::string& s);
// Cut to n characters, padded with blanks to n.
std::string VehText_Fit(const std::string& s, size_t n);
// Every double-quote character removed.
std::string VehText_NoQuotes(const std::string& s);
// Today's local date as MM-DD-YYYY, and the date and time as
// MM-DD-YYYY_hh.mm.ss (the names of the backups).
std::string VehText_Today();
std::string VehText_Stamp();

// "c:\users\public\documents\Corvan_Vehicles_Backup": the backups.
inline constexpr const char* kVehBackupFolder = "c:\\users\\public\\documents\\Corvan_Vehicles_Backup";
