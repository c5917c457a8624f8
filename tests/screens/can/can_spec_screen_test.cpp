// The CAN parameter view and edit screen: opening editable or read-only,
// entries with their limits, the FNR modes, the group rule, and its
// commands: Capture Hz, Load Changes and the add-vehicle command.
#include <fstream>
#include <sstream>

#include "can_spec_fixture.h"
#include "foundation/text_codecs.h"
#include "app/main_commands.h"
#include "settings/files/ardo_section.h"

namespace {

// ---- Opening ----

TEST_F(CanSpecTest, OpensEditableWithTheNewSettings) {
  // The records are filled before the screen opens because opening copies them into the screen's
  // work blocks. Several members carry names from another use of the record, so the expectations
  // below show which field of the screen a member feeds.
  gArdoNew.ArdoChassisCanRec.CanId = 0x18FEF100;
  gArdoNew.ArdoChassisCanRec.BitRate = 250;
  gArdoNew.ArdoChassisCanRec.SamplePointPct = 87;
  gArdoNew.ArdoChassisCanRec.A1ByteLength = 2;
  // The byte length and the bit length share one field on the screen, with the bit length in
  // brackets: 2 and 9 show as "2, [9]".
  gArdoNew.ArdoChassisCanRec.A2ByteLength = 9;  // the bit length at offset 48
  gArdoNew.ArdoChassisCanRec.SpeedScale = 64;
  gArdoNew.ArdoChassisCanRec.AppsMin = 32767;  // offset 56: the maximum raw value
  gArdoNew.ArdoCanAppsRec.CanId = 0x1A2;
  gArdoNew.ArdoCanAppsRec.ScaleFactor = 16.38L;
  gArdoNew.GearCanRec.CanId = 0x0CF00400;
  // The top speed is a pair: the frequency as a plain number of Hz, and the speed in mph times
  // 256. 25 * 256 = 6400 therefore shows as "25.00".
  gSpeedConvDiv = 625;
  gSpeedConvMul = 25 * 256;
  // The steps are queued first, since CanSpec_View_Screen returns after one of them has closed the
  // screen. A step queued after the call would come too late for it.
  UiTest_Then([] {
    UiTest_Shot("editable");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_SpdCanId), "0x18FEF100");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_SecBaud), "250");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_SecSamplePt), "87");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_SpdByteLen), "2, [9]");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_SpdMaxRaw), "32,767");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_SpdMinRaw), "0");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_AppsCanId), "0x000001A2");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_AppsScale), "16.38");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_FnrCanId), "0x0CF00400");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_MaxSpdHz), "625");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_MaxSpdMph), "25.00");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_Descr), "Electric three-wheel truck");
    EXPECT_TRUE(UiTest_Enabled(IDC_CANSPEC_SpdScale));
    EXPECT_FALSE(UiTest_Enabled(IDC_CANSPEC_AppsCanId)) << "APPS group without CAN-based APPS";
    EXPECT_TRUE(UiTest_Enabled(IDC_CANSPEC_LoadChanges));
    EXPECT_EQ(gHotKeyScreenOpen1, 1);
    // Typing replaces the whole text, the bracketed bit length included, and the field keeps what
    // was typed until it is refreshed.
    UiTest_Type(IDC_CANSPEC_SpdByteLen, "1");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_SpdByteLen), "1") << "the bit length returns at the next refresh";
  });
  UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
  CanSpec_View_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty());
  EXPECT_EQ(gHotKeyScreenOpen1, 0);
  // An entry goes into the work block as soon as it is made. The new settings still hold 2
  // afterwards, because moving the block into them is the job of Load Changes and not of Exit.
  EXPECT_EQ(CanBytes_Get(gCanSpecBlock.data(), kSig_ByteLen, 4), 1u);
  EXPECT_EQ(gArdoNew.ArdoChassisCanRec.A1ByteLength, 2u) << "Exit loads nothing";
}

