// Fixture of the I/O logic screen's option dialogs: the tuning dialogs'
// fixture, with each dialog opened over a parent window as the I/O logic
// screen opens it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screens/speed_tuning/tuning_fixture.h"

class OptionDialogTest : public TuningTest {
 protected:
  // Opens a dialog with its builder over a shown parent window and runs the
  // steps in it; the last must close it.
  static void RunOver(int (*open)(UiHandle), std::vector<std::function<void()>> steps) {
    static const UiDialogDef kParent{"I/O Logic", 0, 0, 500, 300, UiD_Caption | UiD_SysMenu | UiD_Center, nullptr, 0};
    const UiHandle parent = Ui_DialogCreate(0, kParent, [](UiHandle, const UiEvent&) -> intptr_t { return 0; });
    Ui_DialogShowModeless(parent);
    for (auto& s : steps) UiTest_Then(std::move(s));
    EXPECT_EQ(open(parent), 0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
    Ui_DestroyDialog(parent);
  }
};
