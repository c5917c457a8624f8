// A module holding values other than its profile's: PROGRAM after READ and
// COPY (and through a settings file saved and opened between) gives back
// what the module held wherever the user edited nothing, for the values
// the program recomputes or normalises (shift points, the speedometer's
// calibration factor, card types, APPS2 thresholds). The values are drawn from a fixed seed
// (std::mt19937 seeded with the case's number), a dozen per case, so the
// run is the same each time and cheap. READ and PROGRAM run with the main
// window's fillers, as the program runs them.
#include "roads_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <random>
#include <sstream>

#include "app/main_commands.h"
#include "settings/files/settings_file.h"

namespace {

struct HeldBlock {
  uint8_t address, cmdSub;
  uint16_t number;
};

// Frame numbering as the layouts count: data byte 0 is frame byte 5.
void HeldPut(const HeldBlock& b, int frameByte, std::initializer_list<uint8_t> bytes) {
  std::vector<uint8_t> d = Sim_Block(b.address, b.cmdSub, b.number);
  size_t i = static_cast<size_t>(frameByte - 5);
  for (uint8_t v : bytes) d.at(i++) = v;
  Sim_SetBlock(b.address, b.cmdSub, b.number, d);
}
void HeldPutBe16(const HeldBlock& b, int frameByte, uint16_t v) {
  HeldPut(b, frameByte, {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}
void HeldPutLe16(const HeldBlock& b, int frameByte, uint16_t v) {
  HeldPut(b, frameByte, {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
}

using HeldBytes = std::map<std::string, std::vector<uint8_t>>;

std::string HeldKey(uint8_t address, uint8_t cmdSub, uint16_t number) {
  std::ostringstream s;
  s << std::hex << "0x" << int(address) << "/0x" << int(cmdSub) << "/" << std::dec << number;
  return s.str();
}

HeldBytes HeldModule() {
  HeldBytes m;
  for (const SimStoredBlock& b : Sim_StoredBlocks()) m[HeldKey(b.address, b.cmdSub, b.number)] = b.data;
  return m;
}

// The bytes that differ, by block and frame byte; with watched, only those
// frame bytes of that block.
std::string HeldChanges(const HeldBytes& before, const HeldBytes& after, const HeldBlock* block = nullptr,
                        const std::vector<int>& watched = {}) {
  std::string out;
  for (const auto& [key, was] : before) {
    auto it = after.find(key);
    if (it == after.end()) continue;
    if (block != nullptr && key != HeldKey(block->address, block->cmdSub, block->number)) continue;
    for (size_t i = 0; i < was.size() && i < it->second.size(); ++i)
      if (was[i] != it->second[i] &&
          (block == nullptr || std::find(watched.begin(), watched.end(), int(i) + 5) != watched.end()))
        out += "\n  " + key + " byte " + std::to_string(i + 5) + ": " + std::to_string(was[i]) + " -> " +
               std::to_string(it->second[i]);
  }
  return out;
}

enum class HeldRoad { Plain, ThroughFile };

class ModuleHeldValues : public RoadsTest {
 protected:
  void TearDown() override {
    if (!file_.empty()) std::remove(file_.c_str());
    RoadsTest::TearDown();
  }

  // A fresh program and the profile's module, changed by seed.
  void Module(const std::string& profile, const std::function<void()>& seed) {
    FreshProgram();
    Start(profile);
    seed();
  }

  // READ, COPY, (Save, Open, COPY,) PROGRAM, READ, COPY, PROGRAM, READ:
  // the watched bytes of the block that moved, "" when none did. PROGRAM
  // must succeed.
  std::string Round(HeldRoad road, const HeldBlock& block, const std::vector<int>& watched) {
    const HeldBytes before = HeldModule();
    if (Read_Module(Main_RoadScreens()) != ReadResult::Done) return "READ failed: " + FirstText();
    Main_Copy(0);
    if (road == HeldRoad::ThroughFile) {
      if (file_.empty()) {
        char name[] = "/tmp/corvan_held_values_XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        file_ = name;
      }
      if (!SettingsFile_Save(file_, SysPath_AsTyped)) return "Save failed: " + FirstText();
      if (!SettingsFile_Open(file_, 0, SysPath_AsTyped)) return "Open failed: " + FirstText();
      Main_Copy(0);
    }
    for (int round = 0; round < 2; ++round) {
      Msg_ResetRecorder();
      if (!Program_Module(Main_RoadScreens())) return "PROGRAM failed: " + FirstText();
      if (Read_Module(Main_RoadScreens()) != ReadResult::Done) return "READ failed: " + FirstText();
      Main_Copy(0);
    }
    return HeldChanges(before, HeldModule(), &block, watched);
  }

  std::string file_;
};

const HeldRoad kHeldRoads[] = {HeldRoad::Plain, HeldRoad::ThroughFile};

// The EAT controller's shift points: each is held as one period of 16 us
// ticks with the offset (tenths of a hertz) added. COPY gives the module's
// own back with the truncate option on, whatever the offset.
TEST_F(ModuleHeldValues, EatShiftPointsGoBackAsHeldWhateverTheOffset) {
  const HeldBlock b{0x6F, 0x80, 0};
  std::mt19937 rng(1);
  const int16_t offsets[] = {-11, -9, -3, 0, 5, 1000, -1000};
  for (int k = 0; k < 12; ++k) {
    const int16_t offset = k < 7 ? offsets[k] : static_cast<int16_t>(std::uniform_int_distribution<>(-1000, 1000)(rng));
    // Periods whose shift points (the frequency less the offset) lie
    // within 8 .. 1800 Hz.
    auto period = [&] {
      for (;;) {
        const int p = std::uniform_int_distribution<>(36, 7000)(rng);
        const double hz = 62500.0 / p - offset / 10.0;
        if (hz >= 8.5 && hz <= 1799) return static_cast<uint16_t>(p);
      }
    };
    const uint16_t up = period(), down = period();
    for (HeldRoad road : kHeldRoads) {
      Module("tessarin-eat-complete", [&] {
        HeldPutBe16(b, 29, up);
        HeldPutBe16(b, 31, down);
        HeldPutBe16(b, 33, static_cast<uint16_t>(offset));
      });
      EXPECT_EQ(Round(road, b, {29, 30, 31, 32, 33, 34}), "") << "periods " << up << ", " << down << ", offset " << offset / 10.0 << " Hz"
                                 << (road == HeldRoad::ThroughFile ? " through a file" : "");
    }
  }
}

// The speedometer's calibration factor: the module's own, one or two
// counts from what its diameter and teeth give, goes back as it is while
// nobody changes them.
TEST_F(ModuleHeldValues, SpeedometerCalibrationFactorGoesBackAsHeld) {
  const HeldBlock b{0x6F, 0x80, 0};
  std::mt19937 rng(2);
  for (int k = 0; k < 12; ++k) {
    const uint16_t diameter = static_cast<uint16_t>(std::uniform_int_distribution<>(500, 12000)(rng));
    const uint16_t large = static_cast<uint16_t>(std::uniform_int_distribution<>(10, 1000)(rng));
    const double factor = diameter / 100.0 * 3.14159265359 / (large * 17.64) * 5000 * 65536;
    const int32_t held = static_cast<int32_t>(factor) + std::uniform_int_distribution<>(-2, 2)(rng);
    for (HeldRoad road : kHeldRoads) {
      Module("speedo-gen1-complete", [&] {
        HeldPut(b, 5, {static_cast<uint8_t>(held >> 24), static_cast<uint8_t>(held >> 16),
                       static_cast<uint8_t>(held >> 8), static_cast<uint8_t>(held)});
        HeldPutBe16(b, 9, diameter);
        HeldPutBe16(b, 11, large);
        HeldPut(b, 19, {0x02});  // the sensor on the axle
      });
      EXPECT_EQ(Round(road, b, {5, 6, 7, 8}), "") << "factor " << held << ", diameter " << diameter << ", " << large << " teeth"
                                 << (road == HeldRoad::ThroughFile ? " through a file" : "");
    }
  }
  // A diameter typed gives the factor the diameter and teeth make.
  Module("speedo-gen1-complete", [&] {
    HeldPut(b, 5, {0x01, 0xBD, 0x3C, 0xB0});
    HeldPutBe16(b, 9, 2100);
    HeldPutBe16(b, 11, 40);
    HeldPut(b, 19, {0x02});
  });
  ASSERT_EQ(Read_Module(Main_RoadScreens()), ReadResult::Done) << FirstText();
  Main_Copy(0);
  gSpeedoNew.WheelDiameterIn = 20;
  ASSERT_TRUE(Program_Module(Main_RoadScreens())) << FirstText();
  const std::vector<uint8_t> d = Sim_Block(0x6F, 0x80, 0);
  EXPECT_EQ(std::vector<uint8_t>(d.begin(), d.begin() + 4), (std::vector<uint8_t>{0x01, 0xBD, 0x3C, 0xAF}))
      << "20 in on 40 teeth: the factor they give";
}

// A card type outside the six formats the page offers is the module's own.
TEST_F(ModuleHeldValues, CardTypeOutsideTheSixFormatsGoesBackAsHeld) {
  struct CardCase {
    const char* profile;
    int frameByte;
    bool littleEndian;
  };
  for (const CardCase& c : {CardCase{"access-s1-complete", 49, false}, CardCase{"bigquill-complete", 15, true}}) {
    for (uint16_t type : {0, 1, 30, 36, 40, 200, 1000}) {
      for (HeldRoad road : kHeldRoads) {
        const HeldBlock b{0xAB, 0x00, 0};
        Module(c.profile, [&] {
          if (c.littleEndian)
            HeldPutLe16(b, c.frameByte, type);
          else
            HeldPutBe16(b, c.frameByte, type);
        });
        EXPECT_EQ(Round(road, b, {c.frameByte, c.frameByte + 1}), "") << c.profile << ", card type " << type
                                   << (road == HeldRoad::ThroughFile ? " through a file" : "");
      }
    }
  }
}

// APPS2 thresholds apart from the pairing of their APPS1: the shift lock's
// engine-brake and enable-gear limits, the idle control's idle-up levels.
TEST_F(ModuleHeldValues, Apps2ThresholdsApartFromTheirApps1GoBackAsHeld) {
  struct Apps2Case {
    const char* profile;
    HeldBlock block;
    std::vector<int> words;  // frame bytes of the APPS2 words
    bool littleEndian;
  };
  const Apps2Case cases[] = {
      {"tessarin-gen1-complete", {0x6F, 0x80, 0}, {25, 27}, false},
      {"tessarin-gen2-complete", {0x6F, 0x80, 0}, {61, 63}, false},
      {"tessarin-eat-complete", {0x6F, 0x80, 0}, {61, 63}, false},
      {"idle-gen2-complete", {0x82, 0x80, 0}, {55, 59, 63}, false},
      {"ardo-s2-settings", {0x65, 0x00, 6}, {15, 17, 29, 31, 113, 115}, true},
      {"ardo-s2-enhanced", {0x65, 0x00, 6}, {15, 17, 43, 45}, true},
  };
  std::mt19937 rng(4);
  const int moves[] = {1, -1, 7, -7, 37, -37};
  for (const Apps2Case& c : cases) {
    for (int k = 0; k < 3; ++k) {
      std::vector<int> by;
      for (size_t w = 0; w < c.words.size(); ++w) by.push_back(moves[std::uniform_int_distribution<>(0, 5)(rng)]);
      for (HeldRoad road : kHeldRoads) {
        std::string held;
        Module(c.profile, [&] {
          for (size_t w = 0; w < c.words.size(); ++w) {
            const HeldBlock& b = c.block;
            const std::vector<uint8_t> d = Sim_Block(b.address, b.cmdSub, b.number);
            const size_t i = static_cast<size_t>(c.words[w] - 5);
            const int was = c.littleEndian ? d.at(i) | d.at(i + 1) << 8 : d.at(i) << 8 | d.at(i + 1);
            const uint16_t now = static_cast<uint16_t>(std::clamp(was + by[w], 1, 1022));
            if (c.littleEndian)
              HeldPutLe16(b, c.words[w], now);
            else
              HeldPutBe16(b, c.words[w], now);
            held += " " + std::to_string(now);
          }
        });
        std::vector<int> watched;
        for (int w : c.words) watched.insert(watched.end(), {w, w + 1});
        EXPECT_EQ(Round(road, c.block, watched), "") << c.profile << ", APPS2 counts" << held
                                   << (road == HeldRoad::ThroughFile ? " through a file" : "");
      }
    }
  }
}

// A first-generation speed control with speed tuning on holds the tuning
// gains where the speed limits' Off speeds and delays are: the Current
// column shows them as held and PROGRAM gives them back.
TEST_F(ModuleHeldValues, SpeedTuningGainsShowAndGoBackAsHeld) {
  const HeldBlock b{0x65, 0x80, 0};
  std::mt19937 rng(5);
  for (int k = 0; k < 6; ++k) {
    const uint16_t gain1 = static_cast<uint16_t>(std::uniform_int_distribution<>(0, 65535)(rng));
    const uint16_t gain2 = k == 0 ? 5000 : static_cast<uint16_t>(std::uniform_int_distribution<>(0, 65535)(rng));
    const auto seed = [&] {
      std::vector<uint8_t> d = Sim_Block(b.address, b.cmdSub, b.number);
      d.at(13 - 5) |= 0x08;  // speed tuning on
      Sim_SetBlock(b.address, b.cmdSub, b.number, d);
      HeldPutBe16(b, 17, gain1);
      HeldPutBe16(b, 21, gain2);
    };
    Module("ardo-gen1-settings", seed);
    ASSERT_EQ(Read_Module(Main_RoadScreens()), ReadResult::Done) << FirstText();
    ASSERT_EQ(gArdoCur.VelomanceAnyOn, 1) << "the profile has the speed-tuning feature";
    EXPECT_EQ(gArdoCur.SpeedLimit1OffHz, gain1);
    EXPECT_EQ(gArdoCur.SpeedLimit2OffHz, gain2);
    for (HeldRoad road : kHeldRoads) {
      Module("ardo-gen1-settings", seed);
      EXPECT_EQ(Round(road, b, {17, 18, 21, 22}), "") << "gains " << gain1 << ", " << gain2
                                                      << (road == HeldRoad::ThroughFile ? " through a file" : "");
    }
  }
}

// A module whose settings this program cannot program: PROGRAM says so and
// writes nothing, its identification block included.
TEST_F(ModuleHeldValues, ProgramThatWritesNoSettingsLeavesTheIdentificationBlock) {
  // The turn-off delay in hundredths of a second (low byte first): the
  // identification block would take 0.64 s and 0.01 s back raised to 1 s.
  for (const uint8_t delay : {0x78, 0x40, 0x77, 0x01}) {
    Module("access-s2-complete", [&] { HeldPut({0xAB, 0x80, 0}, 19, {delay, 0x00}); });
    const HeldBytes before = HeldModule();
    ASSERT_EQ(Read_Module(Main_RoadScreens()), ReadResult::Done) << FirstText();
    Main_Copy(0);
    Msg_ResetRecorder();
    EXPECT_FALSE(Program_Module(Main_RoadScreens()));
    ASSERT_FALSE(Msg_Recorded().empty());
    EXPECT_NE(Msg_Recorded().back().text.find("Not Written"), std::string::npos) << FirstText();
    EXPECT_EQ(HeldChanges(before, HeldModule()), "") << "turn-off delay byte " << int(delay) << ": " << FirstText();
  }
}

}  // namespace
