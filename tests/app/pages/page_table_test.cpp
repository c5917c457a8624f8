// The page table: the variant selectors of tabs 2, 3 and 4 and the
// re-layout to a present tab, on the main window as start-up builds it.
// After every call exactly one page is visible: the selected tab's page in
// its current variant.
#include <gtest/gtest.h>

#include "page_fixture.h"
#include "settings/feature_flags.h"

namespace {

using Pages = std::vector<std::pair<int, int>>;

class PageTable : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    gMain = BuildMainWindow();
    // The state of a window that shows tab `tab` in its current variant.
    Select(1);
  }

  void Select(int tab) {
    for (int t = 1; t <= kMainTabs; ++t) MainTabs_HideTab(t);
    gMainTabIndex = tab;
    Ui_TabSelect(gMain, IDC_TAB_Main, tab - 1);
    MainTabs_ShowTabPage(tab);
  }
  static int Bits(std::initializer_list<int> bits) {
    int p = 0;
    for (int b : bits) p |= 1 << b;
    return p;
  }
  // The selection as the tab control and gMainTabIndex hold it.
  void ExpectSelected(int tab) {
    EXPECT_EQ(gMainTabIndex, tab);
    EXPECT_EQ(Ui_TabSelected(gMain, IDC_TAB_Main), tab - 1);
    EXPECT_EQ(VisiblePages(), (Pages{{tab, MainPageVariant[tab]}}));
  }

  UiHandle gMain = 0;
};