// Opens the screen once for each kind of module that may not be edited and closes it with Escape.
// It checks that the fields are disabled and blank, and that the work block was not filled from
// the settings.
TEST_F(CanSpecTest, ReadOnlyModulesOpenWithEveryFieldDisabledAndEmpty) {
  struct Case {
    const char* what;
    int32_t plugging, truck, t6;
  };
  // Either truck flag makes the screen read-only even when the module is plugging-capable, and so
  // does a module that is not plugging-capable and is no truck. One row stands for each of these
  // conditions.
  const Case cases[] = {{"T6 truck", 1, 0, 1}, {"truck", 1, 1, 0}, {"not plugging-capable", 0, 0, 0}};
  for (const Case& c : cases) {
    gPfArdo_PluggingCapable = c.plugging;
    gPfArdo_Truck = c.truck;
    gPfArdo_T6Truck = c.t6;
    // A CAN id other than 0 in the settings gives the copy something to move. If opening filled
    // the work block here, the comparison with an empty block after the screen closes would fail.
    gArdoNew.ArdoChassisCanRec.CanId = 0x123;
    UiTest_Then([&c] {
      if (c.t6) UiTest_Shot("read-only");
      for (int id : {IDC_CANSPEC_SpdCanId, IDC_CANSPEC_SecBaud, IDC_CANSPEC_Fwd1, IDC_CANSPEC_SteerScale,
                     IDC_CANSPEC_BitVal1, IDC_CANSPEC_MaxSpdHz, IDC_CANSPEC_Descr, IDC_CANSPEC_Brand,
                     IDC_CANSPEC_HasSecondary, IDC_CANSPEC_Primary, IDC_CANSPEC_SpdOn, IDC_CANSPEC_LoadChanges}) {
        EXPECT_FALSE(UiTest_Enabled(id)) << c.what << " " << id;
        // The button and the tick boxes carry a caption as their text, so they are checked for
        // being disabled but not for being blank.
        if (id != IDC_CANSPEC_LoadChanges && id != IDC_CANSPEC_Primary && id != IDC_CANSPEC_HasSecondary &&
            id != IDC_CANSPEC_SpdOn) {
          EXPECT_EQ(UiTest_Text(id), "") << c.what << " " << id;
        }
      }
      // Viewing live parameters and capturing a frequency stay available on a read-only screen, so
      // disabling the entry fields must leave these two buttons alone.
      EXPECT_TRUE(UiTest_Enabled(IDC_CANSPEC_LiveParams)) << c.what;
      EXPECT_TRUE(UiTest_Enabled(IDC_CANSPEC_CaptureHz)) << c.what;
    });
    UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    CanSpec_View_Screen(0);
    EXPECT_EQ(gCanSpecBlock, CanSignalSpecBytes{}) << c.what << ": nothing copied";
  }
  EXPECT_TRUE(UiTest_Failures().empty());
}

// ---- Entries ----

TEST_F(CanSpecTest, EntriesAreReadClippedAndShownInTheirFormats) {
  struct Case {
    int id;
    const char* typed;
    const char* shown;
  };
  // The table is static so that the step below can use it without a capture. A comma is read by
  // field: "2,000" is two thousand for the scale, while "3,5" ends at 3 for the start byte. Ids
  // are hexadecimal with or without 0x, and a leading blank makes the id 0. The bit rate and
  // sample point move to a permitted value, 251 to 300 and 80 to 81.
  static const Case cases[] = {
      {IDC_CANSPEC_SpdCanId, "1A", "0x0000001A"},   {IDC_CANSPEC_SpdCanId, "0x1A", "0x0000001A"},
      {IDC_CANSPEC_SpdCanId, "1a", "0x0000001A"},   {IDC_CANSPEC_SpdCanId, "12", "0x00000012"},
      {IDC_CANSPEC_SpdCanId, " 12", "0x00000000"},  {IDC_CANSPEC_SteerCanId, "xyz", "0x00000000"},
      {IDC_CANSPEC_SpdStart1, "3,5", "3"},          {IDC_CANSPEC_SpdStart1, "12", "7"},
      {IDC_CANSPEC_SpdStart1, "-2", "0"},           {IDC_CANSPEC_SpdScale, "2,000", "2,000"},
      {IDC_CANSPEC_SpdScale, "99999", "32,767"},    {IDC_CANSPEC_SpdScale, "0", "1"},
      {IDC_CANSPEC_SecBaud, "251", "300"},          {IDC_CANSPEC_SecBaud, "1,000,000", "1,000"},
      {IDC_CANSPEC_SecSamplePt, "80", "81"},        {IDC_CANSPEC_MaxSpdMph, "12.5", "12.50"},
      {IDC_CANSPEC_MaxSpdMph, "300", "255.99"},     {IDC_CANSPEC_MaxSpdHz, "70000", "65,535"},
      {IDC_CANSPEC_MaxSpdHz, "-5", "0"},            {IDC_CANSPEC_SteerOffset, "-40,000", "-32,767"},
      {IDC_CANSPEC_BitVal1, "-3", "0"},             {IDC_CANSPEC_SpdMaxMph, "1,000", "255"},
  };
  // The rows run in order on one open screen, so a field with several rows ends with the value of
  // its last one. The checks after the screen closes depend on that order.
  UiTest_Then([] {
    for (const Case& c : cases) {
      UiTest_Type(c.id, c.typed);
      EXPECT_EQ(UiTest_Text(c.id), c.shown) << c.id << " <- '" << c.typed << "'";
    }
  });
  UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
  CanSpec_View_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty());
  EXPECT_EQ(gSpeedConvDivWork, 0) << "the last entry";
  // The limit of 255.99 mph keeps the product within 16 bits: 255.99 * 256 = 65533.44, rounded to
  // 65533, whereas 256 mph would give 65536.
  EXPECT_EQ(gSpeedConvMulWork, Real_RoundEven(255.99L * 256));
  // The top speed typed among the speed fields is kept in the FNR block, not in the speed block,
  // and its limit is 255.
  EXPECT_EQ(CanBytes_Get(gCanFnrBlock.data(), kFnr_MaxSpeedMph, 2), 255u);
  // The offset is a signed 16-bit value, but the bytes are read as an unsigned number. Without the
  // cast, -32767 would come back as 32769.
  EXPECT_EQ(static_cast<int16_t>(CanBytes_Get(gCanParamWork[kCanParamSteer].data(), kPar_Offset, 2)), -32767);
}

