// The main window's menu table, the last-file item and the accelerators.
#include <gtest/gtest.h>

#include <string>

#include "app/main_menu.h"

// Compares the menu tables and the results of the menu functions with literal values, without
// building a window. The popup tables are read directly, while the accelerator test first has a
// local array filled and then looks keys up in it. Order matters throughout, since entries are
// addressed by index.
TEST(MainMenu, LastFileItemShowsTheNameAfterTheLastBackslash) {
  struct Case { const char* path; const char* text; };
  // A forward slash separates directories too, and a path ending in a separator gives an empty
  // text.
  const Case cases[] = {
      {"c:\\data\\truck 12.txt", "truck 12.txt"},
      {"truck.txt", "truck.txt"},
      {"", ""},
      {"c:\\data\\", ""},
      {"/home/tech/Corvan_6xx/truck.txt", "truck.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(Menu_LastFileText(c.path), c.text) << c.path;
}

TEST(MainMenu, PopupsAndTheirCommandsInOrder) {
  const char* titles[] = {"File", "Re-Flash", "APPS_Calculator", "Sensors", "Aux_Input", "Traction",
                          "ETC",  "Throt_Ramp", "Data_Log", "Faults", "Help"};
  // Stops the test on a wrong count, because the loop indexes titles and line-up checks below use
  // popup 10.
  ASSERT_EQ(kMainMenuPopupCount, 11);
  for (int i = 0; i < kMainMenuPopupCount; ++i) EXPECT_STREQ(kMainMenuPopups[i].Title, titles[i]);

  const MenuPopup& file = kMainMenuPopups[0];
  // Must hold before Entries[10], the last of the 11, is read.
  ASSERT_EQ(file.Count, 11);
  EXPECT_STREQ(file.Entries[0].Text, "Open\tCtrl+O");
  EXPECT_EQ(file.Entries[0].Id, IDM_Open);
  EXPECT_STREQ(file.Entries[1].Text, "Open_Speed1_File\tCtrl+Shft+O");
  EXPECT_EQ(file.Entries[1].Id, 0xE8);
  EXPECT_EQ(file.Entries[2].Kind, kMenuSeparator);
  EXPECT_STREQ(file.Entries[4].Text, "Save File As.......");
  EXPECT_EQ(file.Entries[4].Id, 0xCB);
  EXPECT_STREQ(file.Entries[8].Text, "Exit\tCtrl+E");
  EXPECT_EQ(file.Entries[10].Kind, kMenuLastFile);
  EXPECT_EQ(file.Entries[10].Id, 0xCE);

  const MenuPopup& help = kMainMenuPopups[10];
  EXPECT_EQ(help.Entries[help.Count - 1].Kind, kMenuScreenSize);
  EXPECT_EQ(help.Entries[8].Id, 0xFA);
  // The ids run without gaps, so n = 7 gives 0xF7.
  for (int n = 0; n < 8; ++n) EXPECT_EQ(kScreenSizeMenuItems[n].Id, 0xF0 + n);
  EXPECT_STREQ(kScreenSizeMenuItems[7].Text, " > 1015 dpi / Size 8");
}

TEST(MainMenu, AcceleratorsBindExactModifierSets) {
  AccelRecord table[kMainAccelCount];
  Accel_MainTable(table);
  EXPECT_EQ(table[1].fVirt, FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT);
  EXPECT_EQ(table[1].key, 'O');
  EXPECT_EQ(table[0].fVirt, FVIRTKEY | FNOINVERT | FCONTROL);
  struct Case { char key; bool ctrl, shift; uint16_t cmd; };
  // Modifiers must match exactly: Ctrl+O gives 0xC9, adding Shift gives 0xE8, and Ctrl+Shift+S
  // gives 0, meaning no command, although Ctrl+S is bound.
  const Case cases[] = {
      {'O', true, true, 0xE8}, {'O', true, false, 0xC9}, {'S', true, false, 0xCA},
      {'P', true, false, 0xCC}, {'E', true, false, 0xCD}, {'O', false, false, 0},
      {'S', true, true, 0},    {'X', true, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Accel_Lookup(table, kMainAccelCount, static_cast<uint16_t>(c.key), c.ctrl, c.shift), c.cmd)
        << c.key << c.ctrl << c.shift;
}
