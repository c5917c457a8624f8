// Fixture of the CAN parameter screen tests: the toolkit's test mode, the
// program's start values, a data folder of its own, the link and the
// simulator behind a Gen 2 programmer, and an editable module (plugging
// capable, neither truck nor T6) unless a test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/app_state.h"
#include "app/screen_size.h"
#include "app/startup.h"
#include "commands/module_roads.h"
#include "foundation/program_folders.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "screens/can/can_spec_screen.h"
#include "settings/feature_flags.h"
#include "settings/image_frame.h"
#include "settings/scaling_state.h"
#include "sim/sim.h"

class CanSpecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    UiTest_SetShotName(::testing::UnitTest::GetInstance()->current_test_info()->name());
    Msg_ResetRecorder();
    StartUp_SetStartValues();
    root_ = std::filesystem::temp_directory_path() / ("corvan_canscreen_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "docs" / "Corvan_6xx");
    std::filesystem::create_directories(root_ / "share");
    Sys_Folders_SetRoots((root_ / "docs").string(), (root_ / "share").string());
    ProgramFolders_Set();
    int32_t base = 8;  // the font table of screen size 3, whose dialog font the harness uses
    Font_Sizes_By_ScreenSize(base);
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
    gPfArdo_PluggingCapable = 1;
    gArdoCur = ArdoSettings{};
    gArdoNew = ArdoSettings{};
    gSpeedConvDiv = gSpeedConvMul = 0;
    IoLogicBlock = IoLogicRec{};
    gIoOptions = gIoOptionsNew = {};
    gWOTSpeedPerHz = 0;
    gCanSpdOn = 0;
    gCanAppsSpecWork = {};
    gCanSpecBlock = {};
    gCanFnrBlock = {};
    gCanParamWork = {};
    gSpeedConvDivWork = gSpeedConvMulWork = 0;
    gCanVehBrand = "Hyster";
    gCanVehModel = "E30HSD3";
    gCanVehDescr = "Electric three-wheel truck";
  }
  void TearDown() override {
    Sim_Stop();
    UiTest_End();
    Sys_Folders_SetRoots("", "");
    ProgramFolders_Set();
    StartUp_SetStartValues();
    std::filesystem::remove_all(root_);
  }

  void Start(const std::string& profile) {
    ASSERT_TRUE(Sim_Start(profile + ":gen2-115k")) << profile;
    Link_ResetState();
    EcmIdTable_Init();
    Msg_ResetRecorder();
  }
  // READ as the main window runs it.
  void Read(const std::string& profile) {
    Start(profile);
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << Texts();
    Msg_ResetRecorder();
  }

  static std::string Texts() {
    std::string all;
    for (const auto& r : Msg_Recorded()) all += "[" + r.text + "] ";
    return all;
  }
  // The live-sample requests the simulator received.
  static int LiveRequests() {
    int n = 0;
    for (const auto& f : Sim_Received())
      if (f.size() > 3 && f[0] == 0x65 && f[2] == 0x41 && f[3] == 0x01) ++n;
    return n;
  }
  static void Set32(uint8_t* rec, int offset, uint32_t v) { CanBytes_Set(rec, offset, 4, v); }

  std::filesystem::path root_;
};