TEST_F(CanSpecTest, TopSpeedInMphIsStoredTimes256) {
  // The fraction has to survive the scaling: 12.5 * 256 = 3200, while dropping the half first
  // would give 12 * 256 = 3072.
  UiTest_Then([] { UiTest_Type(IDC_CANSPEC_MaxSpdMph, "12.5"); });
  UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
  CanSpec_View_Screen(0);
  EXPECT_EQ(gSpeedConvMulWork, 3200);
}

TEST_F(CanSpecTest, FnrModesSwitchFieldsAndLabels) {
  // The record starts in bit mode with a neutral signal. In this mode the FNR fields show bit
  // numbers, and without the bits flag the same fields show byte values.
  gArdoNew.GearCanRec.Flags = kFnrFlag_Bits | kFnrFlag_Neutral;
  gArdoNew.GearCanRec.Apps1ForwardBit = 4;  // Fwd1Bit at offset 10
  gArdoNew.GearCanRec.Apps2ForwardBit = 5;  // Fwd2Bit
  gArdoNew.GearCanRec.NeutralBit = 6;
  // Whether FNR comes over CAN is decided by bit 5 of the I/O logic flags and not by the record.
  // That is why the box is ticked at opening although the record's own flags lack kFnrFlag_On.
  IoLogicBlock.LogicFlags = 1u << 5;  // FNR over CAN
  UiTest_Then([] {
    EXPECT_TRUE(UiTest_Checked(IDC_CANSPEC_FnrOn));
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_Fwd1Label), "Forward 1 bit No");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_Fwd1), "4");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_FnrNeutral), "6");
    EXPECT_TRUE(UiTest_Checked(IDC_CANSPEC_FnrNeutralOn));
    // The limit of the field depends on the mode. As a bit number 9 is cut to 7, while in value
    // mode further down the same field accepts 126 and cuts 300 to 255.
    UiTest_Type(IDC_CANSPEC_Fwd1, "9");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_Fwd1), "7") << "a bit number";
    UiTest_Click(IDC_CANSPEC_FnrOn);
    EXPECT_TRUE(UiTest_Checked(IDC_CANSPEC_FnrOn)) << "follows the I/O logic only";
    // Leaving bit mode swaps the labels and shows the value bytes in place of the bit numbers. No
    // values were set, so the fields show a single blank, not 0, and the neutral box shows
    // unticked.
    UiTest_Click(IDC_CANSPEC_FnrBits);  // to value mode
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_Fwd1Label), "Forward 1 Value");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_Rev2Label), "Reverse 2 Value");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_FnrNeutralOn), "Neutral Value: ");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_Fwd2), " ");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_FnrNeutral), " ");
    EXPECT_FALSE(UiTest_Checked(IDC_CANSPEC_FnrNeutralOn));
    UiTest_Type(IDC_CANSPEC_Fwd1, "126");
    UiTest_Type(IDC_CANSPEC_Rev1, "300");
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_Fwd1), "126") << "a value is 8 bits wide";
    EXPECT_EQ(UiTest_Text(IDC_CANSPEC_Rev1), "255");
  });
  UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
  CanSpec_View_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty());
  // Bit numbers and values have separate places in the block, so changing the mode loses neither.
  // Fwd1 holds 126 as its value and still 7 as its bit, the 9 typed earlier after its limit.
  EXPECT_EQ(gCanFnrBlock[kFnr_Fwd1Value], 126);
  EXPECT_EQ(gCanFnrBlock[kFnr_Rev1Value], 255);
  EXPECT_EQ(gCanFnrBlock[kFnr_Fwd1Bit], 7) << "the bit numbers stay";
  EXPECT_EQ(gCanFnrBlock[kFnr_Fwd2Bit], 5);
  // Three things meet in the flags: On was added from the I/O logic, Bits went with the change to
  // value mode, and Neutral stayed although its box was shown unticked for want of a value.
  EXPECT_EQ(CanBytes_Get(gCanFnrBlock.data(), kFnr_Flags, 2), kFnrFlag_On | kFnrFlag_Neutral);
}

