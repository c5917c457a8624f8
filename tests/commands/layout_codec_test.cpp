// Every scaled field of the module layouts, read and written back by the
// layout's own decoder and encoder: a module whose block carries random
// counts in its scaled fields (and each field's lowest and highest count) is
// taken through READ, COPY and PROGRAM, and the block then holds the same
// bytes in those fields. A decoder and an encoder that describe a field with
// different constants, or an encoder that truncates what the decoder gave,
// show here as the counts that came back otherwise. Every row names fields
// its module's encoder writes (an encoder one count off fails each row).
#include "roads_fixture.h"

#include <random>
#include <sstream>

#include "app/main_commands.h"

namespace {

// One scaled field: its frame byte (data byte 0 is frame byte 5), its width
// and byte order, and the counts it may carry (two's complement below 0).
struct CodecLayoutField {
  const char* name;
  int at;
  int width;  // 1 to 4 bytes
  bool le;    // low byte first
  int64_t lo, hi;
};

struct CodecLayout {
  const char* name;
  const char* profile;
  uint8_t address, cmdSub;
  uint16_t number;
  std::vector<CodecLayoutField> fields;
};

constexpr bool kBe = false, kLe = true;

const std::vector<CodecLayout>& CodecLayouts() {
  static const std::vector<CodecLayout> all = {
      {"access control, structure 1",
       "access-s1-complete",
       0xAB,
       0x00,
       0,
       {{"inspection timer (s)", 19, 2, kBe, 0, 65535},
        {"inspection delay (s)", 21, 2, kBe, 0, 65535},
        {"XY impact threshold", 29, 2, kBe, 0, 65535},
        {"Z impact threshold", 31, 2, kBe, 0, 65535},
        {"horn after impact on", 33, 2, kBe, 0, 6553},
        {"horn after impact off", 35, 2, kBe, 0, 6553},
        {"Z gravity compensation", 45, 2, kBe, -32768, 32767},
        {"seat-switch turn-off delay", 47, 2, kBe, 0, 65535},
        {"seat-switch logout delay", 55, 2, kBe, 0, 65535}}},
      {"access control, structure 2",
       "bigquill-complete",
       0xAB,
       0x00,
       0,
       {{"seat-switch turn-off delay", 17, 2, kLe, 0, 65535},
        {"seat-switch logout delay", 19, 2, kLe, 0, 65535},
        {"inspection timer (s)", 21, 2, kLe, 0, 65535},
        {"inspection delay (s)", 23, 2, kLe, 0, 65535}}},
      {"shut-down for trucks, structure 1",
       "shutdown-s1-complete",
       0x84,
       0x00,
       0,
       {{"coolant sender", 13, 2, kBe, 21, 1023},
        {"transmission sender", 15, 2, kBe, 29, 1023},
        {"fuel sender", 17, 2, kBe, 8, 1023},
        {"fuel level warning", 27, 2, kBe, 0, 65535}}},
      {"CAN shut-down, structure 1",
       "shutdown-s1-can-complete",
       0x84,
       0x00,
       0,
       {{"coolant, degrees C + 50", 13, 2, kBe, -32768, 32767},
        {"transmission, degrees C + 50", 15, 2, kBe, -32768, 32767},
        {"fuel level", 17, 2, kBe, 21, 3392},
        {"fuel level warning", 27, 2, kBe, 0, 65535}}},
      {"T6 shut-down, structure 2",
       "ardo-t6-complete",
       0x84,
       0x00,
       0,
       {{"coolant, degrees C + 40", 15, 2, kLe, -5, 244},
        {"engine oil, degrees C + 40", 17, 2, kLe, -5, 244},
        {"transmission, degrees C + 40", 19, 2, kLe, -5, 244},
        {"oil pressure", 21, 2, kLe, 0, 65535},
        {"fuel", 23, 2, kLe, 0, 65535},
        {"fuel level warning", 25, 2, kLe, 0, 65535}}},
      {"T6 idle control, structure 2",
       "ardo-t6-complete",
       0x82,
       0x00,
       0,
       {{"warm-up temperature, degrees C + 40", 23, 2, kLe, 0, 244}}},
      {"particulate-filter idle control, structure 1",
       "idle-s1-dpf-complete",
       0x82,
       0x00,
       0,
       {{"regeneration needed", 37, 2, kBe, 0, 65535},
        {"regeneration reset", 39, 2, kBe, 0, 65535},
        {"regeneration on", 41, 2, kBe, 0, 65535}}},
      {"speed control extension block 5, impact",
       "ardo-t6-complete",
       0x65,
       0x00,
       5,
       {{"XY threshold", 107, 2, kLe, 0, 65535},
        {"Z threshold", 109, 2, kLe, 0, 65535},
        {"Z compensation", 111, 2, kLe, -32768, 32767},
        {"soft XY threshold", 113, 2, kLe, 0, 65535},
        {"soft Z threshold", 115, 2, kLe, 0, 65535},
        {"horn on", 119, 2, kLe, 0, 6553},
        {"horn off", 121, 2, kLe, 0, 6553}}},
      {"speed control extension block 1, chassis CAN delays",
       "ardo-t6-complete",
       0x65,
       0x00,
       1,
       {{"driver 2 delay", 79, 1, kLe, 0, 255}, {"driver 4 delay", 80, 1, kLe, 0, 255}}},
      {"throttle tune of structure 1, maintenance timer",
       "ardo-s1-settings",
       0x65,
       0x80,
       0,
       {{"service interval", 78, 3, kBe, 0, 0xFFFFFF},
        {"warning interval", 81, 2, kBe, 0, 65535},
        {"maintenance timer", 83, 4, kBe, 0, 0xFFFFFFFF}}},
      {"throttle tune of structure 2, ramp rate", "ardo-s2-settings", 0x65, 0x80, 0, {{"ramp rate", 41, 2, kLe, 1, 65535}}},
      // The joystick APPS on 10-bit counts: the rate is a slope over the
      // module's own pedal calibration (0.5 to 4.5 V), not over the shared
      // 1.0 to 4.0 V the READ leaves.
      {"throttle tune of structure 2, ramp rate over the joystick's own calibration",
       "ardo-s2-speeds",
       0x65,
       0x80,
       0,
       {{"ramp rate", 41, 2, kLe, 1, 65535}}},
      {"speed control extension block 5, joystick compensation",
       "ardo-s2-settings",
       0x65,
       0x00,
       5,
       {{"forward compensation", 95, 2, kLe, 0, 65535},
        {"forward compensation speed", 97, 2, kLe, 1, 65535},
        {"reverse compensation", 99, 2, kLe, 0, 65535},
        {"reverse compensation speed", 101, 2, kLe, 1, 65535}}},
      {"speed control extension block 6, forward and reverse speeds",
       "ardo-s2-settings",
       0x65,
       0x00,
       6,
       {{"speed 1 on", 19, 2, kLe, 33, 65535},
        {"speed 8 on", 117, 2, kLe, 33, 65535},
        {"speed 8 off", 119, 2, kLe, 33, 65535}}},
      {"zone receiver, structure 1", "receiver-s1-complete", 0xA1, 0x00, 0, {{"tamper time", 25, 4, kBe, 0, 0xFFFFFFFF}}},
      // The one-block modules hold their settings in the identification
      // reply (CmdSub 0x80), which PROGRAM writes.
      {"first-generation speedometer",
       "speedo-gen1-complete",
       0x6F,
       0x80,
       0,
       {{"wheel diameter", 9, 2, kBe, 500, 12000}, {"maximum speed", 15, 2, kBe, 0, 65470}}},
      {"first-generation shift lock", "tessarin-gen1-complete", 0x6F, 0x80, 0, {{"aux input delay", 40, 1, kLe, 0, 255}}},
      {"Gen 2 shift lock, structure 0",
       "tessarin-gen2-complete",
       0x6F,
       0x80,
       0,
       {{"Kp", 27, 2, kBe, 0, 65535}, {"aux input delay", 65, 1, kLe, 0, 255}}},
      // Telematics blocks by block address; a field at write frame byte n is
      // at byte n - 3 of the block as read (the read reply's data begin with
      // the written block's data, frame byte 8).
      {"QuillMini telematics, block 0x000",
       "quillmini-complete",
       0xBF,
       0x00,
       0x000,
       {{"XY impact threshold", 21, 2, kLe, 0, 65535},
        {"Z impact threshold", 23, 2, kLe, 0, 65535},
        {"Z compensation", 33, 2, kLe, -32768, 32767}}},
      {"BigQuill telematics, block 0x000",
       "bigquill-complete",
       0xBF,
       0x00,
       0x000,
       {{"XY impact threshold", 39, 2, kLe, 0, 65535},
        {"Z impact threshold", 41, 2, kLe, 0, 65535},
        {"Z compensation", 43, 2, kLe, -32768, 32767},
        {"soft XY threshold", 53, 2, kLe, 0, 65535},
        {"soft Z threshold", 55, 2, kLe, 0, 65535}}},
      {"QuillMini telematics, block 0x060",
       "quillmini-complete",
       0xBF,
       0x00,
       0x060,
       {{"critical coolant temperature", 15, 2, kLe, 0, 65535}, {"critical battery voltage", 23, 2, kLe, 0, 65535}}},
      {"QuillMini telematics, block 0x0C0",
       "quillmini-complete",
       0xBF,
       0x00,
       0x0C0,
       {{"monthly hour-meter trip", 41, 2, kLe, 0, 65535},
        {"monthly calendar trip", 43, 2, kLe, 0, 65535},
        {"custom 2 hour-meter trip", 65, 2, kLe, 0, 65535},
        {"custom 2 calendar trip", 67, 2, kLe, 0, 65535}}},
      {"QuillMini telematics, block 0x0C8",
       "quillmini-complete",
       0xBF,
       0x00,
       0x0C8,
       {{"monthly second hour-meter trip", 5, 2, kLe, 0, 65535}, {"custom 2 second hour-meter trip", 17, 2, kLe, 0, 65535}}},
  };
  return all;
}

void CodecPut(std::vector<uint8_t>& data, const CodecLayoutField& f, int64_t count) {
  const uint64_t v = static_cast<uint64_t>(count);
  for (int k = 0; k < f.width; ++k) {
    const int shift = 8 * (f.le ? k : f.width - 1 - k);
    data[static_cast<size_t>(f.at - 5 + k)] = static_cast<uint8_t>(v >> shift);
  }
}

int64_t CodecGet(const std::vector<uint8_t>& data, const CodecLayoutField& f) {
  uint64_t v = 0;
  for (int k = 0; k < f.width; ++k) {
    const int shift = 8 * (f.le ? k : f.width - 1 - k);
    v |= static_cast<uint64_t>(data[static_cast<size_t>(f.at - 5 + k)]) << shift;
  }
  if (f.lo < 0 && f.width == 2) return static_cast<int16_t>(v);
  return static_cast<int64_t>(v);
}

// The block as the module now answers a read of it: a telematics module
// answers with what PROGRAM wrote to the block address, which the store
// keeps apart from its seed.
std::vector<uint8_t> CodecStored(uint8_t address, uint8_t cmdSub, uint16_t number) {
  for (const SimStoredBlock& b : Sim_StoredBlocks())
    if (b.address == address && b.cmdSub == cmdSub && b.number == number) return b.data;
  return {};
}

void PrintTo(const CodecLayout& l, std::ostream* os) { *os << l.name; }

class LayoutCodec : public RoadsTest, public ::testing::WithParamInterface<CodecLayout> {};

// Images: every field at its lowest count, every field at its highest, then
// random counts.
constexpr int kCodecImages = 64;

TEST_P(LayoutCodec, ScaledFieldsWriteBackTheCountsTheyWereReadWith) {
  const CodecLayout& l = GetParam();
  std::mt19937_64 random(0x5EEDu + l.address);
  std::vector<std::string> misses;
  for (int image = 0; image < kCodecImages; ++image) {
    FreshProgram();
    Start(l.profile);
    std::vector<uint8_t> data = Sim_Block(l.address, l.cmdSub, l.number);
    std::vector<int64_t> counts;
    for (const CodecLayoutField& f : l.fields) {
      ASSERT_LE(static_cast<size_t>(f.at - 5 + f.width), data.size()) << l.name << ": " << f.name;
      const int64_t c = image == 0   ? f.lo
                        : image == 1 ? f.hi
                                     : std::uniform_int_distribution<int64_t>(f.lo, f.hi)(random);
      counts.push_back(c);
      CodecPut(data, f, c);
    }
    Sim_SetBlock(l.address, l.cmdSub, l.number, data);
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    Main_Copy(0);
    Msg_ResetRecorder();
    ASSERT_TRUE(Program_Module(RoadScreens{})) << l.name << ", image " << image << ": " << FirstText();
    ASSERT_TRUE(Msg_Recorded().empty()) << FirstText();
    const std::vector<uint8_t> now = CodecStored(l.address, l.cmdSub, l.number);
    for (const CodecLayoutField& f : l.fields)
      ASSERT_LE(static_cast<size_t>(f.at - 5 + f.width), now.size()) << l.name << ": " << f.name;
    for (size_t i = 0; i < l.fields.size(); ++i) {
      const int64_t back = CodecGet(now, l.fields[i]);
      if (back == counts[i]) continue;
      std::ostringstream s;
      s << l.fields[i].name << " (byte " << l.fields[i].at << "): " << counts[i] << " -> " << back;
      misses.push_back(s.str());
    }
  }
  std::string list;
  for (const std::string& m : misses) list += "\n  " + m;
  EXPECT_TRUE(misses.empty()) << l.name << ":" << list;
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutCodec, ::testing::ValuesIn(CodecLayouts()),
                         [](const ::testing::TestParamInfo<CodecLayout>& i) {
                           std::string n;
                           for (const char* c = i.param.name; *c; ++c)
                             n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return n;
                         });

}  // namespace
