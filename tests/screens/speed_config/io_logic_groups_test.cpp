// The I/O logic screen's captions and group refreshers, run on the open
// first variant: which input a caption names and the mask it stores, the
// zone-stop sentence, the zone boxes that follow the masks.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "screens/speed_config/io_logic.h"
#include "screens/speed_config/io_logic_groups.h"
#include "screens/speed_config/io_logic_lists.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "settings/idle_settings.h"

namespace {

// The tests open the real dialog and, from inside its script, write the global I/O record, call a
// caption function or a refresher directly, and read back the record and the controls. A caption
// function does two jobs: it returns the text and stores the mask of the input it named, so both
// results are checked together. SetUp gives four inputs the device code 1, which carries none of
// the signals looked for here.
class IoLogicGroups : public TuningTest {
 protected:
  void SetUp() override {
    TuningTest::SetUp();
    gIdleNew = IdleCtrlSettings{};
    IoLogicBlock = IoLogicRec{};
    IoLogicBlock.InputDevice = 0x01010101;
    gPfArdo_IOLogicEnabled = gPfArdo_PluggingCapable = 1;
  }
};

enum class IoCaption { Reverse, MastReverse, Forward, MastHt, LowForks };

TEST_F(IoLogicGroups, CaptionsNameTheFirstInputWithTheSignal) {
  struct Case {
    const char* name;
    int32_t enhanced;
    uint16_t flags;
    std::array<uint8_t, 7> devices;  // A..G
    // 1 to 4 in the cases: 2 takes a forward input, 3 derives forward from reverse, and 4 is CAN,
    // which without chassis CAN still names the input coded 10.
    uint8_t source;                  // forward input source
    IoCaption which;
    const char* caption;
    // One bit per input, A = 0x01 up to G = 0x40; 0x80 stands for the reverse-based forward, and 0
    // for no input found.
    uint8_t mask;
  };
  // The search runs from A to G, so with code 2 on both A and C the caption names A. Flag bit 6
  // turns the reverse caption to low forks: on the first variant code 8 on B beats code 2 on A.
  // With the enhanced feature code 8 no longer counts; code 9 on D is named, and without any 9 the
  // caption returns to the reverse input.
  const Case cases[] = {
      {"A and C reverse", 0, 1u << 4, {2, 1, 2, 1, 1, 1, 1}, 1, IoCaption::Reverse, "Speed A:  - Reverse", 0x01},
      {"mast-height reverse too", 0, 0, {1, 1, 2, 1, 1, 1, 2}, 1, IoCaption::MastReverse, "Speed C:  - Reverse", 0x04},
      {"only G mast height", 0, 0, {1, 1, 1, 1, 1, 1, 3}, 1, IoCaption::MastHt, "Speed G:  - Mast Height", 0x40},
      {"no mast height", 0, 0, {1, 1, 1, 1, 1, 1, 1}, 1, IoCaption::MastHt, "Speed ???:  - Mast Height", 0},
      {"only F forward", 0, 0, {1, 1, 1, 1, 1, 10, 1}, 2, IoCaption::Forward, "Speed F:  - Forward", 0x20},
      {"CAN forward without CAN", 0, 0, {1, 10, 1, 1, 1, 1, 1}, 4, IoCaption::Forward, "Speed B:  - Forward", 0x02},
      {"synthesized forward", 0, 0, {1, 1, 1, 1, 1, 1, 1}, 3, IoCaption::Forward, "Reverse Based Forward", 0x80},
      {"low forks, first variant", 0, 1u << 6, {2, 8, 1, 1, 1, 1, 1}, 1, IoCaption::Reverse, "Speed B:  - Low Forks",
       0x02},
      {"low forks, enhanced, no code 9", 1, 1u << 6, {1, 8, 2, 1, 1, 1, 1}, 1, IoCaption::Reverse,
       "Speed C:  - Reverse", 0x04},
      {"low forks, enhanced, code 9", 1, 1u << 6, {1, 8, 1, 9, 1, 1, 1}, 1, IoCaption::Reverse,
       "Speed D:  - Low Forks", 0x08},
      {"code 9 is low forks as well", 1, 1u << 6, {1, 1, 1, 9, 1, 1, 1}, 1, IoCaption::LowForks,
       "Speed D:  - Low Forks", 0x08},
      {"low forks on the first variant", 0, 1u << 6, {8, 1, 1, 1, 1, 1, 1}, 1, IoCaption::LowForks, " ", 0x77},
  };
  Run(IoLogic_Dialog, {[&] {
    const UiHandle dlg = UiTest_ActiveDialog();
    IoLogicRec& s = IoLogicBlock;
    for (const Case& c : cases) {
      gPfArdo_EnhancedLowForksCANReverse = c.enhanced;
      s.LogicFlags = c.flags;
      for (int i = 0; i < 7; ++i) s.SetDevice(i, c.devices[static_cast<size_t>(i)]);
      s.ForwardInputSource() = c.source;
      // A marker no caption would store: the last case expects 0x77 back, which proves that the
      // low forks caption leaves the mask untouched on the first variant.
      s.LowForksInput() = 0x77;
      std::string caption;
      uint8_t mask = 0;
      switch (c.which) {
        // The comma keeps the order: the caption call stores the mask, so the mask must be read
        // after it.
        case IoCaption::Reverse: caption = IoLogic_ReverseCaption(dlg, 2), mask = s.ReverseInput(); break;
        case IoCaption::MastReverse: caption = IoLogic_ReverseCaption(dlg, 1), mask = s.MastHtRevInput(); break;
        case IoCaption::Forward: caption = IoLogic_ForwardCaption(dlg), mask = s.ForwardInput(); break;
        case IoCaption::MastHt: caption = IoLogic_MastHtCaption(dlg), mask = s.MastHtInput(); break;
        case IoCaption::LowForks: caption = IoLogic_LowForksCaption(dlg), mask = s.LowForksInput(); break;
      }
      EXPECT_EQ(caption, c.caption) << c.name;
      EXPECT_EQ(mask, c.mask) << c.name;
    }
    UiTest_Key(UiKey_Escape);
  }});
}

// One zone-stop input at a time, its sentence; the zone boxes follow the
// masks (the mast-height reverse box the reverse input's).
TEST_F(IoLogicGroups, ZoneStopSentenceAndZoneBoxes) {
  gPfArdo_0SpeedCapableAppsIdle = 1;
  Run(IoLogic_Dialog, {[] {
    const UiHandle dlg = UiTest_ActiveDialog();
    IoLogicRec& s = IoLogicBlock;
    s.LogicFlags = 1u << 0;
    s.ZoneStopSelect() = 0x0F;
    s.ZoneStopInvert() = 0x04;
    // Selecting 4 narrows the 0x0F selection to input C alone. The invert mask 0x04 has C's bit
    // set, which puts the NOT into the sentence.
    IoLogic_RefreshZoneStop(dlg, 4);
    EXPECT_EQ(Ui_GetText(dlg, IDC_IOL_ZoneStopText), "ZoneStop Triggered AND NOT Speed C ");
    EXPECT_EQ(s.ZoneStopSelect(), 0x04);
    EXPECT_TRUE(Ui_GetCheck(dlg, IDC_IOL_ZoneStopC) && !Ui_GetCheck(dlg, IDC_IOL_ZoneStopA));
    // The invert mask still holds only C's bit, so A's sentence has no NOT.
    IoLogic_RefreshZoneStop(dlg, 1);
    EXPECT_EQ(Ui_GetText(dlg, IDC_IOL_ZoneStopText), "ZoneStop Triggered AND Speed A ");
    // Flag bit 0 switches the zone stop; with it clear the selection no longer matters and the
    // boxes are greyed.
    s.LogicFlags = 0;
    IoLogic_RefreshZoneStop(dlg, 1);
    EXPECT_EQ(Ui_GetText(dlg, IDC_IOL_ZoneStopText), "ZoneStop I/O Logic OFF ");
    EXPECT_FALSE(Ui_IsEnabled(dlg, IDC_IOL_ZoneStopA));
    EXPECT_FALSE(Ui_IsEnabled(dlg, IDC_IOL_ZoneStopInvD));
    // Reverse input B, no mast-height reverse input: both boxes show.
    s.LogicFlags = (1u << 2) | (1u << 3) | (1u << 4);
    s.SetDevice(1, 2);
    // Zone 9 is displayed as "Zero", while 3 is displayed as its number.
    s.MastHtRevZoneNo() = 9;
    s.ReverseZoneNo() = 3;
    // No input carries code 3, so the mast-height box shows "NONE" and is greyed although a zone
    // is stored.
    s.MastHtZoneNo() = 5;
    // The caption call has to come before the checks: it stores the reverse mask for input B,
    // which the zone boxes follow.
    Ui_SetText(dlg, IDC_IOL_ReverseCaption, IoLogic_ReverseCaption(dlg, 2));
    EXPECT_EQ(Ui_GetText(dlg, IDC_IOL_MastRevZone), "Zero");
    EXPECT_EQ(Ui_GetText(dlg, IDC_IOL_ReverseZone), "3");
    EXPECT_EQ(Ui_GetText(dlg, IDC_IOL_MastHtZone), "NONE");
    EXPECT_TRUE(Ui_IsEnabled(dlg, IDC_IOL_MastRevZone));
    EXPECT_FALSE(Ui_IsEnabled(dlg, IDC_IOL_MastHtZone));
    UiTest_Key(UiKey_Escape);
  }});
}

}  // namespace