TEST_F(PageTable, ShowPresentChoosesTheFirstPresentTabBySetVariantsOnTheWay) {
  struct Case {
    const char* name;
    int products;
    int32_t* flag;  // a feature flag set for the case, or nullptr
    int tab;
    int variant;
  };
  const Case cases[] = {
      {"nothing loaded", 0, nullptr, 1, 1},
      {"Tessarin before speed control", Bits({1, 2}), nullptr, 1, 1},
      {"telematics before speed control", Bits({2, 8}), nullptr, 5, 2},
      {"telematics, extended structure", Bits({8}), &gPfTelem_Gen2ExtendedDataStructureNo, 5, 2},
      {"speed and access control", Bits({2, 7}), nullptr, 7, 1},
      {"speed control", Bits({2}), nullptr, 2, 1},
      {"speed control forward/reverse", Bits({2}), &gPfArdo_ForwAndRevSpeedsForSpeeds18, 2, 2},
      {"shut-down", Bits({3}), nullptr, 3, 1},
      {"shut-down of a T6 truck", Bits({3}), &gPfArdo_T6Truck, 3, 2},
      {"idle control", Bits({4}), nullptr, 4, 1},
      {"idle control with the filter", Bits({4}), &gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF, 4, 2},
      {"idle control of a T6 truck", Bits({4}), &gPfArdo_T6Truck, 4, 3},
      {"speedometer", Bits({5}), nullptr, 5, 1},
      {"receiver", Bits({6}), nullptr, 6, 1},
      {"access control", Bits({7}), nullptr, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gPfTelem_Gen2ExtendedDataStructureNo = gPfArdo_ForwAndRevSpeedsForSpeeds18 = gPfArdo_T6Truck = 0;
    gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 0;
    if (c.flag) *c.flag = 1;
    MainPageVariant[5] = 2;  // start-up's telematics default
    Select(3);
    int32_t products = c.products;
    MainTabs_ShowPresent(gMain, products, gMainTabIndex);
    EXPECT_EQ(MainPageVariant[c.tab], c.variant);
    ExpectSelected(c.tab);
    EXPECT_EQ(Ui_TabText(gMain, IDC_TAB_Main, 4), "  TeleMatics");
  }
}

TEST_F(PageTable, ShowPresentLeavesTheTelematicsVariantWithoutTheExtendedStructure) {
  MainPageVariant[5] = 1;
  int32_t products = Bits({8});
  MainTabs_ShowPresent(gMain, products, gMainTabIndex);
  EXPECT_EQ(MainPageVariant[5], 1);
  ExpectSelected(5);
}

TEST_F(PageTable, ShowPresentHidesAPageOfTheLeftTabThatIsNoLongerItsVariant) {
  // The identification may record another variant while the old page is up.
  MainPageVariant[5] = 2;
  Select(5);
  MainPageVariant[5] = 1;
  ASSERT_EQ(VisiblePages(), (Pages{{5, 2}}));
  int32_t products = Bits({1});
  MainTabs_ShowPresent(gMain, products, gMainTabIndex);
  ExpectSelected(1);
}

TEST_F(PageTable, TabTwoSwitchChangesNothingWithoutSpeedControlOrAChange) {
  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1;
  int32_t products = Bits({1});
  TabPage_Switch(gMain, products, gMainTabIndex);
  EXPECT_EQ(MainPageVariant[2], 1);
  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 0;
  products = Bits({1, 2});
  Select(2);
  TabPage_Switch(gMain, products, gMainTabIndex);
  EXPECT_EQ(MainPageVariant[2], 1);
  ExpectSelected(2);
}

TEST_F(PageTable, TabTwoSwitchShowsTheNewVariantOnlyWhenTabTwoIsSelected) {
  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1;
  int32_t products = Bits({1, 2});
  // A combined module: tab 1 stays the one page on screen.
  TabPage_Switch(gMain, products, gMainTabIndex);
  EXPECT_EQ(MainPageVariant[2], 2);
  ExpectSelected(1);

  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 0;
  Select(2);
  ASSERT_EQ(VisiblePages(), (Pages{{2, 2}}));
  TabPage_Switch(gMain, products, gMainTabIndex);
  EXPECT_EQ(MainPageVariant[2], 1);
  ExpectSelected(2);
}

TEST_F(PageTable, TabThreeSelectionSwapsThePagesWhenTabThreeIsSelected) {
  gPfArdo_T6Truck = 1;
  int32_t products = Bits({3});
  MainTab3_Select_Variant(gMain, products, gMainTabIndex);  // tab 1 selected: recorded only
  EXPECT_EQ(MainPageVariant[3], 2);
  ExpectSelected(1);

  gPfArdo_T6Truck = 0;
  Select(3);
  MainTab3_Select_Variant(gMain, products, gMainTabIndex);
  EXPECT_EQ(MainPageVariant[3], 1);
  ExpectSelected(3);

  gPfArdo_T6Truck = 1;
  products = 0;  // without the shut-down bit nothing changes
  MainTab3_Select_Variant(gMain, products, gMainTabIndex);
  EXPECT_EQ(MainPageVariant[3], 1);
}

TEST_F(PageTable, TabFourChangeReLaysTheTabsBeforeItRecordsTheVariant) {
  // Tab 2 selected, the idle variant going from 1 to 3: the re-layout hides
  // tab 2's page and selects the first present tab.
  gPfArdo_T6Truck = 1;
  int32_t products = Bits({3, 4});
  Select(2);
  MainTab4_Select_Variant(gMain, products, gMainTabIndex);
  EXPECT_EQ(MainPageVariant[4], 3);
  EXPECT_EQ(MainPageVariant[3], 2);
  ExpectSelected(3);

  // 3 to 2 re-lays as well; with idle control alone its new page shows.
  gPfArdo_T6Truck = 0;
  gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 1;
  products = Bits({4});
  Select(4);
  ASSERT_EQ(VisiblePages(), (Pages{{4, 3}}));
  MainTab4_Select_Variant(gMain, products, gMainTabIndex);
  EXPECT_EQ(MainPageVariant[4], 2);
  ExpectSelected(4);

  // No change, no re-layout: the selection stays on tab 1.
  Select(1);
  MainTab4_Select_Variant(gMain, products, gMainTabIndex);
  ExpectSelected(1);
}

}  // namespace