TEST_F(CanSpecTest, GroupRuleFollowsTheSecondaryBusAndTheChosenBus) {
  // The second bus needs both the module's feature flag and the record's own flag. ChassisCanOn is
  // what ticks the box for the secondary bus being on.
  gPfArdo_DualChassisCANBusses = 1;
  gArdoNew.ArdoChassisCanRec.SecondChassisBus = 1;
  gArdoNew.ArdoChassisCanRec.ChassisCanOn = 1;
  UiTest_Then([] {
    EXPECT_TRUE(UiTest_Checked(IDC_CANSPEC_HasSecondary));
    EXPECT_TRUE(UiTest_Checked(IDC_CANSPEC_SecondaryOn));
    // With a second bus present, the fields are split by bus and the primary one is chosen at
    // opening. The APPS id is therefore open for entry, while the speed fields wait until the
    // secondary bus is chosen.
    EXPECT_TRUE(UiTest_Enabled(IDC_CANSPEC_PriBaud));
    EXPECT_TRUE(UiTest_Enabled(IDC_CANSPEC_AppsCanId));
    EXPECT_FALSE(UiTest_Enabled(IDC_CANSPEC_SpdCanId));
    // Choosing the other bus exchanges the two groups: bit rate, APPS and FNR close, and speed,
    // steering and bit values open. A few fields stand for each group, and going back to the
    // primary bus reverses it.
    UiTest_Click(IDC_CANSPEC_Secondary);
    for (int id : {IDC_CANSPEC_PriBaud, IDC_CANSPEC_AppsCanId, IDC_CANSPEC_Fwd1, IDC_CANSPEC_FnrBits})
      EXPECT_FALSE(UiTest_Enabled(id)) << id;
    for (int id : {IDC_CANSPEC_SpdCanId, IDC_CANSPEC_SteerScale, IDC_CANSPEC_BitVal2, IDC_CANSPEC_StandUp})
      EXPECT_TRUE(UiTest_Enabled(id)) << id;
    UiTest_Click(IDC_CANSPEC_Primary);
    EXPECT_TRUE(UiTest_Enabled(IDC_CANSPEC_Fwd1));
    EXPECT_FALSE(UiTest_Enabled(IDC_CANSPEC_SteerScale));
    // With a secondary bus the primary fields describe the pedal's bus.
    UiTest_Type(IDC_CANSPEC_PriBaud, "500");
    // The primary bit rate is typed before this click, while its field is still open for entry.
    // Unticking the second bus also clears and disables the box that turns it on, since that box
    // has no meaning without the bus.
    UiTest_Click(IDC_CANSPEC_HasSecondary);  // untick: no second bus
    EXPECT_FALSE(UiTest_Enabled(IDC_CANSPEC_SecondaryOn));
    EXPECT_FALSE(UiTest_Checked(IDC_CANSPEC_SecondaryOn));
  });
  UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
  CanSpec_View_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty());
  // The primary bit rate belongs to the APPS work copy and not to the speed block. It outlasts the
  // later removal of the second bus, which clears just the flag checked next.
  EXPECT_EQ(CanBytes_Get(gCanAppsSpecWork.data(), kSig_BaudKbd, 2), 500u);
  EXPECT_EQ(CanBytes_Get(gCanSpecBlock.data(), kSig_HasSecondaryBus, 4), 0u);
}

TEST_F(CanSpecTest, WithoutTheDualBusFeatureBothBusBoxesAreOff) {
  // The record asks for the same two things as in the test before, but the dual-bus feature is not
  // set here. Both boxes must then be off and disabled, whatever the record holds.
  gArdoNew.ArdoChassisCanRec.SecondChassisBus = 1;
  gArdoNew.ArdoChassisCanRec.ChassisCanOn = 1;
  UiTest_Then([] {
    EXPECT_FALSE(UiTest_Checked(IDC_CANSPEC_HasSecondary));
    EXPECT_FALSE(UiTest_Enabled(IDC_CANSPEC_HasSecondary));
    EXPECT_FALSE(UiTest_Checked(IDC_CANSPEC_SecondaryOn));
    EXPECT_FALSE(UiTest_Enabled(IDC_CANSPEC_SecondaryOn));
  });
  UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
  CanSpec_View_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty());
}

