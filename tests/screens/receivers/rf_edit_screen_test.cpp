// "RF Edit Data" through its entry function: the boxes' rules, Update (and
// Manual Add), Merge into the master list, Append to the main list, the
// deletions, the column clicks, the enabling rules and the list files.
#include <gtest/gtest.h>

#include <functional>

#include "rf_list_fixture.h"
#include "screens/receivers/rf_edit_screen.h"

namespace {

// Each test works on the global lists that the base fixture empties, fills them, and hands Run a
// set of steps. The steps click and type in the open dialog and compare the lists with the views,
// so a list filled inside a step reaches the screen's code at once but its view only when
// something fills it again. Entries are counted from 1 and view rows from 0: row 0 shows entry 1.
class RfEdit : public RfListTest {
 protected:
  // The dialog exists only while RfEdit_Screen runs, so the handle is fetched anew in a step and
  // not kept.
  static UiHandle D() { return UiTest_ActiveDialog(); }
  // Runs the screen with the steps; the last one closes it.
  static void Run(std::vector<std::function<void()>> steps) {
    // The steps are queued before the screen is opened because RfEdit_Screen returns only once the
    // dialog is closed; without the final Escape it would wait on.
    for (auto& s : steps) UiTest_Then(std::move(s));
    UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    EXPECT_EQ(RfEdit_Screen(0), 0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
  static void MainList(int n, uint32_t step = 1) {
    // Entry i gets the ID step * i, so the list starts out ascending: a step of 1234567 gives
    // 1234567, 2469134 and 3703701. RfFill sets the zone to 1 + i % 4, which makes it 3 for entry
    // 2.
    RfFill(RfMainList, n, [step](int i) { return static_cast<uint32_t>(step * i); });
    RfMainList_Count = static_cast<uint16_t>(n);
  }
  static void MasterList(int n, uint32_t step = 1) {
    RfFill(RfMasterList, n, [step](int i) { return static_cast<uint32_t>(step * i); });
    RfMasterList_Count = n;
  }
  static std::vector<uint32_t> Ids(const RfIdList& l, int n) {
    std::vector<uint32_t> v;
    // The unary plus passes a copy of the field: push_back takes a reference, which cannot bind to
    // a field that is not aligned.
    for (int i = 1; i <= n; ++i) v.push_back(+l[static_cast<size_t>(i)].RfId);
    return v;
  }
};

TEST_F(RfEdit, OpensWithBothListsShownAndEveryEditControlLocked) {
  MainList(3, 1234567);
  MasterList(2);
  Run({[] {
    EXPECT_EQ(UiTest_Caption(), "RF Edit Data");
    EXPECT_EQ(Ui_LvRowCount(D(), IDC_RFED_MainView), 3);
    EXPECT_EQ(Ui_LvCell(D(), IDC_RFED_MainView, 0, 1), "1,234,567");
    EXPECT_EQ(Ui_LvRowCount(D(), IDC_RFED_MasterView), 2);
    for (int id : {IDC_RFED_Id, IDC_RFED_Zone, IDC_RFED_Update, IDC_RFED_UpdateZone, IDC_RFED_MasterSiteCode,
                   IDC_RFED_Append})
      EXPECT_FALSE(UiTest_Enabled(id)) << id;
    for (int id : {IDC_RFED_Open, IDC_RFED_Save, IDC_RFED_MasterOpen, IDC_RFED_MasterSave})
      EXPECT_TRUE(UiTest_Enabled(id)) << id;
    // Manual Add is ticked before Edit to show that it unlocks nothing alone; the ID box opens
    // only once both are on.
    UiTest_Click(IDC_RFED_ManualAdd);
    EXPECT_FALSE(UiTest_Enabled(IDC_RFED_Id)) << "Manual Add without Edit";
    UiTest_Click(IDC_RFED_MainEdit);
    EXPECT_TRUE(UiTest_Enabled(IDC_RFED_Id));
    EXPECT_TRUE(UiTest_Enabled(IDC_RFED_ZonePed));
    UiTest_Click(IDC_RFED_MasterEdit);
    EXPECT_TRUE(UiTest_Enabled(IDC_RFED_Append));
    // No answer is queued for the question, and the tick stays, so the recorder's default answer
    // lets the action go on. The same holds for the Merge, Append and Delete tests.
    UiTest_Click(IDC_RFED_UpdateZone);
    EXPECT_EQ(Msg_Recorded().back().title, "Proceed w/ Appending Zone Data ?");
    EXPECT_TRUE(UiTest_Checked(IDC_RFED_UpdateZone));
    UiTest_Click(IDC_RFED_MasterEdit);
    EXPECT_FALSE(UiTest_Checked(IDC_RFED_UpdateZone)) << "master Edit off clears Update Zone Info";
    UiTest_Shot("rf-edit");
  }});
}

TEST_F(RfEdit, MainBoxesNormaliseWhatIsTyped) {
  Run({[] {
    UiTest_Click(IDC_RFED_MainEdit);
    UiTest_Click(IDC_RFED_ManualAdd);
    const struct {
      int id;
      const char* typed;
      // The cases run in order on the same boxes. IDs are held to 1 to 4294967295 and zones to 1
      // to 4, and quotes, blanks and commas are dropped from an ID before it is read.
      const char* shown;
    } cases[] = {{IDC_RFED_Id, "-5", "1.00"},
                 {IDC_RFED_Id, "9999999999", "4294967295.00"},
                 {IDC_RFED_Id, " \"1,234,567\"", "1234567.00"},
                 {IDC_RFED_Zone, "9", "4"},
                 {IDC_RFED_Zone, "0", "1"},
                 {IDC_RFED_ZonePed, "zz", "Zone"},
                 {IDC_RFED_ZonePed, "", "Ped."},
                 {IDC_RFED_Transition, "t", "Transition"},
                 {IDC_RFED_Transition, "f", "Flood"}};
    for (const auto& c : cases) {
      UiTest_Type(c.id, c.typed);
      EXPECT_EQ(UiTest_Text(c.id), c.shown) << c.typed;
    }
  }});
}

TEST_F(RfEdit, UpdateChangesTheClickedEntryAndManualAddAppendsUpToAThousand) {
  MainList(3, 1234567);
  RfMainList[2].ZonePed = 0;
  Run({[] {
         // Row 1 is entry 2, whose ID is 2 * 1234567.
         UiTest_ClickRow(IDC_RFED_MainView, 1, 1);
         EXPECT_EQ(UiTest_Text(IDC_RFED_Id), "2,469,134") << "the cells go over as shown";
         UiTest_Click(IDC_RFED_MainEdit);
         UiTest_Type(IDC_RFED_Zone, "4");
         UiTest_Type(IDC_RFED_SiteCode, "DOCK");
         // Update also switches Edit off again, which is why each later round begins with another
         // click on Edit.
         UiTest_Click(IDC_RFED_Update);
         EXPECT_EQ(+RfMainList[2].ZoneNo, 4);
         EXPECT_EQ(+RfMainList[2].ZonePed, 0) << "Update never changes Zone/Ped";
         EXPECT_EQ(std::string(RfMainList[2].SiteCode, 4), "DOCK");
         EXPECT_FALSE(UiTest_Checked(IDC_RFED_MainEdit));
         // Without Manual Add an unknown ID changes nothing.
         UiTest_Click(IDC_RFED_MainEdit);
         // The ID is put into the box directly instead of being typed.
         Ui_SetText(D(), IDC_RFED_Id, "77");
         UiTest_Click(IDC_RFED_Update);
         EXPECT_EQ(RfMainList_Count, 3);
         // With it, the entry is appended and the list stays sorted.
         UiTest_Click(IDC_RFED_MainEdit);
         UiTest_Click(IDC_RFED_ManualAdd);
         UiTest_Type(IDC_RFED_Id, "77");
         UiTest_Type(IDC_RFED_ZonePed, "Zone");
         UiTest_Type(IDC_RFED_Zone, "2");
         UiTest_Type(IDC_RFED_Transition, "T");
         UiTest_Type(IDC_RFED_Location, "Gate");
         UiTest_Click(IDC_RFED_Update);
         ASSERT_EQ(RfMainList_Count, 4);
         // 77 is below 1234567, so the sort moves the new entry from the end of the list to index
         // 1 and the other three up by one.
         const RfIdRec& r = RfMainList[1];
         EXPECT_EQ(+r.RfId, 77u);
         EXPECT_EQ(r.ZoneNo, 2);
         EXPECT_EQ(r.ZonePed, 1);
         EXPECT_EQ(r.TransFlood, 1);
         // The fifth character shows that the text is filled up with blanks.
         EXPECT_EQ(std::string(r.DevLocation, 5), "Gate ");
         EXPECT_FALSE(UiTest_Checked(IDC_RFED_ManualAdd));
         EXPECT_EQ(Ui_LvCell(D(), IDC_RFED_MainView, 0, 1), "77");
         // A full list takes no more.
         MainList(1000, 10);
         UiTest_Click(IDC_RFED_MainEdit);
         UiTest_Click(IDC_RFED_ManualAdd);
         // The list now holds the multiples of 10 up to 10000. 5 is not among them, so Update has
         // to add an entry and meets the size limit; a known ID would only be changed.
         UiTest_Type(IDC_RFED_Id, "5");
         UiTest_Click(IDC_RFED_Update);
         EXPECT_EQ(RfMainList_Count, 1000);
         EXPECT_EQ(Msg_Recorded().back().text, "The Main List has reached it's maximum Size 1,000");
       }});
}

TEST_F(RfEdit, MergeAppendsTheNewIdsToTheMasterListUpToAThousand) {
  MasterList(998, 2);  // 2, 4, ... 1996
  // Entries 1 and 2 get the IDs 2 and 4, entries 3 to 7 get 5003 to 5007. The master list has room
  // for two, so 5003 and 5004 go in and the last three are left out.
  RfFill(RfMainList, 7, [](int i) { return static_cast<uint32_t>(i <= 2 ? 2 * i : 5000 + i); });
  RfMainList_Count = 7;  // 2 and 4 known, 5 new
  Run({[] {
    UiTest_Click(IDC_RFED_MainEdit);
    UiTest_Click(IDC_RFED_Merge);
    EXPECT_EQ(RfMasterList_Count, 1000);
    EXPECT_EQ(+RfMasterList[999].RfId, 5003u);
    EXPECT_EQ(+RfMasterList[1000].RfId, 5004u);
    EXPECT_EQ(+RfMasterList[999].ZoneNo, +RfMainList[3].ZoneNo) << "the whole record";
    ASSERT_EQ(Msg_Recorded().size(), 2u);
    EXPECT_EQ(Msg_Recorded()[0].text, "Do you want to proceed with Merging data into the Master List? ");
    EXPECT_EQ(Msg_Recorded()[1].text, "The Master List has reached it's maximum Size 1,000");
    EXPECT_EQ(Ui_LvRowCount(D(), IDC_RFED_MasterView), 1000);
  }});
}

TEST_F(RfEdit, AppendCopiesTextsAndZoneDataOnlyWhenAsked) {
  for (bool zone : {false, true}) {
    SCOPED_TRACE(zone);
    // The first pass writes into the main list, and SetUp runs once per test, so the second pass
    // needs its own reset.
    RfLists_Reset();
    MainList(3);
    RfMainList[2].ZonePed = 0;
    // Zone 4, Zone/Ped 1 and transition 1 all differ from main entry 2 (3, 0 and 0), so a copied
    // field shows.
    RfMasterList[1] = RfEntry(2, 4, 1, 1, "SITE", "Dock");
    RfMasterList[2] = RfEntry(9, 4, 1, 1, "OTHER", "");
    RfMasterList_Count = 2;
    Run({[zone] {
      UiTest_Click(IDC_RFED_MasterEdit);
      if (zone) UiTest_Click(IDC_RFED_UpdateZone);
      UiTest_Click(IDC_RFED_Append);
      const RfIdRec& r = RfMainList[2];
      EXPECT_EQ(std::string(r.SiteCode, 4), "SITE");
      EXPECT_EQ(std::string(r.DevLocation, 4), "Dock");
      EXPECT_EQ(r.ZoneNo, zone ? 4 : 3);
      EXPECT_EQ(r.TransFlood, zone ? 1 : 0);
      EXPECT_EQ(r.ZonePed, 0) << "never copied";
      EXPECT_EQ(RfMainList_Count, 3) << "nothing added";
      EXPECT_EQ(RfMainList[1].SiteCode[0], ' ') << "an ID the master list lacks keeps its texts";
      EXPECT_FALSE(UiTest_Checked(IDC_RFED_MasterEdit));
    }});
  }
}

TEST_F(RfEdit, DeleteTakesOneEntryPerSelectedRowAndPassesOverUnknownIds) {
  MainList(10);
  RfMainList[5].RfId = 4;  // IDs 1 2 3 4 4 6 ... 10
  RfMainList[5].ZoneNo = 3;
  Run({[] {
         UiTest_Click(IDC_RFED_MainEdit);
         // Rows 1, 3 and 8 are entries 2, 4 and 9. Entries 4 and 5 share ID 4, and one selected
         // row may remove just one of them.
         for (int row : {1, 3, 8}) Ui_LvSelect(D(), IDC_RFED_MainView, row, true);  // 2, one of the 4s, 9
         UiTest_Click(IDC_RFED_Delete);
         EXPECT_EQ(Ids(RfMainList, RfMainList_Count), (std::vector<uint32_t>{1, 3, 4, 6, 7, 8, 10}));
         // An ID selected that the list lacks (its cell edited) stops nothing.
         UiTest_Click(IDC_RFED_MainEdit);
         // Delete goes by the ID in the cell, not by the row's position. Row 0 stands for ID 1 but
         // now reads 2, which was deleted above; ID 1 therefore stays, while row 6 still removes
         // 10.
         Ui_LvSetCell(D(), IDC_RFED_MainView, 0, 1, "2");
         for (int row : {0, 6}) Ui_LvSelect(D(), IDC_RFED_MainView, row, true);
         UiTest_Click(IDC_RFED_Delete);
         EXPECT_EQ(Ids(RfMainList, RfMainList_Count), (std::vector<uint32_t>{1, 3, 4, 6, 7, 8}));
         // No selection: nothing deleted, the side still locked.
         UiTest_Click(IDC_RFED_MainEdit);
         Ui_LvSelect(D(), IDC_RFED_MainView, -1, false);
         UiTest_Click(IDC_RFED_Delete);
         EXPECT_EQ(RfMainList_Count, 6);
         EXPECT_FALSE(UiTest_Enabled(IDC_RFED_Delete));
       },
       [] {
         MasterList(4);
         UiTest_Click(IDC_RFED_MasterEdit);
         // The view was filled when the screen opened, with an empty master list, so it is filled
         // again before a row can be selected.
         RfMasterList_FillListView(D(), RfMasterList, IDC_RFED_MasterView, 3, 4);
         Ui_LvSelect(D(), IDC_RFED_MasterView, 0, true);
         UiTest_Click(IDC_RFED_MasterDelete);
         EXPECT_EQ(Msg_Recorded().back().text, "Do you want to proceed with Deleting data From the Master List? ");
         EXPECT_EQ(Ids(RfMasterList, RfMasterList_Count), (std::vector<uint32_t>{2, 3, 4}));
       }});
}

TEST_F(RfEdit, HeadingClicksSortTheListOnlyForRfId) {
  RfMainList[1] = RfEntry(30, 1, 1);
  RfMainList[2] = RfEntry(10, 2, 0);
  RfMainList[3] = RfEntry(20, 3, 1);
  RfMainList_Count = 3;
  Run({[] {
    // "Ped." sorts before "Zone", and only ID 10 has it. This click reorders the rows alone; the
    // RF ID heading below sorts the list itself.
    UiTest_ClickColumn(IDC_RFED_MainView, 3);  // "Zone/Ped": Ped. first
    EXPECT_EQ(Ui_LvCell(D(), IDC_RFED_MainView, 0, 1), "10");
    EXPECT_EQ(+RfMainList[1].RfId, 30u) << "the list keeps its order";
    UiTest_ClickColumn(IDC_RFED_MainView, 1);
    EXPECT_EQ(Ids(RfMainList, 3), (std::vector<uint32_t>{10, 20, 30}));
    EXPECT_EQ(Ui_LvCell(D(), IDC_RFED_MainView, 2, 1), "30");
  }});
}

TEST_F(RfEdit, FilesSaveAndOpenEitherList) {
  MainList(2, 100);
  const std::string path = dir_ + "/site.txt";
  Run({[path] {
         // A queued path answers the next file dialog, so it must be queued before the click that
         // opens one.
         UiTest_QueueFile(path);
         UiTest_Click(IDC_RFED_Save);
         UiTest_QueueFile(path);
         // The file just saved from the main list is taken by the master side too.
         UiTest_Click(IDC_RFED_MasterOpen);
         EXPECT_EQ(RfMasterList_Count, 2);
         EXPECT_EQ(Ui_LvCell(D(), IDC_RFED_MasterView, 1, 1), "200");
         EXPECT_EQ(gRfMainListPath, path);
       }});
}

}  // namespace
