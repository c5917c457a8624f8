// Stand-in bodies of the toolkit calls, so that screens link while the Qt
// implementation is written. Replaced file by file.
#include "platform/ui/ui.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_print.h"
#include "platform/ui/ui_file_dialog.h"
#include "platform/ui/ui_test_harness.h"
#include "foundation/message_box.h"

// Gives the toolkit calls bodies that do nothing and answer with a fixed value, so that code
// calling them runs on without a window. Calls without a result are empty; the others return 0,
// -1, false or an empty value whatever their arguments are. No state passes from one call to the
// next: what a setter is given is lost, and the matching getter gives its fixed answer. The order
// of calls therefore makes no difference here.
void Ui_Start(int argc, char** argv) {}
// Stays false even after Ui_Start, because no call here keeps a flag; a caller that waits for true
// would wait forever.
bool Ui_IsStarted() { return false; }
void Ui_SetDialogFont(const std::string& face, int points) {}
int Ui_ScreenHeight() { return 0; }
// A caller that scales by this value must expect 0 before it divides.
int Ui_ScreenDpiY() { return 0; }
// The handler is neither stored nor called, so no dialog procedure runs and param goes nowhere.
// The test harness reads handle 0 as no dialog.
UiHandle Ui_DialogCreate(UiHandle owner, const UiDialogDef& def, UiHandler handler, intptr_t param) { return 0; }
void Ui_SetHandler(UiHandle dlg, UiHandler handler) {}
// The table is not read, so its count and contents have no effect and no control comes into being.
void Ui_AddControls(UiHandle dlg, const UiControl* table, size_t count) {}
UiHandle Ui_AddControl(UiHandle dlg, const UiControl& c) { return 0; }
// Returns at once instead of waiting in a loop. The result is -1 whatever code Ui_EndDialog is
// given.
int Ui_DialogModal(UiHandle dlg) { return -1; }
void Ui_DialogShowModeless(UiHandle dlg) {}
void Ui_EndDialog(UiHandle dlg, int code) {}
void Ui_DestroyDialog(UiHandle dlg) {}
// False for each handle, so a loop that runs while the dialog is alive ends before its first turn.
bool Ui_DialogAlive(UiHandle dlg) { return false; }
UiHandle Ui_Parent(UiHandle h) { return 0; }
void Ui_ShowDialog(UiHandle dlg, bool show) {}
bool Ui_DialogShown(UiHandle dlg) { return false; }
void Ui_SetCaption(UiHandle dlg, const std::string& text) {}
// Empty even right after Ui_SetCaption, which drops its text.
std::string Ui_Caption(UiHandle dlg) { return {}; }
void Ui_SetDialogColors(UiHandle dlg, UiColor background, UiColor text) {}
void Ui_MoveDialog(UiHandle dlg, int x, int y, int w, int h) {}
void Ui_Redraw(UiHandle dlg) {}
// Sizes worked out through the unit conversions collapse: 100 dialog units become 0 pixels, and
// Ui_PxToDuX turns those back into 0 units.
int Ui_DuToPxX(UiHandle dlg, int du) { return 0; }
int Ui_DuToPxY(UiHandle dlg, int du) { return 0; }
int Ui_PxToDuX(UiHandle dlg, int px) { return 0; }
int Ui_PxToDuY(UiHandle dlg, int px) { return 0; }
UiHandle Ui_ActiveDialog() { return 0; }
// The message is dropped and not queued, so code that relies on a later reply to it gets none.
void Ui_PostMessage(UiHandle dlg, unsigned msg, intptr_t wParam, intptr_t lParam) {}
// Returns 0 without running a command handler, so the work behind the command id is not done.
intptr_t Ui_SendCommand(UiHandle dlg, int id, int code) { return 0; }
// False from the first call, so a loop that pumps while this returns true stops immediately.
bool Ui_PumpMessages(UiHandle dlg) { return false; }
// False reports that no timer was set; nothing will fire, and Ui_KillTimer has nothing to undo.
bool Ui_SetTimer(UiHandle dlg, int id, uint32_t ms) { return false; }
void Ui_KillTimer(UiHandle dlg, int id) {}
UiHandle Ui_Control(UiHandle dlg, int id) { return 0; }
int Ui_ControlId(UiHandle control) { return 0; }
// Agrees with Ui_Control, which has no handle to give for any id.
bool Ui_HasControl(UiHandle dlg, int id) { return false; }
void Ui_SetText(UiHandle dlg, int id, const std::string& text) {}
std::string Ui_GetText(UiHandle dlg, int id) { return {}; }
void Ui_SetCheck(UiHandle dlg, int id, bool on) {}
// Reads as unchecked even straight after Ui_SetCheck turned the box on.
bool Ui_GetCheck(UiHandle dlg, int id) { return false; }
void Ui_Enable(UiHandle dlg, int id, bool on) {}
bool Ui_IsEnabled(UiHandle dlg, int id) { return false; }
void Ui_Show(UiHandle dlg, int id, bool on) {}
bool Ui_IsShown(UiHandle dlg, int id) { return false; }
void Ui_SetFont(UiHandle dlg, int id, const UiFont& font) {}
void Ui_SetColors(UiHandle dlg, int id, UiColor background, UiColor text) {}
void Ui_Move(UiHandle dlg, int id, int x, int y, int w, int h) {}
void Ui_SetFocus(UiHandle dlg, int id) {}
int Ui_FocusId(UiHandle dlg) { return 0; }
UiHandle Ui_FocusHandle() { return 0; }
void Ui_SetFocusHandle(UiHandle control) {}
void Ui_EditSetSel(UiHandle dlg, int id, int start, int end) {}
void Ui_EditAppendLine(UiHandle dlg, int id, const std::string& line) {}
// -1 cannot be mistaken for a row, while 0 would name the first one. Ui_ListInsert answers the
// same way.
int Ui_ListAdd(UiHandle dlg, int id, const std::string& text) { return -1; }
int Ui_ListInsert(UiHandle dlg, int id, int index, const std::string& text) { return -1; }
void Ui_ListDelete(UiHandle dlg, int id, int index) {}
void Ui_ListClear(UiHandle dlg, int id) {}
// Fits the -1 from Ui_ListAdd: the list stays empty, so a loop from 0 up to the count has no
// turns.
int Ui_ListCount(UiHandle dlg, int id) { return 0; }
std::string Ui_ListText(UiHandle dlg, int id, int index) { return {}; }
void Ui_ListSelect(UiHandle dlg, int id, int index) {}
// -1 means no row is selected, the one answer that fits a count of 0.
int Ui_ListSelected(UiHandle dlg, int id) { return -1; }
int Ui_ListFindPrefix(UiHandle dlg, int id, const std::string& prefix, int start) { return -1; }
void Ui_ListSetSelected(UiHandle dlg, int id, int index, bool on) {}
bool Ui_ListIsSelected(UiHandle dlg, int id, int index) { return false; }
void Ui_ListSetTabStops(UiHandle dlg, int id, const std::vector<int>& stopsDu) {}
void Ui_ComboSetExtendedUi(UiHandle dlg, int id, bool on) {}
void Ui_ComboSetVisibleItems(UiHandle dlg, int id, int count) {}
UiImageList Ui_ImageListCreate(int width, int height) { return 0; }
// -1 rather than 0, since 0 would be the index of the first image in the list.
int Ui_ImageListAddFile(UiImageList list, const std::string& path) { return -1; }
int Ui_ImageListAddColor(UiImageList list, UiColor fill) { return -1; }
void Ui_ImageListDestroy(UiImageList list) {}
void Ui_LvAddColumn(UiHandle dlg, int id, const std::string& title, int widthPx, UiAlign align) {}
int Ui_LvColumnCount(UiHandle dlg, int id) { return 0; }
void Ui_LvSetColumnWidth(UiHandle dlg, int id, int col, int widthPx) {}
int Ui_LvColumnWidth(UiHandle dlg, int id, int col) { return 0; }
void Ui_LvAutoSizeColumn(UiHandle dlg, int id, int col, bool useHeader) {}
void Ui_LvSetImageList(UiHandle dlg, int id, UiImageList list) {}
void Ui_LvAddStyle(UiHandle dlg, int id, uint32_t style) {}
// No row is made, in step with Ui_LvRowCount, which stays at 0. A caller must not pass the -1 on
// as a row number.
int Ui_LvInsertRow(UiHandle dlg, int id, int row, const std::string& text, int image) { return -1; }
void Ui_LvSetCell(UiHandle dlg, int id, int row, int col, const std::string& text) {}
std::string Ui_LvCell(UiHandle dlg, int id, int row, int col) { return {}; }
void Ui_LvSetImage(UiHandle dlg, int id, int row, int image) {}
void Ui_LvDeleteRow(UiHandle dlg, int id, int row) {}
void Ui_LvClear(UiHandle dlg, int id) {}
int Ui_LvRowCount(UiHandle dlg, int id) { return 0; }
void Ui_LvSelect(UiHandle dlg, int id, int row, bool on) {}
// An empty vector, so a loop over the selected rows does nothing.
std::vector<int> Ui_LvSelectedRows(UiHandle dlg, int id) { return {}; }
void Ui_LvEnsureVisible(UiHandle dlg, int id, int row) {}
int Ui_TabAdd(UiHandle dlg, int id, const std::string& text) { return -1; }
void Ui_TabSetText(UiHandle dlg, int id, int index, const std::string& text) {}
std::string Ui_TabText(UiHandle dlg, int id, int index) { return {}; }
void Ui_TabSetTip(UiHandle dlg, int id, int index, const std::string& tip) {}
int Ui_TabCount(UiHandle dlg, int id) { return 0; }
void Ui_TabSelect(UiHandle dlg, int id, int index) {}
// -1 matches the tab count of 0: with no tabs there is no selected one.
int Ui_TabSelected(UiHandle dlg, int id) { return -1; }
void Ui_TabSetPadding(UiHandle dlg, int id, int px, int py) {}
// A value-initialized rectangle, whichever tab is asked for.
UiRect Ui_TabHeaderRect(UiHandle dlg, int id, int index) { return {}; }
void Ui_ProgressSetRange(UiHandle dlg, int id, int low, int high) {}
void Ui_ProgressSetPos(UiHandle dlg, int id, int pos) {}
int Ui_ProgressPos(UiHandle dlg, int id) { return 0; }
void Ui_ProgressSetStep(UiHandle dlg, int id, int step) {}
void Ui_ProgressStep(UiHandle dlg, int id) {}
UiMenu Ui_MenuCreateBar() { return 0; }
// Takes the 0 from Ui_MenuCreateBar as its parent and returns 0 in turn, so code that builds
// nested menus runs through to the end on zeros.
UiMenu Ui_MenuAddPopup(UiMenu parent, const std::string& text) { return 0; }
void Ui_MenuAddItem(UiMenu menu, int id, const std::string& text) {}
void Ui_MenuAttach(UiHandle dlg, UiMenu bar) {}
void Ui_MenuSetText(UiMenu menu, int id, const std::string& text) {}
std::string Ui_MenuText(UiMenu menu, int id) { return {}; }
void Ui_MenuCheck(UiMenu menu, int id, bool on) {}
bool Ui_MenuIsChecked(UiMenu menu, int id) { return false; }
void Ui_MenuEnable(UiMenu menu, int id, bool on) {}
bool Ui_MenuIsEnabled(UiMenu menu, int id) { return false; }
void Ui_MenuCheckAt(UiMenu menu, int pos, bool on) {}
void Ui_MenuEnableAt(UiMenu menu, int pos, bool on) {}
int Ui_MenuItemCount(UiMenu menu) { return 0; }
int Ui_MenuIdAt(UiMenu menu, int pos) { return 0; }
void Ui_AccelAttach(UiHandle dlg, const UiAccel* table, size_t count) {}
// False tells the caller that the key was not taken, so there is nothing for Ui_HotKeyUnregister
// to release.
bool Ui_HotKeyRegister(UiHandle dlg, int hotKeyId, unsigned modifiers, uint16_t key) { return false; }
void Ui_HotKeyUnregister(UiHandle dlg, int hotKeyId) {}
void Ui_CanvasSetScale(UiHandle dlg, int id, double left, double top, double right, double bottom) {}
void Ui_CanvasClear(UiHandle dlg, int id, UiColor color) {}
void Ui_CanvasSetPenWidth(UiHandle dlg, int id, int px) {}
void Ui_CanvasMoveTo(UiHandle dlg, int id, double x, double y) {}
void Ui_CanvasLineTo(UiHandle dlg, int id, double x, double y, UiColor color) {}
void Ui_CanvasFillRect(UiHandle dlg, int id, double x0, double y0, double x1, double y1, UiColor color) {}
void Ui_CanvasText(UiHandle dlg, int id, double x, double y, const std::string& text, const UiFont& font, UiColor color, bool opaque, UiTextCorner corner) {}
// Text measures 0 wide and 0 high, so positions worked out from it all fall on the starting point.
double Ui_CanvasTextWidth(UiHandle dlg, int id, const std::string& text, const UiFont& font) { return 0; }
double Ui_CanvasTextHeight(UiHandle dlg, int id, const UiFont& font) { return 0; }
void Ui_CanvasRefresh(UiHandle dlg, int id) {}
int Ui_CanvasShownOps(UiHandle dlg, int id) { return 0; }
// False means no print job was started. printerName keeps the value the caller put in it.
bool Ui_PrintBeginDialog(UiHandle owner, const std::string& docName, std::string& printerName) { return false; }
bool Ui_PrintBeginPdf(const std::string& pdfPath, const std::string& docName) { return false; }
bool Ui_PrintActive() { return false; }
UiPrintCaps Ui_PrintGetCaps() { return {}; }
void Ui_PrintSetLandscape(bool landscape) {}
void Ui_PrintSetFont(const std::string& face, int heightPx, bool bold) {}
void Ui_PrintSetTextColor(UiColor color) {}
// Neither w nor h is written, so both keep the values they had before the call.
void Ui_PrintTextExtent(const std::string& text, int& w, int& h) {}
void Ui_PrintText(int x, int y, const std::string& text) {}
void Ui_PrintRect(int left, int top, int right, int bottom) {}
bool Ui_PrintNewPage() { return false; }
bool Ui_PrintEnd() { return false; }
void Ui_PrintAbort() {}
void Ui_InstallMessageBoxes() {}
// Shows nothing and does not wait; the answer is 0 whichever buttons the flags ask for.
int Ui_MessageBox(const std::string& text, const std::string& title, unsigned flags) { return 0; }
// False with path left as it was, the result the test harness also gives for a cancelled dialog.
bool Ui_FileOpenDialog(UiHandle owner, std::string& path, const UiFileDialogSpec& spec) { return false; }
bool Ui_FileSaveDialog(UiHandle owner, std::string& path, const UiFileDialogSpec& spec) { return false; }
bool Ui_FileOpenMultiDialog(UiHandle owner, std::vector<std::string>& paths, const UiFileDialogSpec& spec) { return false; }
bool Ui_FolderDialog(UiHandle owner, std::string& folder, const std::string& title) { return false; }
void UiTest_Begin() {}
void UiTest_End() {}
bool UiTest_IsOn() { return false; }
// The step is destroyed with the parameter when the call returns and does not run, which is why
// UiTest_PendingSteps stays at 0.
void UiTest_Then(std::function<void()> step) {}
size_t UiTest_PendingSteps() { return 0; }
UiHandle UiTest_ActiveDialog() { return 0; }
void UiTest_Focus(int id) {}
void UiTest_Tab() {}
void UiTest_SetEditText(int id, const std::string& text) {}
void UiTest_Type(int id, const std::string& text) {}
void UiTest_Click(int id) {}
void UiTest_ChooseCombo(int id, int index) {}
void UiTest_ChooseList(int id, int index) {}
void UiTest_ClickRow(int id, int row, int col) {}
void UiTest_ClickColumn(int id, int col) {}
void UiTest_SelectTab(int id, int index) {}
void UiTest_Menu(int commandId) {}
void UiTest_Key(uint16_t key, unsigned modifiers) {}
void UiTest_CloseBox() {}
void UiTest_Deactivate() {}
void UiTest_Reactivate() {}
std::string UiTest_Text(int id) { return {}; }
bool UiTest_Checked(int id) { return false; }
bool UiTest_Enabled(int id) { return false; }
bool UiTest_Shown(int id) { return false; }
std::string UiTest_Caption() { return {}; }
void UiTest_Pump() {}
void UiTest_AdvanceMs(uint64_t ms) {}
void UiTest_FireTimers() {}
// No picture is written, and false says so.
bool UiTest_Screenshot(UiHandle dlg, const std::string& pngPath) { return false; }
void UiTest_QueueFile(const std::string& path) {}
void UiTest_QueueFiles(const std::vector<std::string>& paths) {}
void UiTest_QueueFileCancel() {}
// The vector is static because the function returns a reference, and an ordinary local would be
// gone by the time the caller reads it. Nothing fills it, so it reads as no failures.
const std::vector<std::string>& UiTest_Failures() { static std::vector<std::string> v; return v; }
// Static for the same reason as in UiTest_Failures: the reference must outlive the call.
const std::vector<UiTestFileDialog>& UiTest_FileDialogs() { static std::vector<UiTestFileDialog> v; return v; }