TEST_F(CanSpecTest, ShownOnlyBoxesKeepTheRecordAndTheBrandListNamesTheMaker) {
  gPfArdo_CANBasedApps = 1;
  // These boxes display a state that is owned elsewhere: the signed flag by the APPS record, the
  // speed switch by gCanSpdOn. The clicks below must leave both ticked.
  gArdoNew.ArdoCanAppsRec.SignedValues = 1;
  gCanSpdOn = 1;
  UiTest_Then([] {
    UiTest_Click(IDC_CANSPEC_AppsSigned);
    EXPECT_TRUE(UiTest_Checked(IDC_CANSPEC_AppsSigned));
    UiTest_Click(IDC_CANSPEC_SpdOn);
    EXPECT_TRUE(UiTest_Checked(IDC_CANSPEC_SpdOn));
    // Choosing a brand from the list also sets the maker's name at once, without Load Changes.
    UiTest_ChooseCombo(IDC_CANSPEC_Brand, 0);
  });
  UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
  CanSpec_View_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty());
  EXPECT_EQ(gCanSpdOn, 1);
  EXPECT_EQ(gChassisCanMakerName, "Hyster");
  // The switch is a global that outlives the test, so it is cleared for the tests that follow.
  gCanSpdOn = 0;
}

// ---- Capture Hz ----

TEST_F(CanSpecTest, CaptureHzTakesTheTopSpeedPeriod) {
  // The simulated module reports a period, and the screen turns it into Hz. The wide-band flag
  // multiplies the result by four for the same period.
  struct Case {
    uint16_t period;
    int32_t wideBand;
    const char* shown;
  };
  // The frequency is 62,500 / period, or 250,000 / period in wide band: 625 gives 100 or 400. A
  // period of 20 counts as 30, so 62,500 / 30 shows as 2,083 and 250,000 / 30 as 8,333. A period
  // of 0 ends at the low end, 1 or 4, and is not divided by.
  const Case cases[] = {{625, 0, "100"}, {625, 1, "400"}, {0, 0, "1"},    {0, 1, "4"},
                        {20, 0, "2,083"}, {20, 1, "8,333"}, {62500, 0, "1"}};
  Start("ardo-s1-etc");
  for (const Case& c : cases) {
    SimLiveSample s;
    s.period = c.period;
    // The sample must be in place before the click, because the capture asks the simulated module
    // for it at that moment.
    Sim_SetLiveSample(0x65, s);
    gXds1WideBandSpeedSensorONEnabled = c.wideBand;
    UiTest_Then([&c] {
      UiTest_Click(IDC_CANSPEC_CaptureHz);
      EXPECT_EQ(UiTest_Text(IDC_CANSPEC_MaxSpdHz), c.shown) << c.period << " wide " << c.wideBand;
    });
    UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
    CanSpec_View_Screen(0);
  }
  gXds1WideBandSpeedSensorONEnabled = 0;
  EXPECT_TRUE(UiTest_Failures().empty());
  // A capture that succeeds reports nothing; the new number in the field is the whole answer.
  EXPECT_EQ(Texts(), "");
}

