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

#include <cstddef>
#include <functional>
#include <vector>

struct SettingsSnapshot {
  // A small field of plain bytes: where it is, and its bytes as taken, at
  // offset in bytes (one buffer holds them all: the few hundred single
  // fields cost no allocation each).
  struct Plain {
    void* at;
    size_t size, offset;
  };
  std::vector<Plain> plain;
  std::vector<unsigned char> bytes;
  std::vector<std::function<void()>> restore;  // each puts one other value back (a record, a text, the list)
};

void SettingsSnapshot_Take(SettingsSnapshot& snapshot);
void SettingsSnapshot_Restore(const SettingsSnapshot& snapshot);
