// A copy of everything the settings-file readers may write, so that a file
// refused half-way leaves the settings as they were before it was read.
//
// It holds the Current instance of every group's record, every group's
// single-instance fields (the settings identity among them), the shared
// input settings, the feature flags, gGroup1Caps, gProducts, gGen2Product,
// gExtDataStructNo, the Current RF ID list with its count, and what the
// settings resets write besides (the Current access-card count, the New
// impact and reset count, the input full scale). A section reader or reset
// that writes anything else adds it to SettingsSnapshot_Take.
#pragma once

#include <functional>
#include <memory>
#include <vector>

struct SettingsSnapshot {
  // The fields of plain bytes (records and the RF ID list too), by
  // address, those that lie one right after another in memory copied as
  // one run. Where each one is and how large it is is the same on every
  // take (the fields are globals): that list is made once, and a take is
  // one copy a run (a long run, the RF ID list, only up to its last byte
  // that is not zero).
  std::unique_ptr<unsigned char[]> bytes;
  std::vector<std::function<void()>> restore;  // each puts one other value back (a record with texts, a text)
};

void SettingsSnapshot_Take(SettingsSnapshot& snapshot);
void SettingsSnapshot_Restore(const SettingsSnapshot& snapshot);
