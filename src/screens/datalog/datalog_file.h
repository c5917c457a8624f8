// The data-log text file: one log of the store as fixed columns a person can
// read and the program reads back.
//
// LINE   CONTENT
//  1     74 blanks, "DATA LOGGING"
//  2     one blank
//  3     77 blanks, the product line ("Ardo1 (ON)", "Tessarin Gen2ETC (OFF)", ...)
//  4     one blank
//  5     "  Sample  " from column 1, title k from column 15 k (k = 1 to 9)
//  6...  the sample number from column 5, channel c from column 15 c + 5
// Every line ends in CR LF. The channels are written in engineering units
// (volts, hertz, g, ...) by the column set the product and the feature flags
// choose; the reader chooses the set by the same rules from the flags in
// force when it reads (only the Gen2ETC choice travels in the file).
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

// "Save As ..." of a graph window of product (kLogTessarin, kLogArdo,
// kLogShutDown): asks for the path, then writes the file; no result, the
// window stays open.
void DataLogFile_Save(UiHandle window, int product);
// "Open File" of the data-logging dialog: asks for the path, reads the file
// into the store and shows it in its product's graph window.
void DataLogFile_Open(UiHandle dialog);
// Open File's work once the path is chosen: reads path into the store and
// shows it in its product's graph window (modal), owned by dialog.
void DataLogFile_OpenPath(UiHandle dialog, const std::string& path);

// Writes the store as a data-log file of product to path, a name the user
// chose (used as typed, platform/sys/folders.h). False after the message
// "Failure to Save Specified File:  " + path.
bool DataLogFile_Write(const std::string& path, int product);

// What reading a data-log file found.
struct DataLogFileRead {
  int product = -1;       // kLogTessarin, kLogArdo, kLogShutDown; -1 refused
  int32_t rows = 0;       // sample rows read into the store
  int32_t shortRows = 0;  // rows with fewer than nine channel fields
  int32_t badFields = 0;  // channel fields without a leading number
  bool truncated = false; // more rows than the store holds
};
// Reads path (a chosen name, used as typed) into the store (the product line, the rows; the flags and
// durations the reader sets) and returns what it found. A file that is not a
// data log, or of no known product, is refused with its message and leaves
// the store as it was.
DataLogFileRead DataLogFile_Read(const std::string& path);

// The column texts and read-back rules, for the tests: the text of word v in
// column c (1 to 9) of product's column set in force, and the word a field
// text gives back.
std::string DataLogFile_FieldText(int product, int column, uint16_t v);
uint16_t DataLogFile_FieldValue(int product, int column, const std::string& field);
