// What a settings text file does not carry, and how Open keeps it.
//
// Open resets the Current settings before it reads the sections, so every
// value that no line of the file holds would come back as its reset value,
// COPY would take that into New and PROGRAM would write it over the
// module's own: a zero pedal calibration, a zero CAN land-speed offset,
// cleared option words and counters. Such values are the module's, not the
// file's: Open keeps the value the last READ gave (the one in hand before the
// Open) for each of them. docs/settings-file.md lists them.
//
//   WHAT                                               KEPT WHEN
//   the module words, options, counters and clock      always (no line holds them)
//   of the shift-lock, receiver, access-control,
//   shut-down, idle-control and telematics records;
//   the speed-control maintenance timer, zone counts,
//   fuel-mileage references, speed conversion; the speedometer's
//   recorded maximum speed (its line is a constant 0)
//   the vehicle ID of the settings identity           File Open (vehicle management sets its own)
//   the pedal calibration (WOT and idle APPS1/APPS2,   no shift-lock, speed-control or shut-down
//   output WOT and idle)                               section holds its blocks (the idle-control
//                                                      section carries no pedal map)
//   the turn-off delay                                 none of those nor the idle-control section
//                                                      holds its blocks
//   the speed-sensor signal (identification byte 8)   no speedometer, speed-control or shift-lock
//                                                      section holds its blocks
//   the WOT speed of a structure-2 identification     no shift-lock or speed-control section
//   block                                              holds it, or the file's modules have no
//                                                      traction or speed-sensor filtering
//   the impact-sensor configuration of a structure-2  no speed-control or telematics section
//   identification block (Xds2Impact...)               holds its blocks
//   the speed-control fault code (gArdo_Faults),       the speed-control section holds no blocks
//   throttle-tuning sets, idle-switch transition and bits
//   (an identification block carries them for other
//   modules too)
//   the traction switches of speeds 1-3               no speed-control section writes its traction
//                                                      block (a shift lock with 3-speed smoothing)
//   the speed tuning of speed 4 (switch, raw words)    the file's speed control has no speed tuning
//                                                      feature (READ takes them without it too)
//   the module's operator-list counts and dates        always (the file carries no list)
//   the telematics maintenance reset dates and days    always
//   from today
//   the particulate filter's regeneration counters     the file's idle control has the filter
//   the chassis CAN land-speed offset                  no CAN-based APPS: line 236 is not taken
//   the steering-angle, spare CAN and steering         no enhanced low-forks CAN reverse: their
//   records                                            lines are not taken
//   the aux-ignition record and the CAN parameters     no aux-ignition feature: their lines are
//   of the aux ignition, brakes and tach               not taken
//   the gear record's maximum speed and CAN            no plugging capability: line 254 is not
//   specification word                                 taken
//   the fast-to-slow speed-change record               no speed-change feature: line 273 is not
//                                                      taken
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct UncarriedValues {
  // The fields of plain bytes, one after another in the order of the list
  // of kept values (which fields they are, where, how large, and when each
  // goes back is the same on every Open: that list is made once).
  std::unique_ptr<unsigned char[]> bytes;
  // The texts: each one's condition, where it is and the text as taken.
  struct Text {
    bool (*when)(int32_t heldBits);
    std::string* at;
    std::string was;
  };
  std::vector<Text> texts;
  bool vehicleId = false;  // the vehicle ID of the settings identity is among them
};

// The record members kept always, by group (the group names of the
// settings-file tests: "Tess", "Ardo", "Sd", "Idle", "Speedo", "IrRf",
// "Acc", "Telem").
struct UncarriedMembers {
  std::string_view group;
  std::vector<std::string_view> names;
};
const std::vector<UncarriedMembers>& SettingsFile_UncarriedMembers();

// Takes the values before Open resets anything; vehicleId: File Open (not
// vehicle management, which keeps the identity the caller set).
void SettingsFile_TakeUncarried(UncarriedValues& values, bool vehicleId);

// After the sections were read: puts each value back whose condition holds.
void SettingsFile_RestoreUncarried(const UncarriedValues& values, int32_t heldBits);
