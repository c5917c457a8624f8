// The complete simulated modules (docs/simulator.md, "Complete modules"):
// every profile on which READ, COPY, PROGRAM and a second READ run end to
// end. The round trips over every complete module take their list from
// here, and a test checks it against the simulator's own profiles.
#pragma once

#include <string>
#include <vector>

namespace complete {

// The speed-control profiles that are complete modules as they stand.
inline const std::vector<std::string> kSpeedControl = {"ardo-gen1-settings", "ardo-gen2-s0-settings",
                                                        "ardo-s1-settings", "ardo-s2-settings",
                                                        "ardo-s2-enhanced"};

// Every complete module: the speed-control profiles above and every profile
// whose name ends in "-complete".
inline const std::vector<std::string> kProfiles = {
    "ardo-gen1-settings",     "ardo-gen2-s0-settings",  "ardo-s1-settings",       "ardo-s2-settings",
    "tessarin-gen1-complete", "tessarin-gen2-complete", "tessarin-s1-complete",   "tessarin-s2-complete",
    "shutdown-gen1-complete", "shutdown-gen2-complete", "shutdown-s1-complete",   "idle-gen15-complete",
    "idle-gen2-complete",     "idle-s1-complete",       "idle-s1-iso-complete",   "speedo-gen1-complete",
    "receiver-s1-complete",   "receiver-s2-complete",   "access-s1-complete",     "access-s2-complete",
    "quillmini-complete",     "bigquill-complete",      "ardo-t6-complete",       "tessarin-mast-limit-complete",
    "idle-s1-dpf-complete",   "tessarin-mast-only-complete", "receiver-s1-unconverted-complete",
    "access-s1-codes-complete", "idle-s1-warmup-complete", "tessarin-eat-complete", "tessarin-wet-brake-complete",
    "tessarin-trans-brake-complete", "tessarin-soft-stop-complete", "shutdown-s1-can-complete", "ardo-s2-enhanced",
};

// A test name part of a profile ("ardo-s2-settings" -> "ardo_s2_settings").
inline std::string TestName(std::string profile) {
  for (char& c : profile)
    if (c == '-') c = '_';
  return profile;
}

}  // namespace complete