TEST_F(CanSpecTest, CaptureHzLeavesTheFieldWithoutACaptureOrAReply) {
  // A length of 0 would be a possible sample, so -1 stands for no sample set. Rows that leave the
  // last member out get that default.
  struct Case {
    const char* what;
    const char* profile;
    SimFaultKind fault;
    int exchange;  // 0: no fault
    bool message;
    int dataBytes = -1;  // an accepted live sample of this many data bytes
  };
  // Exchanges of a capture: module id, identification block, live sample.
  const Case cases[] = {
      {"not a Gen 2 module", "tessarin-gen1", SimFault_Silence, 0, false},
      {"no pedal capture", "ardo-s1-settings", SimFault_Silence, 0, false},
      {"silent module id", "ardo-s1-etc", SimFault_Silence, 1, true},
      {"silent live sample", "ardo-s1-etc", SimFault_Silence, 3, true},
      {"short live sample", "ardo-s1-etc", SimFault_ShortReply, 3, true},  // the link tells it
      {"accepted sample of 5 data bytes", "ardo-s1-etc", SimFault_Silence, 0, true, 5},
  };
  for (const Case& c : cases) {
    Start(c.profile);
    // The flag also keeps the screen editable. Without it the field would open blank, and there
    // would be no number for a failed capture to preserve.
    gPfArdo_PluggingCapable = 1;  // the last capture identified another module
    // 321 is a marker: whatever a failed capture wrote into the field would replace it.
    gSpeedConvDiv = 321;
    if (c.exchange != 0) Sim_InjectFault(c.fault, c.exchange, 3);
    // This reply passes the link's own checks and is still too short for a live sample. The
    // capture itself has to look at the number of data bytes, unlike the short reply in the row
    // before, which the link reports.
    if (c.dataBytes >= 0) Sim_SetBlock(0x65, 0x41, 1, std::vector<uint8_t>(static_cast<size_t>(c.dataBytes), 0));
    UiTest_Then([&c] {
      UiTest_Click(IDC_CANSPEC_CaptureHz);
      EXPECT_EQ(UiTest_Text(IDC_CANSPEC_MaxSpdHz), "321") << c.what;
    });
    UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
    CanSpec_View_Screen(0);
    // A module that does not support the capture leaves the field alone without a message, while a
    // capture that was started and failed must tell the user.
    EXPECT_EQ(!Msg_Recorded().empty(), c.message) << c.what << ": " << Texts();
    Sim_Stop();
  }
  EXPECT_TRUE(UiTest_Failures().empty());
}

// ---- Load Changes ----

TEST_F(CanSpecTest, LoadChangesMovesTheWorkCopiesIntoTheNewSettings) {
  // The count is 62,500 / Hz, or 250,000 / Hz in wide band, held to 16 bits: 625 Hz gives 100 or
  // 400, 5,000 Hz gives 12, and 1 Hz in wide band would be 250,000 and becomes 65535. The speed
  // per Hz is 62,500 / count in both bands, so a count of 400 gives 156.25.
  struct Case {
    const char* hz;
    int32_t wideBand;
    uint16_t count;
    Real wot;
  };
  // 5,000 Hz is a period of 12 ticks, 5,208.33 Hz, which the next COPY would
  // lower to 1,800: the speed is the one the module holds below that, 35
  // ticks.
  const Case cases[] = {{"625", 0, 100, 625},
                        {"625", 1, 400, 156.25L},
                        {"1", 1, 65535, 62500.0L / 65535},
                        {"5000", 0, 12, 62500.0L / 35}};
  gPfArdo_MoreFlgsAuxIGNEN = 1;
  for (const Case& c : cases) {
    gXds1WideBandSpeedSensorONEnabled = c.wideBand;
    // The option bytes are emptied for each row, so a count found in them afterwards comes from
    // this row's Load Changes and not from the row before.
    gIoOptionsNew = {};
    // The screen has no entry for this record, but Load Changes moves it together with the
    // steering record. The marker shows that the trip through the work copies does not alter it.
    gArdoNew.CanTachParams.CanId = 0x77;
    UiTest_Then([&c] {
      UiTest_Type(IDC_CANSPEC_MaxSpdHz, c.hz);
      UiTest_Type(IDC_CANSPEC_MaxSpdMph, "20");
      UiTest_Type(IDC_CANSPEC_SpdCanId, "18FEF100");
      UiTest_Type(IDC_CANSPEC_SteerCanId, "0CF004");
      UiTest_Type(IDC_CANSPEC_SpdMaxMph, "15");
      UiTest_Click(IDC_CANSPEC_LoadChanges);
    });
    // Exit is queued behind this step, so the confirmation has gone by the time the click is meant
    // for the screen itself.
    UiTest_Then([] { UiTest_AdvanceMs(1000); });  // the confirmation closes itself
    UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
    CanSpec_View_Screen(0);
    EXPECT_EQ(gSpeedConvMul, 20 * 256);
    // The 16-bit numbers lie in the option bytes with the low byte first. A count of 400, 0x190,
    // is 0x90 in byte 2 and 0x01 in byte 3; the speed of 20 * 256 follows in bytes 4 and 5.
    EXPECT_EQ(gIoOptionsNew[2] | (gIoOptionsNew[3] << 8), c.count) << c.hz;
    EXPECT_EQ(gIoOptionsNew[4] | (gIoOptionsNew[5] << 8), 20 * 256);
    EXPECT_EQ(gIoOptions[2] | (gIoOptions[3] << 8), c.count) << "the I/O logic screens' working copy";
    // Real can be wider than double, and the gtest macro compares doubles, so both sides are
    // converted first.
    EXPECT_DOUBLE_EQ(static_cast<double>(gWOTSpeedPerHz), static_cast<double>(c.wot)) << c.hz;
  }
  gXds1WideBandSpeedSensorONEnabled = 0;
  EXPECT_EQ(gArdoNew.ArdoChassisCanRec.CanId, 0x18FEF100u);
  EXPECT_EQ(gArdoNew.CanSteerAngleParams.CanId, 0x0CF004u);
  EXPECT_EQ(gArdoNew.GearCanRec.SpecWord, 15) << "the top speed [mph] of the FNR record";
  EXPECT_EQ(gArdoNew.CanTachParams.CanId, 0x77u) << "entries 2 to 5 come back as they went";
  // The confirmation is a dialog that closes by itself and not a message box, so the recorder must
  // be empty after a successful load.
  EXPECT_EQ(Msg_Recorded().size(), 0u) << Texts();
  EXPECT_TRUE(UiTest_Failures().empty()) << UiTest_Failures().front();
}

