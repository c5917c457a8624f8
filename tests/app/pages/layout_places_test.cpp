// Controls stand where their screens' layout tables place them: for each
// screen, the places (dialog units) its table gives the controls checked
// here, against where the screen lays them at the default screen size. A
// control whose caption needs another place is left out, with the rule that
// moves it (docs/toolkit.md).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "page_fixture.h"
#include "screens/datalog/datalog_graph.h"
#include "screens/telematics/productivity_hour_meter.h"
#include "screens/telematics/report_scheduler.h"

namespace {

struct Place {
  int id;
  int x, y, w, h;  // -1: the table gives none
};

// Each place against the control's rectangle on dlg.
void ExpectPlaces(UiHandle dlg, const char* screen, const std::vector<Place>& places) {
  for (const Place& p : places) {
    ASSERT_TRUE(Ui_HasControl(dlg, p.id)) << screen << " " << std::hex << p.id;
    const UiRect r = UiTest_ControlRect(dlg, p.id);
    const auto at = [&](const char* what) { return ::testing::Message() << screen << " 0x" << std::hex << p.id << " " << what; };
    if (p.x >= 0) EXPECT_EQ(r.left, Ui_DuToPxX(dlg, p.x)) << at("x");
    if (p.y >= 0) EXPECT_EQ(r.top, Ui_DuToPxY(dlg, p.y)) << at("y");
    if (p.w >= 0) EXPECT_EQ(r.right - r.left, Ui_DuToPxX(dlg, p.w)) << at("width");
    if (p.h >= 0) EXPECT_EQ(r.bottom - r.top, Ui_DuToPxY(dlg, p.h)) << at("height");
  }
}

using LayoutPlaces = PageTest;

TEST_F(LayoutPlaces, ControlsStandWhereTheirLayoutTablesPlaceThem) {
  // The main window's pages.
  const struct {
    int tab, variant;
    const char* screen;
    std::vector<Place> places;
  } pages[] = {
      {1, 1, "shift-lock page",
       {{0x42E, 139, 140, 40, 10}, {0x430, 460, 140, 40, 10}, {0x432, 117, 236, 40, 10}, {0x433, 437, 236, 40, 10},
        {0x42F, 159, 236, 40, 10}, {0x431, 478, 236, 40, 10}}},
      // The oil-pressure row (0x4BD/0x4EB, 0x4DA/0x4EE) starts 8 units left:
      // its caption ends inside its frame only there.
      {3, 1, "shut-down page",
       {{0x4BE, 315, 158, 92, 10}, {0x4BF, 315, 173, 92, 10}, {0x4DB, 20, 158, -1, 10}, {0x4DC, 20, 173, -1, 10},
        {0x4C4, 500, 144, 37, 14}}},
      {4, 3, "T6 idle page",
       {{0x570, 339, 179, 166, 10}, {0x56F, 339, 192, 166, 10}, {0x56E, 25, 179, 166, 10}, {0x56D, 25, 192, 166, 10},
        {0x559, 339, 277, -1, 10}, {0x55A, 446, 277, -1, 10}, {0x55B, 25, 277, -1, 10}, {0x55C, 132, 277, -1, 10},
        {0x54C, 446, 245, 40, 13}, {0x556, 242, 243, 70, 20}}},
  };
  BuildMainWindow();
  for (const auto& p : pages) ExpectPlaces(Page(p.tab, p.variant), p.screen, p.places);

  // The dialogs, each opened and closed with Esc.
  const struct {
    int32_t (*open)(UiHandle);
    const char* screen;
    std::vector<Place> places;
  } dialogs[] = {
      {TeleM_Report_Dialog, "Report Scheduler",
       {{0xBCE, 340, 299, 95, 10}, {0xBC1, 20, 299, 95, 10}, {0xBCF, 436, 299, 40, 13}, {0xBC2, 116, 299, 40, 13},
        {0xBD1, 340, 310, 95, 10}, {0xBC4, 20, 310, 95, 10}, {0xBD2, 345, 327, 40, 10}, {0xBD3, 345, 337, 40, 10},
        {0xBD4, 345, 347, 40, 10}, {0xBC5, 25, 328, 40, 10}, {0xBC6, 25, 338, 40, 10}, {0xBC7, 25, 348, 40, 10}}},
      {HourMeter_Dialog, "Hour Meter",
       {{0xBBF, 347, 45, 130, 10}, {0xBBE, 37, 46, 130, 10}, {0xBC1, 347, 81, 130, 10}, {0xBC0, 37, 82, 130, 10},
        {0xBC3, 347, 126, 140, 10}, {0xBC2, 37, 127, 140, 10}, {0xBC5, 347, 193, 140, 10}, {0xBC4, 37, 194, 140, 10},
        {0xBD9, 447, 245, 50, 13}, {0xBD8, 137, 245, 50, 13}}},
      // A resizable window: its bottom rows keep their distance from the
      // bottom edge, so only x and width are its table's.
      {DataLogGraph_Ardo_Screen, "Data Log Graph",
       {{0x760, 7, -1, 82, -1}, {0x75D, 10, -1, 77, -1}, {0x75C, 90, -1, 40, -1}}},
  };
  for (const auto& d : dialogs) {
    UiTest_Then([&d] { ExpectPlaces(UiTest_ActiveDialog(), d.screen, d.places); });
    UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    d.open(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
}

}  // namespace
