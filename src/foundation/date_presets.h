// Named date ranges of the event database window's filter ("This Week    ",
// "Last Quarter " and the rest), counted from today on the local clock.
#pragma once

#include <string>

// The event database window's filter record. Only the two range fields are
// declared here, where the presets fill them; the window adds the rest of
// its filter beside them. Each holds a date text MM-DD-YYYY and a
// terminating zero byte.
struct EvtLogFilter {
  char FromDate[12] = "01-01-2018";  // first day of the range
  char ToDate[12] = "12-31-2100";    // last day of the range
};

// Fills FromDate and ToDate for one of the eight range names, compared
// exactly with their trailing blanks (each 13 characters long); any other
// text gives the whole range 01-01-2018 to 12-31-2100.
void Date_Range_Preset(EvtLogFilter& filter, const std::string& name);