TEST_F(CanSpecTest, LoadChangesWithoutATopSpeedFrequencyKeepsTheDerivedValues) {
  // The two bytes hold 0x1234, low byte first. Together with the 77 below they mark derived values
  // that a load without a frequency must not touch.
  gIoOptionsNew[2] = 0x34;
  gIoOptionsNew[3] = 0x12;
  gWOTSpeedPerHz = 77;
  // The count and the speed per Hz both come from a division that starts with this frequency. At 0
  // there is nothing to divide by, so the earlier values stay.
  gSpeedConvDiv = 0;
  UiTest_Then([] { UiTest_Click(IDC_CANSPEC_LoadChanges); });
  UiTest_Then([] { UiTest_AdvanceMs(1000); });
  UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
  CanSpec_View_Screen(0);
  EXPECT_EQ(gIoOptionsNew[2] | (gIoOptionsNew[3] << 8), 0x1234);
  EXPECT_EQ(gWOTSpeedPerHz, 77);
  EXPECT_TRUE(UiTest_Failures().empty());
}

TEST_F(CanSpecTest, LoadChangesThenProgramAndReadGiveItBack) {
  Read("ardo-s2-settings");
  // On a module that is not plugging-capable the screen would open read-only and the entries below
  // would lead nowhere, so the test stops here.
  ASSERT_EQ(gPfArdo_PluggingCapable, 1);
  // COPY comes after READ and before the edits. In the other order it would replace the values
  // that the screen has just loaded.
  Main_Copy(0);
  UiTest_Then([] {
    UiTest_Type(IDC_CANSPEC_MaxSpdHz, "625");
    UiTest_Type(IDC_CANSPEC_MaxSpdMph, "18");
    UiTest_Type(IDC_CANSPEC_SteerScale, "1234");
    UiTest_Click(IDC_CANSPEC_LoadChanges);
  });
  UiTest_Then([] { UiTest_AdvanceMs(1000); });
  UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
  CanSpec_View_Screen(0);
  ASSERT_TRUE(UiTest_Failures().empty());
  ASSERT_TRUE(Program_Module(RoadScreens{})) << Texts();
  // Clearing the recorder here makes a failure of the second READ print that READ's messages and
  // not those of programming.
  Msg_ResetRecorder();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << Texts();
  // The checks look at the Current settings, which the second READ filled, and not at the new
  // settings that Load Changes wrote. They prove that the values reached the module and came back.
  EXPECT_EQ(gArdoCur.VehicleMaxSpeedHz, 625);
  EXPECT_EQ(gArdoCur.VehicleMaxSpeedMph, 18 * 256);
  EXPECT_EQ(gIoOptions[2] | (gIoOptions[3] << 8), 100);
  // The record has the same byte layout as the screen's work block, so the block's offset for the
  // scale finds the value in the record too.
  EXPECT_EQ(CanBytes_Get(reinterpret_cast<const uint8_t*>(&gArdoCur.CanSteerAngleParams), kPar_Scale, 2), 1234u);
}

// ---- The add-vehicle command ----

