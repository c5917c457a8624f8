// The idle-to-full-throttle ramp time goes out as a rate word, a slope over
// the APPS1 span of the pedal calibration: with the traction-signal
// smoothing in 1/256 counts per 10 ms, without it in counts per 80 ms. READ
// takes the time back from the same word over the same span and scale, so
// a time PROGRAM sent comes back as the time of the word the module holds
// (within the word's own step), and a second PROGRAM, plain or from a
// settings file saved after that READ, sends that word again.
// A span or scale that differs between the two sides shows as a time off
// by their ratio. Each layout that carries the word, with and without the
// smoothing; the modules' capability bits are set where the profile lacks
// the ramp.
#include "roads_fixture.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/main_commands.h"
#include "settings/files/settings_file.h"

namespace {

struct RampWordRow {
  const char* name;
  const char* profile;
  int capAt;        // frame byte of the identification block with the ramp (bit 2) and smoothing (bit 6) bits, or 0
  bool smoothing;   // with capAt: the smoothing bit set or cleared
  int wordAt;       // frame byte of the rate word in the identification block
  bool le;          // the word low byte first
};

void PrintTo(const RampWordRow& r, std::ostream* os) { *os << r.name; }

const std::vector<RampWordRow>& RampWordRows() {
  static const std::vector<RampWordRow> all = {
      // Structure 2 with the joystick APPS on 10-bit counts: the module's
      // own calibration (0.5 to 4.5 V), not the shared 1.0 to 4.0 V.
      {"structure 2, joystick on 10-bit counts", "ardo-s2-speeds", 0, true, 41, true},
      {"structure 2, joystick, PWM pedal", "ardo-s2-speeds-pwm", 0, true, 41, true},
      {"structure 2, percent throttle", "ardo-s2-speeds-pct", 0, true, 41, true},
      {"structure 2, dual joystick", "ardo-s2-settings", 0, true, 41, true},
      {"structure 1, smoothing", "ardo-s1-settings", 11, true, 35, false},
      {"structure 1, no smoothing", "ardo-s1-settings", 11, false, 35, false},
      // Structure 0 keeps one block; its main-block read answers it.
      {"Gen 2 main block, smoothing", "ardo-gen2-s0-steering", 6, true, 29, false},
      {"Gen 2 main block, no smoothing", "ardo-gen2-s0-steering", 6, false, 29, false},
  };
  return all;
}

class ThrottleRampWord : public RoadsTest, public ::testing::WithParamInterface<RampWordRow> {
 protected:
  void SetUp() override {
    RoadsTest::SetUp();
    char tmpl[] = "/tmp/corvan_ramp_word_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::remove(File().c_str());
    rmdir(dir_.c_str());
    RoadsTest::TearDown();
  }
  std::string File() const { return dir_ + "/ramp.txt"; }
  std::string dir_;

  uint16_t Word(const RampWordRow& r) {
    for (const SimStoredBlock& b : Sim_StoredBlocks())
      if (b.address == 0x65 && b.cmdSub == 0x80 && b.number == 0) {
        const size_t i = static_cast<size_t>(r.wordAt - 5);
        return r.le ? static_cast<uint16_t>(b.data[i] | b.data[i + 1] << 8)
                    : static_cast<uint16_t>(b.data[i] << 8 | b.data[i + 1]);
      }
    return 0;
  }
};

TEST_P(ThrottleRampWord, ReadsBackTheTimeItWasProgrammedWith) {
  const RampWordRow& r = GetParam();
  for (const Real t : {1.0L, 4.5L, 10.0L, 30.0L}) {
    FreshProgram();
    Start(r.profile);
    if (r.capAt != 0) {
      std::vector<uint8_t> id = Sim_Block(0x65, 0x80, 0);
      uint8_t& caps = id[static_cast<size_t>(r.capAt - 5)];
      caps = static_cast<uint8_t>(r.smoothing ? caps | 0x44 : (caps | 0x04) & ~0x40);
      Sim_SetBlock(0x65, 0x80, 0, id);
    }
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    Main_Copy(0);
    gArdoNew.EnableSpeed2Limit = gArdoNew.EnableSpeed3Limit = 0;
    gArdoNew.ThrottleRampLimitEnabled = 1;
    gArdoNew.ThrottleRampTimeS = t;
    gArdoNew.ThrottleRampTurnOFFSpeedHz = 100.0L;
    Msg_ResetRecorder();
    ASSERT_TRUE(Program_Module(RoadScreens{})) << r.name << ", " << t << " s: " << FirstText();
    ASSERT_TRUE(Msg_Recorded().empty()) << FirstText();
    const uint16_t w = Word(r);
    ASSERT_GT(w, 0) << r.name << ", " << t << " s";
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    const Real back = gArdoCur.ThrottleRampTimeS;
    // The time is w0 / w for the span's own w0: the word sent is the one
    // nearest w0 / t, so back / t x w lies within one count of w.
    EXPECT_LE(std::fabs(back / t - 1) * w, 1.0L) << r.name << ": " << t << " s came back as " << back << " s (word " << w
                                                 << ")";
    Main_Copy(0);
    Msg_ResetRecorder();
    ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
    EXPECT_EQ(Word(r), w) << r.name << ", " << t << " s";
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    ASSERT_TRUE(SettingsFile_Save(File(), SysPath_AsTyped)) << FirstText();
    Msg_ResetRecorder();
    ASSERT_TRUE(SettingsFile_Open(File(), 0, SysPath_AsTyped)) << FirstText();
    Main_Copy(0);
    Msg_ResetRecorder();
    ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
    EXPECT_EQ(Word(r), w) << r.name << ", " << t << " s, from the settings file";
  }
}

INSTANTIATE_TEST_SUITE_P(RampWords, ThrottleRampWord, ::testing::ValuesIn(RampWordRows()),
                         [](const ::testing::TestParamInfo<RampWordRow>& i) {
                           std::string n;
                           for (const char* c = i.param.name; *c; ++c)
                             n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return n;
                         });

}  // namespace
