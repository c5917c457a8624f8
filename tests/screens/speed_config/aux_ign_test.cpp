// "Aux Ignition Switch": the device-code snapshot, the sources an input or
// the module takes away, the normalising of a stored record, what each
// choice stores, the tach switch, and a choice that survives PROGRAM.
#include "settings/image_frame.h"
#include "screens/speed_config/aux_ign.h"
#include "screens/speed_config/option_dialog_fixture.h"
#include "settings/speed_ext_blocks.h"

namespace {

constexpr int kAuxOn = 0x1A02, kAuxList = 0x1A04, kAuxUsePin = 0x1A05, kAuxUseCan = 0x1A06;
constexpr int kAuxAppsIdle = 0x1A07, kAuxTach = 0x1A08, kAuxExit = 0x1A0B;

class AuxIgnDialog : public OptionDialogTest {
 protected:
  void SetUp() override {
    OptionDialogTest::SetUp();
    gArdo_Xds2AuxIGNSettings = {};
    IoLogicBlock = IoLogicRec{};
  }
  static void Devices(std::initializer_list<uint8_t> codes) {
    int i = 0;
    for (uint8_t c : codes) IoLogicBlock.SetDevice(i++, c);
  }
  static int Shown() { return Ui_ListSelected(Ui_ActiveDialog(), kAuxList) + 1; }
  static std::string Entry(int n) { return Ui_ListText(Ui_ActiveDialog(), kAuxList, n - 1); }
};

TEST_F(AuxIgnDialog, OpeningTakesTheDeviceSnapshotAndMarksWhatCannotCarryTheSignal) {
  // A carries aux ignition, B another function, C unassigned, D a speed
  // input, E aux ignition too, F another function.
  Devices({13, 5, 0, 1, 13, 7});
  gAuxIgnSavedDevice[0] = 0;  // the slot of a code-13 input keeps what it held (0 becomes 1)
  gAuxIgnSavedDevice[4] = 9;
  gAuxIgnPin = 2;
  gAuxIgnSourceSaved = 2;
  gAuxIgnLastPin = 2;
  gPfArdo_AuxTachSignalENGOff = 1;  // but no CAN source
  gAuxTachEngOff = 1;
  RunOver(AuxIgn_Screen, {[] {
            EXPECT_EQ(Entry(2), "Aux IGN Signal on Input A");
            EXPECT_EQ(Entry(3), "Aux IGN Signal - Input B - N/A");
            EXPECT_EQ(Entry(4), "Aux IGN Signal on Input C");
            EXPECT_EQ(Entry(5), "Aux IGN Signal on Input D");
            EXPECT_EQ(Entry(6), "Aux IGN Signal - Input E - N/A");
            EXPECT_EQ(Entry(8), "Aux IGN Signal - CAN Bus - N/A");
            EXPECT_EQ(Shown(), 2);
            EXPECT_FALSE(UiTest_Enabled(kAuxTach));
            EXPECT_FALSE(UiTest_Checked(kAuxTach));
            for (int id : {kAuxOn, kAuxUsePin, kAuxUseCan}) EXPECT_FALSE(UiTest_Enabled(id));
            UiTest_Key(UiKey_Escape);
          }});
  EXPECT_EQ(gAuxIgnPrevPin, 6);  // the last input holding the code: E
  const uint8_t saved[6] = {1, 5, 1, 1, 9, 7};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(gAuxIgnSavedDevice[i], saved[i]) << "input " << i;
  EXPECT_EQ(int32_t{gAuxTachEngOff}, 0);  // forced off without a CAN source
  EXPECT_EQ(IoLogicBlock.Device(0), 13);  // the dialog moves no code itself
}

TEST_F(AuxIgnDialog, AStoredRecordIsBroughtIntoRangeWhenTheDialogOpens) {
  struct Case {
    const char* what;
    uint8_t choice;
    int32_t last, lastPin;
    uint8_t mask;
    int shown;
    uint8_t choiceAfter;
    int32_t lastAfter, lastPinAfter;
    uint8_t maskAfter;
  };
  const Case cases[] = {
      {"a cleared record", 0, 0, 0, 0x00, 1, 1, 8, 2, 0x01},
      {"no source, last 0", 1, 0, 3, 0x04, 1, 1, 8, 3, 0x04},
      {"a source, last 0", 4, 0, 4, 0x04, 4, 4, 1, 4, 0x04},
      {"a choice above 8", 200, 8, 2, 0x80, 8, 8, 8, 2, 0x80},
      {"the stored input is taken", 3, 5, 3, 0x02, 5, 5, 5, 3, 0x02},  // B carries another function
      {"a last pin out of range", 5, 5, 7, 0x08, 5, 5, 5, 2, 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Devices({1, 5, 1, 1});
    gPfArdo_T6Truck = 1;
    gArdo_Xds2AuxIGNSettings = {};
    gAuxIgnPin = c.choice;
    gAuxIgnSourceSaved = c.last;
    gAuxIgnLastPin = c.lastPin;
    gAuxIgnInputMask = c.mask;
    RunOver(AuxIgn_Screen, {[&c] {
              EXPECT_EQ(Shown(), c.shown);
              UiTest_Key(UiKey_Escape);
            }});
    EXPECT_EQ(gAuxIgnPin, c.choiceAfter);
    EXPECT_EQ(int32_t{gAuxIgnSourceSaved}, c.lastAfter);
    EXPECT_EQ(int32_t{gAuxIgnLastPin}, c.lastPinAfter);
    EXPECT_EQ(gAuxIgnInputMask, c.maskAfter);
  }
}

TEST_F(AuxIgnDialog, EachChoiceStoresItsSourceAndAnUnavailableOneSnapsBack) {
  Devices({1, 5, 1, 1});  // B is taken
  gPfArdo_ChassisCANOnCAN2Periph = 1;
  gPfArdo_AuxTachSignalENGOff = 1;
  gAuxIgnPin = 4;  // input C
  gAuxIgnSourceSaved = 4;
  gAuxIgnLastPin = 4;
  gAuxIgnInputMask = 0x04;
  struct Step {
    const char* what;
    int choose;           // 1-based entry, 0: a click on "Apps Idle on IGN Off"
    int shown;
    uint8_t mask, pin;
    int32_t on, usePin, useCan, lastPin, appsIdle;
  };
  const Step steps[] = {
      {"Apps Idle off", 0, 4, 0x04, 4, 0, 0, 0, 4, 0},
      {"input B is taken: back to C, applied again", 3, 4, 0x04, 4, 1, 1, 0, 4, 1},
      {"Apps Idle off again", 0, 4, 0x04, 4, 1, 1, 0, 4, 0},
      {"the same entry again changes nothing", 4, 4, 0x04, 4, 1, 1, 0, 4, 0},
      {"no aux ignition keeps the mask and Apps Idle", 1, 1, 0x04, 1, 0, 0, 0, 4, 0},
      {"the CAN bus", 8, 8, 0x80, 8, 1, 0, 1, 4, 1},
      {"input F never: back to the CAN bus", 7, 8, 0x80, 8, 1, 0, 1, 4, 1},
      {"input D", 5, 5, 0x08, 5, 1, 1, 0, 5, 1},
  };
  std::vector<std::function<void()>> script;
  for (const Step& s : steps) {
    script.push_back([&s] {
      if (s.choose == 0)
        UiTest_Click(kAuxAppsIdle);
      else
        UiTest_ChooseCombo(kAuxList, s.choose - 1);
    });
    script.push_back([&s] {
      SCOPED_TRACE(s.what);
      EXPECT_EQ(Shown(), s.shown);
      EXPECT_EQ(gAuxIgnInputMask, s.mask);
      EXPECT_EQ(gAuxIgnPin, s.pin);
      EXPECT_EQ(int32_t{gAuxIgnSourceSaved}, s.pin);
      EXPECT_EQ(int32_t{gAuxIgnLastPin}, s.lastPin);
      EXPECT_EQ(int32_t{gAuxIgnOn}, s.on);
      EXPECT_EQ(int32_t{gAuxIgnFromInput}, s.usePin);
      EXPECT_EQ(int32_t{gAuxIgnFromCan}, s.useCan);
      EXPECT_EQ(gArdo_Xds2IGNOrAuxIGNINOffAppsIdleTurnedOn, s.appsIdle);
      EXPECT_EQ(UiTest_Checked(kAuxOn), s.on != 0);
      EXPECT_EQ(UiTest_Checked(kAuxUsePin), s.usePin != 0);
      EXPECT_EQ(UiTest_Checked(kAuxUseCan), s.useCan != 0);
      EXPECT_EQ(UiTest_Checked(kAuxAppsIdle), s.appsIdle != 0);
    });
  }
  script.push_back([] { UiTest_Click(kAuxTach); });
  script.push_back([] { UiTest_Click(kAuxExit); });
  gArdo_Xds2IGNOrAuxIGNINOffAppsIdleTurnedOn = 1;
  RunOver(AuxIgn_Screen, script);
  EXPECT_EQ(int32_t{gAuxTachEngOff}, 1);
}

// The tach flag travels in bit 7 of the block-2 frame's choice byte; the
// record keeps the bare choice, so the next opening still shows the input.
TEST_F(AuxIgnDialog, AfterProgrammingWithTheTachAnInputChoiceOpensAgain) {
  Devices({1, 1, 1, 1});
  gPfArdo_T6Truck = 1;
  gPfArdo_IOLogicEnabled = 1;  // the I/O logic screens, which open the dialog
  gPfArdo_AuxTachSignalENGOff = 1;
  RunOver(AuxIgn_Screen, {[] { UiTest_ChooseCombo(kAuxList, 2); },  // input B
                          [] { UiTest_Click(kAuxTach); }, [] { UiTest_Click(kAuxExit); }});
  LinkBuf image{};
  ASSERT_EQ(Chk_ArdoSpeedRamps_ExtDs2(image, 2), 1);
  EXPECT_EQ(image[109], 0x02);
  EXPECT_EQ(image[110], 0x83);
  EXPECT_EQ(gAuxIgnPin, 3);
  RunOver(AuxIgn_Screen, {[] {
            EXPECT_EQ(Shown(), 3);
            EXPECT_TRUE(UiTest_Checked(kAuxTach));
            UiTest_Key(UiKey_Escape);
          }});
  EXPECT_EQ(gAuxIgnPin, 3);
}

}  // namespace