TEST_F(CanSpecTest, AddVehicleAsksThenAppendsTheScreensValues) {
  const std::filesystem::path file = root_ / "docs" / "Corvan_6xx" / "Veh_CAN_Spec_06_01_12.txt";
  gArdoNew.ArdoChassisCanRec.CanId = 0x700;
  // The No belongs to the first command. The second command asks again, and its question goes
  // ahead to the writing.
  Msg_QueueAnswer(MsgBox_IdNo);
  UiTest_Then([] { Ui_SendCommand(Ui_ActiveDialog(), IDC_CANSPEC_AddVehicle); });
  UiTest_Then([] {
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Sys_DataFolder()) / "Veh_CAN_Spec_06_01_12.txt"));
    UiTest_Type(IDC_CANSPEC_SpdScale, "64");  // not loaded: the file takes the screen's values
    Ui_SendCommand(Ui_ActiveDialog(), IDC_CANSPEC_AddVehicle);
  });
  UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
  CanSpec_View_Screen(0);
  ASSERT_TRUE(UiTest_Failures().empty());
  // The list holds the two questions and then the outcome, so the message after the refused first
  // question is again a question, at index 1.
  ASSERT_EQ(Msg_Recorded().size(), 3u);
  EXPECT_EQ(Msg_Recorded()[0].text, "Are you sure you want to add a new CAN spec vehicle?");
  EXPECT_EQ(Msg_Recorded()[0].title, "Add new CAN Vehicle");
  EXPECT_NE(Msg_Recorded()[0].flags & MsgBox_TaskModal, 0u);
  EXPECT_EQ(Msg_Recorded()[2].text, "New CAN spec vehicle added");
  EXPECT_EQ(Msg_Recorded()[2].title, "New CAN Vehicle Added");
  // Binary mode keeps the line ends as they are in the file; text mode could turn "\r\n" into "\n"
  // and the comparison would fail.
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  CanSignalSpecBytes spec = gCanSpecBlock;
  // The file starts with an indented heading and an empty line. A vehicle takes three lines:
  // brand, model and description in padded columns parted by ";", then the speed block and the FNR
  // block, each in Base64. The description's 26 characters and 19 blanks make a column of 45.
  const std::string expected = std::string(33, ' ') + "CAN Spec File 06_01_12\r\n\r\n" +
                               "Hyster              ; E30HSD3        ; Electric three-wheel truck" +
                               std::string(19, ' ') + "\r\n" + Base64_Encode(std::string(spec.begin(), spec.end())) +
                               "\r\n" + Base64_Encode(std::string(gCanFnrBlock.begin(), gCanFnrBlock.end())) +
                               "\r\n";
  EXPECT_EQ(s.str(), expected);
  // The expected text was built from the work block, so a match alone does not show what the block
  // held. These two checks pin it down: 64 was typed on the screen and never loaded, and 0x700
  // came from the settings.
  EXPECT_EQ(CanBytes_Get(spec.data(), kSig_Scale, 4), 64u);
  EXPECT_EQ(CanBytes_Get(spec.data(), kSig_CanId, 4), 0x700u);
}

// A file that cannot be written (here its folder is gone): the vehicle is
// not added, and the screen says so.
TEST_F(CanSpecTest, AddVehicleThatCannotBeWrittenIsTold) {
  std::filesystem::remove_all(root_ / "docs");
  // The Yes lets the command go on to the writing, which is the step that has to fail here.
  Msg_QueueAnswer(MsgBox_IdYes);
  UiTest_Then([] { Ui_SendCommand(Ui_ActiveDialog(), IDC_CANSPEC_AddVehicle); });
  UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
  CanSpec_View_Screen(0);
  ASSERT_TRUE(UiTest_Failures().empty());
  // The question and the error are the whole list; no message about an added vehicle may follow a
  // failed write.
  ASSERT_EQ(Msg_Recorded().size(), 2u) << Texts();
  EXPECT_EQ(Msg_Recorded()[1].text, "New CAN spec vehicle NOT added - Veh_CAN_Spec_06_01_12.txt could not be written ");
  EXPECT_NE(Msg_Recorded()[1].flags & MsgBox_IconError, 0u);
}

// A brand taken from another screen with a ";" in it is refused before the
// question: the file would read it back as a brand and a model.
TEST_F(CanSpecTest, AddVehicleRefusesABrandOrModelWithTheSeparator) {
  // The brand is a global shared with the other screens. It is put back right after the screen
  // closes, ahead of the ASSERT lines, which would leave the test early on a failure.
  const std::string brand = gCanVehBrand;
  gCanVehBrand = "Brand; X";
  UiTest_Then([] { Ui_SendCommand(Ui_ActiveDialog(), IDC_CANSPEC_AddVehicle); });
  UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
  CanSpec_View_Screen(0);
  gCanVehBrand = brand;
  ASSERT_TRUE(UiTest_Failures().empty());
  // A single message means that the refusal came in place of the question, so no answer had to be
  // queued.
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text, "The Brand and Model of a CAN spec vehicle may not contain \";\" - Brand; X / " +
                                        std::string("E30HSD3"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "docs" / "Corvan_6xx" / "Veh_CAN_Spec_06_01_12.txt"));
}

}  // namespace
